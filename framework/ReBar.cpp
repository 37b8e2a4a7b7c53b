/*
 * Hosts child windows in the bands of a system rebar control and keeps the two in step. Both
 * AddBar forms describe the band's looks and leave the child, sizes and visibility to addBand,
 * which inserts it and has the frame lay out again. At each layout CalcFixedLayout first runs
 * syncBands, which copies the windows' present visibility and sizes to the bands, and then
 * measures the control. When the control changes height by itself, OnHeightChange asks the frame
 * for a later layout.
 */
#include "framework/ReBar.h"

#include "framework/FrameWnd.h"
#include "framework/Gdi.h"
#include "framework/TempMap.h"
#include "framework/ToolBar.h"

// Construction

BOOL CReBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    // The frame places and sizes the bar; the control neither aligns nor sizes itself.
    return createBar(REBARCLASSNAMEW, dwCtrlStyle | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE, dwStyle,
                     CRect(0, 0, 0, 0), pParentWnd, nID);
}

// Operations

BOOL CReBar::AddBar(CWnd* pBar, LPCWSTR pszText, CBitmap* pbmp, DWORD dwStyle)
{
    REBARBANDINFOW rbbi = {};
    // fMask names the fields that are valid, so each optional part adds its own bit; addBand adds
    // the bits for the child and its sizes.
    rbbi.fMask = RBBIM_STYLE;
    rbbi.fStyle = dwStyle;
    if (pszText != nullptr) {
        rbbi.fMask |= RBBIM_TEXT;
        rbbi.lpText = const_cast<LPWSTR>(pszText);
    }
    if (pbmp != nullptr) {
        rbbi.fMask |= RBBIM_BACKGROUND;
        rbbi.hbmBack = static_cast<HBITMAP>(pbmp->GetSafeHandle());
    }
    return addBand(pBar, rbbi);
}

BOOL CReBar::AddBar(CWnd* pBar, COLORREF clrFore, COLORREF clrBack, LPCWSTR pszText, DWORD dwStyle)
{
    REBARBANDINFOW rbbi = {};
    rbbi.fMask = RBBIM_STYLE | RBBIM_COLORS;
    rbbi.fStyle = dwStyle;
    rbbi.clrFore = clrFore;
    rbbi.clrBack = clrBack;
    if (pszText != nullptr) {
        rbbi.fMask |= RBBIM_TEXT;
        rbbi.lpText = const_cast<LPWSTR>(pszText);
    }
    return addBand(pBar, rbbi);
}

// Attributes

CReBarCtrl& CReBar::GetReBarCtrl() const
{
    // The reference is to a temporary object, so fetch it again when needed instead of storing it.
    return *AfxTemporaryObject<CReBarCtrl, &CWnd::m_hWnd>(hwnd());
}

// Overridables

CSize CReBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Must come before measuring: a band whose window was just shown or hidden would otherwise
    // still count with its old state.
    syncBands();
    CReBarCtrl& ctrl = GetReBarCtrl();
    BOOL bAnyShown = FALSE;
    for (UINT i = 0, n = ctrl.GetBandCount(); i < n; ++i) {
        REBARBANDINFOW rbbi = {};
        rbbi.cbSize = sizeof(rbbi);
        rbbi.fMask = RBBIM_STYLE;
        ctrl.GetBandInfo(i, &rbbi);
        bAnyShown = bAnyShown || (rbbi.fStyle & RBBS_HIDDEN) == 0;
    }
    CRect rc;
    GetWindowRect(&rc);
    CSize size(rc.Width(), 0);
    // The border is added just when some band is shown. With a bar height of 28 and a border of 2
    // the result is 30; with all bands hidden it is 0, not 2.
    if (bAnyShown)
        size.cy = static_cast<LONG>(ctrl.GetBarHeight()) + GetBorderSize().cy;
    if (bStretch && bHorz)
        size.cx = 32767;
    return size;
}

void CReBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
}

// Message handlers

void CReBar::OnHeightChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // The notification can arrive while syncBands is altering bands during a layout, so the new
    // layout is requested for later instead of being run from inside the current one.
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != nullptr)
        pFrame->DelayRecalcLayout();
}

// Implementation

BOOL CReBar::addBand(CWnd* pBar, REBARBANDINFOW& rbbi)
{
    // The band draws the grip and the edges; the bar inside needs neither.
    if (auto* pControlBar = dynamic_cast<CControlBar*>(pBar))
        pControlBar->SetBarStyle(pControlBar->GetBarStyle() & ~(CBRS_BORDER_ANY | CBRS_GRIPPER));
    rbbi.cbSize = sizeof(rbbi);
    rbbi.fMask |= RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE | RBBIM_SIZE | RBBIM_ID;
    rbbi.hwndChild = pBar->GetSafeHwnd();
    rbbi.wID = static_cast<UINT>(pBar->GetDlgCtrlID());
    // Needs fStyle as AddBar set it, because the chevron bit decides the least width. The ideal
    // width it yields is also the band's starting width.
    fillChildSizes(pBar, rbbi.fStyle, rbbi);
    rbbi.cx = rbbi.cxIdeal;
    // Read before the insertion, since the control may show the window.
    const bool bHidden = (pBar->GetStyle() & WS_VISIBLE) == 0;
    if (bHidden)
        rbbi.fStyle |= RBBS_HIDDEN;
    if (!GetReBarCtrl().InsertBand(static_cast<UINT>(-1), &rbbi))
        return FALSE;
    // The control may show the window of a hidden band; the window stays as it was.
    if (bHidden)
        pBar->ShowWindow(SW_HIDE);
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != nullptr)
        pFrame->RecalcLayout();
    return TRUE;
}

void CReBar::fillChildSizes(CWnd* pBar, DWORD dwBandStyle, REBARBANDINFOW& rbbi)
{
    CSize size;
    if (auto* pControlBar = dynamic_cast<CControlBar*>(pBar)) {
        size = pControlBar->CalcFixedLayout(FALSE, TRUE);
    } else {
        CRect rc;
        pBar->GetWindowRect(&rc);
        size = CSize(rc.Width(), rc.Height());
    }
    // For a toolbar 200 wide and 26 high whose first item ends at 23, a chevron band gets a least
    // width of 23 but keeps the ideal width 200; without a chevron both are 200. The caller must
    // set the mask bits for these fields.
    rbbi.cxMinChild = static_cast<UINT>(size.cx);
    rbbi.cyMinChild = static_cast<UINT>(size.cy);
    rbbi.cxIdeal = static_cast<UINT>(size.cx);
    auto* pToolBar = dynamic_cast<CToolBar*>(pBar);
    if ((dwBandStyle & RBBS_USECHEVRON) != 0 && pToolBar != nullptr && pToolBar->GetCount() > 0) {
        CRect rcFirst;
        pToolBar->GetItemRect(0, &rcFirst);
        rbbi.cxMinChild = static_cast<UINT>(rcFirst.right);
    }
}

void CReBar::syncBands()
{
    CReBarCtrl& ctrl = GetReBarCtrl();
    for (UINT i = 0, n = ctrl.GetBandCount(); i < n; ++i) {
        REBARBANDINFOW rbbi = {};
        rbbi.cbSize = sizeof(rbbi);
        rbbi.fMask = RBBIM_CHILD | RBBIM_STYLE | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        ctrl.GetBandInfo(i, &rbbi);
        if (rbbi.hwndChild == nullptr)
            continue;
        // Tests the window's own style bit. IsWindowVisible would also be false while a parent is
        // hidden, and would hide all bands along with the frame.
        BOOL bVisible = (::GetWindowLongW(rbbi.hwndChild, GWL_STYLE) & WS_VISIBLE) != 0;
        // Equality here means disagreement: a visible window in a hidden band, or a hidden window
        // in a shown one.
        if (bVisible == ((rbbi.fStyle & RBBS_HIDDEN) != 0))
            ctrl.ShowBand(i, bVisible);
        // A hidden band keeps its old sizes; they are refreshed on the first pass after its window
        // is shown.
        if (!bVisible)
            continue;
        REBARBANDINFOW sizes = {};
        sizes.cbSize = sizeof(sizes);
        sizes.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        fillChildSizes(CWnd::FromHandle(rbbi.hwndChild), rbbi.fStyle, sizes);
        // Writing only real differences keeps an unchanged layout from causing height
        // notifications, each of which would ask for another layout.
        if (sizes.cxMinChild != rbbi.cxMinChild || sizes.cyMinChild != rbbi.cyMinChild || sizes.cxIdeal != rbbi.cxIdeal)
            ctrl.SetBandInfo(i, &sizes);
    }
}

BEGIN_MESSAGE_MAP(CReBar, CControlBar)
    ON_NOTIFY_REFLECT(RBN_HEIGHTCHANGE, &ThisClass::OnHeightChange)
END_MESSAGE_MAP()
