#pragma once
// CSplitterWnd: a static splitter, a fixed grid of panes (views) in one window that stands
// as its frame's client window (id AFX_IDW_PANE_FIRST); pane (row, col) has the id
// IdFromRowCol. A bar m_cxSplitterGap (m_cySplitterGap) pixels wide separates columns (rows).
//
// Row sizes: rows are laid out from the top; each row but the last gets its ideal height
// as far as the space left allows, and none when that is less than its minimum; the last
// row takes the rest. Columns likewise from the left. A view made by CreateView sets its
// row's and column's ideal size from its initial size.

#include "framework/FrameworkIds.h"
#include "framework/Wnd.h"

#include <vector>

struct CCreateContext;

class CSplitterWnd : public CWnd {
public:
    // Construction
    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // A view of pViewClass in pane (row, col), showing pContext's document.
    virtual BOOL CreateView(int row, int col, AFX_CREATE_FN pViewClass, SIZE sizeInit, CCreateContext* pContext);

    // Attributes
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
    // The current size (from the last layout) and the minimum.
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    // Takes effect at the next RecalcLayout.
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const;
    // The frame's active view when it is one of the panes, else null.
    CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr) const;
    // Makes the pane (pWnd, else pane (row, col)) its frame's active view.
    void SetActivePane(int row, int col, CWnd* pWnd = nullptr);

    // Operations
    virtual void RecalcLayout();

    int m_cxSplitterGap = 6;
    int m_cySplitterGap = 6;

    DECLARE_MESSAGE_MAP()

    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();

    // Implementation
    struct CRowColInfo {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };
    // Sizes the rows (or columns) of a track nSpace pixels long, nGap between them.
    static void layoutTrack(std::vector<CRowColInfo>& track, int nSpace, int nGap);
    // The rectangles of the bars between the panes, in client coordinates.
    std::vector<CRect> barRects() const;
    // The entry of a row or column; CInvalidArgException outside the grid.
    static const CRowColInfo& info(const std::vector<CRowColInfo>& track, int nIndex);
    static void getInfo(const std::vector<CRowColInfo>& track, int nIndex, int& nCur, int& nMin);
    static void setInfo(std::vector<CRowColInfo>& track, int nIndex, int nIdeal, int nMin);

    std::vector<CRowColInfo> m_rows;
    std::vector<CRowColInfo> m_cols;
};
