#pragma once
// CView: a child window that shows a document, inside a frame (or a splitter pane).
//
// A view is made by a factory and created with a creation context that names its
// document: it joins the document (AddView) while it is created and leaves it when its
// object is deleted, which happens after its window is gone (PostNcDestroy); views are
// therefore always allocated with new. The frame's InitialUpdateFrame sends it
// WM_INITIALUPDATE (OnInitialUpdate). A click activates it in its frame (SetActiveView).
// Commands reach the view, then its document (OnCmdMsg).

#include "framework/Wnd.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

// Private framework message: sent by InitialUpdateFrame to the frame's views.
constexpr UINT WM_INITIALUPDATE = 0x0364;

// What a frame needs to make its view: the view factory and the document it shows.
struct CCreateContext {
    AFX_CREATE_FN m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// A view of the context's view factory as a child of pParentWnd with id nID, showing the
// context's document; null on failure (a view that fails deletes itself).
CView* AfxCreateView(CCreateContext* pContext, CWnd* pParentWnd, UINT nID, const RECT& rect);

class CView : public CWnd {
public:
    // Construction
    CView() = default;
    // Leaves the document.
    ~CView() override;
    // The view window as a child of pParentWnd; joins pContext's document.
    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext);

    // Attributes
    CDocument* GetDocument() const { return m_pDocument; }

    // Overridables
    // Once, after the frame and all its views exist: OnUpdate.
    virtual void OnInitialUpdate();
    // The document changed: repaints.
    virtual void OnUpdate(CView* pSender, LPARAM lHint);
    // The frame made this view (bActivate) or another one active; the active view takes
    // the focus while its top-level window is active.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnPrepareDC(CDC* pDC);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    // A view without a class gets white background and a sunken edge for WS_BORDER.
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    // Deletes the view.
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;

    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCTW lpcs);
    void OnDestroy();
    void OnPaint();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

    // The context of the creation in progress (Create to WM_CREATE).
    CCreateContext* m_pCreateContext = nullptr;
};
