// What the editable report lists share: bit masks of rows and columns, the hit test that finds a
// cell, where an in-place editor stands over a cell, and fitting a column to its contents.
#pragma once

#include <windows.h>

#include "framework/ListCtrl.h"

// The bit of row or column n in a 32-bit mask; rows and columns from 32 on have none.
inline DWORD MaskBit(int n)
{
    return n >= 0 && n < 32 ? (DWORD{1} << n) : 0;
}

inline bool MaskHas(DWORD dwMask, int n)
{
    return (dwMask & MaskBit(n)) != 0;
}

// The row under a client point and, in report view, its column: the rows from the top visible
// row to one past the last fully visible are tried, the first containing the point wins, and the
// column is the first whose left and right edges (both included) enclose x. No row in report
// view gives -1; other views give the list view's own row with column 0.
int ListHitTestEx(const CListCtrl& list, CPoint point, int* pnColumn);

// The rectangle of an in-place editor over a cell, scrolling the list so that the column starts
// inside the client area: its left edge 4 pixels into the column, the row's top and bottom, and
// nRightExtra pixels past the column's right edge. FALSE when the column is not in the header.
BOOL ListCellEditorRect(CListCtrl& list, int nRow, int nColumn, int nRightExtra, CRect& rcEditor);

// The alignment style of an edit box for a column's format (ES_RIGHT, ES_CENTER or ES_LEFT).
DWORD ListColumnEditAlign(const CListCtrl& list, int nColumn);

// Fits a column to its contents, then to contents and header, and answers the larger width, 30
// when that is 30 or less. The column keeps the last fitted width; the caller sets the final one.
int ListFitColumn(CListCtrl& list, int nColumn);

// The width of a text in the list's font.
int ListTextWidth(CListCtrl& list, LPCWSTR pszText);

// Whether the list shows the selection: it has the focus or the show-selection-always style.
BOOL ListShowsSelection(const CListCtrl& list);
