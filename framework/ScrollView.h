#pragma once
// CScrollView: a view larger than its window, scrolled by its scroll bars (one logical
// unit per pixel, MM_TEXT), or drawn scaled into the window without scroll bars
// (SetScaleToFitSize). Scrolling moves the child windows with the picture.

#include "framework/View.h"

class CScrollView : public CView {
public:
    // The page and line steps when none are given: a tenth of the total and of the page.
    static const CSize sizeDefault;

    // Operations
    // Only MM_TEXT; any other mapping mode is CInvalidArgException.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    // No scroll bars; OnDraw's picture of sizeTotal is stretched to the window.
    void SetScaleToFitSize(SIZE sizeTotal);
    CSize GetTotalSize() const { return m_totalLog; }
    CPoint GetScrollPosition() const { return m_ptScroll; }
    // Clamped to the scrollable range.
    void ScrollToPosition(POINT pt);

    // Overridables
    void OnPrepareDC(CDC* pDC) override;

    DECLARE_MESSAGE_MAP()

    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    // Implementation
    // Sets the bars' ranges and pages from the total and the window, then keeps the
    // position inside the new range.
    void updateBars();
    // The position one scroll action leads to on bar nBar.
    int scrollTarget(int nBar, UINT nSBCode) const;

    CSize m_totalLog;
    CSize m_pageDev;
    CSize m_lineDev;
    CPoint m_ptScroll;
    BOOL m_bScaleToFit = FALSE;
    BOOL m_bInUpdateBars = FALSE;
};
