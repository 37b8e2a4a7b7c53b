// VoltaryxLite.exe in demo mode with the shipped demo package, driven from outside: the demo start
// dialog lists the package, choosing it starts VQSim with the package's recording, the simulator's
// start notice marks the frame "(DEMO)", and closing the program closes the simulator and deletes
// the working files, so that a second run starts as the first did. In authoring mode the start
// dialog's Edit button opens the demo edit dialog, whose OK the start dialog's list follows.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoDrive.h"
#include "DemoFixture.h"
#include "DemoProgram.h"
#include "resources/resource.h"
#include "tests/shell/ProgramFolder.h"
#include "tests/shell/Screenshot.h"
#include "tests/support/FileBytes.h"

namespace
{
const wchar_t kSimulatorTitle[] = L"VQSim - instrument simulator";
const wchar_t kEditDialogTitle[] = L"VoltaryxLite(EDIT)";
constexpr DWORD kWaitMs = 30000;

// The program with the shipped package in its demo folder.
class ShippedDemo : public DemoProgram
{
public:
    ShippedDemo() : DemoProgram(L"demo") { CopyFileW(VX_DEMO_PACKAGE, Path(L"SIMDATA\\vq51demo.demo"), FALSE); }
};

// The fixture recording's sources, as an author has them.
CString sourceFile(LPCWSTR pszExtension)
{
    return CString(VX_DEMO_FIXTURES) + L"source." + pszExtension;
}

// The program in authoring mode with one package that the author made from the fixture recording.
class AuthoringDemo : public DemoProgram
{
public:
    AuthoringDemo() : DemoProgram(L"authoring")
    {
        WriteBytes(Ini(), "[SYSTEM]\r\nVersion=1.00\r\nUser=qorstech\r\nStartDemo=9\r\n");
        DemoEntry entry;
        entry.m_strDataFile = sourceFile(L"fdt");
        entry.m_strIconFile = sourceFile(L"ico");
        entry.m_strText = L"First";
        entry.m_nFormat = 1;
        entry.m_nEquipmentCount = 1;
        entry.m_strPackageFile = Path(L"SIMDATA\\first.demo");
        m_bWritten = entry.WritePackage();
    }
    bool m_bWritten = false;
};

// A button's click as its parent hears of it, posted: the handler may run a modal dialog.
void clickButton(HWND hDialog, int nId)
{
    PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDialog, nId)));
}

// Lets the program paint what it has, then saves the window's picture.
void screenshot(HWND hWnd, LPCWSTR pszName)
{
    SendMessageTimeoutW(hWnd, WM_NULL, 0, 0, SMTO_BLOCK, kWaitMs, nullptr);
    RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SendMessageTimeoutW(hWnd, WM_NULL, 0, 0, SMTO_BLOCK, kWaitMs, nullptr);
    EXPECT_TRUE(SaveScreenshot(hWnd, pszName)) << "screenshot";
}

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

// Authoring mode: Edit opens the edit dialog over the start dialog, which waits for it. An entry
// added there shows in the start dialog's list after OK, and its package is in the demo folder;
// after Cancel neither.
TEST(DemoProgramTest, EditFromTheStartDialogInAuthoringMode)
{
    AuthoringDemo program;
    ASSERT_TRUE(program.m_bWritten);
    ASSERT_TRUE(program.Start());
    HWND hStart = program.WaitForWindow(kDemoDialogTitle);
    ASSERT_NE(nullptr, hStart);
    HWND hStartList = GetDlgItem(hStart, kDemoListId);
    ASSERT_EQ(1, ListView_GetItemCount(hStartList));
    ASSERT_TRUE(IsWindowVisible(GetDlgItem(hStart, IDC_DEMO_EDIT)));
    const std::vector<std::wstring> filesBefore = program.DemoFiles();

    // The entry an author adds: the fixture recording, under a name of its own.
    auto editAndAdd = [&](HWND hEdit) {
        SetWindowTextW(GetDlgItem(hEdit, IDC_DEMO_DATA_FILE), sourceFile(L"fdt"));
        SetWindowTextW(GetDlgItem(hEdit, IDC_DEMO_ICON_FILE), sourceFile(L"ico"));
        SetWindowTextW(GetDlgItem(hEdit, IDC_DEMO_OUTPUT_NAME), L"Added");
        HWND hEditList = GetDlgItem(hEdit, kDemoListId);
        clickButton(hEdit, IDC_DEMO_ADD);
        EXPECT_TRUE(WaitUntil(kWaitMs, [&] { return ListView_GetItemCount(hEditList) == 2; }));
    };
    auto openEdit = [&]() -> HWND {
        clickButton(hStart, IDC_DEMO_EDIT);
        HWND hEdit = program.WaitForWindow(kEditDialogTitle);
        if (hEdit)
        {
            EXPECT_EQ(1, ListView_GetItemCount(GetDlgItem(hEdit, kDemoListId))) << "the folder's package";
            EXPECT_FALSE(IsWindowEnabled(hStart)) << "no recording is chosen while editing";
        }
        return hEdit;
    };

    HWND hEdit = openEdit();
    ASSERT_NE(nullptr, hEdit);
    editAndAdd(hEdit);
    clickButton(hEdit, IDCANCEL);
    ASSERT_TRUE(WaitUntil(kWaitMs, [&] { return !IsWindow(hEdit) && IsWindowEnabled(hStart); }));
    EXPECT_EQ(1, ListView_GetItemCount(hStartList));
    EXPECT_EQ(filesBefore, program.DemoFiles());

    hEdit = openEdit();
    ASSERT_NE(nullptr, hEdit);
    editAndAdd(hEdit);
    screenshot(hEdit, L"demo_edit_from_start.bmp");
    clickButton(hEdit, IDOK);
    ASSERT_TRUE(WaitUntil(kWaitMs, [&] { return !IsWindow(hEdit) && IsWindowEnabled(hStart); }));
    EXPECT_EQ(2, ListView_GetItemCount(hStartList));
    const std::vector<std::wstring> files = program.DemoFiles();
    EXPECT_NE(files.end(), std::find(files.begin(), files.end(), L"added.demo"));
    EXPECT_NE(files.end(), std::find(files.begin(), files.end(), L"~$demodata1.fdt")) << "the new package unpacked";
    screenshot(hStart, L"demo_start_after_edit.bmp");

    clickButton(hStart, IDCANCEL);
    EXPECT_NE(static_cast<DWORD>(STILL_ACTIVE), program.WaitForExit());
}
