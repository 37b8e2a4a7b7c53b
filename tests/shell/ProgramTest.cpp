// VoltaryxLite.exe itself, started from here in a folder of its own (the program, vexlink.dll, the
// language files and a program ini), driven with window messages and read back through its windows
// and the files it writes. Screenshots go to the build tree.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/Geometry.h"
#include "framework/String.h"
#include "shell/SingleInstance.h"
#include "tests/shell/ProgramFolder.h"
#include "tests/shell/Screenshot.h"
#include "tests/support/FileBytes.h"

namespace
{
constexpr UINT kAssistantBarId = 130;
constexpr UINT kConnectBarId = 158;
constexpr UINT kRebarId = 0xE804;
constexpr UINT kMdiClientId = 0xE900;
constexpr UINT kJapaneseCommand = 29001;  // English, Japanese, then the custom entry
constexpr UINT kMessageStartDemo = WM_USER + 6000;

std::wstring windowText(HWND hWnd)
{
    wchar_t szText[256] = {};
    GetWindowTextW(hWnd, szText, 256);
    return szText;
}

CRect windowRect(HWND hWnd)
{
    CRect rc;
    GetWindowRect(hWnd, &rc);
    return rc;
}

// A copy of the program in a folder of its own below the build tree.
class ShellProgram : public ProgramFolder
{
public:
    explicit ShellProgram(LPCWSTR pszName)
        : ProgramFolder(VX_SHELL_RUN_DIR, pszName, VX_PROGRAM_EXE, VX_VEXLINK_DLL, VX_LANGUAGE_BUILD_DIR)
    {
    }

    // The expected ini: the fixture with the program's folder in place of {FOLDER}.
    std::string ExpectedIni(LPCWSTR pszFixture) const
    {
        std::string text = ReadBytes(CString(VX_SHELL_FIXTURES) + pszFixture);
        const std::string folder = ToAnsi(Path(L""));
        for (size_t at = text.find("{FOLDER}"); at != std::string::npos; at = text.find("{FOLDER}"))
            text.replace(at, 8, folder);
        return text;
    }
};

// The online button of the Connect page in an MDI child.
HWND onlineButton(HWND hChild)
{
    constexpr int kPaneId = 0xE900;
    constexpr int kOnlineButtonId = 1023;
    return GetDlgItem(GetDlgItem(hChild, kPaneId), kOnlineButtonId);
}

// The MDI children of the frame, first the active one.
std::vector<HWND> mdiChildren(HWND hFrame)
{
    std::vector<HWND> children;
    HWND hClient = GetDlgItem(hFrame, kMdiClientId);
    for (HWND hChild = GetWindow(hClient, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT))
        children.push_back(hChild);
    return children;
}

const char kPlainIni[] = "[SYSTEM]\r\nVersion=1.00\r\n";
}

TEST(ProgramTest, StartsMaximisedWithItsBarsAndTheConnectPage)
{
    ShellProgram program(L"start");
    WriteBytes(program.Ini(), kPlainIni);
    ASSERT_TRUE(program.Start());
    HWND hFrame = program.WaitForFrame();
    ASSERT_NE(nullptr, hFrame);
    SaveScreenshot(hFrame, L"main_frame.bmp");

    EXPECT_TRUE(IsZoomed(hFrame));
    EXPECT_EQ(0u, windowText(hFrame).find(L"VoltaryxLite"));
    EXPECT_EQ(nullptr, GetMenu(hFrame));

    CRect rcClient;
    GetClientRect(hFrame, &rcClient);
    MapWindowPoints(hFrame, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    HWND hAssistant = GetDlgItem(hFrame, kAssistantBarId);
    ASSERT_NE(nullptr, hAssistant);
    const CRect rcAssistant = windowRect(hAssistant);
    EXPECT_TRUE(IsWindowVisible(hAssistant));
    EXPECT_EQ(rcClient.left, rcAssistant.left);
    EXPECT_EQ(rcClient.top, rcAssistant.top);
    EXPECT_EQ(rcClient.bottom, rcAssistant.bottom);
    EXPECT_EQ(86, rcAssistant.Width());

    HWND hConnectBar = GetDlgItem(hFrame, kConnectBarId);
    ASSERT_NE(nullptr, hConnectBar);
    const CRect rcConnectBar = windowRect(hConnectBar);
    EXPECT_TRUE(IsWindowVisible(hConnectBar));
    EXPECT_EQ(rcAssistant.right, rcConnectBar.left);
    EXPECT_EQ(rcClient.top, rcConnectBar.top);
    EXPECT_EQ(rcClient.right, rcConnectBar.right);

    // The measurement toolbars stand in their rebar, shown on the Measure step only.
    HWND hRebar = GetDlgItem(hFrame, kRebarId);
    ASSERT_NE(nullptr, hRebar);
    EXPECT_EQ(2, SendMessageW(hRebar, RB_GETBANDCOUNT, 0, 0));
    EXPECT_EQ(0, windowRect(hRebar).Height());

    const std::vector<HWND> children = mdiChildren(hFrame);
    ASSERT_EQ(1u, children.size());
    EXPECT_EQ(L"Start Online Connection", windowText(onlineButton(children[0])));
    EXPECT_TRUE(IsZoomed(children[0]));
    const CRect rcClientArea = windowRect(GetDlgItem(hFrame, kMdiClientId));
    EXPECT_EQ(rcConnectBar.bottom, rcClientArea.top);
    EXPECT_EQ(rcAssistant.right, rcClientArea.left);

    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program.WaitForExit());
}

TEST(ProgramTest, ASecondStartBringsBackTheFirstAndEnds)
{
    ShellProgram program(L"second");
    WriteBytes(program.Ini(), kPlainIni);
    ASSERT_TRUE(program.Start());
    HWND hFirst = program.WaitForFrame();
    ASSERT_NE(nullptr, hFirst);
    ShowWindow(hFirst, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(hFirst));
    const std::string iniBefore = ReadBytes(program.Ini());

    ASSERT_TRUE(program.Start());
    EXPECT_NE(STILL_ACTIVE, program.WaitForExit());
    // The first program's own thread carries out the restore; on a busy machine that can come
    // after the second has ended.
    for (int nRound = 0; nRound < 500 && IsIconic(hFirst); ++nRound)
        Sleep(10);
    EXPECT_FALSE(IsIconic(hFirst));
    EXPECT_EQ(hFirst, CSingleInstance::FindMarkedWindow(kProgramName));
    // The second start touched nothing of the first's.
    EXPECT_EQ(iniBefore, ReadBytes(program.Ini()));

    PostMessageW(hFirst, WM_CLOSE, 0, 0);
}

TEST(ProgramTest, LanguageChangesWhileRunning)
{
    ShellProgram program(L"language");
    WriteBytes(program.Ini(), kPlainIni);
    ASSERT_TRUE(program.Start());
    HWND hFrame = program.WaitForFrame();
    ASSERT_NE(nullptr, hFrame);
    std::vector<HWND> children = mdiChildren(hFrame);
    ASSERT_EQ(1u, children.size());
    EXPECT_EQ(L"Start Online Connection", windowText(onlineButton(children[0])));

    HWND hPane = GetWindow(GetDlgItem(hFrame, kAssistantBarId), GW_CHILD);
    ASSERT_NE(nullptr, hPane);
    SendMessageW(hPane, WM_COMMAND, kJapaneseCommand, 0);
    EXPECT_EQ(L"\x30AA\x30F3\x30E9\x30A4\x30F3\x63A5\x7D9A\x958B\x59CB", windowText(onlineButton(children[0])));
    SaveScreenshot(hFrame, L"main_frame_japanese.bmp");

    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program.WaitForExit());
    EXPECT_NE(std::string::npos, ReadBytes(program.Ini()).find("LanguageSelected=Japanese\r\n"));
}

TEST(ProgramTest, ClosingWritesTheProgramIni)
{
    ShellProgram program(L"close");
    WriteBytes(program.Ini(), ReadBytes(CString(VX_SHELL_FIXTURES) + L"before_close.ini"));
    ASSERT_TRUE(program.Start());
    HWND hFrame = program.WaitForFrame();
    ASSERT_NE(nullptr, hFrame);
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program.WaitForExit());
    EXPECT_EQ(program.ExpectedIni(L"after_close.ini"), ReadBytes(program.Ini()));
}

// Windows may end the process as soon as the frame has answered the end of the session.
TEST(ProgramTest, EndOfSessionSavesBeforeItAnswers)
{
    ShellProgram program(L"endsession");
    WriteBytes(program.Ini(), ReadBytes(CString(VX_SHELL_FIXTURES) + L"before_close.ini"));
    ASSERT_TRUE(program.Start());
    HWND hFrame = program.WaitForFrame();
    ASSERT_NE(nullptr, hFrame);
    EXPECT_EQ(TRUE, SendMessageW(hFrame, WM_QUERYENDSESSION, 0, 0));
    SendMessageW(hFrame, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(program.ExpectedIni(L"after_close.ini"), ReadBytes(program.Ini()));
    program.WaitForExit();
}

// The start notice of the simulator names a window that later gets WM_CLOSE: outside demo mode,
// and from a process the program did not start, it is refused.
TEST(ProgramTest, StartNoticeFromAnotherProcessIsRefused)
{
    HWND hOther = CreateWindowExW(0, L"STATIC", L"not the simulator", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    ShellProgram program(L"startdemo");
    WriteBytes(program.Ini(), kPlainIni);
    ASSERT_TRUE(program.Start());
    HWND hFrame = program.WaitForFrame();
    ASSERT_NE(nullptr, hFrame);
    const std::wstring strTitle = windowText(hFrame);
    EXPECT_EQ(1, SendMessageW(hFrame, kMessageStartDemo, 0, reinterpret_cast<LPARAM>(hOther)));
    EXPECT_EQ(strTitle, windowText(hFrame));
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program.WaitForExit());
    DestroyWindow(hOther);
}
