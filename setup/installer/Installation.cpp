/*
 * Picks the install packages for a system language and installs them from folders below the
 * running program's own. InstallerFolder gives the base folder and ChooseInstallPackages the
 * table. InstallPackages and RunSetups then each walk the same rows, one taking the installer
 * packages and the other the setup programs. Both join their paths with ComposeInstallPath, report
 * a failed row through the callback and go on with the next.
 */
#include "setup/installer/Installation.h"

#include <msi.h>

#include <cstdlib>
#include <cstring>

// A package row names the .msi file itself; a setup row names a folder and keeps its trailing
// backslash, because Setup.exe is appended directly.
const InstallPackage g_InstallPackageJapanese[2] = {
    {"VoltaryxLite\\Japanese\\setup.msi", eInstallKind_Package},
    {"ZQTUSB\\", eInstallKind_Setup},
};

const InstallPackage g_InstallPackageEnglish[2] = {
    {"VoltaryxLite\\English\\setupEng.msi", eInstallKind_Package},
    {"ZQTUSB\\", eInstallKind_Setup},
};

namespace {

constexpr LCID kJapanese = 0x0411;

// Starts the program by its full path with the current directory as it is, and waits for it.
BOOL runAndWait(const std::string& strProgram)
{
    // The quotes keep a path with spaces together as the first argument.
    std::string command = "\"" + strProgram + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWDEFAULT;
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(strProgram.c_str(), command.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                          nullptr, &si, &pi))
        return FALSE;
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(pi.hThread);
    // TRUE means the program started; its exit code is not read.
    return TRUE;
}

}  // namespace

std::string InstallerFolder()
{
    char szModule[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, szModule, MAX_PATH);
    char szDrive[_MAX_DRIVE] = {};
    char szFolder[_MAX_DIR] = {};
    // The folder part keeps its trailing backslash: D:\Disk\Start.exe gives D: and \Disk\, joined
    // to D:\Disk\.
    _splitpath(szModule, szDrive, szFolder, nullptr, nullptr);
    return std::string(szDrive) + szFolder;
}

std::span<const InstallPackage> ChooseInstallPackages(LCID lcidSystemDefault)
{
    if (lcidSystemDefault == kJapanese)
        return g_InstallPackageJapanese;
    return g_InstallPackageEnglish;
}

BOOL ComposeInstallPath(std::string& strPath, const char* pszFolder, const char* pszRelative, const char* pszName)
{
    strPath.clear();
    // Leaves room for the terminating null: with MAX_PATH at 260, 259 characters pass and 260
    // fail, leaving strPath empty.
    if (std::strlen(pszFolder) + std::strlen(pszRelative) + std::strlen(pszName) >= MAX_PATH)
        return FALSE;
    strPath = std::string(pszFolder) + pszRelative + pszName;
    return TRUE;
}

void InstallPackages(std::span<const InstallPackage> rows, const char* pszFolder, InstallFailureReporter pfnReport)
{
    ::MsiSetInternalUI(INSTALLUILEVEL_FULL, nullptr);
    for (const InstallPackage& row : rows) {
        if (row.nKind == eInstallKind_Setup)
            continue;
        std::string strPackage;
        if (!ComposeInstallPath(strPackage, pszFolder, row.pszPath)) {
            // Joined anew, since strPackage is empty after the failure.
            pfnReport((std::string(pszFolder) + row.pszPath).c_str());
            continue;
        }
        // The outcome is the user's to see in the installer's own interface; the driver setup
        // follows whether the package was installed, cancelled or refused.
        ::MsiInstallProductA(strPackage.c_str(), nullptr);
    }
}

// pszFolder must be a full path, because the current directory changes before Setup.exe is
// started.
void RunSetups(std::span<const InstallPackage> rows, const char* pszFolder, InstallFailureReporter pfnReport)
{
    for (const InstallPackage& row : rows) {
        if (row.nKind == eInstallKind_Package)
            continue;
        std::string strDriverFolder;
        std::string strSetup;
        if (!ComposeInstallPath(strDriverFolder, pszFolder, row.pszPath) ||
            !ComposeInstallPath(strSetup, pszFolder, row.pszPath, "Setup.exe")) {
            pfnReport((std::string(pszFolder) + row.pszPath + "Setup.exe").c_str());
            continue;
        }
        // Setup looks for the driver packages in its current directory.
        if (!::SetCurrentDirectoryA(strDriverFolder.c_str()) || !runAndWait(strSetup))
            pfnReport(strSetup.c_str());
    }
}
