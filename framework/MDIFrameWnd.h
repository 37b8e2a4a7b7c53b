#pragma once
// CMDIFrameWnd: a frame whose client window is the system's MDI client (id
// AFX_IDW_PANE_FIRST, laid out like any frame client); its MDI children are CMDIChildWnd
// frames. Commands go first to the active child (its view, document and frame), then to
// this frame, then to the application.
//
// Placement of the children is the MDI client's: a new child takes the next cascade
// position; MDICascade and MDITile arrange them (WM_MDICASCADE, WM_MDITILE).

#include "framework/FrameWnd.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
public:
    // Construction
    CMDIFrameWnd() = default;
    // Creates the MDI client; pWindowMenu: the menu the client lists its children in.
    virtual BOOL CreateClient(LPCREATESTRUCTW lpCreateStruct, CMenu* pWindowMenu);

    // Attributes
    // The active child (null when none); *pbMaximized tells whether it is maximised.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    CFrameWnd* GetActiveFrame() override;

    // Operations
    void MDIActivate(CWnd* pWndActivate);
    void MDICascade();
    void MDICascade(int nType);
    // Horizontal tiling (MDITILE_HORIZONTAL) unless nType says otherwise.
    void MDITile();
    void MDITile(int nType);
    void MDINext();
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDIIconArrange();

    // Overridables
    BOOL OnCreateClient(LPCREATESTRUCTW lpcs, CCreateContext* pContext) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    // The MDI system keys (Ctrl+F4, Ctrl+F6), then the frame's accelerators.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND m_hWndMDIClient = nullptr;
};
