// The demo start dialog in a real window over a demo folder of fixture packages, and the
// simulator's command line.
#include "DemoFixture.h"
#include "framework/Dialog.h"
#include "resources/resource.h"
#include "shell/AppDemo.h"
#include "shell/DemoStartDlg.h"
#include "shell/PlaceholderView.h"
#include "tests/shell/Screenshot.h"

namespace
{
const HWND kFrame = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x0001A2B4));
constexpr UINT kJapaneseCommand = 29001;

void pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::wstring windowText(HWND hWnd)
{
    wchar_t szText[256] = {};
    GetWindowTextW(hWnd, szText, 256);
    return szText;
}

class DemoStartTest : public DemoFixture
{
protected:
    void SetUp() override
    {
        DemoFixture::SetUp();
        UseLanguages(m_app.m_ConfigData, 0);
        m_app.m_OSVersionInfo.dwMajorVersion = 6;
    }

    // Packages of the fixture recording with the given text numbers, the stored text naming each.
    void writePackages(std::initializer_list<int> textNumbers)
    {
        CopySources(L"src");
        for (int nTextNo : textNumbers)
        {
            CString strName;
            strName.Format(L"p%d.demo", nTextNo);
            DemoEntry entry = SourceEntry(strName, nTextNo);
            entry.m_strText.Format(L"Recording %d", nTextNo);
            ASSERT_TRUE(entry.WritePackage());
        }
    }

    // The dialog opened modeless over the demo folder.
    std::unique_ptr<CDemoStartDlg> open(int nStartDemo)
    {
        auto pDialog = std::make_unique<CDemoStartDlg>(nStartDemo);
        EXPECT_TRUE(pDialog->Create(IDD_DEMO_START));
        pDialog->ShowWindow(SW_SHOW);
        pump();
        return pDialog;
    }

    static std::vector<CString> captions(CDemoStartDlg& dialog)
    {
        std::vector<CString> texts;
        for (const auto& [nRow, pButton] : dialog.m_listDemo.m_mapButton)
            texts.push_back(pButton->m_strText);
        return texts;
    }

    CVoltaryxApp m_app{kPlaceholderClasses};
};
}  // namespace

TEST(SimulatorCommandLineTest, FormsByCountAndLogLevel)
{
    const CString strSimulator = L"C:\\Program Files\\VoltaryxLite\\VQSim.exe";
    const CString strData = L"C:\\Program Files\\VoltaryxLite\\SIMDATA\\~$demodata0.fdt";
    static const struct
    {
        const char* name;
        int nKind;
        int nCount;
        bool bDebug;
        const wchar_t* expected;
    } cases[] = {
        {"one VQ51 at the debug level", 0, 1, true,
         L"\"C:\\Program Files\\VoltaryxLite\\VQSim.exe\" /EQ:VQ51 "
         L"/DATA:\"C:\\Program Files\\VoltaryxLite\\SIMDATA\\~$demodata0.fdt\" /HWD:0001A2B4 /DEBUG"},
        {"three VQ57 at level 0", 2, 3, false,
         L"\"C:\\Program Files\\VoltaryxLite\\VQSim.exe\" /EQ:VQ57 "
         L"/DATA:\"C:\\Program Files\\VoltaryxLite\\SIMDATA\\~$demodata0.fdt\" /EQCOUNT:3 /HWD:0001A2B4"},
        {"four VQ58 at the debug level", 3, 4, true,
         L"\"C:\\Program Files\\VoltaryxLite\\VQSim.exe\" /EQ:VQ58 "
         L"/DATA:\"C:\\Program Files\\VoltaryxLite\\SIMDATA\\~$demodata0.fdt\" /EQCOUNT:4 /HWD:0001A2B4 /DEBUG"},
        {"VQ51X", 1, 1, false,
         L"\"C:\\Program Files\\VoltaryxLite\\VQSim.exe\" /EQ:VQ51X "
         L"/DATA:\"C:\\Program Files\\VoltaryxLite\\SIMDATA\\~$demodata0.fdt\" /HWD:0001A2B4"},
        {"kind 4 is no demo model", 4, 1, false, L""},
        {"kind -1", -1, 1, false, L""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.expected, BuildSimulatorCommandLine(strSimulator, c.nKind, strData, c.nCount, kFrame, c.bDebug));
    }
}

// Rows in text-number order with the language's text, else the stored one; Exit in the language;
// Edit only in authoring mode; the large font by the Windows version.
TEST_F(DemoStartTest, ShowsOneButtonPerPackage)
{
    writePackages({5, 0});
    for (int nMode : {1, 9})
    {
        SCOPED_TRACE(nMode);
        auto pDialog = open(nMode);
        EXPECT_EQ(L"VoltaryxLite(DEMO)", windowText(pDialog->GetSafeHwnd()));
        EXPECT_EQ(2, pDialog->m_listDemo.GetItemCount());
        EXPECT_EQ((std::vector<CString>{L"VQ51 Single-Phase Load", L"Recording 5"}), captions(*pDialog));
        EXPECT_EQ(L"Exit VoltaryxLite", windowText(pDialog->GetDlgItem(IDCANCEL)->GetSafeHwnd()));
        EXPECT_EQ(nMode == 9, pDialog->GetDlgItem(IDC_DEMO_EDIT)->IsWindowVisible() != FALSE);
        LOGFONTW font = {};
        pDialog->m_font.GetLogFont(&font);
        EXPECT_EQ(50, font.lfHeight);
        EXPECT_STREQ(L"Arial", font.lfFaceName);
        if (nMode == 9)
            SaveScreenshot(pDialog->GetSafeHwnd(), L"demo_start.bmp");
        pDialog->DestroyWindow();
    }
    m_app.m_OSVersionInfo.dwMajorVersion = 5;
    auto pDialog = open(1);
    LOGFONTW font = {};
    pDialog->m_font.GetLogFont(&font);
    EXPECT_EQ(53, font.lfHeight);
    pDialog->DestroyWindow();
}

// A row's button ends the dialog with its row; Enter takes the current row, but only when there is
// a recording to take.
TEST_F(DemoStartTest, ChoosingARowEndsWithIt)
{
    auto pEmpty = open(1);
    pEmpty->SendMessage(WM_COMMAND, IDOK);
    pump();
    EXPECT_TRUE(pEmpty->IsWindowVisible());
    pEmpty->DestroyWindow();

    writePackages({0, 1, 2});
    auto pDialog = open(1);
    ::SendMessageW(::GetDlgItem(pDialog->m_listDemo.GetSafeHwnd(), CListCtrlDemo::kFirstButtonId + 2), BM_CLICK, 0, 0);
    pump();
    EXPECT_EQ(2, pDialog->m_nSelectItem);
    EXPECT_FALSE(pDialog->IsWindowVisible());
    pDialog->DestroyWindow();

    auto pEnter = open(1);
    pEnter->SendMessage(WM_COMMAND, IDOK);
    pump();
    EXPECT_EQ(0, pEnter->m_nSelectItem);
    EXPECT_FALSE(pEnter->IsWindowVisible());
    pEnter->DestroyWindow();
}

// A language with the entry's text gives the button that text; an entry without one keeps its
// stored text; a number the language list lacks changes nothing.
TEST_F(DemoStartTest, LanguageCommandRetitlesTheButtons)
{
    writePackages({0, 3});
    auto pDialog = open(1);
    pDialog->SendMessage(WM_COMMAND, 29099);
    pump();
    EXPECT_EQ(0, m_app.m_ConfigData.m_nLanguageSelected);
    EXPECT_EQ((std::vector<CString>{L"VQ51 Single-Phase Load", L"Recording 3"}), captions(*pDialog));

    pDialog->SendMessage(WM_COMMAND, kJapaneseCommand);
    pump();
    EXPECT_EQ(1, m_app.m_ConfigData.m_nLanguageSelected);
    EXPECT_EQ((std::vector<CString>{L"VQ51 \x5358\x76F8\x8CA0\x8377", L"Recording 3"}), captions(*pDialog));
    EXPECT_EQ(L"VoltaryxLite\x3092\x7D42\x4E86", windowText(pDialog->GetDlgItem(IDCANCEL)->GetSafeHwnd()));
    SaveScreenshot(pDialog->GetSafeHwnd(), L"demo_start_japanese.bmp");
    pDialog->DestroyWindow();
}
