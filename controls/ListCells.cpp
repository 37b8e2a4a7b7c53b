/*
 * Finds, covers and measures the cells of report lists that edit in place. ListCellEditorRect is
 * the base of both openers: it scrolls the column into view and gives a rectangle, which each
 * opener then adjusts. The open text editor is tracked through the caller's pOpen, which
 * OpenCellEditor and CloseCellEditor both change, so they must be given the same variable.
 */
#include "controls/ListCells.h"

#include "controls/ListComboBox.h"
#include "controls/ListEdit.h"

#include <algorithm>

namespace {

constexpr int kMinimumWidth = 30;
constexpr int kEditorInset = 4;
constexpr int kHeaderTextMargin = 3;  // edges on each side of a header title

} // namespace

int ListHitTestEx(const CListCtrl& list, CPoint point, int* pnColumn)
{
    *pnColumn = 0;
    const int nHit = list.HitTest(point);
    if ((list.GetStyle() & LVS_TYPEMASK) != LVS_REPORT)
        return nHit;
    const int nTop = list.GetTopIndex();
    // One row past the full page is tried, to catch a partly visible one. When that index equals
    // the item count, GetItemRect fails and the row is skipped.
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
            // Neighbouring columns share an edge and the left one wins: with widths 50 and 60 from
            // x 0, x 50 is column 0 and x 51 is column 1.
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
    // A start of -50 scrolls by -50 and moves rcBounds.left by +50, so the column starts at 0 and
    // the editor at 4.
    if (nStart < 0 || nStart > rcClient.right) {
        list.SendMessage(LVM_SCROLL, static_cast<WPARAM>(nStart), 0);
        rcBounds.left -= nStart;
    }
    rcEditor.left = rcBounds.left + nOffset + kEditorInset;
    rcEditor.top = rcBounds.top;
    rcEditor.bottom = rcBounds.bottom;
    // The width counts from the inset edge: a column at 100 that is 80 wide gives 104 to 181 with
    // nRightExtra -3, and 104 to 191 with 7.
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

// The width a header item's title needs with the header's text margins on both sides.
int headerTitleWidth(CListCtrl& list, int nColumn)
{
    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    if (pHeader == nullptr)
        return 0;
    wchar_t szTitle[256] = {};
    HDITEMW item = {};
    item.mask = HDI_TEXT;
    item.pszText = szTitle;
    item.cchTextMax = 255;
    if (!pHeader->GetItem(nColumn, &item))
        return 0;
    CClientDC dc(pHeader);
    CFont* pOldFont = dc.SelectObject(pHeader->GetFont());
    const int nWidth = dc.GetTextExtent(szTitle, ::lstrlenW(szTitle)).cx;
    dc.SelectObject(pOldFont);
    // With an edge width of 2 the margins add 2 * 3 * 2 = 12, so a title 40 wide needs 52.
    return nWidth + 2 * kHeaderTextMargin * ::GetSystemMetrics(SM_CXEDGE);
}

// Widths of 80 for contents and 52 for the header give 80; 20 and 26 give 30. On the last column
// LVSCW_AUTOSIZE_USEHEADER also fills the remaining list width, so the answer can exceed both
// texts.
int ListFitColumn(CListCtrl& list, int nColumn)
{
    list.SetColumnWidth(nColumn, LVSCW_AUTOSIZE);
    const int nContents = list.GetColumnWidth(nColumn);
    list.SetColumnWidth(nColumn, LVSCW_AUTOSIZE_USEHEADER);
    // Some list views fit the header a pixel short of the title it then shows whole.
    const int nWithHeader = std::max(list.GetColumnWidth(nColumn), headerTitleWidth(list, nColumn));
    const int nWidth = std::max(nContents, nWithHeader);
    return nWidth <= kMinimumWidth ? kMinimumWidth : nWidth;
}

int ListTextWidth(CListCtrl& list, LPCWSTR pszText)
{
    // A new client device context holds the system font, so the list's font must be selected
    // before measuring.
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

void RemeasureRows(CListCtrl& list)
{
    CRect rcWindow;
    list.GetWindowRect(&rcWindow);
    // Only the message is sent; the window does not move. SWP_NOSIZE is left out so that the list
    // handles the unchanged size as a new one.
    WINDOWPOS pos = {};
    pos.hwnd = list.GetSafeHwnd();
    pos.cx = rcWindow.Width();
    pos.cy = rcWindow.Height();
    pos.flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    list.SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

NMLVDISPINFOW EndEditRecord(HWND hList, UINT nEditorId, int nItem, int nSubItem, const CString& strText,
                            bool bCancel)
{
    NMLVDISPINFOW info = {};
    info.hdr.hwndFrom = hList;
    info.hdr.idFrom = nEditorId;
    info.hdr.code = LVN_ENDLABELEDITW;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = nItem;
    info.item.iSubItem = nSubItem;
    // A null text marks a cancelled edit. Otherwise the record points into strText's buffer, so
    // strText must stay alive and unchanged while the record is used.
    info.item.pszText = bCancel ? nullptr : const_cast<LPWSTR>(strText.GetString());
    info.item.cchTextMax = bCancel ? 0 : strText.GetLength();
    return info;
}

CListEdit* OpenCellEditor(CListCtrl& list, CListEdit*& pOpen, int nItem, int nSubItem, UINT nId)
{
    CRect rcEdit;
    if (!ListCellEditorRect(list, nItem, nSubItem, -3, rcEdit))
        return nullptr;
    CRect rcClient;
    list.GetClientRect(&rcClient);
    rcEdit.right = std::min(rcEdit.right, rcClient.right);
    if (pOpen != nullptr) {
        // pOpen is cleared first, because DestroyWindow sends messages, and code run by them must
        // not find the old editor still registered.
        CListEdit* pOld = pOpen;
        pOpen = nullptr;
        pOld->DestroyWindow();
    }
    auto* pEdit = new CListEdit(nItem, nSubItem, list.GetItemText(nItem, nSubItem));
    const DWORD dwStyle = WS_BORDER | WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ListColumnEditAlign(list, nSubItem);
    if (!pEdit->Create(dwStyle, rcEdit, &list, nId)) {
        delete pEdit;
        return nullptr;
    }
    pOpen = pEdit;
    return pEdit;
}

void CloseCellEditor(CListCtrl& list, CListEdit*& pOpen)
{
    list.ModifyStyle(LVS_EDITLABELS, 0);
    // Closing is posted, not sent, so an editor still inside its own handler can return first.
    // Clearing pOpen at once keeps a later OpenCellEditor from destroying the same editor again.
    if (pOpen != nullptr)
        pOpen->PostMessage(WM_CLOSE);
    pOpen = nullptr;
}

BOOL OpenCellChoices(CListCtrl& list, CListComboBox* pCombo, int nItem, int nSubItem, DWORD dwExtraStyle, UINT nId)
{
    CRect rcList;
    if (!ListCellEditorRect(list, nItem, nSubItem, 7, rcList)) {
        delete pCombo;
        return FALSE;
    }
    const int nRowHeight = rcList.Height();
    // A combo box's window height includes its dropped list: a row 20 high adds 5 * 20 + 100 =
    // 200, which makes 220.
    rcList.bottom += 5 * nRowHeight + 100;
    if (!pCombo->Create(WS_BORDER | WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | dwExtraStyle, rcList, &list,
                        nId)) {
        delete pCombo;
        return FALSE;
    }
    pCombo->SetItemHeight(-1, static_cast<UINT>(nRowHeight));
    pCombo->SendMessage(CB_SETHORIZONTALEXTENT, static_cast<WPARAM>(list.GetColumnWidth(nSubItem)));
    return TRUE;
}

void PrepareListScroll(CListCtrl& list, bool& bListShown)
{
    // The focus moves before the caller scrolls, while an open editor still stands over its cell.
    if (::GetFocus() != list.GetSafeHwnd())
        list.SetFocus();
    if (bListShown) {
        list.Invalidate();
        bListShown = false;
    }
}
