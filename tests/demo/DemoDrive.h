// Driving VoltaryxLite.exe in demo mode from outside, as a user's clicks would: the demo start
// dialog's first recording is chosen, the frame comes up in demo mode, connects the simulated
// instruments and measures. Shared by the demo tests and the tour that README's run command shows.
#pragma once

#include <windows.h>

#include <string>

constexpr wchar_t kDemoDialogTitle[] = L"VoltaryxLite(DEMO)";
constexpr UINT kDemoListId = 1478;
constexpr DWORD kDrivePollMs = 50;

// Polls until done() holds; false when the time ran out.
template <class Done>
bool WaitUntil(DWORD dwTimeoutMs, Done done)
{
    for (const DWORD dwStart = GetTickCount(); !done(); Sleep(kDrivePollMs))
    {
        if (GetTickCount() - dwStart > dwTimeoutMs)
            return false;
    }
    return true;
}

// A visible window of the class somewhere below hParent with the control id (any id for -1).
HWND VisibleChild(HWND hParent, int nId, LPCWSTR pszClass);
// Whether the frame's shown measurement toolbar offers the command.
bool ToolbarOffers(HWND hFrame, UINT nCommand);
// The window's text.
std::wstring WindowText(HWND hWnd);
// The first recording's button of the demo start dialog once the list has placed it (it does so
// when it first paints, and a click needs it in place); null when there is none by then.
HWND FirstRecordingButton(HWND hDialog, DWORD dwTimeoutMs);
// Waits until the window's caption begins with the text.
bool WaitForCaption(HWND hWnd, const std::wstring& text, DWORD dwTimeoutMs);
// Clicks the assistant's step until the step's dialog bar shows (a step takes the click only once
// the program offers it); false when it did not show in time.
bool GoToStep(HWND hFrame, int nStepId, int nBarId, DWORD dwTimeoutMs);
// In the frame of a program in demo mode, once its Connect page has found the simulated
// instruments: connects them, goes to the Measure step and starts measuring. Null when all that
// came within the time, else the step that did not come.
const char* ConnectAndMeasure(HWND hFrame, DWORD dwTimeoutMs);
