/*
 * Creates views and ties them to their document and frame. AfxCreateView makes the object, Create
 * hands the context over in m_pCreateContext, and OnCreate uses it to join the document while the
 * window is being made. The way out runs in the opposite order: OnDestroy stops being the frame's
 * active view, PostNcDestroy deletes the object, and the destructor leaves the document.
 */
#include "framework/View.h"

#include "framework/Document.h"
#include "framework/FrameWnd.h"

CView* AfxCreateView(CCreateContext* pContext, CWnd* pParentWnd, UINT nID, const RECT& rect)
{
    CCmdTarget* pObject = pContext->m_pNewViewClass != nullptr ? pContext->m_pNewViewClass() : nullptr;
    auto* pView = dynamic_cast<CView*>(pObject);
    // Covers a missing factory, a factory that gave null and an object that is no view; only the
    // last has anything to delete.
    if (pView == nullptr) {
        delete pObject;
        return nullptr;
    }
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, pParentWnd, nID, pContext))
        return nullptr;
    return pView;
}

// Construction

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                   CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // Taken by OnCreate; nothing here touches the object afterwards, since a failed
    // creation deletes it.
    m_pCreateContext = pContext;
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

// Overridables

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0);
}

void CView::OnUpdate(CView*, LPARAM)
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    if (!bActivate || pActivateView != this)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    // SetFocus also activates the top-level window, so without this test a view made active in a
    // background frame would pull that frame forward.
    if (pFrame == nullptr || ::GetActiveWindow() != ::GetAncestor(m_hWnd, GA_ROOT))
        return;
    // In an MDI frame only the active child's view takes the focus.
    if ((pFrame->GetExStyle() & WS_EX_MDICHILD) != 0 &&
        reinterpret_cast<HWND>(::SendMessageW(::GetParent(pFrame->m_hWnd), WM_MDIGETACTIVE, 0, 0)) != pFrame->m_hWnd)
        return;
    SetFocus();
}

void CView::OnPrepareDC(CDC*)
{
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // The view's own handlers come first, so a command handled here never reaches the document.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::PreCreateWindow(CREATESTRUCTW& cs)
{
    // A system colour used as a class brush is passed as its index plus 1, because index 0 would
    // look like no brush.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    if ((cs.style & WS_BORDER) != 0) {
        cs.style &= ~WS_BORDER;
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    return cs.lpszClass != nullptr;
}

void CView::PostNcDestroy()
{
    delete this;
}

// Message handlers

int CView::OnCreate(LPCREATESTRUCTW lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CCreateContext* pContext = m_pCreateContext;
    // The context belongs to the caller of Create and is needed only during creation, so the
    // pointer is not kept.
    m_pCreateContext = nullptr;
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    CFrameWnd* pFrame = GetParentFrame();
    // Done while the window still has its parent, through which the frame is found; otherwise the
    // frame would keep a pointer to a deleted view.
    if (pFrame != nullptr && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    // Runs before OnDraw so that an override can set up the device context that the drawing uses.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // When the click must not activate the window, the frame's active view stays as it is.
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != nullptr)
        pFrame->SetActiveView(this);
    return nResult;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, &ThisClass::OnInitialUpdateMessage)
END_MESSAGE_MAP()
