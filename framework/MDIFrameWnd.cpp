/*
 * Makes the system's MDI client window inside the frame and turns MDI calls into messages to it.
 * The client is asked for its active child at each call instead of being mirrored here, so the
 * title, the command routing and GetActiveFrame follow its current answer. CreateClient sets
 * m_hWndMDIClient, which the operations send to, so it must have succeeded before they are of use.
 */
#include "framework/MDIFrameWnd.h"

#include "framework/Document.h"
#include "framework/MDIChildWnd.h"

// Construction

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCTW, CMenu* pWindowMenu)
{
    // The client reads this structure during its creation, so a local is enough. A null menu means
    // that it lists no children. Child ids count up from AFX_IDM_FIRST_MDICHILD, so command ids
    // must stay clear of that range.
    CLIENTCREATESTRUCT ccs = {pWindowMenu != nullptr ? pWindowMenu->GetSafeHmenu() : nullptr, AFX_IDM_FIRST_MDICHILD};
    // All child styles, so that children start hidden until ActivateFrame shows them.
    m_hWndMDIClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL |
                                            WS_VSCROLL | MDIS_ALLCHILDSTYLES,
                                        0, 0, 0, 0, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                        ::GetModuleHandleW(nullptr), &ccs);
    // The client shows its scroll bars only once a child reaches past its edges; created with the
    // styles, it would otherwise show empty ones until the first child moves.
    if (m_hWndMDIClient != nullptr)
        ::ShowScrollBar(m_hWndMDIClient, SB_BOTH, FALSE);
    return m_hWndMDIClient != nullptr;
}

// Attributes

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    BOOL bMaximized = FALSE;
    HWND hWndActive = m_hWndMDIClient != nullptr
                          ? reinterpret_cast<HWND>(::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0,
                                                                  reinterpret_cast<LPARAM>(&bMaximized)))
                          : nullptr;
    // FALSE when there is no active child. The flag describes the client's active window even when
    // the cast below gives null because that window is not a CMDIChildWnd.
    if (pbMaximized != nullptr)
        *pbMaximized = hWndActive != nullptr && bMaximized;
    return dynamic_cast<CMDIChildWnd*>(FromHandlePermanent(hWndActive));
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild != nullptr ? static_cast<CFrameWnd*>(pChild) : this;
}

// Operations

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDICascade() { ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDICascade(int nType) { ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, static_cast<WPARAM>(nType), 0); }
void CMDIFrameWnd::MDITile() { ::SendMessageW(m_hWndMDIClient, WM_MDITILE, MDITILE_VERTICAL, 0); }
void CMDIFrameWnd::MDITile(int nType) { ::SendMessageW(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0); }
// A null wParam starts from the active child; a zero lParam goes forward, not back.
void CMDIFrameWnd::MDINext() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
void CMDIFrameWnd::MDIIconArrange() { ::SendMessageW(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()), 0);
}

// Overridables

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCTW lpcs, CCreateContext*)
{
    // No window menu is passed, so an override that wants the children listed calls CreateClient
    // with one.
    return CreateClient(lpcs, nullptr);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CMDIChildWnd* pChild = MDIGetActive();
    CDocument* pDoc = pChild != nullptr ? pChild->GetActiveDocument() : nullptr;
    // The document part is empty when bAddToTitle is FALSE, when no child is active or when the
    // child has no document.
    setTitleText(frameTitleFor(bAddToTitle && pDoc != nullptr ? pDoc->GetTitle() : CString()));
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    CMDIChildWnd* pChild = MDIGetActive();
    // A command the child handles ends here, so the frame's handler for the same id runs only when
    // the child declines it.
    if (pChild != nullptr && pChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_hWndMDIClient != nullptr && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An MDI frame needs DefFrameProcW as its default because focus, sizing and the child entries
    // of the window menu involve the client too.
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}
