/*
 * Creates the frame and drives the installation from its client creation. The package rows are
 * installed first on the creating thread; a worker then runs the Setup rows and posts WM_CLOSE to
 * the frame. Both passes choose their rows from the system default locale and read
 * theApp.m_strFolder.
 */
#include "setup/installer/MainFrm.h"

#include "setup/installer/Installation.h"
#include "setup/installer/InstallerApp.h"
#include "setup/installer/resource.h"

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTW& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Minimised with a caption: the user sees only the Windows Installer's and Setup's windows.
    cs.style = WS_MINIMIZE | WS_CAPTION | FWS_ADDTOTITLE;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCTW lpcs)
{
    // The base class calls OnCreateClient from here, so the package installs have returned before
    // the toolbar is built.
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCTW lpcs, CCreateContext* pContext)
{
    StartInstall();
    return CFrameWnd::OnCreateClient(lpcs, pContext);
}

void CMainFrame::StartInstall()
{
    InstallPackages(ChooseInstallPackages(::GetSystemDefaultLCID()), theApp.m_strFolder.c_str(),
                    ReportInstallFailure);
    // The worker gets the window handle, not the frame object, since it only posts to it.
    AfxBeginThread(InstallThreadProc, GetSafeHwnd(), THREAD_PRIORITY_NORMAL);
}

UINT InstallThreadProc(LPVOID pParam)
{
    RunSetups(ChooseInstallPackages(::GetSystemDefaultLCID()), theApp.m_strFolder.c_str(), ReportInstallFailure);
    ::PostMessageW(static_cast<HWND>(pParam), WM_CLOSE, 0, 0);
    return 0;
}
