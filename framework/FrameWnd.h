#pragma once
// CFrameWnd: a top-level frame (or, in CMDIChildWnd, an MDI child) that holds control bars
// and one client window with id AFX_IDW_PANE_FIRST: a view, a splitter or the MDI client.
//
// LoadFrame(id) takes the frame's resources of that id: the title (the string's first
// "\n"-separated field), the icon, the menu and the accelerators when they exist. The
// frame's creation context (from a document template) makes the view in OnCreateClient.
//
// Layout (RecalcLayout): the visible control bars that are direct children of the frame
// are placed in the order of the frame's child windows, that is the order in which they
// were created: each takes its side of the area the bars before it left (CBRS_ALIGN_*),
// at the size CalcFixedLayout gives (CalcDynamicLayout for CBRS_SIZE_DYNAMIC), stretched
// along its side; the client window takes the rest. Showing or hiding a bar relays the
// frame out at the next idle time.
//
// Command routing (OnCmdMsg): the active view (and its document), the frame, then the
// application for a top-level frame. Idle time (WM_IDLEUPDATECMDUI) does a delayed layout
// and title update; the bars update their own buttons against their frame. Menus that
// drop down from the frame (WM_INITMENUPOPUP, also popups it tracks) have their items
// enabled by the update handlers; with m_bAutoMenuEnable an item without a handler is
// grey. Tool tips of bar buttons default to the command's string resource after its "\n".
// A frame deletes itself when its window is gone: allocate frames with new.

#include "framework/FrameworkIds.h"
#include "framework/Wnd.h"

struct CCreateContext;
class CControlBar;
class CDocument;
class CView;

// Frame styles: the active document's title goes into the frame's title, after the
// frame's own title ("App - Doc") or, with FWS_PREFIXTITLE, before it ("Doc - App").
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;

class CFrameWnd : public CWnd {
public:
    // Construction
    CFrameWnd() = default;
    // A system-chosen place and size (CW_USEDEFAULT).
    static const CRect rectDefault;
    // lpszMenuName: a menu resource the frame must load, else creation fails.
    BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCWSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // FALSE when the window could not be made; the frame object is then deleted.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // The context's view, as a child with id nID; null on failure.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    // Attributes
    CView* GetActiveView() const { return m_pViewActive; }
    // Notifies both views (OnActivateView) with bNotify.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    // This frame; an MDI frame gives its active child.
    virtual CFrameWnd* GetActiveFrame();
    // The document of the active frame's active view.
    virtual CDocument* GetActiveDocument();
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCWSTR lpszTitle) { m_strTitle = lpszTitle; }
    // The bar with that control id among the frame's descendants, or null.
    CControlBar* GetControlBar(UINT nID) const;

    // Operations
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // RecalcLayout at the next idle time.
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    // -1: shown as before, a hidden frame normally (the application's main window with the
    // application's show command), a minimised one restored; then brought to the top.
    virtual void ActivateFrame(int nCmdShow = -1);
    // Once the frame and its views exist: picks the active view, sends the views
    // WM_INITIALUPDATE and activates the frame (bMakeVisible), updates the title.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // The sides (CBRS_ALIGN_*) on which DockControlBar may put bars.
    void EnableDocking(DWORD dwDockStyle);
    // Puts the bar on its side: its own alignment when the frame and the bar allow it,
    // else the first side both allow (top, bottom, left, right). Bars are not dragged.
    void DockControlBar(CControlBar* pBar);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);

    // Overridables
    // Makes the context's view; FALSE fails the frame's creation.
    virtual BOOL OnCreateClient(LPCREATESTRUCTW lpcs, CCreateContext* pContext);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    // The frame's accelerators.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;

    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    CString m_strTitle;
    // This frame's number among the frames of its document (0 when it is the only one).
    int m_nWindow = 0;
    BOOL m_bAutoMenuEnable = TRUE;
    UINT m_nIDHelp = 0;

    DECLARE_MESSAGE_MAP()

    // The framework's handlers; a frame class's own handler may call them.
    int OnCreate(LPCREATESTRUCTW lpcs);
    void OnDestroy();
    // The main window closes all documents and then itself; another frame closes its
    // document when it is the document's last frame, else only itself.
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    // Implementation
    enum { idleLayout = 1, idleNotify = 2 };
    // The frame's title text for a document title (empty: the frame's own title only).
    CString frameTitleFor(const CString& strDocTitle) const;
    void setTitleText(const CString& strText);

    CView* m_pViewActive = nullptr;
    DWORD m_dwDockStyle = 0;
    UINT m_nIdleFlags = 0;
    BOOL m_bInRecalcLayout = FALSE;
    CString m_strTipText;
};
