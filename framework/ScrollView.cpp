/*
 * Maps a drawing of a given total size to the window, either by shifting it or by stretching it.
 * The setters and OnSize lead to updateBars, which fits the bar ranges to the client area; scroll
 * messages go through scrollTarget. Both end in ScrollToPosition, which alone changes m_ptScroll,
 * and OnPrepareDC turns that position into the drawing origin.
 */
#include "framework/ScrollView.h"

#include "framework/Exceptions.h"

#include <algorithm>

const CSize CScrollView::sizeDefault(0, 0);

// Operations

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    if (nMapMode != MM_TEXT || sizeTotal.cx < 0 || sizeTotal.cy < 0)
        AfxThrowInvalidArgException();
    m_bScaleToFit = FALSE;
    m_totalLog = sizeTotal;
    // A zero size asks for the defaults: a total of 1000 by 500 gives pages of 100 by 50 and lines
    // of 10 by 5.
    m_pageDev = CSize(sizePage) == sizeDefault ? CSize(sizeTotal.cx / 10, sizeTotal.cy / 10) : CSize(sizePage);
    m_lineDev = CSize(sizeLine) == sizeDefault ? CSize(m_pageDev.cx / 10, m_pageDev.cy / 10) : CSize(sizeLine);
    if (m_hWnd != nullptr)
        updateBars();
}

void CScrollView::SetScaleToFitSize(SIZE sizeTotal)
{
    m_bScaleToFit = TRUE;
    m_totalLog = sizeTotal;
    if (m_hWnd != nullptr)
        updateBars();
}

void CScrollView::ScrollToPosition(POINT pt)
{
    CRect rc;
    GetClientRect(&rc);
    CPoint target;
    if (!m_bScaleToFit) {
        // With a total of 1000 and a client width of 300 the range is 0 to 700, so 900 becomes
        // 700. A total smaller than the window gives 0.
        target.x = std::clamp(static_cast<int>(pt.x), 0, std::max(0, static_cast<int>(m_totalLog.cx) - rc.Width()));
        target.y = std::clamp(static_cast<int>(pt.y), 0, std::max(0, static_cast<int>(m_totalLog.cy) - rc.Height()));
    }
    // The picture moves against the position: going from 0 to 50 shifts the pixels by -50.
    int dx = m_ptScroll.x - target.x;
    int dy = m_ptScroll.y - target.y;
    if (dx == 0 && dy == 0)
        return;
    // Stored before the window scrolls, so that painting the uncovered strip already uses the new
    // origin.
    m_ptScroll = target;
    ::ScrollWindowEx(m_hWnd, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE | SW_SCROLLCHILDREN);
    SetScrollPos(SB_HORZ, target.x);
    SetScrollPos(SB_VERT, target.y);
}

// Overridables

void CScrollView::OnPrepareDC(CDC* pDC)
{
    CView::OnPrepareDC(pDC);
    if (!m_bScaleToFit) {
        // With a scroll position of 100, logical x 120 lands on pixel 20.
        pDC->SetViewportOrg(-m_ptScroll.x, -m_ptScroll.y);
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    pDC->SetMapMode(MM_ANISOTROPIC);
    // Extents of at least 1, because a zero extent cannot be used for scaling. A total of 400 in a
    // window 200 wide is drawn at half size.
    pDC->SetWindowExt(CSize(std::max(1, static_cast<int>(m_totalLog.cx)), std::max(1, static_cast<int>(m_totalLog.cy))));
    pDC->SetViewportExt(CSize(rc.Width(), rc.Height()));
}

// Message handlers

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    updateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A scroll bar or slider among the view's controls is not the view's own bar.
    if (pScrollBar != nullptr) {
        CView::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    ScrollToPosition(CPoint(scrollTarget(SB_HORZ, nSBCode), m_ptScroll.y));
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr) {
        CView::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    ScrollToPosition(CPoint(m_ptScroll.x, scrollTarget(SB_VERT, nSBCode)));
}

// Implementation

void CScrollView::updateBars()
{
    // Showing or hiding a bar resizes the client area and sends WM_SIZE, which comes back here
    // through OnSize; the flag stops that recursion.
    if (m_bInUpdateBars)
        return;
    m_bInUpdateBars = TRUE;
    if (m_bScaleToFit) {
        ShowScrollBar(SB_BOTH, FALSE);
    } else {
        // Showing one bar narrows the other direction: the second pass sees that.
        for (int nPass = 0; nPass < 2; ++nPass) {
            CRect rc;
            GetClientRect(&rc);
            SCROLLINFO si = {};
            si.fMask = SIF_RANGE | SIF_PAGE;
            // The last position a bar reaches is nMax - nPage + 1: for a total of 1000 and a page
            // of 300 that is 999 - 300 + 1 = 700, the same limit as in ScrollToPosition.
            si.nMax = std::max(0, static_cast<int>(m_totalLog.cx) - 1);
            si.nPage = static_cast<UINT>(rc.Width());
            SetScrollInfo(SB_HORZ, &si);
            si.nMax = std::max(0, static_cast<int>(m_totalLog.cy) - 1);
            si.nPage = static_cast<UINT>(rc.Height());
            SetScrollInfo(SB_VERT, &si);
        }
    }
    m_bInUpdateBars = FALSE;
    // A window that grew may leave the old position beyond the new range; this pulls it back.
    ScrollToPosition(m_ptScroll);
}

int CScrollView::scrollTarget(int nBar, UINT nSBCode) const
{
    SCROLLINFO si = {};
    GetScrollInfo(nBar, &si);
    BOOL bHorz = nBar == SB_HORZ;
    // At least 1, since a small total can make the default line step 0 and the arrows would do
    // nothing.
    int nLine = std::max(1, static_cast<int>(bHorz ? m_lineDev.cx : m_lineDev.cy));
    int nPage = bHorz ? m_pageDev.cx : m_pageDev.cy;
    if (nPage <= 0)
        nPage = static_cast<int>(si.nPage);
    switch (nSBCode) {
    // The vertical codes equal their horizontal counterparts, so one switch serves both bars.
    // Results may lie outside the range; ScrollToPosition clamps them.
    case SB_LINEUP:
        return si.nPos - nLine;
    case SB_LINEDOWN:
        return si.nPos + nLine;
    case SB_PAGEUP:
        return si.nPos - nPage;
    case SB_PAGEDOWN:
        return si.nPos + nPage;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The full 32-bit thumb position; the one in the scroll message has just 16 bits.
        return si.nTrackPos;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return si.nMax;
    default:
        return si.nPos;
    }
}

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()
