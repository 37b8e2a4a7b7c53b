/*
 * Divides a window into a fixed grid of panes with raised bars between them. CreateStatic sets up
 * the row and column tracks, then CreateView fills cells one by one, and a pane is found again
 * purely by its child window id. RecalcLayout shares the client area among the tracks through
 * layoutTrack and moves the panes; barRects later rebuilds the bar positions from the same current
 * sizes for painting. Size settings therefore show no effect until the next RecalcLayout.
 */
#include "framework/SplitterWnd.h"

#include "framework/Exceptions.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"

#include <algorithm>

// Construction

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // IdFromRowCol gives each row 16 ids, so a seventeenth column would collide with the next row.
    if (nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16)
        AfxThrowInvalidArgException();
    m_rows.assign(static_cast<size_t>(nRows), CRowColInfo());
    m_cols.assign(static_cast<size_t>(nCols), CRowColInfo());
    LPCWSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CreateEx(0, lpszClass, nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, AFX_CREATE_FN pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    // Called just for the range check, which throws before anything is created.
    info(m_rows, row);
    info(m_cols, col);
    if (GetPane(row, col) != nullptr)
        return FALSE;
    // Works on a copy, so the view class set below doesn't show in the caller's context.
    CCreateContext context;
    if (pContext != nullptr)
        context = *pContext;
    context.m_pNewViewClass = pViewClass;
    if (AfxCreateView(&context, this, static_cast<UINT>(IdFromRowCol(row, col)),
                      CRect(0, 0, sizeInit.cx, sizeInit.cy)) == nullptr)
        return FALSE;
    // The sizes belong to the whole row and column, so the view created last in a row or column
    // decides its ideal size.
    m_rows[static_cast<size_t>(row)].nIdealSize = sizeInit.cy;
    m_cols[static_cast<size_t>(col)].nIdealSize = sizeInit.cx;
    RecalcLayout();
    return TRUE;
}

// Attributes

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const { getInfo(m_rows, row, cyCur, cyMin); }
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) { setInfo(m_rows, row, cyIdeal, cyMin); }
void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const { getInfo(m_cols, col, cxCur, cxMin); }
void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) { setInfo(m_cols, col, cxIdeal, cxMin); }

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    return FromHandlePermanent(::GetDlgItem(hwnd(), IdFromRowCol(row, col)));
}

int CSplitterWnd::IdFromRowCol(int row, int col) const
{
    // Row 2, column 3 gives an offset of 2 * 16 + 3 = 35; GetActivePane reverses this with 35 / 16
    // = 2 and 35 % 16 = 3.
    return AFX_IDW_PANE_FIRST + row * 16 + col;
}

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol) const
{
    CFrameWnd* pFrame = GetParentFrame();
    CWnd* pView = pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
    // The frame's active view may sit outside this splitter or in a nested one; only a direct
    // child has an id that can be decoded. The outputs are then left untouched.
    if (pView == nullptr || ::GetParent(pView->GetSafeHwnd()) != m_hWnd)
        return nullptr;
    int nOffset = pView->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
    if (pRow != nullptr)
        *pRow = nOffset / 16;
    if (pCol != nullptr)
        *pCol = nOffset % 16;
    return pView;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    // A given pWnd wins and row and col are ignored. A pane that is not a view changes nothing.
    CView* pView = dynamic_cast<CView*>(pWnd != nullptr ? pWnd : GetPane(row, col));
    CFrameWnd* pFrame = GetParentFrame();
    if (pView != nullptr && pFrame != nullptr)
        pFrame->SetActiveView(pView);
}

// Operations

void CSplitterWnd::RecalcLayout()
{
    if (m_hWnd == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    layoutTrack(m_rows, rc.Height(), m_cySplitterGap);
    layoutTrack(m_cols, rc.Width(), m_cxSplitterGap);
    int y = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        int x = 0;
        int cy = m_rows[static_cast<size_t>(row)].nCurSize;
        for (int col = 0; col < GetColumnCount(); ++col) {
            int cx = m_cols[static_cast<size_t>(col)].nCurSize;
            // An empty cell still takes up its space, so the other panes keep their places.
            if (CWnd* pPane = GetPane(row, col))
                pPane->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
            x += cx + m_cxSplitterGap;
        }
        y += cy + m_cySplitterGap;
    }
    // The bars are drawn by OnPaint, so moving the panes alone would leave them at the old places.
    Invalidate();
}

// Message handlers

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    for (CRect rcBar : barRects())
        dc.DrawEdge(&rcBar, EDGE_RAISED, BF_RECT);
}

// Implementation

void CSplitterWnd::layoutTrack(std::vector<CRowColInfo>& track, int nSpace, int nGap)
{
    // The gaps come off first, then each track takes its ideal size and the last gets the rest.
    // For a space of 300, three tracks and a gap of 7, 286 is left; ideals of 100 and 50 leave 136
    // for the last, whatever its own ideal or minimum.
    int nLeft = std::max(0, nSpace - nGap * (static_cast<int>(track.size()) - 1));
    for (size_t i = 0; i < track.size(); ++i) {
        int nSize = nLeft;
        if (i + 1 < track.size()) {
            nSize = std::min(std::max(0, track[i].nIdealSize), nLeft);
            // A track that can't have its minimum collapses to 0 and leaves its space to the later
            // ones: with 30 left and a minimum of 40 it gets nothing.
            if (nSize < track[i].nMinSize)
                nSize = 0;
        }
        track[i].nCurSize = nSize;
        nLeft -= nSize;
    }
}

std::vector<CRect> CSplitterWnd::barRects() const
{
    CRect rc;
    GetClientRect(&rc);
    std::vector<CRect> bars;
    int y = 0;
    // Stops before the last row, which has no bar after it. The running sum matches the one in
    // RecalcLayout, so bars fall exactly into the gaps, including the one beside a collapsed
    // track.
    for (size_t row = 0; row + 1 < m_rows.size(); ++row) {
        y += m_rows[row].nCurSize;
        bars.emplace_back(rc.left, y, rc.right, y + m_cySplitterGap);
        y += m_cySplitterGap;
    }
    int x = 0;
    for (size_t col = 0; col + 1 < m_cols.size(); ++col) {
        x += m_cols[col].nCurSize;
        bars.emplace_back(x, rc.top, x + m_cxSplitterGap, rc.bottom);
        x += m_cxSplitterGap;
    }
    return bars;
}

const CSplitterWnd::CRowColInfo& CSplitterWnd::info(const std::vector<CRowColInfo>& track, int nIndex)
{
    // The negative test must come first, as the cast would turn -1 into a huge index.
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= track.size())
        AfxThrowInvalidArgException();
    return track[static_cast<size_t>(nIndex)];
}

void CSplitterWnd::getInfo(const std::vector<CRowColInfo>& track, int nIndex, int& nCur, int& nMin)
{
    const CRowColInfo& entry = info(track, nIndex);
    nCur = entry.nCurSize;
    nMin = entry.nMinSize;
}

void CSplitterWnd::setInfo(std::vector<CRowColInfo>& track, int nIndex, int nIdeal, int nMin)
{
    // Checks the index and throws before any change; the result is const, so the entry is fetched
    // again for writing.
    info(track, nIndex);
    CRowColInfo& entry = track[static_cast<size_t>(nIndex)];
    entry.nIdealSize = nIdeal;
    entry.nMinSize = nMin;
}

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
END_MESSAGE_MAP()
