// Setup.exe run for real under Wine, with the system's Windows Installer, on a stand-in driver
// package of our own; and its platform test through a replaceable GetSystemWow64DirectoryW.
#include "setup/driversetup/DriverSetup.h"
#include "tests/support/FileBytes.h"

#include <msi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The stand-in driver package's product code and the file it installs (TestDriver.wxs).
const wchar_t kTestDriverProduct[] = L"{3F0A9C42-7B1E-4D6A-9E25-1C8B0D7A4E61}";
const wchar_t kTestDriverFile[] = L"\\ZQTUSB test driver\\readme.txt";

// --- platform test -----------------------------------------------------------------------

UINT WINAPI Wow64Missing(LPWSTR, UINT)
{
    ::SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return 0;
}

UINT WINAPI Wow64Failing(LPWSTR, UINT)
{
    ::SetLastError(ERROR_ACCESS_DENIED);
    return 0;
}

UINT WINAPI Wow64Folder(LPWSTR pszBuffer, UINT uSize)
{
    lstrcpynW(pszBuffer, L"C:\\windows\\syswow64", uSize);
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

std::wstring ModuleFolder()
{
    wchar_t szPath[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring path(szPath);
    return path.substr(0, path.rfind(L'\\') + 1);
}

// Long paths are reached through the \\?\ form.
std::wstring Long(const std::wstring& path)
{
    return L"\\\\?\\" + path;
}

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(Long(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW data;
    HANDLE hFind = ::FindFirstFileW(Long(folder + L"\\*").c_str(), &data);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring path = folder + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                ::DeleteFileW(Long(path).c_str());
        } while (::FindNextFileW(hFind, &data));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryW(Long(folder).c_str());
}

// The package file name Setup looks for here: a 32-bit test process runs under WOW64 exactly on
// 64-bit Windows.
bool SixtyFourBitWindows()
{
    BOOL bWow64 = FALSE;
    return ::IsWow64Process(::GetCurrentProcess(), &bWow64) && bWow64;
}

std::wstring DriverPackageName()
{
    return SixtyFourBitWindows() ? L"zqtusb64.msi" : L"zqtusb.msi";
}

std::wstring InstalledDriverFile()
{
    wchar_t szProgramFiles[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, szProgramFiles);
    return std::wstring(szProgramFiles) + kTestDriverFile;
}

struct SetupRun {
    DWORD dwExitCode = 0;
    std::string output;
};

class DriverSetupRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t szTemp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szTemp);
        m_root = std::wstring(szTemp) + L"vx-driversetup-" + std::to_wstring(::GetCurrentProcessId());
        RemoveTree(m_root);
        ASSERT_TRUE(::CreateDirectoryW(m_root.c_str(), nullptr));
        RemoveDriver();
    }

    void TearDown() override
    {
        RemoveDriver();
        RemoveTree(m_root);
    }

    // The folder Setup runs in, with an msiexec.exe of its own that must never run.
    std::wstring MakeDriverFolder(const std::wstring& relative)
    {
        std::wstring folder = m_root;
        size_t nStart = 0;
        while (nStart <= relative.size()) {
            size_t nEnd = relative.find(L'\\', nStart);
            if (nEnd == std::wstring::npos)
                nEnd = relative.size();
            folder += L"\\" + relative.substr(nStart, nEnd - nStart);
            ::CreateDirectoryW(Long(folder).c_str(), nullptr);
            nStart = nEnd + 1;
        }
        ::CopyFileW((ModuleFolder() + L"PlantedMsiexec.exe").c_str(), Long(folder + L"\\msiexec.exe").c_str(),
                    FALSE);
        return folder;
    }

    void PutPackage(const std::wstring& folder, const std::string& bytes)
    {
        WriteBytes(Long(folder + L"\\" + DriverPackageName()).c_str(), bytes);
    }

    // Setup.exe started in the folder as Installer starts it, its standard output into a file.
    SetupRun RunSetup(const std::wstring& folder)
    {
        SetupRun run;
        std::wstring outputPath = m_root + L"\\setup-output.txt";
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
        std::wstring setup = ModuleFolder() + L"Setup.exe";
        std::wstring command = L"\"" + setup + L"\"";
        BOOL bStarted = ::CreateProcessW(setup.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                         folder.c_str(), &si, &pi);
        ::CloseHandle(hOutput);
        EXPECT_TRUE(bStarted) << "error " << ::GetLastError();
        if (bStarted) {
            EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pi.hProcess, 120000));
            ::GetExitCodeProcess(pi.hProcess, &run.dwExitCode);
            ::CloseHandle(pi.hProcess);
            ::CloseHandle(pi.hThread);
        }
        run.output = ReadBytes(outputPath.c_str());
        return run;
    }

    static void RemoveDriver()
    {
        ::MsiSetInternalUI(INSTALLUILEVEL_NONE, nullptr);
        ::MsiConfigureProductW(kTestDriverProduct, INSTALLLEVEL_DEFAULT, INSTALLSTATE_ABSENT);
    }

    static std::string TestDriverPackage() { return ReadBytes((ModuleFolder() + L"TestDriver.msi").c_str()); }

    // The lines a run writes when the Windows Installer was started and ended with this code; the
    // first thread's code is the system's to give.
    static std::string ExpectedOutput(DWORD dwExitCode)
    {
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
        std::wstring folder = MakeDriverFolder(std::wstring(L"ZQTUSB ") + std::to_wstring(&c - cases));
        if (c.bPackage)
            PutPackage(folder, c.bValid ? TestDriverPackage() : std::string("not a Windows Installer package"));
        SetupRun run = RunSetup(folder);

        std::string expected = ExpectedOutput(run.dwExitCode);
        EXPECT_EQ(expected, run.output.substr(0, expected.size()));
        EXPECT_EQ(c.bValid, run.dwExitCode == 0) << "exit code " << run.dwExitCode;
        EXPECT_EQ(c.bValid, Exists(InstalledDriverFile()));
        EXPECT_FALSE(Exists(folder + L"\\planted-msiexec-ran")) << "an msiexec.exe of the current folder ran";
        RemoveDriver();
    }
}

TEST_F(DriverSetupRun, CommandOverTheOldLimitStillNamesThePackageWhole)
{
    // The quoted package path makes the command longer than 275 characters.
    std::wstring relative;
    while ((m_root + L"\\" + relative).size() < 252)
        relative += relative.empty() ? L"driver folder" : L"\\driver folder";
    std::wstring folder = MakeDriverFolder(relative.substr(0, 252 - m_root.size() - 1));
    ASSERT_GT(12 + folder.size() + 1 + DriverPackageName().size() + 1, 275u);
    PutPackage(folder, TestDriverPackage());

    SetupRun run = RunSetup(folder);
    EXPECT_EQ(0u, run.dwExitCode);
    EXPECT_TRUE(Exists(InstalledDriverFile()));
}

}  // namespace
