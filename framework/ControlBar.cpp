/*
 * Gives a bar its borders and grip, its default size and its message route. The bits in m_dwStyle
 * drive the edge work: ncInsets turns them into margins, OnNcCalcSize takes those from the client
 * area and OnNcPaint draws in them, so the three must agree. Messages enter at WindowProc, where
 * idle updates go to OnUpdateCmdUI and unhandled commands and notifications go to the frame.
 * Showing or hiding the bar asks the frame for a new layout. createBar stores the style before the
 * window exists, because the first size calculation already reads it.
 */
#include "framework/ControlBar.h"

#include "framework/FrameWnd.h"

namespace {

constexpr int kBorder = 2;   // an etched line: shadow and highlight
constexpr int kGripper = 7;  // the grip at the leading edge, with its gap

}  // namespace

// Attributes

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    DWORD dwOld = m_dwStyle;
    m_dwStyle = dwStyle;
    // XOR leaves the bits that changed. SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again,
    // so the client area follows the new margins; before creation, storing the style is enough.
    if (((dwOld ^ dwStyle) & (CBRS_BORDER_ANY | CBRS_GRIPPER | CBRS_ALIGN_ANY)) != 0 && m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return GetParentFrame();
}

BOOL CControlBar::IsVisible() const
{
    return (GetStyle() & WS_VISIBLE) != 0;
}

CSize CControlBar::GetBorderSize() const
{
    CRect rcInsets = ncInsets();
    return CSize(rcInsets.left + rcInsets.right, rcInsets.top + rcInsets.bottom);
}

// Overridables

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CRect rc;
    GetWindowRect(&rc);
    CSize size(rc.Width(), rc.Height());
    if (bStretch && bHorz)
        size.cx = 32767;
    else if (bStretch)
        size.cy = 32767;
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_IDLEUPDATECMDUI) {
        CFrameWnd* pTarget = GetDockingFrame();
        if (pTarget != nullptr && IsVisible())
            OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
        return 0;
    }
    if (message != WM_COMMAND && message != WM_NOTIFY)
        return CWnd::WindowProc(message, wParam, lParam);
    // The bar's own map first (its controls' reflections included), then its frame.
    LRESULT lResult = 0;
    if (OnWndMsg(message, wParam, lParam, &lResult))
        return lResult;
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != nullptr)
        return pFrame->SendMessage(message, wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
}

// Message handlers

void CControlBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CWnd::OnWindowPosChanged(lpwndpos);
    // Plain moves and resizes stop here; otherwise the frame's own placing of the bar could ask
    // for yet another layout.
    if ((lpwndpos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) == 0)
        return;
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != nullptr)
        pFrame->DelayRecalcLayout();
}

LRESULT CControlBar::OnNcCalcSize(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = Default();
    // With wParam set, rgrc[0] holds the proposed window rectangle; otherwise lParam points to
    // that rectangle itself. Shrinking it in place yields the client area.
    RECT* pRect = wParam != 0 ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    CRect rcInsets = ncInsets();
    pRect->left += rcInsets.left;
    pRect->top += rcInsets.top;
    pRect->right -= rcInsets.right;
    pRect->bottom -= rcInsets.bottom;
    return lResult;
}

LRESULT CControlBar::OnNcPaint(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    UINT nSides = ((m_dwStyle & CBRS_BORDER_LEFT) != 0 ? BF_LEFT : 0) | ((m_dwStyle & CBRS_BORDER_TOP) != 0 ? BF_TOP : 0) |
                  ((m_dwStyle & CBRS_BORDER_RIGHT) != 0 ? BF_RIGHT : 0) |
                  ((m_dwStyle & CBRS_BORDER_BOTTOM) != 0 ? BF_BOTTOM : 0);
    if (nSides == 0 && (m_dwStyle & CBRS_GRIPPER) == 0)
        return lResult;
    CRect rc;
    GetWindowRect(&rc);
    // A window DC has its origin at the window's top left corner, so the screen rectangle is moved
    // to 0,0.
    rc.OffsetRect(-rc.left, -rc.top);
    CWindowDC dc(this);
    if (nSides != 0)
        dc.DrawEdge(&rc, EDGE_ETCHED, nSides);
    if ((m_dwStyle & CBRS_GRIPPER) != 0) {
        CRect rcInsets = ncInsets();
        // For CBRS_TOP | CBRS_GRIPPER the left inset is 7, so the grip runs from x = 2 to 5, with
        // 2 pixels of gap before the client area.
        CRect rcGrip(rcInsets.left - kGripper + 2, rcInsets.top + 2, rcInsets.left - kGripper + 5,
                     rc.bottom - rcInsets.bottom - 2);
        if (!isHorizontal())
            rcGrip = CRect(rcInsets.left + 2, rcInsets.top - kGripper + 2, rc.right - rcInsets.right - 2,
                           rcInsets.top - kGripper + 5);
        dc.DrawEdge(&rcGrip, BDR_RAISEDINNER, BF_RECT);
    }
    return lResult;
}

// Implementation

BOOL CControlBar::isHorizontal() const
{
    return (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
}

// CBRS_TOP | CBRS_GRIPPER gives left 7 and bottom 2. A bar without top or bottom alignment counts
// as vertical and has its grip at the top.
CRect CControlBar::ncInsets() const
{
    auto side = [this](DWORD dwBit) { return (m_dwStyle & dwBit) != 0 ? kBorder : 0; };
    CRect rcInsets(side(CBRS_BORDER_LEFT), side(CBRS_BORDER_TOP), side(CBRS_BORDER_RIGHT), side(CBRS_BORDER_BOTTOM));
    if ((m_dwStyle & CBRS_GRIPPER) != 0 && isHorizontal())
        rcInsets.left += kGripper;
    else if ((m_dwStyle & CBRS_GRIPPER) != 0)
        rcInsets.top += kGripper;
    return rcInsets;
}

// 0x50002800 (WS_CHILD | WS_VISIBLE | CBRS_TOP) keeps 0x2800 and returns 0x50000000; low bits left
// in would be read as the control's own styles.
DWORD CControlBar::takeBarStyle(DWORD dwStyle)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    return dwStyle & ~CBRS_ALL;
}

BOOL CControlBar::createBar(LPCWSTR lpszClass, DWORD dwCtrlStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                            UINT nID)
{
    return CreateEx(0, lpszClass, nullptr, takeBarStyle(dwStyle) | dwCtrlStyle | WS_CHILD, rect, pParentWnd, nID);
}

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(WM_NCCALCSIZE, &ThisClass::OnNcCalcSize)
    ON_MESSAGE(WM_NCPAINT, &ThisClass::OnNcPaint)
END_MESSAGE_MAP()
