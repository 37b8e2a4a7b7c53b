// What the editable report lists share: bit masks of rows and columns, the hit test that finds a
// cell, where an in-place editor stands over a cell, and fitting a column to its contents.
#pragma once

#include <windows.h>

#include "framework/ListCtrl.h"

#include <commctrl.h>

class CListComboBox;
class CListEdit;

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

// Tells a list it was moved, so that a list with owner-drawn fixed rows measures them again
// (after a font change).
void RemeasureRows(CListCtrl& list);

// The end-of-label-edit record an in-place editor reports its end with: sender the list, the
// editor's id, the cell, and the text (none when the edit was cancelled).
NMLVDISPINFOW EndEditRecord(HWND hList, UINT nEditorId, int nItem, int nSubItem, const CString& strText,
                            bool bCancel);

// Destroys the list's open text editor, then opens a new one over the cell: 4 pixels into the
// column, the row's height, 3 pixels short of the column's end but inside the client area,
// aligned as the column. Null when the column is not in the header or no window was made.
CListEdit* OpenCellEditor(CListCtrl& list, CListEdit*& pOpen, int nItem, int nSubItem, UINT nId);

// Ends the list's text editor after its end was handled: the edit-labels style goes, and the
// editor closes once its own focus handling has returned.
void CloseCellEditor(CListCtrl& list, CListEdit*& pOpen);

// Puts a choice list over a cell: 4 pixels into the column to 7 past its end, dropping 5 rows and
// 100 pixels below the row, its selection field as high as the row. FALSE (pCombo deleted) when
// it could not be placed or made.
BOOL OpenCellChoices(CListCtrl& list, CListComboBox* pCombo, int nItem, int nSubItem, DWORD dwExtraStyle, UINT nId);

// Before a list scrolls: it takes the focus, so that an open editor ends, and repaints once after
// a choice list was shown.
void PrepareListScroll(CListCtrl& list, bool& bListShown);
