#pragma once
// CMDIChildWnd: a frame inside the MDI client of the application's CMDIFrameWnd, made
// through the client (WM_MDICREATE) and destroyed through it (WM_MDIDESTROY). When it
// becomes active the MDI client is given its template's shared menu (WM_MDISETMENU); when
// the last child goes, the frame's default menu. Its accelerators are translated for the
// MDI frame, so their commands take the frame's routing.

#include "framework/FrameWnd.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
public:
    // Construction
    CMDIChildWnd() = default;
    // pParentWnd null: the application's main window. Created hidden unless dwStyle has
    // WS_VISIBLE. FALSE when it could not be made; the object is then deleted.
    BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // The title comes from the document; icon and accelerators from nIDResource, the menu
    // from the context's template.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL DestroyWindow() override;

    // Attributes
    CMDIFrameWnd* GetMDIFrame() const;

    // Operations
    void MDIActivate();
    void MDIDestroy();
    void MDIMaximize();
    void MDIRestore();

    // Overridables
    // -1: a hidden child is shown maximised when the active child is, else normally; a
    // minimised one is restored. Then the child is made the active one.
    void ActivateFrame(int nCmdShow = -1) override;
    // The document's title (with ":n" when it has several frames); the MDI frame follows.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HMENU m_hMenuShared = nullptr;

    DECLARE_MESSAGE_MAP()

    LRESULT OnMDIActivate(WPARAM wParam, LPARAM lParam);

    // Implementation: the MDI frame's client window, or null.
    HWND mdiClient() const;
};
