/*
 * Gives each demo test a temp folder of its own, and can swap real message boxes for a recording
 * one. SetUp must run first, since the source, entry and language helpers build their paths on the
 * folders it makes. CopySources moves the process's current folder and RecordMessageBoxes replaces
 * a global handler; TearDown undoes both before it deletes the tree.
 */
#include "DemoFixture.h"

#include "DemoProgram.h"
#include "core/AppServices.h"
#include "framework/Wnd.h"
#include "tests/support/FileBytes.h"

namespace
{
VX_MESSAGE_BOX g_pfnPreviousBox = nullptr;

int WINAPI recordBox(HWND, LPCWSTR pszText, LPCWSTR, UINT)
{
    DemoFixture::s_boxes.emplace_back(pszText);
    return DemoFixture::s_nBoxAnswer;
}
}  // namespace

std::vector<std::wstring> DemoFixture::s_boxes;
int DemoFixture::s_nBoxAnswer = IDOK;

void PumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        // A message the walk has handled must not be dispatched a second time.
        if (AfxPreTranslateWalk(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void DemoFixture::SetUp()
{
    wchar_t szTemp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, szTemp);
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    // %S takes the narrow test name into the wide format; the process id keeps test processes
    // running side by side apart.
    m_strFolder.Format(L"%svxdemo_%S_%lu\\", szTemp, pInfo->name(), GetCurrentProcessId());
    DeleteFolderTree(m_strFolder);
    CreateDirectoryW(m_strFolder, nullptr);
    m_strDemoFolder = m_strFolder + L"SIMDATA\\";
    CreateDirectoryW(m_strDemoFolder, nullptr);
    GetCurrentDirectoryW(MAX_PATH, m_szPreviousFolder);
}

void DemoFixture::TearDown()
{
    if (m_bRecordingBoxes)
        VxSetMessageBox(g_pfnPreviousBox);
    m_bRecordingBoxes = false;
    // Windows does not remove a folder that is a process's current one, so this comes before the
    // deletion.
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
    // FolderFiles puts in its own backslash, so the trailing one is cut off.
    return FolderFiles(m_strDemoFolder.Left(m_strDemoFolder.GetLength() - 1), L"*");
}

void DemoFixture::UseLanguages(CConfigData& config, int nLanguage, LPCWSTR pszLanguageFolder)
{
    config.m_strSimDataPath = m_strDemoFolder;
    config.m_strLanguagePath = pszLanguageFolder ? pszLanguageFolder : VX_LANGUAGE_BUILD_DIR;
    config.m_strIniPath = m_strFolder + L"VoltaryxLite.ini";
    config.EnumLanguageFile();
    config.ChangeLanguage(nLanguage);
    VxGetApp()->UpdateLanguageText(TRUE);
}

void DemoFixture::RecordMessageBoxes(int nAnswer)
{
    s_boxes.clear();
    s_nBoxAnswer = nAnswer;
    // Only the first call saves the previous handler; a second would save recordBox itself, and
    // TearDown would then leave it installed.
    if (!m_bRecordingBoxes)
        g_pfnPreviousBox = VxSetMessageBox(recordBox);
    m_bRecordingBoxes = true;
}
