/*
 * Hosts a dialog inside a control bar and keeps the two the same size. Create makes the bar's
 * window first and the dialog as its child after it. The layout methods tell the frame how large
 * the bar wants to be. OnWindowPosChanged works in two passes joined by m_bInLayout: the outer one
 * forces a new frame calculation, and the nested call this brings fits the dialog to the resulting
 * client area.
 */
#include "shell/AssistantBar.h"

#include "framework/Dialog.h"
#include "framework/FrameWnd.h"

namespace
{
// The side's length the frame gives a stretched bar.
constexpr int kStretchedLength = 32767;
// Below the frame's right-hand side, when the bar is not stretched.
constexpr int kUnstretchedExtra = 4;
constexpr UINT kFrameChanged = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
}

BEGIN_MESSAGE_MAP(CAssistantBar, CControlBar)
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

BOOL CAssistantBar::Create(CWnd* pParent, CDialog* pDialog, const CString& strTitle, UINT nId, DWORD dwStyle)
{
    // The low word holds the CBRS_ bits that the border test in OnWindowPosChanged reads; only the
    // high word goes to the window.
    m_dwStyle = dwStyle & 0xFFFF;
    LPCWSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (!CWnd::Create(pszClass, strTitle, dwStyle & 0xFFFF0000, CRect(), pParent, 0))
        return FALSE;
    m_pDialog = pDialog;
    m_pDialog->Create(nId, this);
    // With the defaults this gives 100 + 3 + 3 = 106, the width both layouts report.
    m_cxFixed += m_cxBorderLeft + m_cxBorderRight;
    SetDlgCtrlID(static_cast<int>(nId));
    return TRUE;
}

CSize CAssistantBar::CalcFixedLayout(BOOL bStretch, BOOL)
{
    if (bStretch)
        return CSize(m_cxFixed, kStretchedLength);
    // The frame lays its bars out without dock bar windows: its client stands for the side.
    CRect rcSide;
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->GetClientRect(&rcSide);
    // A client 600 high gives a bar of 106 x 604.
    return CSize(m_cxFixed, rcSide.Height() + kUnstretchedExtra);
}

CSize CAssistantBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    SetWindowPos(nullptr, 0, 0, 0, 0, kFrameChanged);
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->RecalcLayout(TRUE);
    return CControlBar::CalcDynamicLayout(nLength, dwMode);
}

void CAssistantBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_pDialog && m_pDialog->GetSafeHwnd())
        m_pDialog->UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void CAssistantBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CControlBar::OnWindowPosChanged(lpwndpos);
    // Position messages can arrive while the bar is being created, before there is a dialog to
    // size.
    if (!GetSafeHwnd() || !m_pDialog || !m_pDialog->GetSafeHwnd())
        return;
    if (m_bInLayout)
    {
        CRect rcClient;
        GetClientRect(&rcClient);
        m_pDialog->MoveWindow(&rcClient, TRUE);
        return;
    }
    const UINT nParentId = static_cast<UINT>(GetParent()->GetDlgCtrlID());
    if (nParentId != m_nDockBarId || !(lpwndpos->flags & SWP_NOSIZE) ||
        (m_dwStyle & CBRS_BORDER_ANY) == CBRS_BORDER_ANY)
    {
        // SetWindowPos sends this same message again before it returns. Without the flag a bar
        // with all four borders would meet the condition each time and call itself without end.
        m_bInLayout = TRUE;
        m_nDockBarId = nParentId;
        SetWindowPos(nullptr, 0, 0, 0, 0, kFrameChanged);
        m_bInLayout = FALSE;
    }
}
