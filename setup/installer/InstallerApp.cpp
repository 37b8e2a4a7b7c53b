/*
 * Prepares the common controls and OLE, registers the single-document template and works out the
 * program folder, then lets the shell command create the frame. The installation starts inside
 * that frame creation, so whatever it reads must be set beforehand. ReportInstallFailure is the
 * callback through which the installation shows a path that failed.
 */
#include "setup/installer/InstallerApp.h"

#include "framework/Dialog.h"
#include "framework/DocTemplate.h"
#include "setup/installer/Installation.h"
#include "setup/installer/InstallerDoc.h"
#include "setup/installer/MainFrm.h"
#include "setup/installer/resource.h"

#include <commctrl.h>

CInstallerApp theApp;

BEGIN_MESSAGE_MAP(CInstallerApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CInstallerApp::OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
END_MESSAGE_MAP()

CInstallerApp::CInstallerApp()
    : CWinApp(L"Installer")
{
}

BOOL CInstallerApp::InitInstance()
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), 0xFF};
    ::InitCommonControlsEx(&icc);
    CWinApp::InitInstance();
    if (!AfxOleInit()) {
        AfxMessageBox(IDP_OLE_INIT_FAILED);
        return FALSE;
    }
    SetRegistryKey(L"アプリケーション ウィザードで生成されたローカル アプリケーション");
    LoadStdProfileSettings(4);

    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, AfxCreateObject<CInstallerDoc>,
                                          AfxCreateObject<CMainFrame>, AfxCreateObject<CInstallerView>));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);

    // CMainFrame::StartInstall reads this folder while ProcessShellCommand is still running, so it
    // has to be filled first.
    m_strFolder = InstallerFolder();

    // The frame's creation installs the application package and starts the driver setup.
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_HIDE);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CInstallerApp::OnAppAbout()
{
    CDialog aboutDlg(IDD_ABOUTBOX);
    aboutDlg.DoModal();
}

void ReportInstallFailure(const char* pszPath)
{
    CString strFormat;
    strFormat.LoadString(IDS_INSTALL_NOT_STARTED);
    CString strText;
    // CString widens the ANSI path, because the wide format string expects wide text for its %s.
    strText.Format(strFormat, CString(pszPath));
    // No owner: the frame is hidden, and the worker thread reports too.
    ::MessageBoxW(nullptr, strText, theApp.m_pszAppName, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
