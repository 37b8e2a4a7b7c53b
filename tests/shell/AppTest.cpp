// The application object's start-up and closing work, in the folder of this test program: the
// program ini, the log folder and the data folder lie beside it, as they lie beside the program.
#include <gtest/gtest.h>

#include <string>

#include "shell/PlaceholderView.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/FileBytes.h"

namespace
{
std::wstring Text(const CString& str)
{
    return str.GetString();
}

// Calls fn with the path of every log file in the log folder.
template <class Fn>
void forEachLog(Fn fn)
{
    WIN32_FIND_DATAW found = {};
    HANDLE hFind = FindFirstFileW(BesideTest(L"LOG\\*.log"), &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do
        fn(BesideTest(L"LOG\\") + found.cFileName);
    while (FindNextFileW(hFind, &found));
    FindClose(hFind);
}

std::string logTexts()
{
    std::string texts;
    forEachLog([&](const CString& strPath) { texts += ReadBytes(strPath); });
    return texts;
}

void removeLogs()
{
    forEachLog([](const CString& strPath) { DeleteFileW(strPath); });
}

int countOf(const std::string& text, const std::string& part)
{
    int nCount = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++nCount;
    return nCount;
}

class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DeleteFileW(ProgramFile(L"ini"));
        removeLogs();
    }
    void TearDown() override
    {
        DeleteFileW(ProgramFile(L"ini"));
        removeLogs();
    }
};
}

// Start-up ended before the program ini was read (sockets, OLE or the first template failed):
// the store has no paths yet, so the closing work must neither save nor touch an instrument.
TEST_F(AppTest, ClosingBeforeTheIniWasReadSavesNothing)
{
    CVoltaryxApp app(kPlaceholderClasses);
    app.m_ConfigData.m_strIniPath = ProgramFile(L"ini");
    app.closeApplication();
    EXPECT_EQ(0, app.m_bPrimaryInstance);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(ProgramFile(L"ini")));
}

TEST_F(AppTest, ClosingSavesTheIniOnce)
{
    CVoltaryxApp app(kPlaceholderClasses);
    app.initializeAppl();
    EXPECT_EQ(Text(app.m_ConfigData.m_strIniPath), Text(ProgramFile(L"ini")));
    app.closeApplication();
    const std::string saved = ReadBytes(ProgramFile(L"ini"));
    EXPECT_NE(std::string::npos, saved.find("[SYSTEM]\r\nVersion=1.00\r\n")) << saved;

    DeleteFileW(ProgramFile(L"ini"));
    app.closeApplication();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(ProgramFile(L"ini")));
}

TEST_F(AppTest, StartAndStopLinesOnlyWhileLogging)
{
    struct Case
    {
        const char* name;
        const char* ini;
        int nStartLines;
        int nBannerLines;
        int nStopLines;
    };
    const Case kCases[] = {
        {"logging off by default", "", 0, 0, 0},
        {"information level", "[SYSTEM]\r\nLogLevel=0\r\n", 1, 8, 1},
        {"debug level", "[SYSTEM]\r\nLogLevel=4\r\n", 1, 8, 1},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        removeLogs();
        WriteBytes(ProgramFile(L"ini"), c.ini);
        {
            CVoltaryxApp app(kPlaceholderClasses);
            app.initializeAppl();
            app.closeApplication();
        }
        const std::string log = logTexts();
        EXPECT_EQ(c.nStartLines, countOf(log, "[CVoltaryxApp::initializeAppl]\t(Information)\tVoltaryx\tStart"));
        EXPECT_EQ(c.nBannerLines, countOf(log, "\t=")) << log;
        EXPECT_EQ(c.nBannerLines ? 1 : 0, countOf(log, "\t= OS Version["));
        EXPECT_EQ(c.nBannerLines ? 1 : 0, countOf(log, "[CVoltaryxApp::ReadConfigData]"));
        EXPECT_EQ(c.nStopLines, countOf(log, "[CVoltaryxApp::ExitInstance]\t(Information)\tVoltaryx\tStop"));
    }
}
