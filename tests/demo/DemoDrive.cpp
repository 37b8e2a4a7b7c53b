#include "DemoDrive.h"

#include <commctrl.h>

#include "resources/pages/PagesResource.h"
#include "resources/resource.h"

namespace
{
constexpr UINT kFirstRowButton = 0x8000;
constexpr DWORD kPollMs = 50;

// Polls until done() holds; false when the time ran out.
template <class Done>
bool waitUntil(DWORD dwTimeoutMs, Done done)
{
    for (const DWORD dwStart = GetTickCount(); !done(); Sleep(kPollMs))
    {
        if (GetTickCount() - dwStart > dwTimeoutMs)
            return false;
    }
    return true;
}

struct ChildSearch
{
    int nId;
    LPCWSTR pszClass;
    HWND hFound;
};

BOOL CALLBACK matchChild(HWND hWnd, LPARAM lParam)
{
    auto& search = *reinterpret_cast<ChildSearch*>(lParam);
    wchar_t szClass[64] = {};
    GetClassNameW(hWnd, szClass, 64);
    if ((search.nId < 0 || GetDlgCtrlID(hWnd) == search.nId) && lstrcmpiW(szClass, search.pszClass) == 0 &&
        IsWindowVisible(hWnd))
    {
        search.hFound = hWnd;
        return FALSE;
    }
    return TRUE;
}

// A visible window of the class somewhere below hParent with the control id (any id for -1).
HWND visibleChild(HWND hParent, int nId, LPCWSTR pszClass)
{
    ChildSearch search{nId, pszClass, nullptr};
    EnumChildWindows(hParent, matchChild, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

// Whether the shown measurement toolbar offers the command.
bool toolbarOffers(HWND hFrame, UINT nCommand)
{
    HWND hToolBar = visibleChild(hFrame, -1, TOOLBARCLASSNAMEW);
    return hToolBar && SendMessageW(hToolBar, TB_ISBUTTONENABLED, nCommand, 0) != 0;
}
}  // namespace

std::wstring WindowText(HWND hWnd)
{
    wchar_t szText[256] = {};
    GetWindowTextW(hWnd, szText, 256);
    return szText;
}

HWND FirstRecordingButton(HWND hDialog, DWORD dwTimeoutMs)
{
    HWND hButton = GetDlgItem(GetDlgItem(hDialog, kDemoListId), kFirstRowButton);
    for (const DWORD dwStart = GetTickCount(); hButton && !IsWindowVisible(hButton); Sleep(kPollMs))
    {
        if (GetTickCount() - dwStart > dwTimeoutMs)
            return nullptr;
    }
    return hButton;
}

bool WaitForCaption(HWND hWnd, const std::wstring& text, DWORD dwTimeoutMs)
{
    for (const DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < dwTimeoutMs; Sleep(kPollMs))
    {
        if (WindowText(hWnd).rfind(text, 0) == 0)
            return true;
    }
    return false;
}

const char* ConnectAndMeasure(HWND hFrame, DWORD dwTimeoutMs)
{
    // The page's own search lists the simulated instruments; Online connects them.
    HWND hOnline = nullptr;
    if (!waitUntil(dwTimeoutMs, [&] {
            HWND hList = visibleChild(hFrame, IDC_LIST_EQUIPMENT, WC_LISTVIEWW);
            hOnline = visibleChild(hFrame, IDC_BUTTON_ONLINE, WC_BUTTONW);
            return hList && ListView_GetItemCount(hList) > 0 && hOnline && IsWindowEnabled(hOnline);
        }))
        return "the simulated instruments on the Connect page";
    PostMessageW(hOnline, BM_CLICK, 0, 0);

    // The Measure step takes a click once an instrument is connected; its bar shows then.
    HWND hMeasureStep = visibleChild(hFrame, IDC_ASSIST_MEASURE, WC_STATICW);
    if (!hMeasureStep)
        return "the assistant's Measure step";
    if (!waitUntil(dwTimeoutMs, [&] {
            PostMessageW(GetParent(hMeasureStep), WM_COMMAND, MAKEWPARAM(IDC_ASSIST_MEASURE, STN_CLICKED),
                         reinterpret_cast<LPARAM>(hMeasureStep));
            Sleep(200);
            return visibleChild(hFrame, IDD_DIALOGBAR_MEASURE, L"#32770") != nullptr;
        }))
        return "the Measure step";

    if (!waitUntil(dwTimeoutMs, [&] { return toolbarOffers(hFrame, ID_MEASURE_START); }))
        return "the Start command";
    PostMessageW(hFrame, WM_COMMAND, ID_MEASURE_START, 0);
    if (!waitUntil(dwTimeoutMs, [&] { return toolbarOffers(hFrame, ID_MEASURE_STOP); }))
        return "the measurement";
    return nullptr;
}
