// Setup.exe run for real under Wine, with the system's Windows Installer, on a stand-in driver
// package of our own; and its platform test through a replaceable GetSystemWow64DirectoryW.
#include "setup/driversetup/DriverSetup.h"
#include "tests/support/FileBytes.h"
#include "tests/support/InstallSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// --- platform test -----------------------------------------------------------------------

UINT WINAPI Wow64Missing(LPWSTR, UINT)
{
    ::SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return 0;
}

// Returns the same 0 as Wow64Missing, so only the last error, 5 here against 120 there, tells the
// two apart.
UINT WINAPI Wow64Failing(LPWSTR, UINT)
{
    ::SetLastError(ERROR_ACCESS_DENIED);
    return 0;
}

UINT WINAPI Wow64Folder(LPWSTR pszBuffer, UINT uSize)
{
    lstrcpynW(pszBuffer, L"C:\\windows\\syswow64", uSize);
    // The length without the terminating null, as the real call gives it: 3 + 7 + 1 + 8 = 19.
    return 19;
}

TEST(DriverSetupPlatform, SixtyFourBitWhenTheFolderCallExistsAndIsImplemented)
{
    static const struct {
        const char* name;
        GetSystemWow64DirectoryFn pfn;
        BOOL bExpected;
    } cases[] = {
        {"function missing", nullptr, FALSE},
        {"0 with error 120: a 32-bit system", Wow64Missing, FALSE},
        {"0 with another error", Wow64Failing, TRUE},
        {"a folder", Wow64Folder, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bExpected, IsWow64Platform(c.pfn));
    }
}

// --- Setup.exe under the Windows Installer ---------------------------------------------------

std::wstring DriverPackageName()
{
    return SixtyFourBitWindows() ? L"zqtusb64.msi" : L"zqtusb.msi";
}

// The exit code stays 0 when Setup could not be started, so 0 alone does not prove a run;
// RunSetup's own expectation reports that case.
struct SetupRun {
    DWORD dwExitCode = 0;
    std::string output;
};

class DriverSetupRun : public ::testing::Test {
protected:
    // A driver left installed by a run that broke off would satisfy the checks for the installed
    // file, so it is removed before the test as well as after it.
    void SetUp() override
    {
        m_root = MakeTestFolder(L"vx driversetup");
        ASSERT_TRUE(PathExists(m_root));
        RemoveTestDriver();
    }

    void TearDown() override
    {
        RemoveTestDriver();
        RemoveTree(m_root);
    }

    // The folder Setup runs in, with an msiexec.exe of its own that must never run.
    std::wstring MakeDriverFolder(const std::wstring& relative)
    {
        std::wstring folder = m_root + L"\\" + relative;
        EXPECT_TRUE(CreateFolders(folder));
        EXPECT_TRUE(CopyTestFile(TestProgramFolder() + L"PlantedMsiexec.exe", folder + L"\\msiexec.exe"));
        return folder;
    }

    void PutPackage(const std::wstring& folder, const std::string& bytes)
    {
        WriteBytes((L"\\\\?\\" + folder + L"\\" + DriverPackageName()).c_str(), bytes);
    }

    // Setup.exe started in the folder as Installer starts it, its standard output into a file.
    SetupRun RunSetup(const std::wstring& folder)
    {
        SetupRun run;
        std::wstring outputPath = m_root + L"\\setup-output.txt";
        // TRUE makes the file handle inheritable. CreateProcessW must also be told to pass handles
        // on, or Setup would have no output to write to.
        SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
        HANDLE hOutput = ::CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(INVALID_HANDLE_VALUE, hOutput);
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = hOutput;
        si.hStdError = hOutput;
        PROCESS_INFORMATION pi = {};
        std::wstring setup = TestProgramFolder() + L"Setup.exe";
        // CreateProcessW may write into its command line, so it gets this string's own buffer and
        // not a literal.
        std::wstring command = L"\"" + setup + L"\"";
        BOOL bStarted = ::CreateProcessW(setup.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                         folder.c_str(), &si, &pi);
        ::CloseHandle(hOutput);
        EXPECT_TRUE(bStarted) << "error " << ::GetLastError();
        if (bStarted) {
            // After two minutes without an end the expectation fails, and the exit code read next
            // is then STILL_ACTIVE (259).
            EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pi.hProcess, 120000));
            ::GetExitCodeProcess(pi.hProcess, &run.dwExitCode);
            ::CloseHandle(pi.hProcess);
            ::CloseHandle(pi.hThread);
        }
        // Read after the wait, when Setup has written its last line.
        run.output = ReadBytes(outputPath.c_str());
        return run;
    }

    static std::string TestDriverBytes() { return ReadBytes(TestDriverPackage().c_str()); }

    // The lines a run writes when the Windows Installer was started and ended with this code; the
    // first thread's code is the system's to give.
    static std::string ExpectedOutput(DWORD dwExitCode)
    {
        // %X gives capitals and no leading zeros: exit code 1619 becomes "0x653".
        char szExit[64];
        wsprintfA(szExit, "Process exit code = 0x%X\r\n", dwExitCode);
        return std::string("Running dpinst depending on the underlying platform\r\n") +
               (SixtyFourBitWindows() ? "We are on a 64 bit OS.\r\n" : "We are on a 32 bit OS.\r\n") +
               "CreateProcess succeeded\r\nProcess finished.\r\n" + szExit + "Thread exit code = 0x";
    }

    std::wstring m_root;
};

TEST_F(DriverSetupRun, ReportsTheWindowsInstallersOutcomeAsLinesAndExitCode)
{
    static const struct {
        const char* name;
        bool bPackage;       // a package file lies in the folder
        bool bValid;         // it is the stand-in driver package
    } cases[] = {
        {"package installed", true, true},
        {"package refused", true, false},
        {"package missing", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The index gives each case a folder of its own ("ZQTUSB 0" to "ZQTUSB 2"), so no package
        // or marker file carries over. The blank also makes the package path one that needs
        // quotes.
        std::wstring folder = MakeDriverFolder(std::wstring(L"ZQTUSB ") + std::to_wstring(&c - cases));
        if (c.bPackage)
            PutPackage(folder, c.bValid ? TestDriverBytes() : std::string("not a Windows Installer package"));
        SetupRun run = RunSetup(folder);

        // Built from the code the process really ended with, so this checks that the printed code
        // agrees with it; whether the code means success is checked separately below.
        std::string expected = ExpectedOutput(run.dwExitCode);
        // The output is cut to the expected length because the thread's code and what follows it
        // are not fixed. Shorter output is compared whole and fails.
        EXPECT_EQ(expected, run.output.substr(0, expected.size()));
        EXPECT_EQ(c.bValid, run.dwExitCode == 0) << "exit code " << run.dwExitCode;
        EXPECT_EQ(c.bValid, PathExists(InstalledTestDriverFile()));
        EXPECT_FALSE(PathExists(folder + L"\\planted-msiexec-ran")) << "an msiexec.exe of the current folder ran";
        // Otherwise the file installed by the first case would still be there when the refused
        // package is checked.
        RemoveTestDriver();
    }
}

TEST_F(DriverSetupRun, CommandOverTheOldLimitStillNamesThePackageWhole)
{
    // The quoted package path makes the command longer than 275 characters.
    std::wstring relative;
    while ((m_root + L"\\" + relative).size() < 252)
        relative += relative.empty() ? L"driver folder" : L"\\driver folder";
    // Cuts the path so that the whole folder has exactly 252 characters; the 1 is the backslash
    // MakeDriverFolder inserts. With a root of 40 characters, 211 remain: 40 + 1 + 211 = 252.
    std::wstring folder = MakeDriverFolder(relative.substr(0, 252 - m_root.size() - 1));
    // With the shorter package name the sum is 12 + 252 + 1 + 10 + 1 = 276. A folder one character
    // shorter would give 275 and miss the limit.
    ASSERT_GT(12 + folder.size() + 1 + DriverPackageName().size() + 1, 275u);
    PutPackage(folder, TestDriverBytes());

    SetupRun run = RunSetup(folder);
    EXPECT_EQ(0u, run.dwExitCode);
    EXPECT_TRUE(PathExists(InstalledTestDriverFile()));
}

}  // namespace
