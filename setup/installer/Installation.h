#pragma once
// What Installer installs and how, apart from its windows: the installation table chosen by the
// system's default locale, paths below the program folder, the application package through the
// Windows Installer and the driver folder's Setup.exe. ANSI texts throughout.

#include <windows.h>

#include <span>
#include <string>

// One row of an installation table: a path relative to the program folder and what it is.
struct InstallPackage {
    const char* pszPath;
    BYTE nKind;
};

enum : BYTE {
    eInstallKind_Package = 0,  // a Windows Installer package to install
    eInstallKind_Setup = 1,    // a folder whose Setup.exe is to be run
};

extern const InstallPackage g_InstallPackageJapanese[2];
extern const InstallPackage g_InstallPackageEnglish[2];

// The drive and folder of the running program, with the trailing backslash.
std::string InstallerFolder();

// The Japanese table for the locale 0x0411 only; the English one for every other.
std::span<const InstallPackage> ChooseInstallPackages(LCID lcidSystemDefault);

// strFolder + pszRelative + pszName into strPath, when the whole fits the MAX_PATH characters
// (terminator included) that the ANSI Windows Installer and process calls take. A path that does
// not fit is never cut: FALSE, and strPath is left empty.
BOOL ComposeInstallPath(std::string& strPath, const char* pszFolder, const char* pszRelative,
                        const char* pszName = "");

// Told of each path that could not be installed or started.
using InstallFailureReporter = void (*)(const char* pszPath);

// Every package row, with the Windows Installer's full interface, one after another; a package the
// user cancels or that fails does not stop the rest.
void InstallPackages(std::span<const InstallPackage> rows, const char* pszFolder, InstallFailureReporter pfnReport);

// Every Setup row: its folder becomes the process's current directory, its Setup.exe runs there
// and is waited for.
void RunSetups(std::span<const InstallPackage> rows, const char* pszFolder, InstallFailureReporter pfnReport);
