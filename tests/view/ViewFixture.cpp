/*
 * Builds and removes the surroundings of one test. SetUp creates the folder, points the
 * configuration paths into it and installs recordBox, which appends to m_messages through
 * g_pMessages. TearDown first puts the previous box function back, then drops the pointer and
 * deletes the folder. A fixture that overrides either method has to call this one as well.
 */
#include "ViewFixture.h"

#include <shellapi.h>

#include "framework/File.h"

namespace {

// A plain callback has no object to write to, so the running test's list is reached through this
// pointer. It is null between tests.
std::vector<std::wstring>* g_pMessages = nullptr;

int WINAPI recordBox(HWND, LPCWSTR pszText, LPCWSTR, UINT)
{
    if (g_pMessages)
        g_pMessages->push_back(pszText);
    // Answers as if the user had pressed OK, so no test waits for a dialog.
    return IDOK;
}

}  // namespace

void ViewFixture::SetUp()
{
    wchar_t szTemp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, szTemp);
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    // %S takes the narrow gtest names in a wide format. The process id keeps parallel runs apart.
    m_strFolder.Format(L"%svxview_%S_%S_%lu\\", szTemp, pInfo->test_suite_name(), pInfo->name(),
                       GetCurrentProcessId());
    // Parameterized test names contain slashes, which would otherwise be read as folder
    // separators.
    m_strFolder.Replace(L'/', L'_');
    CreateDirectoryW(m_strFolder, nullptr);
    CreateDirectoryW(m_strFolder + L"Data", nullptr);
    m_config.m_strAppPath = m_strFolder;
    m_config.m_strIniPath = m_strFolder + L"VoltaryxLite.ini";
    m_config.m_strLayoutPath = m_strFolder + L"VoltaryxLite.mvl";
    m_config.m_strDataPath = L"C:\\VoltaryxLite\\Data";
    m_config.m_strVersion = L"1.00";
    g_pMessages = &m_messages;
    m_pfnPreviousBox = VxSetMessageBox(recordBox);
}

void ViewFixture::TearDown()
{
    VxSetMessageBox(m_pfnPreviousBox);
    g_pMessages = nullptr;
    // Without the trailing backslash.
    std::wstring from(m_strFolder.GetString(), m_strFolder.GetLength() - 1);
    from.push_back(L'\0');  // SHFileOperation wants a double-terminated list
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
}

FakeDriver* ViewFixture::AddDriver(UINT nSlot)
{
    FakeDriver* pDriver = new FakeDriver;
    EquipmentParam& param = m_config.m_mapEquipment[nSlot];
    param.m_bEnable = 1;
    param.m_nEquipmentKind = eEquipmentKind_VQ51;
    param.m_pEquipment = pDriver;
    return pDriver;
}

void ViewFixture::AddEmptyEntry(UINT nSlot)
{
    m_config.m_mapEquipment[nSlot].m_bEnable = 1;
}

void ViewFixture::WriteText(const CString& strPath, const char* pszText)
{
    std::string bytes;
    for (const char* p = pszText; *p; ++p)
    {
        if (*p == '\n')
            bytes.push_back('\r');
        bytes.push_back(*p);
    }
    WriteBytes(strPath, bytes);
}

CString ViewFixture::Fixture(LPCWSTR pszName)
{
    return CString(VX_VIEW_FIXTURES) + pszName;
}

void ViewFixture::ExpectSameFile(const CString& strActual, const CString& strExpected)
{
    const std::string actual = ReadBytes(strActual);
    const std::string expected = ReadBytes(strExpected);
    if (actual == expected)
        return;
    size_t nLineStart = 0;
    int nLine = 1;
    // Stops at the first differing byte or at the end of the shorter file.
    for (size_t i = 0; i < actual.size() && i < expected.size() && actual[i] == expected[i]; ++i)
    {
        if (actual[i] == '\n')
        {
            nLineStart = i + 1;
            ++nLine;
        }
    }
    // Both files share the bytes before nLineStart, so it lies within each and substr cannot
    // throw. Without a further LF the rest of the text is taken.
    auto lineAt = [nLineStart](const std::string& bytes) { return bytes.substr(nLineStart, bytes.find('\n', nLineStart) - nLineStart); };
    ADD_FAILURE() << "line " << nLine << " differs: \"" << lineAt(actual) << "\", expected \"" << lineAt(expected)
                  << "\" (" << actual.size() << " bytes, expected " << expected.size() << ")";
}
