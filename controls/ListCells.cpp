#include "controls/ListCells.h"

#include <algorithm>

namespace {

constexpr int kMinimumWidth = 30;
constexpr int kEditorInset = 4;

} // namespace

int ListHitTestEx(const CListCtrl& list, CPoint point, int* pnColumn)
{
    *pnColumn = 0;
    const int nHit = list.HitTest(point);
    if ((list.GetStyle() & LVS_TYPEMASK) != LVS_REPORT)
        return nHit;
    const int nTop = list.GetTopIndex();
    const int nBottom = std::min(nTop + list.GetCountPerPage(), list.GetItemCount());
    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    const int nColumns = pHeader != nullptr ? pHeader->GetItemCount() : 0;
    for (int nRow = nTop; nRow <= nBottom; ++nRow) {
        CRect rcRow;
        if (!list.GetItemRect(nRow, &rcRow, LVIR_BOUNDS) || !rcRow.PtInRect(point))
            continue;
        int nLeft = rcRow.left;
        for (int nColumn = 0; nColumn < nColumns; ++nColumn) {
            const int nWidth = list.GetColumnWidth(nColumn);
            if (point.x >= nLeft && point.x <= nLeft + nWidth) {
                *pnColumn = nColumn;
                return nRow;
            }
            nLeft += nWidth;
        }
    }
    return -1;
}

BOOL ListCellEditorRect(CListCtrl& list, int nRow, int nColumn, int nRightExtra, CRect& rcEditor)
{
    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    if (pHeader == nullptr || nColumn >= pHeader->GetItemCount())
        return FALSE;
    int nOffset = 0;
    for (int i = 0; i < nColumn; ++i)
        nOffset += list.GetColumnWidth(i);
    CRect rcBounds;
    list.GetItemRect(nRow, &rcBounds, LVIR_BOUNDS);
    CRect rcClient;
    list.GetClientRect(&rcClient);
    const int nStart = rcBounds.left + nOffset;
    if (nStart < 0 || nStart > rcClient.right) {
        list.SendMessage(LVM_SCROLL, static_cast<WPARAM>(nStart), 0);
        rcBounds.left -= nStart;
    }
    rcEditor.left = rcBounds.left + nOffset + kEditorInset;
    rcEditor.top = rcBounds.top;
    rcEditor.bottom = rcBounds.bottom;
    rcEditor.right = rcEditor.left + list.GetColumnWidth(nColumn) + nRightExtra;
    return TRUE;
}

DWORD ListColumnEditAlign(const CListCtrl& list, int nColumn)
{
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT;
    list.GetColumn(nColumn, &column);
    switch (column.fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
        return ES_RIGHT;
    case LVCFMT_CENTER:
        return ES_CENTER;
    default:
        return ES_LEFT;
    }
}

int ListFitColumn(CListCtrl& list, int nColumn)
{
    list.SetColumnWidth(nColumn, LVSCW_AUTOSIZE);
    const int nContents = list.GetColumnWidth(nColumn);
    list.SetColumnWidth(nColumn, LVSCW_AUTOSIZE_USEHEADER);
    const int nWithHeader = list.GetColumnWidth(nColumn);
    const int nWidth = std::max(nContents, nWithHeader);
    return nWidth <= kMinimumWidth ? kMinimumWidth : nWidth;
}

int ListTextWidth(CListCtrl& list, LPCWSTR pszText)
{
    CClientDC dc(&list);
    CFont* pOldFont = dc.SelectObject(list.GetFont());
    const int nWidth = dc.GetTextExtent(pszText, ::lstrlenW(pszText)).cx;
    dc.SelectObject(pOldFont);
    return nWidth;
}

BOOL ListShowsSelection(const CListCtrl& list)
{
    return ::GetFocus() == list.GetSafeHwnd() || (list.GetStyle() & LVS_SHOWSELALWAYS) != 0;
}
