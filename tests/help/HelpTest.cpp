// The help opener through the application object: the shell's open verb starts the stand-in
// reader registered for ".pdf", and the DDE commands it receives are read back from its log.
#include <gtest/gtest.h>

#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/HelpThread.h"
#include "shell/PlaceholderView.h"
#include "tests/support/FileBytes.h"

namespace
{
constexpr DWORD kWaitMs = 20000;
const wchar_t kReaderClass[] = L"VxPdfReaderStandIn";
const wchar_t kUsersManual[] = L"EN_VoltaryxLite Users Manual.pdf";
const wchar_t kGuide[] = L"EN_Getting Started Guide.pdf";
// Wine's classes root is the machine's.
const wchar_t kPdfKey[] = L"Software\\Classes\\.pdf";
const wchar_t kReaderProgId[] = L"VxTestReader.Document";
const wchar_t kReaderClassKey[] = L"Software\\Classes\\VxTestReader.Document";

// The lines of the reader's log without the process id in front.
std::vector<std::string> readerLines(const CString& strLog)
{
    std::vector<std::string> lines;
    std::istringstream text(ReadBytes(strLog));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line.substr(line.find(' ') + 1));
    return lines;
}

BOOL CALLBACK closeReader(HWND hWnd, LPARAM lParam)
{
    wchar_t szClass[64] = {};
    GetClassNameW(hWnd, szClass, 64);
    if (lstrcmpW(szClass, kReaderClass) == 0)
    {
        PostMessageW(hWnd, WM_CLOSE, 0, 0);
        ++*reinterpret_cast<int*>(lParam);
    }
    return TRUE;
}

// Closes every stand-in reader and waits until their windows are gone, so that the next test's
// opener finds only its own.
void closeReaders()
{
    const DWORD dwStart = GetTickCount();
    for (int nOpen = 1; nOpen > 0 && GetTickCount() - dwStart < kWaitMs; Sleep(50))
    {
        nOpen = 0;
        EnumWindows(closeReader, reinterpret_cast<LPARAM>(&nOpen));
    }
}

class HelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wchar_t szTemp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, szTemp);
        m_strFolder.Format(L"%svxhelp_%lu\\", szTemp, GetCurrentProcessId());
        CreateDirectoryW(m_strFolder, nullptr);
        m_strLog = m_strFolder + L"reader.log";
        DeleteFileW(m_strLog);
        SetEnvironmentVariableW(L"VX_READER_LOG", m_strLog);
        for (LPCWSTR pszName : {kUsersManual, kGuide, L"EN_Manual [x].pdf"})
            WriteBytes(manual(pszName), "%PDF-1.4\n");

        // The stand-in, built beside this program, opens ".pdf" files in the test prefix while the
        // tests run; the prefix's own association comes back afterwards.
        wchar_t szModule[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, szModule, MAX_PATH);
        CString strReader(szModule);
        strReader = strReader.Left(strReader.ReverseFind(L'\\') + 1) + L"PdfReaderStandIn.exe";
        const CString strCommand = L"\"" + strReader + L"\" \"%1\"";
        m_strPreviousClass = registryText(kPdfKey);
        setRegistryText(kPdfKey, kReaderProgId);
        setRegistryText(CString(kReaderClassKey) + L"\\shell\\open\\command", strCommand);
    }
    void TearDown() override
    {
        m_app.stopHelpThread();
        closeReaders();
        if (m_strPreviousClass.IsEmpty())
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kPdfKey, nullptr);
        else
            setRegistryText(kPdfKey, m_strPreviousClass);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kReaderClassKey);
        for (LPCWSTR pszName : {kUsersManual, kGuide, L"EN_Manual [x].pdf", L"reader.log"})
            DeleteFileW(m_strFolder + pszName);
        RemoveDirectoryW(m_strFolder);
    }

    CString manual(LPCWSTR pszName) const { return m_strFolder + pszName; }

    // The opener of the last request has ended.
    bool openerEnded() const
    {
        return m_app.m_pHelpThread && WaitForSingleObject(m_app.m_pHelpThread->m_hThread, kWaitMs) == WAIT_OBJECT_0;
    }

    // Waits until the reader's log holds at least n lines.
    std::vector<std::string> waitForLines(size_t nLines) const
    {
        const DWORD dwStart = GetTickCount();
        std::vector<std::string> lines = readerLines(m_strLog);
        while (lines.size() < nLines && GetTickCount() - dwStart < kWaitMs)
        {
            Sleep(50);
            lines = readerLines(m_strLog);
        }
        return lines;
    }

    static CString registryText(LPCWSTR pszKey)
    {
        wchar_t szValue[MAX_PATH] = {};
        DWORD dwSize = sizeof(szValue);
        if (RegGetValueW(HKEY_LOCAL_MACHINE, pszKey, nullptr, RRF_RT_REG_SZ, nullptr, szValue, &dwSize) != ERROR_SUCCESS)
            return CString();
        return szValue;
    }
    static void setRegistryText(LPCWSTR pszKey, const CString& strValue)
    {
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, pszKey, nullptr, REG_SZ, strValue.GetString(),
                        (strValue.GetLength() + 1) * sizeof(wchar_t));
    }

    CVoltaryxApp m_app{kPlaceholderClasses};
    CString m_strPreviousClass;
    CString m_strFolder;
    CString m_strLog;
};

std::string ansi(const CString& str)
{
    return ToAnsi(str);
}
}  // namespace

TEST_F(HelpTest, PageTwelveSendsOpenAndGoToWithEleven)
{
    const CString strManual = manual(kUsersManual);
    m_app.OpenHelp(strManual, 12);
    ASSERT_TRUE(openerEnded());
    const std::vector<std::string> lines = waitForLines(3);
    const std::vector<std::string> expected = {
        "open " + ansi(strManual),
        "exec [DocOpen(\"" + ansi(strManual) + "\")][DocGoTo(NULL,11)]",
        "exec [DocGoTo(NULL,11)]",
    };
    EXPECT_EQ(expected, lines);
}

// No page: the reader opens the manual and is sent nothing. A name with "]" would end the command
// early: the reader opens it, unpositioned.
TEST_F(HelpTest, NoPageAndBracketNamesSendNothing)
{
    static const struct
    {
        const char* name;
        LPCWSTR pszManual;
        int nPage;
    } cases[] = {
        {"page -1", kUsersManual, -1},
        {"closing bracket in the name", L"EN_Manual [x].pdf", 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DeleteFileW(m_strLog);
        m_app.OpenHelp(manual(c.pszManual), c.nPage);
        ASSERT_TRUE(openerEnded());
        EXPECT_EQ(std::vector<std::string>{"open " + ansi(manual(c.pszManual))}, waitForLines(1));
        Sleep(500);
        EXPECT_EQ(1u, readerLines(m_strLog).size());
        closeReaders();
    }
}

// The first request is still looking for a reader window titled with the program's name when the
// second comes: the first stops before it connects, and only the second's commands arrive.
TEST_F(HelpTest, SecondRequestStopsTheFirst)
{
    m_app.OpenHelp(manual(kGuide), 3);
    ASSERT_EQ(1u, waitForLines(1).size());
    Sleep(300);
    const CString strManual = manual(kUsersManual);
    m_app.OpenHelp(strManual, 5);
    ASSERT_TRUE(openerEnded());
    const std::vector<std::string> lines = waitForLines(4);
    const std::vector<std::string> expected = {
        "open " + ansi(manual(kGuide)),
        "open " + ansi(strManual),
        "exec [DocOpen(\"" + ansi(strManual) + "\")][DocGoTo(NULL,4)]",
        "exec [DocGoTo(NULL,4)]",
    };
    EXPECT_EQ(expected, lines);
}
