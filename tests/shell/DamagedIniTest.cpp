// VoltaryxLite.exe given a damaged or very large program ini: started, closed as a user closes it,
// and judged by the ini it leaves, which the next start must read without complaint.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/String.h"
#include "tests/shell/ProgramFolder.h"
#include "tests/support/FileBytes.h"

namespace
{
const wchar_t kBoxCaption[] = L"VoltaryxLite";

class DamagedIniProgram : public ProgramFolder
{
public:
    explicit DamagedIniProgram(LPCWSTR pszName)
        : ProgramFolder(VX_SHELL_RUN_DIR, pszName, VX_PROGRAM_EXE, VX_VEXLINK_DLL, VX_LANGUAGE_BUILD_DIR)
    {
    }

    std::wstring Key(LPCWSTR pszSection, LPCWSTR pszKey) const
    {
        wchar_t szValue[256] = {};
        GetPrivateProfileStringW(pszSection, pszKey, L"(none)", szValue, 256, Ini());
        return szValue;
    }

    // Starts the program, waits for its frame and closes it; the exit code.
    DWORD StartAndClose()
    {
        if (!Start())
            return STILL_ACTIVE;
        HWND hFrame = WaitForFrame();
        if (!hFrame)
            return STILL_ACTIVE;
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        return WaitForExit();
    }
};

// The texts of the static controls of a message box.
std::vector<std::wstring> boxTexts(HWND hBox)
{
    std::vector<std::wstring> texts;
    for (HWND hChild = GetWindow(hBox, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT))
    {
        wchar_t szClass[32] = {};
        wchar_t szText[256] = {};
        GetClassNameW(hChild, szClass, 32);
        GetWindowTextW(hChild, szText, 256);
        if (lstrcmpiW(szClass, L"Static") == 0 && szText[0])
            texts.push_back(szText);
    }
    return texts;
}

std::string damagedViewSettings()
{
    return "[SYSTEM]\r\nVersion=1.00\r\n"
           "[NUMERIC]\r\nTextColor=-1\r\nVQID=-1\r\nLineCount=0\r\n"
           "[NUMERICLIST]\r\nVQID=-1\r\nBackColor=16777216\r\n"
           "[WAVE]\r\nUpper1=nan\r\nLower1=inf\r\nPosition1=-inf\r\nVZoom1=nan\r\nColor1=-1\r\n"
           "[TREND]\r\nUpper2=1e999\r\nLower2=-nan\r\nColor2=-1\r\n"
           "[BAR]\r\nVZoom1=inf\r\nColor1=-1\r\n";
}

// The window layout of instrument 1 holds a view kind the frame does not know.
std::string damagedLayout()
{
    std::string text;
    const char* states[] = {"-2147483645", "0", "77", "1", "2", "4"};
    for (int r = 0; r < 6; ++r)
    {
        text += "[VIEWLAYOUT" + std::to_string(r + 1) + "]\r\nState=" + states[r] + "\r\n";
        text += r == 0 ? "Flags=0\r\nShowCmd=1\r\nNormalPositionR=300\r\nNormalPositionB=200\r\n" : "HideView=1\r\n";
    }
    return text;
}
}  // namespace

// Values no view can take (numbers that are no numbers, colours and instrument masks out of their
// range) and a layout with a view kind the frame does not know: the ini written at exit holds the
// defaults in their place and no layout for that instrument, and nothing of the damage.
TEST(DamagedIniTest, ValuesOutOfTheirDomainAreWrittenBackAsDefaults)
{
    DamagedIniProgram program(L"damagedvalues");
    WriteBytes(program.Ini(), damagedViewSettings() + damagedLayout());
    ASSERT_EQ(0u, program.StartAndClose());

    static const struct
    {
        LPCWSTR section;
        LPCWSTR key;
        LPCWSTR expected;
    } kKeys[] = {
        {L"NUMERIC", L"TextColor", L"0"},         {L"NUMERIC", L"VQID", L"0"},
        {L"NUMERIC", L"LineCount", L"100000"},    {L"NUMERICLIST", L"VQID", L"1"},
        {L"NUMERICLIST", L"BackColor", L"16777215"}, {L"WAVE", L"Upper1", L"1.000"},
        {L"WAVE", L"Lower1", L"-1.000"},          {L"WAVE", L"Position1", L"0.0000"},
        {L"WAVE", L"VZoom1", L"1.0000"},          {L"WAVE", L"Color1", L"65535"},
        {L"TREND", L"Upper2", L"1.000"},          {L"TREND", L"Lower2", L"-1.000"},
        {L"TREND", L"Color2", L"65280"},          {L"BAR", L"VZoom1", L"1.0000"},
        {L"BAR", L"Color1", L"65535"},            {L"VIEWLAYOUT1", L"State", L"(none)"},
        {L"VIEWLAYOUT3", L"State", L"(none)"},    {L"VIEWLAYOUT6", L"State", L"(none)"},
    };
    for (const auto& key : kKeys)
    {
        SCOPED_TRACE(ToAnsi(CString(key.section) + L" " + key.key));
        EXPECT_EQ(key.expected, program.Key(key.section, key.key));
    }
    EXPECT_EQ(std::string::npos, ReadBytes(program.Ini()).find('#'));
}

// A Version the program does not know: the user is told, the program writes its own version and
// valid view settings at exit, and the next start says nothing.
TEST(DamagedIniTest, OtherVersionIsToldOnceAndRepairedAtExit)
{
    DamagedIniProgram program(L"damagedversion");
    WriteBytes(program.Ini(), "[SYSTEM]\r\nVersion=2.00\r\n[NUMERIC]\r\nItems=2\r\nFont=-1\r\n");
    ASSERT_TRUE(program.Start());
    HWND hBox = program.WaitForWindow(kBoxCaption);
    ASSERT_NE(nullptr, hBox);
    const std::vector<std::wstring> texts = boxTexts(hBox);
    EXPECT_EQ(1u, std::count(texts.begin(), texts.end(), L"Application version is different."));
    PostMessageW(hBox, WM_COMMAND, IDOK, 0);
    HWND hFrame = program.WaitForFrame();
    ASSERT_NE(nullptr, hFrame);
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    ASSERT_EQ(0u, program.WaitForExit());
    EXPECT_EQ(L"1.00", program.Key(L"SYSTEM", L"Version"));
    EXPECT_EQ(L"0", program.Key(L"NUMERIC", L"Items"));
    EXPECT_EQ(L"786435", program.Key(L"NUMERIC", L"Font"));

    // Without a box the frame comes at once.
    EXPECT_EQ(0u, program.StartAndClose());
}

// The program ini is written once at exit, whole: a large one does not hold the exit (written key
// by key, each write rewriting the file, it took minutes), and what the program does not own stays
// as it was.
TEST(DamagedIniTest, LargeIniIsWrittenOnceAndKeepsWhatIsNotTheProgramsOwn)
{
    DamagedIniProgram program(L"largeini");
    std::string foreign = "[FOREIGN]\r\n";
    for (int i = 0; i < 200000; ++i)
        foreign += "Key" + std::to_string(i) + "=value " + std::to_string(i) + "\r\n";
    const std::string own = "; kept comment\r\n[SYSTEM]\r\nVersion=1.00\r\nInstalledBy=setup\r\n";
    WriteBytes(program.Ini(), own + foreign);
    ASSERT_EQ(0u, program.StartAndClose());
    const std::string written = ReadBytes(program.Ini());
    EXPECT_EQ(0u, written.find(own));
    EXPECT_NE(std::string::npos, written.find(foreign));
    EXPECT_EQ(L"786435", program.Key(L"NUMERIC", L"Font"));
}
