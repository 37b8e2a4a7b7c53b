#include "DemoFixture.h"

#include <algorithm>

#include "tests/support/FileBytes.h"

void DemoFixture::SetUp()
{
    wchar_t szTemp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, szTemp);
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    m_strFolder.Format(L"%svxdemo_%S_%lu\\", szTemp, pInfo->name(), GetCurrentProcessId());
    DeleteFolderTree(m_strFolder);
    CreateDirectoryW(m_strFolder, nullptr);
    m_strDemoFolder = m_strFolder + L"SIMDATA\\";
    CreateDirectoryW(m_strDemoFolder, nullptr);
    GetCurrentDirectoryW(MAX_PATH, m_szPreviousFolder);
}

void DemoFixture::TearDown()
{
    SetCurrentDirectoryW(m_szPreviousFolder);
    DeleteFolderTree(m_strFolder);
}

CString DemoFixture::CopySources(LPCWSTR pszFolder)
{
    const CString strFolder = m_strFolder + pszFolder + L"\\";
    CreateDirectoryW(strFolder, nullptr);
    for (LPCWSTR pszName : {L"source.fdt", L"source.ico", L"source.ini"})
        EXPECT_TRUE(CopyFileW(Fixture(pszName), strFolder + pszName, FALSE)) << ToAnsi(CString(pszName));
    SetCurrentDirectoryW(strFolder);
    return strFolder;
}

DemoEntry DemoFixture::SourceEntry(LPCWSTR pszPackage, int nTextNo) const
{
    DemoEntry entry;
    entry.m_strDataFile = L"source.fdt";
    entry.m_strIconFile = L"source.ico";
    entry.m_nTextNo = nTextNo;
    entry.m_nFormat = 2;
    entry.m_nEquipmentCount = 3;
    entry.m_nEquipmentKind = 2;
    entry.m_strPackageFile = DemoPath(pszPackage);
    return entry;
}

std::vector<std::wstring> DemoFixture::DemoFiles() const
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found = {};
    HANDLE hFind = FindFirstFileW(m_strDemoFolder + L"*", &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileW(hFind, &found));
    FindClose(hFind);
    std::sort(names.begin(), names.end());
    return names;
}

