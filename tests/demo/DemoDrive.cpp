/*
 * Finds the program's windows by id and class and works them with window messages. Clicks and
 * commands are posted and return at once, so their effect is polled for in what the windows then
 * show. ConnectAndMeasure chains the steps in the order the program offers them: connect, go to
 * the Measure step, start.
 */
#include "DemoDrive.h"

#include <commctrl.h>

#include "resources/pages/PagesResource.h"
#include "resources/resource.h"

namespace
{
constexpr UINT kFirstRowButton = 0x8000;

// Carries the criteria into matchChild and the hit back out.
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
    // IsWindowVisible also requires visible parents, so a control on a hidden page does not match.
    if ((search.nId < 0 || GetDlgCtrlID(hWnd) == search.nId) && lstrcmpiW(szClass, search.pszClass) == 0 &&
        IsWindowVisible(hWnd))
    {
        search.hFound = hWnd;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

HWND VisibleChild(HWND hParent, int nId, LPCWSTR pszClass)
{
    ChildSearch search{nId, pszClass, nullptr};
    // Searches all levels below hParent, unlike GetDlgItem, which sees direct children only.
    EnumChildWindows(hParent, matchChild, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

bool ToolbarOffers(HWND hFrame, UINT nCommand)
{
    HWND hToolBar = VisibleChild(hFrame, -1, TOOLBARCLASSNAMEW);
    return hToolBar && SendMessageW(hToolBar, TB_ISBUTTONENABLED, nCommand, 0) != 0;
}

std::wstring WindowText(HWND hWnd)
{
    wchar_t szText[256] = {};
    GetWindowTextW(hWnd, szText, 256);
    return szText;
}

HWND FirstRecordingButton(HWND hDialog, DWORD dwTimeoutMs)
{
    // The button is a child of the list, not of the dialog. If either is missing, the result is
    // null without waiting.
    HWND hButton = GetDlgItem(GetDlgItem(hDialog, kDemoListId), kFirstRowButton);
    for (const DWORD dwStart = GetTickCount(); hButton && !IsWindowVisible(hButton); Sleep(kDrivePollMs))
    {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms.
        if (GetTickCount() - dwStart > dwTimeoutMs)
            return nullptr;
    }
    return hButton;
}

bool WaitForCaption(HWND hWnd, const std::wstring& text, DWORD dwTimeoutMs)
{
    for (const DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < dwTimeoutMs; Sleep(kDrivePollMs))
    {
        // rfind from position 0 tries only the start of the caption.
        if (WindowText(hWnd).rfind(text, 0) == 0)
            return true;
    }
    return false;
}

bool GoToStep(HWND hFrame, int nStepId, int nBarId, DWORD dwTimeoutMs)
{
    HWND hStep = VisibleChild(hFrame, nStepId, WC_STATICW);
    return hStep && WaitUntil(dwTimeoutMs, [&] {
               // The message a clicked static control sends its parent, repeated on each poll
               // until the bar shows.
               PostMessageW(GetParent(hStep), WM_COMMAND, MAKEWPARAM(nStepId, STN_CLICKED),
                            reinterpret_cast<LPARAM>(hStep));
               Sleep(200);
               return VisibleChild(hFrame, nBarId, L"#32770") != nullptr;
           });
}

// Each wait gets the full time, so the four together may take about four times dwTimeoutMs.
const char* ConnectAndMeasure(HWND hFrame, DWORD dwTimeoutMs)
{
    // The page's own search lists the simulated instruments; Online connects them.
    HWND hOnline = nullptr;
    if (!WaitUntil(dwTimeoutMs, [&] {
            HWND hList = VisibleChild(hFrame, IDC_LIST_EQUIPMENT, WC_LISTVIEWW);
            hOnline = VisibleChild(hFrame, IDC_BUTTON_ONLINE, WC_BUTTONW);
            return hList && ListView_GetItemCount(hList) > 0 && hOnline && IsWindowEnabled(hOnline);
        }))
        return "the simulated instruments on the Connect page";
    PostMessageW(hOnline, BM_CLICK, 0, 0);

    // The Measure step takes a click once an instrument is connected.
    if (!GoToStep(hFrame, IDC_ASSIST_MEASURE, IDD_DIALOGBAR_MEASURE, dwTimeoutMs))
        return "the Measure step";

    if (!WaitUntil(dwTimeoutMs, [&] { return ToolbarOffers(hFrame, ID_MEASURE_START); }))
        return "the Start command";
    PostMessageW(hFrame, WM_COMMAND, ID_MEASURE_START, 0);
    // An enabled Stop command is the sign that measuring has begun.
    if (!WaitUntil(dwTimeoutMs, [&] { return ToolbarOffers(hFrame, ID_MEASURE_STOP); }))
        return "the measurement";
    return nullptr;
}
