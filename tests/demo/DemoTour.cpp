// The tour that README's run command shows on a virtual display, where no one can click: it waits
// for VoltaryxLite.exe's demo start dialog, chooses the first recording, waits until the frame runs
// in demo mode with the simulator started, connects the simulated instrument and starts measuring.
// Exit code 0 once the first readings are shown, 1 when a step did not come.
#include <windows.h>

#include <cstdio>

#include "DemoDrive.h"
#include "shell/SingleInstance.h"

namespace
{
constexpr DWORD kStepTimeoutMs = 60000;
constexpr DWORD kPollMs = 100;
constexpr DWORD kFirstReadingsMs = 3000;
const wchar_t kSimulatorTitle[] = L"VQSim - instrument simulator";

// A visible top-level window found by fn, or null when none came in time.
template <class Fn>
HWND waitFor(Fn fn)
{
    for (const DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < kStepTimeoutMs; Sleep(kPollMs))
    {
        HWND hWnd = fn();
        if (hWnd && IsWindowVisible(hWnd))
            return hWnd;
    }
    return nullptr;
}

int fail(const char* pszStep)
{
    std::printf("demo tour: %s did not come\n", pszStep);
    return 1;
}
}  // namespace

int wmain()
{
    HWND hDialog = waitFor([] { return FindWindowW(nullptr, kDemoDialogTitle); });
    if (!hDialog)
        return fail("the demo start dialog");
    HWND hButton = FirstRecordingButton(hDialog, kStepTimeoutMs);
    if (!hButton)
        return fail("a recording to choose");
    PostMessageW(hButton, BM_CLICK, 0, 0);

    HWND hFrame = waitFor([] { return CSingleInstance::FindMarkedWindow(L"VoltaryxLite"); });
    if (!hFrame || !WaitForCaption(hFrame, kDemoDialogTitle, kStepTimeoutMs))
        return fail("the frame in demo mode");
    if (!waitFor([] { return FindWindowW(nullptr, kSimulatorTitle); }))
        return fail("the simulator");
    if (const char* pszStep = ConnectAndMeasure(hFrame, kStepTimeoutMs))
        return fail(pszStep);
    // Let the first readings arrive and the frame paint them.
    Sleep(kFirstReadingsMs);
    SendMessageTimeoutW(hFrame, WM_NULL, 0, 0, SMTO_BLOCK, kStepTimeoutMs, nullptr);
    std::printf("demo tour: VoltaryxLite measures in demo mode with the simulator\n");
    return 0;
}
