#include "DemoDrive.h"

#include <commctrl.h>

namespace
{
constexpr UINT kFirstRowButton = 0x8000;
constexpr DWORD kPollMs = 50;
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
