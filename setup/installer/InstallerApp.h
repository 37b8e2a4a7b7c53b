#pragma once
// CInstallerApp: installs the application package chosen by the system language, then runs
// the driver folder's Setup.exe, all from a frame that stays hidden (MainFrm.h). The paths and
// the Windows Installer and process calls are ANSI (Installation.h).

#include "framework/WinApp.h"

#include <string>

class CInstallerApp : public CWinApp {
public:
    CInstallerApp();

    BOOL InitInstance() override;

    // The drive and folder of Installer.exe with the trailing backslash, in the ANSI code page.
    std::string m_strFolder;

    DECLARE_MESSAGE_MAP()

    void OnAppAbout();
};

extern CInstallerApp theApp;

// The message for a path that could not be installed or started; callable from any thread.
void ReportInstallFailure(const char* pszPath);
