/*
 * Gives each test a folder tree of its own below the temp directory and points the configuration
 * store's paths at it, so no test touches real settings. SetUp builds the tree and TearDown
 * deletes it with its content. The static helpers write and read UTF-16 files byte by byte, which
 * lets a test check the encoding and line ends apart from the code under test.
 */
#include "ConfigFixture.h"

#include <shellapi.h>

#include "framework/File.h"

void ConfigFixture::SetUp()
{
    wchar_t szTemp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, szTemp);
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    m_strFolder.Format(L"%svxconfig_%S_%S_%lu\\", szTemp, pInfo->test_suite_name(), pInfo->name(),
                       GetCurrentProcessId());
    // Names of parameterized tests contain slashes, which Windows would take for folder levels.
    m_strFolder.Replace(L'/', L'_');
    CreateDirectoryW(m_strFolder, nullptr);
    CreateDirectoryW(m_strFolder + L"Language", nullptr);
    CreateDirectoryW(m_strFolder + L"Manuals", nullptr);
    m_config.m_strAppPath = m_strFolder;
    m_config.m_strIniPath = m_strFolder + L"VoltaryxLite.ini";
    m_config.m_strLanguagePath = m_strFolder + L"Language\\";
    m_config.m_strManualPath = m_strFolder + L"Manuals\\";
}

void ConfigFixture::TearDown()
{
    // SHFileOperation wants a double-terminated list.
    std::wstring from(m_strFolder.GetString(), m_strFolder.GetLength() - 1);
    // This is the first terminator; c_str() supplies the second.
    from.push_back(L'\0');
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
}

void ConfigFixture::WriteUnicodeFile(const CString& strPath, const std::wstring& text)
{
    std::string bytes = "\xFF\xFE";
    for (wchar_t ch : text)
    {
        // Only the CR is added here; the LF itself follows through the two lines below.
        if (ch == L'\n')
            bytes.append("\r\0", 2);
        bytes.push_back(static_cast<char>(ch & 0xFF));
        bytes.push_back(static_cast<char>(ch >> 8));
    }
    WriteBytes(strPath, bytes);
}

CString ConfigFixture::Fixture(LPCWSTR pszName)
{
    return CString(VX_CONFIG_FIXTURES) + pszName;
}

CString ConfigFixture::ProfileText(LPCWSTR pszSection, LPCWSTR pszKey, const CString& strPath)
{
    wchar_t szValue[2052] = {};
    GetPrivateProfileStringW(pszSection, pszKey, L"", szValue, 2052, strPath);
    return CString(szValue);
}

bool ConfigFixture::HasUnicodeLine(const CString& strPath, const std::wstring& line)
{
    const std::string bytes = ReadBytes(strPath);
    std::wstring text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<wchar_t>(static_cast<BYTE>(bytes[i]) | (static_cast<BYTE>(bytes[i + 1]) << 8)));
    // The CR LF put in front lets the first line match too. A last line without a line end does
    // not match.
    return (L"\r\n" + text).find(L"\r\n" + line + L"\r\n") != std::wstring::npos;
}
