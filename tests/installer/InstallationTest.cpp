// Installer's work apart from its windows: the table by locale, bounded paths, the package
// through the Windows Installer and Setup.exe in the driver folder, under Wine for real.
#include "setup/installer/Installation.h"
#include "tests/support/InstallSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs from pure logic to real installation: first the choice of table and the path limit, then a
// folder laid out as a medium from which packages and setups are started. Failures come back
// through RecordFailure into g_reported, which the fixture empties before each of its tests. The
// fixture also removes the test driver before and after, so that an installed driver file proves
// this test's own run.
TEST(InstallerTables, JapaneseOnlyForTheJapaneseDefaultLocale)
{
    // The whole locale number has to match: 0x10411 is 0x0411 with sort order 1 above the low 16
    // bits, and 0x0011 is the language without a sublanguage, and both are expected to give the
    // English table.
    static const struct {
        const char* name;
        LCID lcid;
        const InstallPackage* pExpected;
    } cases[] = {
        {"Japanese (Japan)", 0x0411, g_InstallPackageJapanese},
        {"English (United States)", 0x0409, g_InstallPackageEnglish},
        {"Japanese, Unicode sort order", 0x10411, g_InstallPackageEnglish},
        {"Japanese, neutral", 0x0011, g_InstallPackageEnglish},
        {"Korean", 0x0412, g_InstallPackageEnglish},
        {"Chinese (PRC)", 0x0804, g_InstallPackageEnglish},
        {"user default", LOCALE_USER_DEFAULT, g_InstallPackageEnglish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing addresses, not contents: the result has to refer to the global table itself.
        EXPECT_EQ(c.pExpected, ChooseInstallPackages(c.lcid).data());
        EXPECT_EQ(2u, ChooseInstallPackages(c.lcid).size());
    }
    EXPECT_STREQ("VoltaryxLite\\Japanese\\setup.msi", g_InstallPackageJapanese[0].pszPath);
    EXPECT_STREQ("VoltaryxLite\\English\\setupEng.msi", g_InstallPackageEnglish[0].pszPath);
    for (const InstallPackage* pTable : {g_InstallPackageJapanese, g_InstallPackageEnglish}) {
        EXPECT_EQ(eInstallKind_Package, pTable[0].nKind);
        EXPECT_STREQ("ZQTUSB\\", pTable[1].pszPath);
        EXPECT_EQ(eInstallKind_Setup, pTable[1].nKind);
    }
}

TEST(InstallerPaths, ComposedWholeOrNotAtAll)
{
    // 3 + 196 + 1 = 200 characters, so 59 more make 259, the longest path that leaves room for the
    // terminator within MAX_PATH (260).
    const std::string folder200 = "C:\\" + std::string(196, 'm') + "\\";
    static const struct {
        const char* name;
        size_t nRelative;
        const char* pszName;
        BOOL bFits;
    } cases[] = {
        {"short", 10, "", TRUE},
        {"259 characters", 59, "", TRUE},
        {"260 characters", 60, "", FALSE},
        {"259 with the program name", 50, "Setup.exe", TRUE},
        {"260 with the program name", 51, "Setup.exe", FALSE},
        {"far over", 400, "", FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string relative(c.nRelative, 'r');
        // Filled beforehand, so that the cases that do not fit prove the path is emptied and not
        // merely left alone.
        std::string path = "left over";
        EXPECT_EQ(c.bFits, ComposeInstallPath(path, folder200.c_str(), relative.c_str(), c.pszName));
        EXPECT_EQ(c.bFits ? folder200 + relative + c.pszName : std::string(), path);
    }
}

std::vector<std::string> g_reported;

// The callback receives nothing but the path, so its list has to be a global; the text is copied
// into a string of its own.
void RecordFailure(const char* pszPath)
{
    g_reported.push_back(pszPath);
}

std::string Ansi(const std::wstring& text)
{
    // With -1 as the length the count includes the terminator: "abc" gives 4, and the resize below
    // cuts it back to 3.
    int nLength = ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(nLength, '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, result.data(), nLength, nullptr, nullptr);
    result.resize(nLength - 1);
    return result;
}

// A medium below a folder whose name holds spaces: the stand-in driver package serves as the
// application package and as the driver package.
class InstallerMedium : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_reported.clear();
        // A driver left by an earlier run would let the checks for the installed file pass without
        // an install.
        RemoveTestDriver();
        m_medium = MakeTestFolder(L"vx installer medium");
        m_folder = Ansi(m_medium) + "\\";
        ::GetCurrentDirectoryW(MAX_PATH, m_szStartFolder);
    }

    // RunSetups leaves the process in the medium's driver folder, and Windows does not remove a
    // current directory, so the start folder is restored before the tree is deleted.
    void TearDown() override
    {
        ::SetCurrentDirectoryW(m_szStartFolder);
        RemoveTestDriver();
        RemoveTree(m_medium);
    }

    void PutDriverFolder()
    {
        ASSERT_TRUE(CreateFolders(m_medium + L"\\ZQTUSB"));
        ASSERT_TRUE(CopyTestFile(TestProgramFolder() + L"Setup.exe", m_medium + L"\\ZQTUSB\\Setup.exe"));
        std::wstring package = SixtyFourBitWindows() ? L"zqtusb64.msi" : L"zqtusb.msi";
        ASSERT_TRUE(CopyTestFile(TestDriverPackage(), m_medium + L"\\ZQTUSB\\" + package));
    }

    std::wstring m_medium;
    std::string m_folder;
    wchar_t m_szStartFolder[MAX_PATH] = {};
};

TEST_F(InstallerMedium, PackageRowsInstallThroughTheWindowsInstaller)
{
    ASSERT_TRUE(CreateFolders(m_medium + L"\\VoltaryxLite\\English"));
    ASSERT_TRUE(CopyTestFile(TestDriverPackage(), m_medium + L"\\VoltaryxLite\\English\\setupEng.msi"));
    // The medium has no driver folder here, yet nothing may be reported: the table's setup row is
    // left to RunSetups.
    InstallPackages(g_InstallPackageEnglish, m_folder.c_str(), RecordFailure);
    EXPECT_TRUE(PathExists(InstalledTestDriverFile()));
    EXPECT_TRUE(g_reported.empty());
}

TEST_F(InstallerMedium, SetupRunsInTheDriverFolderAndIsWaitedFor)
{
    PutDriverFolder();
    RunSetups(g_InstallPackageEnglish, m_folder.c_str(), RecordFailure);
    // Setup found the package in its current directory, and its install had ended on return.
    EXPECT_TRUE(PathExists(InstalledTestDriverFile()));
    EXPECT_TRUE(g_reported.empty());
    wchar_t szCurrent[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, szCurrent);
    EXPECT_EQ(m_medium + L"\\ZQTUSB", szCurrent);
}

TEST_F(InstallerMedium, WhatCannotBeStartedIsReported)
{
    {
        SCOPED_TRACE("no Setup.exe in the driver folder");
        ASSERT_TRUE(CreateFolders(m_medium + L"\\ZQTUSB"));
        RunSetups(g_InstallPackageJapanese, m_folder.c_str(), RecordFailure);
        EXPECT_EQ(std::vector<std::string>{m_folder + "ZQTUSB\\Setup.exe"}, g_reported);
    }
    g_reported.clear();
    {
        SCOPED_TRACE("paths that do not fit");
        // Padded to 250 characters plus a backslash, which needs m_folder to be no longer than
        // 250. The package path then has 251 + 33 = 284 characters and the setup path 251 + 16 =
        // 267, both above 259.
        std::string deep = m_folder + std::string(250 - m_folder.size(), 'd') + "\\";
        InstallPackages(g_InstallPackageEnglish, deep.c_str(), RecordFailure);
        RunSetups(g_InstallPackageEnglish, deep.c_str(), RecordFailure);
        // The reports carry the full path, although ComposeInstallPath hands back an empty one
        // when it does not fit.
        EXPECT_EQ((std::vector<std::string>{deep + "VoltaryxLite\\English\\setupEng.msi", deep + "ZQTUSB\\Setup.exe"}),
                  g_reported);
        EXPECT_FALSE(PathExists(InstalledTestDriverFile()));
    }
}

}  // namespace
