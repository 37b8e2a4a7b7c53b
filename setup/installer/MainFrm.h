#pragma once
// CMainFrame: Installer's frame. It is created minimised and hidden once start-up ends; its
// client creation installs the application package and starts the worker that runs Setup and
// then closes the frame, which ends the program.

#include "framework/FrameWnd.h"
#include "framework/ToolBar.h"

class CMainFrame : public CFrameWnd {
public:
    CMainFrame() = default;

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCTW lpcs, CCreateContext* pContext) override;

    // On the user-interface thread, while the frame is created: the application package, then
    // the worker.
    void StartInstall();

    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCTW lpcs);

private:
    CToolBar m_wndToolBar;
};

// The worker: Setup of the driver folder, waited for; then WM_CLOSE to the frame. Returns 0.
UINT InstallThreadProc(LPVOID pParam);
