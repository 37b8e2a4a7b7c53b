/*
 * Runs a child window of an MDI frame. LoadFrame gathers the resources and calls Create, which has
 * the frame's MDI client build the window through WM_MDICREATE. Afterwards the client is found as
 * the window's parent, and activating, maximizing, restoring and destroying are messages to it
 * rather than direct calls on the window. Activation changes come back as WM_MDIACTIVATE, where
 * the menu, the active view and the titles are brought up to date.
 */
#include "framework/MDIChildWnd.h"

#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/MDIFrameWnd.h"
#include "framework/Module.h"
#include "framework/View.h"
#include "framework/WinApp.h"

// Construction

BOOL CMDIChildWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    // Without a parent the application's main window is used, provided it is an MDI frame.
    CMDIFrameWnd* pFrame = pParentWnd != nullptr ? pParentWnd : dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CREATESTRUCTW cs = {};
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle | WS_CHILD);
    if (pFrame == nullptr || pFrame->m_hWndMDIClient == nullptr || !PreCreateWindow(cs)) {
        // A failed creation ends in PostNcDestroy as a destroyed window does, so the caller must
        // not count on the object after FALSE.
        PostNcDestroy();
        return FALSE;
    }
    m_strTitle = lpszWindowName;
    // rectDefault leaves placement to the MDI client. Any other rectangle is turned into position
    // and size: (10, 20, 310, 220) gives x 10, y 20, width 300 and height 200.
    BOOL bDefault = CRect(rect) == rectDefault;
    MDICREATESTRUCTW mcs = {cs.lpszClass, cs.lpszName, ::GetModuleHandleW(nullptr),
                            bDefault ? CW_USEDEFAULT : rect.left, bDefault ? CW_USEDEFAULT : rect.top,
                            bDefault ? CW_USEDEFAULT : rect.right - rect.left,
                            bDefault ? CW_USEDEFAULT : rect.bottom - rect.top, static_cast<DWORD>(cs.style),
                            reinterpret_cast<LPARAM>(pContext)};
    // The client creates the window before SendMessageW returns, so the hook must be in place
    // first for the new window to be tied to this object.
    AfxHookWindowCreate(this);
    auto hWnd = reinterpret_cast<HWND>(
        ::SendMessageW(pFrame->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    // The unhook call stands first so that it runs whether or not a window was made. Only the
    // local hWnd is read after this, because the object may be gone.
    if (!AfxUnhookWindowCreate() && hWnd == nullptr)
        PostNcDestroy();
    return hWnd != nullptr;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    m_nIDHelp = nIDResource;
    m_hAccelTable = ::LoadAcceleratorsW(hInstance, MAKEINTRESOURCEW(nIDResource));
    // The menu is borrowed from the document template; OnMDIActivate shows it when this child
    // becomes active.
    if (pContext != nullptr && pContext->m_pNewDocTemplate != nullptr)
        m_hMenuShared = pContext->m_pNewDocTemplate->m_hMenuShared;
    CString full;
    full.LoadString(nIDResource);
    LPCWSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                            ::LoadIconW(hInstance, MAKEINTRESOURCEW(nIDResource)));
    // The resource string may hold several parts separated by newlines; the title is the part
    // before the first, so "Sales\nSheet" gives "Sales". The temporary string lives until Create
    // returns.
    return Create(lpszClass, full.SpanExcluding(L"\n"), dwDefaultStyle, rectDefault,
                  dynamic_cast<CMDIFrameWnd*>(pParentWnd), pContext);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    // Both this handle and the frame are taken as locals beforehand, since no member may be
    // touched after WM_MDIDESTROY.
    HWND hWnd = m_hWnd;
    if (hWnd == nullptr)
        return FALSE;
    // The object is gone once the client has destroyed the window; the frame's title then
    // follows the child that is active now.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    ::SendMessageW(::GetParent(hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
    if (pFrame != nullptr)
        pFrame->OnUpdateFrameTitle(TRUE);
    return !::IsWindow(hWnd);
}

// Attributes

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    HWND hWndClient = mdiClient();
    // The parent chain is child, MDI client, frame. The result is null before creation, or when
    // the outer window has no permanent CMDIFrameWnd object.
    return hWndClient != nullptr ? dynamic_cast<CMDIFrameWnd*>(FromHandlePermanent(::GetParent(hWndClient)))
                                 : nullptr;
}

// Operations

void CMDIChildWnd::MDIActivate()
{
    ::SendMessageW(mdiClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIDestroy()
{
    DestroyWindow();
}

void CMDIChildWnd::MDIMaximize()
{
    ::SendMessageW(mdiClient(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore()
{
    ::SendMessageW(mdiClient(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// Overridables

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    // -1 lets the state decide: a hidden child opens maximized if the active child is maximized, a
    // minimized one is restored, and one already in view is not shown again.
    if (nCmdShow == -1 && !IsWindowVisible()) {
        BOOL bMaximized = FALSE;
        CMDIFrameWnd* pFrame = GetMDIFrame();
        if (pFrame != nullptr)
            pFrame->MDIGetActive(&bMaximized);
        nCmdShow = bMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    } else if (nCmdShow == -1 && IsIconic()) {
        nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) != 0) {
        CDocument* pDoc = GetActiveDocument();
        if (bAddToTitle && pDoc != nullptr) {
            CString title = pDoc->GetTitle();
            // Numbers tell apart several windows on one document: the second becomes "Report:2".
            // With m_nWindow at 0 the plain title is used.
            if (m_nWindow > 0)
                title.AppendFormat(L":%d", m_nWindow);
            setTitleText(title);
        } else {
            setTitleText(m_strTitle);
        }
    }
    // Runs even without FWS_ADDTOTITLE, because the frame's title can depend on this child.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != nullptr)
        pFrame->OnUpdateFrameTitle(TRUE);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // The child's own keys are translated against the frame's window, so the resulting WM_COMMAND
    // goes to the frame first. FALSE leaves the message to normal handling.
    return pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != nullptr &&
           pFrame != nullptr && ::TranslateAcceleratorW(pFrame->m_hWnd, m_hAccelTable, pMsg) != 0;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // MDI children need this procedure instead of DefWindowProcW, or maximizing, activation and
    // the system menu do not work properly.
    return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

// Message handlers

LRESULT CMDIChildWnd::OnMDIActivate(WPARAM, LPARAM lParam)
{
    LRESULT lResult = Default();
    auto hWndActivated = reinterpret_cast<HWND>(lParam);
    // Both the child losing activation and the one gaining it receive this message, and lParam
    // names the gaining one. On a switch between two children the losing one therefore leaves
    // hMenu null and does not disturb the other's menu.
    BOOL bActivate = hWndActivated == m_hWnd;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // The child's menu while it is active; the frame's own when no child is left active.
    HMENU hMenu = bActivate ? m_hMenuShared : hWndActivated == nullptr && pFrame != nullptr ? pFrame->m_hMenuDefault
                                                                                           : nullptr;
    if (hMenu != nullptr && pFrame != nullptr) {
        ::SendMessageW(mdiClient(), WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenu), 0);
        ::DrawMenuBar(pFrame->m_hWnd);
    }
    // The view hears about both gaining and losing activation, with itself in both view arguments.
    if (m_pViewActive != nullptr)
        m_pViewActive->OnActivateView(bActivate, m_pViewActive, m_pViewActive);
    if (pFrame != nullptr)
        pFrame->OnUpdateFrameTitle(TRUE);
    return lResult;
}

// Implementation

HWND CMDIChildWnd::mdiClient() const
{
    // Null before the window exists, which GetMDIFrame passes on as a null frame.
    return m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
}

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_MESSAGE(WM_MDIACTIVATE, &ThisClass::OnMDIActivate)
END_MESSAGE_MAP()
