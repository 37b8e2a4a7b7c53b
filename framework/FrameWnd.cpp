/*
 * Runs a frame window from creation to deletion: it loads its resources, makes the client view,
 * arranges control bars around it and passes commands and focus to the active view. Creation goes
 * from LoadFrame through Create to OnCreate, which makes the client before the first layout;
 * InitialUpdateFrame comes once the views exist. m_pViewActive steers routing, focus and title,
 * while m_nIdleFlags carries layout requests to the idle handler or back into a running
 * RecalcLayout. PostNcDestroy deletes the object, so nothing may touch members after a call that
 * can destroy the window.
 */
#include "framework/FrameWnd.h"

#include "framework/CmdUI.h"
#include "framework/ControlBar.h"
#include "framework/Document.h"
#include "framework/Exceptions.h"
#include "framework/Menu.h"
#include "framework/Module.h"
#include "framework/View.h"
#include "framework/WinApp.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// The first view with the client id, depth first: the frame's own view or a splitter's
// first pane.
CView* firstPaneView(HWND hWndParent)
{
    for (HWND hChild = ::GetWindow(hWndParent, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(hChild) != AFX_IDW_PANE_FIRST)
            continue;
        if (auto* pView = dynamic_cast<CView*>(CWnd::FromHandlePermanent(hChild)))
            return pView;
        // A pane that is not itself a view, such as a splitter, is searched in turn; children with
        // other ids are skipped together with everything below them.
        if (CView* pView = firstPaneView(hChild))
            return pView;
    }
    return nullptr;
}

// Searches depth first, so a bar nested inside another bar is found too. Windows without a
// permanent CWnd give null, which the dynamic_cast passes on, but their children are still
// searched.
CControlBar* findBar(HWND hWndParent, UINT nID)
{
    for (HWND hChild = ::GetWindow(hWndParent, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        auto* pBar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(hChild));
        if (pBar != nullptr && static_cast<UINT>(::GetDlgCtrlID(hChild)) == nID)
            return pBar;
        if (CControlBar* pFound = findBar(hChild, nID))
            return pFound;
    }
    return nullptr;
}

// Places one bar on its side of rcLeft and takes that part away from rcLeft.
void placeBar(CControlBar* pBar, CRect& rcLeft)
{
    DWORD dwAlign = pBar->m_dwStyle & CBRS_ALIGN_ANY;
    BOOL bHorz = (dwAlign & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    CSize size = (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) != 0
                     ? pBar->CalcDynamicLayout(-1, LM_STRETCH | (bHorz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK))
                     : pBar->CalcFixedLayout(TRUE, bHorz);
    // A stretched bar may ask for more than is left, so its size is cut to rcLeft. With 800 x 600
    // left, a top bar asking for 2000 x 28 gets 800 x 28, and rcLeft.top moves down by 28 for the
    // next bar.
    int cx = std::min(static_cast<int>(size.cx), rcLeft.Width());
    int cy = std::min(static_cast<int>(size.cy), rcLeft.Height());
    CRect rcBar = rcLeft;
    if ((dwAlign & CBRS_ALIGN_TOP) != 0) {
        rcBar.right = rcBar.left + cx;
        rcBar.bottom = rcBar.top + cy;
        rcLeft.top += cy;
    } else if ((dwAlign & CBRS_ALIGN_BOTTOM) != 0) {
        rcBar.right = rcBar.left + cx;
        rcBar.top = rcBar.bottom - cy;
        rcLeft.bottom -= cy;
    } else if ((dwAlign & CBRS_ALIGN_LEFT) != 0) {
        rcBar.right = rcBar.left + cx;
        rcBar.bottom = rcBar.top + cy;
        rcLeft.left += cx;
    } else {
        // Reached for right-aligned bars, because RecalcLayout passes only bars that have an
        // alignment bit.
        rcBar.left = rcBar.right - cx;
        rcBar.bottom = rcBar.top + cy;
        rcLeft.right -= cx;
    }
    pBar->SetWindowPos(nullptr, rcBar.left, rcBar.top, rcBar.Width(), rcBar.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

// The first of top, bottom, left and right in dwAlign; 0 when none.
DWORD firstSide(DWORD dwAlign)
{
    for (DWORD dwSide : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
        if ((dwAlign & dwSide) != 0)
            return dwSide;
    }
    return 0;
}

// Also FALSE without an application object, so after TRUE a caller can use AfxGetApp() without a
// null check.
BOOL isMainWindow(const CWnd* pWnd)
{
    return AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd == pWnd;
}

}  // namespace

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd* CWnd::GetParentFrame() const
{
    HWND hWnd = hwnd();
    // The style is tested before climbing because GetParent returns the owner of a popup window,
    // and owners are not to be followed. The search starts at the parent, so a frame never finds
    // itself.
    while ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0 && (hWnd = ::GetParent(hWnd)) != nullptr) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(hWnd)))
            return pFrame;
    }
    return nullptr;
}

// Construction

BOOL CFrameWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCWSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName != nullptr) {
        hMenu = ::LoadMenuW(AfxGetResourceHandle(), lpszMenuName);
        if (hMenu == nullptr) {
            // No window exists yet, so no window message will trigger the deletion; this call
            // deletes the frame, giving callers the same outcome as a failed CreateEx.
            PostNcDestroy();
            return FALSE;
        }
    }
    m_hMenuDefault = hMenu;
    m_strTitle = lpszWindowName;
    // rectDefault holds CW_USEDEFAULT only in left and top, and its right and bottom are 0.
    // Subtracting would not give a usable width or height, so all four values are replaced.
    BOOL bDefault = CRect(rect) == rectDefault;
    // A failed creation has deleted the frame; nothing of it may be touched then.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, bDefault ? CW_USEDEFAULT : rect.left,
                    bDefault ? CW_USEDEFAULT : rect.top, bDefault ? CW_USEDEFAULT : rect.right - rect.left,
                    bDefault ? CW_USEDEFAULT : rect.bottom - rect.top,
                    pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr, hMenu, pContext);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    m_nIDHelp = nIDResource;
    CString full;
    full.LoadString(nIDResource);
    // "App\nDoc" gives the title "App"; a string that begins with "\n" gives an empty title, and
    // the application's name takes its place.
    CString title = full.SpanExcluding(L"\n");
    if (title.IsEmpty() && AfxGetApp() != nullptr)
        title = AfxGetApp()->m_pszAppName;
    m_hAccelTable = ::LoadAcceleratorsW(hInstance, MAKEINTRESOURCEW(nIDResource));
    HICON hIcon = ::LoadIconW(hInstance, MAKEINTRESOURCEW(nIDResource));
    LPCWSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), hIcon);
    // The menu is looked up first because Create fails, and deletes the frame, when a named menu
    // cannot be loaded. A frame without a menu resource passes null instead.
    LPCWSTR lpszMenu = ::FindResourceW(hInstance, MAKEINTRESOURCEW(nIDResource), MAKEINTRESOURCEW(4)) != nullptr
                           ? MAKEINTRESOURCEW(nIDResource)
                           : nullptr;
    return Create(lpszClass, title, dwDefaultStyle, rectDefault, pParentWnd, lpszMenu, 0, pContext);
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    // An empty rectangle will do: RecalcLayout sizes the window that has the id
    // AFX_IDW_PANE_FIRST.
    return AfxCreateView(pContext, this, nID, CRect(0, 0, 0, 0));
}

// Attributes

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // Stored before the notifications, so a handler that calls GetActiveView already sees the new
    // view. The old view is told first, then the new one.
    m_pViewActive = pViewNew;
    if (!bNotify)
        return;
    if (pViewOld != nullptr)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    if (pViewNew != nullptr)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CFrameWnd* pFrame = GetActiveFrame();
    CView* pView = pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
    return pView != nullptr ? pView->GetDocument() : nullptr;
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    return findBar(hwnd(), nID);
}

// Operations

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving children can lead back here while a layout is running; the flag makes such nested
    // calls return at once.
    if (m_bInRecalcLayout || m_hWnd == nullptr)
        return;
    m_bInRecalcLayout = TRUE;
    // A bar whose height follows its width (a rebar that wraps its bands) asks for another
    // layout while it is being placed; it gets one more pass, at most two.
    for (int nPass = 0; nPass < 3; ++nPass) {
        // Cleared before the bars are placed, so that a request made during this pass shows up in
        // the test at the end of the loop. One still set after the third pass stays for the idle
        // handler.
        m_nIdleFlags &= ~(idleLayout | idleNotify);
        CRect rcLeft;
        GetClientRect(&rcLeft);
        for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            auto* pBar = dynamic_cast<CControlBar*>(FromHandlePermanent(hChild));
            // Tests the bar's own WS_VISIBLE bit, which does not depend on the frame being
            // visible, so the layout is also right while the frame is still hidden.
            if (pBar != nullptr && (pBar->GetStyle() & WS_VISIBLE) != 0 && (pBar->m_dwStyle & CBRS_ALIGN_ANY) != 0)
                placeBar(pBar, rcLeft);
        }
        // The client comes last, when rcLeft has been reduced by every placed bar.
        HWND hWndClient = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
        if (hWndClient != nullptr)
            ::SetWindowPos(hWndClient, nullptr, rcLeft.left, rcLeft.top, rcLeft.Width(), rcLeft.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        if ((m_nIdleFlags & idleLayout) == 0)
            break;
    }
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1 && !IsWindowVisible()) {
        if (IsIconic())
            nCmdShow = SW_SHOWMINNOACTIVE;
        else if (isMainWindow(this))
            nCmdShow = AfxGetApp()->m_nCmdShow;
        else
            nCmdShow = SW_SHOWNORMAL;
    } else if (nCmdShow == -1 && IsIconic()) {
        // A frame that is visible and not minimised keeps -1, so ShowWindow is skipped and, for
        // example, a maximised frame stays maximised.
        nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    // Hiding a frame or showing it minimised without activation must not raise it above other
    // windows.
    if (nCmdShow != SW_HIDE && nCmdShow != SW_SHOWMINNOACTIVE)
        BringWindowToTop();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    if (m_pViewActive == nullptr) {
        // No notification yet: the view is told of its activation below, after it has had
        // WM_INITIALUPDATE.
        if (CView* pView = firstPaneView(m_hWnd))
            SetActiveView(pView, FALSE);
    }
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        ActivateFrame();
        // Called directly because SetActiveView returns early for a view that is already active.
        if (m_pViewActive != nullptr)
            m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
    }
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    // Comes after UpdateFrameCounts because the title text includes m_nWindow.
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
}

void CFrameWnd::DockControlBar(CControlBar* pBar)
{
    DWORD dwAllowed = m_dwDockStyle & pBar->m_dwDockStyle;
    // A bar aligned left, in a frame that allows only top and bottom, has no match here and goes
    // to the top if it allows that side. Without a common side the call throws; m_dwDockStyle
    // starts at 0, so EnableDocking has to come first.
    DWORD dwSide = firstSide(pBar->m_dwStyle & dwAllowed);
    if (dwSide == 0)
        dwSide = firstSide(dwAllowed);
    if (dwSide == 0)
        AfxThrowInvalidArgException();
    pBar->SetBarStyle((pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | dwSide);
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    // With bDelay, several bars can be shown or hidden at the cost of a single layout at idle
    // time.
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

// Overridables

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTW, CCreateContext* pContext)
{
    // A context without a view class is no error: the frame is then created without a client
    // window.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDoc = GetActiveDocument();
    setTitleText(frameTitleFor(bAddToTitle && pDoc != nullptr ? pDoc->GetTitle() : CString()));
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // The first handler that returns TRUE ends the routing, so a view's handler wins over the
    // frame's for the same command.
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // An MDI child leaves the application to its MDI frame, which routes after the child.
    if ((GetStyle() & WS_CHILD) != 0)
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR->code != TTN_GETDISPINFOW)
        return FALSE;
    // A bar button's tip: the second "\n"-separated field of the command's string.
    auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    // With TTF_IDISHWND, idFrom holds the tool's window handle, so the command id is that window's
    // control id.
    if ((pInfo->uFlags & TTF_IDISHWND) != 0)
        nID = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(pNMHDR->idFrom)));
    CString full;
    // Stays -1 for id 0, a missing string or one without "\n", and the notification is then left
    // unhandled. "Opens a file\nOpen" gives the tip "Open".
    int nBreak = nID != 0 && full.LoadString(nID) ? full.Find(L'\n') : -1;
    if (nBreak < 0)
        return FALSE;
    // Kept in a member because the tool tip control reads the text after this handler has
    // returned.
    m_strTipText = full.Mid(nBreak + 1).SpanExcluding(L"\n");
    pInfo->lpszText = const_cast<LPWSTR>(m_strTipText.GetString());
    pInfo->hinst = nullptr;
    *pResult = 0;
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTW& cs)
{
    // Only a caller that named no class gets this default one. Win32 wants a system colour used as
    // a class background to be passed as its index plus one.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return cs.lpszClass != nullptr;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The accelerator's command goes to the frame's window, whichever child has the focus. TRUE
    // means the key was used up and must not be dispatched again.
    return pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != nullptr &&
           ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg) != 0;
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

// Message handlers

int CFrameWnd::OnCreate(LPCREATESTRUCTW lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // An MDI child's creation data is the client's MDICREATESTRUCT, which carries the context.
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if ((GetExStyle() & WS_EX_MDICHILD) != 0 && lpcs->lpCreateParams != nullptr)
        pContext = reinterpret_cast<CCreateContext*>(static_cast<MDICREATESTRUCTW*>(lpcs->lpCreateParams)->lParam);
    // Returning -1 from WM_CREATE makes the system destroy the window, so a missing view fails the
    // frame's whole creation.
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    RecalcLayout();
    return 0;
}

void CFrameWnd::OnDestroy()
{
    // A default menu the window no longer shows is not destroyed with it.
    HMENU hMenuShown = ::GetMenu(m_hWnd);
    if (m_hMenuDefault != nullptr && hMenuShown != m_hMenuDefault) {
        // The system destroys a menu that is still attached to a window along with it, so another
        // menu is taken off first and survives. GetMenu is meaningless for child windows, hence
        // the style test.
        if ((GetStyle() & WS_CHILD) == 0 && hMenuShown != nullptr)
            ::SetMenu(m_hWnd, nullptr);
        ::DestroyMenu(m_hMenuDefault);
    }
    m_hMenuDefault = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::OnClose()
{
    CWinApp* pApp = AfxGetApp();
    if (isMainWindow(this)) {
        // From here on the frame may be deleted, so the check that follows goes through the local
        // pApp and not through a member.
        pApp->CloseAllDocuments(FALSE);
        // Closing a single-document frame's document has destroyed this frame already.
        if (pApp->m_pMainWnd == nullptr)
            return;
        DestroyWindow();
        return;
    }
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != nullptr && pDoc->m_bAutoDelete) {
        BOOL bOtherFrame = FALSE;
        // Looks for a view of the document in another frame. With two frames open on one document,
        // closing the first destroys only its window; closing the second closes the document. A
        // document without m_bAutoDelete is left open either way.
        for (CView* pView : pDoc->m_viewList)
            bOtherFrame = bOtherFrame || pView->GetParentFrame() != this;
        if (!bOtherFrame) {
            pDoc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimised window has no useful client area; laying it out would squeeze the bars and the
    // client to nothing.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The frame takes no keyboard input itself, so the focus moves on to the active view once that
    // has a window.
    if (m_pViewActive != nullptr && m_pViewActive->GetSafeHwnd() != nullptr)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu)
        return;
    // Counted once, before the update handlers run: items that a handler appends are not visited,
    // and positions that have vanished give the id -1 and are skipped.
    int nCount = pPopupMenu->GetMenuItemCount();
    for (int i = 0; i < nCount; ++i) {
        // A new object for each item, so that no state is carried over from the item before.
        CCmdUI state;
        state.m_nID = pPopupMenu->GetMenuItemID(i);
        // Separators, sub-menus and system commands have no update handler.
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1) || state.m_nID >= 0xF000)
            continue;
        state.m_pMenu = pPopupMenu;
        state.m_nIndex = static_cast<UINT>(i);
        state.DoUpdate(this, m_bAutoMenuEnable);
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // RecalcLayout clears both flags, so any number of requests since the last idle time leads to
    // one call.
    if ((m_nIdleFlags & idleLayout) != 0)
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
    return 0;
}

// Implementation

CString CFrameWnd::frameTitleFor(const CString& strDocTitle) const
{
    if (strDocTitle.IsEmpty())
        return m_strTitle;
    CString doc = strDocTitle;
    // For "App", "Doc" and window 2 the result is "App - Doc:2", or "Doc:2 - App" with
    // FWS_PREFIXTITLE. Window number 0 adds no suffix.
    if (m_nWindow > 0)
        doc.AppendFormat(L":%d", m_nWindow);
    return (GetStyle() & FWS_PREFIXTITLE) != 0 ? doc + L" - " + m_strTitle : m_strTitle + L" - " + doc;
}

void CFrameWnd::setTitleText(const CString& strText)
{
    CString current;
    GetWindowText(current);
    // Setting an unchanged text would redraw the caption for nothing.
    if (current != strText)
        SetWindowText(strText);
}

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &ThisClass::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()
