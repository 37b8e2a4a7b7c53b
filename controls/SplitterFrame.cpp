/*
 * Sets up a child frame with two stacked panes and turns right clicks on it into a request that
 * travels down the window tree. A click on the frame posts eMessage_OpenSetupDialog to its first
 * child; when that is the splitter, its WindowProc posts the request on to its own first child.
 * SetPaneViews has to run before a frame is created, because OnCreateClient refuses to build the
 * panes while either view pointer is null.
 */
#include "controls/SplitterFrame.h"

#include "core/PrivateMessages.h"
#include "framework/Menu.h"
#include "framework/View.h"

AFX_CREATE_FN CSplitterFrame::s_pfnHeadView = nullptr;
AFX_CREATE_FN CSplitterFrame::s_pfnItemView = nullptr;

namespace {

const SIZE kHeadViewSize = {128, 50};
const SIZE kItemViewSize = {0, 0};

void postToFirstChild(CWnd* pWnd, UINT message)
{
    // GW_CHILD gives the child at the top of the Z order. The message is posted, so the activation
    // is over before the request is handled.
    HWND hChild = ::GetWindow(pWnd->GetSafeHwnd(), GW_CHILD);
    if (hChild != nullptr)
        ::PostMessageW(hChild, message, 0, 0);
}

} // namespace

int SetupDialogOnRightClick(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // A right click on a sizing border, for example, gives 0 and is handled as usual.
    if (message != WM_RBUTTONDOWN || (nHitTest != HTCLIENT && nHitTest != HTCAPTION))
        return 0;
    postToFirstChild(pWnd, eMessage_OpenSetupDialog);
    return MA_ACTIVATEANDEAT;
}

// CSplitterWndEx

BEGIN_MESSAGE_MAP(CSplitterWndEx, CSplitterWnd)
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

int CSplitterWndEx::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const int nAnswer = SetupDialogOnRightClick(this, nHitTest, message);
    // No MA_ code is 0, so 0 can safely mean "not handled here".
    return nAnswer != 0 ? nAnswer : CSplitterWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

LRESULT CSplitterWndEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == eMessage_IsSplitFrame)
        return 1;
    if (message == eMessage_OpenSetupDialog) {
        postToFirstChild(this, eMessage_OpenSetupDialog);
        return 1;
    }
    return CSplitterWnd::WindowProc(message, wParam, lParam);
}

// CSplitterFrame

BEGIN_MESSAGE_MAP(CSplitterFrame, CMDIChildWnd)
    ON_WM_MOUSEACTIVATE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

void CSplitterFrame::SetPaneViews(AFX_CREATE_FN pfnHeadView, AFX_CREATE_FN pfnItemView)
{
    s_pfnHeadView = pfnHeadView;
    s_pfnItemView = pfnItemView;
}

BOOL CSplitterFrame::OnCreateClient(LPCREATESTRUCTW, CCreateContext* pContext)
{
    if (CMenu* pSystemMenu = GetSystemMenu(FALSE))
        pSystemMenu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    // The order matters: the splitter must exist before its panes can be created, and the first
    // failure skips the rest.
    if (s_pfnHeadView == nullptr || s_pfnItemView == nullptr || !m_wndSplitter.CreateStatic(this, 2, 1) ||
        !m_wndSplitter.CreateView(0, 0, s_pfnHeadView, kHeadViewSize, pContext) ||
        !m_wndSplitter.CreateView(1, 0, s_pfnItemView, kItemViewSize, pContext))
        return FALSE;
    SetActiveView(static_cast<CView*>(m_wndSplitter.GetPane(0, 0)));
    return TRUE;
}

int CSplitterFrame::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const int nAnswer = SetupDialogOnRightClick(this, nHitTest, message);
    return nAnswer != 0 ? nAnswer : CMDIChildWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

void CSplitterFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    lpMMI->ptMinTrackSize.x = kMinWidth;
    lpMMI->ptMinTrackSize.y = kMinHeight;
    // The base class still has to run, since default MDI child processing works out the maximized
    // size.
    CMDIChildWnd::OnGetMinMaxInfo(lpMMI);
}

LRESULT CSplitterFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == eMessage_IsSplitFrame)
        return 1;
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
}
