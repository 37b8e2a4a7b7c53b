// VoltaryxLite.exe in demo mode with the shipped demo package, driven from outside: the demo start
// dialog lists the package, choosing it starts VQSim with the package's recording, the simulator's
// start notice marks the frame "(DEMO)", and closing the program closes the simulator and deletes
// the working files, so that a second run starts as the first did.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "DemoDrive.h"
#include "DemoFixture.h"
#include "DemoProgram.h"
#include "tests/shell/ProgramFolder.h"
#include "tests/shell/Screenshot.h"
#include "tests/support/FileBytes.h"

namespace
{
const wchar_t kSimulatorTitle[] = L"VQSim - instrument simulator";
constexpr DWORD kWaitMs = 30000;

// The program with the shipped package in its demo folder.
class ShippedDemo : public DemoProgram
{
public:
    ShippedDemo() : DemoProgram(L"demo") { CopyFileW(VX_DEMO_PACKAGE, Path(L"SIMDATA\\vq51demo.demo"), FALSE); }
};

// The simulator's process, once its window is there.
HANDLE simulatorProcess()
{
    for (const DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < kWaitMs; Sleep(50))
    {
        DWORD dwProcess = 0;
        if (HWND hSimulator = FindWindowW(nullptr, kSimulatorTitle); hSimulator &&
            GetWindowThreadProcessId(hSimulator, &dwProcess))
            return OpenProcess(SYNCHRONIZE, FALSE, dwProcess);
    }
    return nullptr;
}

// One run: the dialog lists the package, its button starts the simulator, the frame says "(DEMO)",
// and closing the program closes the simulator and leaves only the package in the demo folder.
void runOnce(ShippedDemo& program, bool bScreenshots)
{
    ASSERT_TRUE(program.Start());
    HWND hDialog = program.WaitForWindow(kDemoDialogTitle);
    ASSERT_NE(nullptr, hDialog);
    ASSERT_EQ(1, ListView_GetItemCount(GetDlgItem(hDialog, kDemoListId)));
    HWND hButton = FirstRecordingButton(hDialog, kWaitMs);
    ASSERT_NE(nullptr, hButton);
    // The shipped English text, not the one the package carries.
    EXPECT_EQ(L"VQ51 Single-Phase Load", WindowText(hButton));
    if (bScreenshots)
    {
        // Paint messages come once the program's queue is empty.
        SendMessageTimeoutW(hDialog, WM_NULL, 0, 0, SMTO_BLOCK, kWaitMs, nullptr);
        Sleep(500);
        SaveScreenshot(hDialog, L"demo_start_program.bmp");
    }
    PostMessageW(hButton, BM_CLICK, 0, 0);

    HWND hFrame = program.WaitForFrame();
    ASSERT_NE(nullptr, hFrame);
    EXPECT_TRUE(WaitForCaption(hFrame, kDemoDialogTitle, kWaitMs)) << WindowText(hFrame);
    HANDLE hSimulator = simulatorProcess();
    ASSERT_NE(nullptr, hSimulator);
    EXPECT_EQ((std::vector<std::wstring>{L"vq51demo.demo", L"~$demodata0.fdt", L"~$demodata0.ico",
                                         L"~$demodata0.ini"}),
              program.DemoFiles());
    if (bScreenshots)
        SaveScreenshot(hFrame, L"demo_frame.bmp");

    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program.WaitForExit());
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hSimulator, kWaitMs));
    CloseHandle(hSimulator);
    EXPECT_EQ(std::vector<std::wstring>{L"vq51demo.demo"}, program.DemoFiles());
}
}  // namespace

TEST(DemoProgramTest, ChosenPackageStartsTheSimulatorUntilTheProgramCloses)
{
    ShippedDemo program;
    runOnce(program, true);
    runOnce(program, false);
}

// Exit in the demo start dialog ends the program before its frame shows; nothing is left behind.
TEST(DemoProgramTest, ExitEndsTheProgram)
{
    ShippedDemo program;
    ASSERT_TRUE(program.Start());
    HWND hDialog = program.WaitForWindow(kDemoDialogTitle);
    ASSERT_NE(nullptr, hDialog);
    PostMessageW(GetDlgItem(hDialog, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_NE(static_cast<DWORD>(STILL_ACTIVE), program.WaitForExit());
    EXPECT_EQ(nullptr, FindWindowW(nullptr, kSimulatorTitle));
    EXPECT_EQ(std::vector<std::wstring>{L"vq51demo.demo"}, program.DemoFiles());
}
