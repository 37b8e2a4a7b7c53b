/*
 * Adapts an MDI child frame to the assistant's current step, which it reads from the application
 * object at each call. ActivateFrame picks the show state from the step, and OnMouseActivate turns
 * a right click on the Measure step into a request for the setup dialog, posted to the frame's
 * child window.
 */
#include "shell/ChildFrame.h"

#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "framework/Menu.h"
#include "shell/VoltaryxApp.h"

namespace
{
constexpr int kMinTrackWidth = 100;
constexpr int kMinTrackHeight = 150;
}

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
    ON_WM_GETMINMAXINFO()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

void CChildFrame::ActivateFrame(int nCmdShow)
{
    if (CMenu* pMenu = GetSystemMenu(FALSE))
        pMenu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    const CVoltaryxApp* pApp = VxGetShellApp();
    switch (pApp->m_nAssistStep)
    {
    case eAssistStep_Connect:
    case eAssistStep_Setting:
    case eAssistStep_File:
    case eAssistStep_Exit:
        nCmdShow = SW_SHOWMAXIMIZED;
        break;
    case eAssistStep_Measure:
        // Later views keep the caller's nCmdShow, as do steps not named here.
        if (pApp->m_nOpenMeasureViews == 0)
            nCmdShow = SW_SHOWNORMAL;
        break;
    default:
        break;
    }
    CMDIChildWnd::ActivateFrame(nCmdShow);
}

LRESULT CChildFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answered here with 0, so the base class never sees this message.
    if (message == eMessage_IsSplitFrame)
        return 0;
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

void CChildFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    lpMMI->ptMinTrackSize.x = kMinTrackWidth;
    lpMMI->ptMinTrackSize.y = kMinTrackHeight;
}

int CChildFrame::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const CVoltaryxApp* pApp = VxGetShellApp();
    if (message == WM_RBUTTONDOWN && (nHitTest == HTCLIENT || nHitTest == HTCAPTION) &&
        pApp->m_nAssistStep == eAssistStep_Measure)
    {
        CWnd* pView = GetWindow(GW_CHILD);
        if (pView != nullptr && !m_rcMenuButton.IsRectEmpty())
        {
            // The cursor position is in screen coordinates, the button's rectangle in the view's,
            // so the point is converted before the test.
            CPoint point;
            GetCursorPos(&point);
            pView->ScreenToClient(&point);
            if (m_rcMenuButton.PtInRect(point))
                return CMDIChildWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
        }
        // Posted, not sent: the dialog opens only after this activation has been answered.
        if (pView != nullptr)
            pView->PostMessage(eMessage_OpenSetupDialog, 0, pApp->m_nNumericSetupPage);
        // Activates the frame but discards the click, so the view does not also handle it.
        return MA_ACTIVATEANDEAT;
    }
    return CMDIChildWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}
