/*
 * Draws report rows itself and turns clicks into cell edits or tick toggles. A click on a selected
 * row goes to BeginCellEdit, which checks the lock mode and column masks and opens a CListComboEx
 * or a CListEdit; if it declines, the row's tick may be toggled. Results return by two routes: the
 * choice list sends eMessage_ListEditEnd to WindowProc, and the text editor's record arrives as a
 * reflected notification in OnEndLabelEdit. Both store the text before posting to the owner.
 * Column fitting repeats the margins of DrawItem, so the two must change together.
 */
#include "controls/ListCtrlEx.h"

#include "controls/ListCells.h"
#include "controls/ListComboBox.h"
#include "core/PrivateMessages.h"
#include "resources/controls/ControlsResource.h"

#include <algorithm>

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kTitleRed = RGB(150, 0, 0);
constexpr int kSpacerWidth = 10;
constexpr int kTickColumnMinimum = 16;
constexpr int kFirstColumnExtra = 10;
constexpr int kNarrowestChoiceColumn = 10;
constexpr int kFirstColumnInset = 16;  // the first column's text ends this far left of its right edge
constexpr int kEllipsisSlack = 2;      // a text that just fits is not cut short

bool isTitleRow(DWORD dwData)
{
    // Covers 0xFFFFFF00 to 0xFFFFFFFF, so a lock mask with its upper 24 bits all set is also drawn
    // as a title.
    return dwData >= CListCtrlEx::kTitleRow;
}

int columnCount(const CListCtrl& list)
{
    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    return pHeader != nullptr ? pHeader->GetItemCount() : 0;
}

UINT columnAlign(const CListCtrl& list, int nColumn)
{
    // The alignment comes as an edit-control style and leaves as a DrawText flag; anything but
    // right and centre counts as left.
    const DWORD dwAlign = ListColumnEditAlign(list, nColumn);
    return dwAlign == ES_RIGHT ? DT_RIGHT : dwAlign == ES_CENTER ? DT_CENTER : DT_LEFT;
}

} // namespace

CListCtrlEx::CListCtrlEx()
{
    m_imageCheck.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 2);
    // The order fixes the image numbers: 0 is unticked and 1 ticked, as DrawItem expects of the
    // state image list it draws from. Magenta pixels become transparent.
    for (UINT nBitmap : {IDB_LIST_UNCHECKED, IDB_LIST_CHECKED}) {
        CBitmap bitmap;
        if (bitmap.LoadBitmap(nBitmap))
            m_imageCheck.Add(&bitmap, kMagenta);
    }
}

CListCtrlEx::~CListCtrlEx() = default;

BEGIN_MESSAGE_MAP(CListCtrlEx, CListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_ERASEBKGND()
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDITW, &ThisClass::OnEndLabelEdit)
END_MESSAGE_MAP()

void CListCtrlEx::SetSelectData(int nColumn, const std::vector<CString>& arrChoices)
{
    // Replaces earlier choices of the column. In lock mode 1 this entry is enough to make an
    // unlocked column editable, whatever m_dwEditColumns says.
    m_mapSelectData[nColumn] = arrChoices;
}

int CListCtrlEx::HitTestEx(CPoint point, int* pnColumn) const
{
    return ListHitTestEx(*this, point, pnColumn);
}

LRESULT CListCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == eMessage_ListEditEnd) {
        const auto* pInfo = reinterpret_cast<const NMLVDISPINFOW*>(lParam);
        // No text means the choice was cancelled: the cell stays and the owner hears nothing.
        // Otherwise the text is stored at once, because the record lives only as long as the
        // sender's call.
        if (pInfo->item.pszText != nullptr) {
            SetItemText(pInfo->item.iItem, pInfo->item.iSubItem, pInfo->item.pszText);
            if (m_pNotifyWnd != nullptr)
                m_pNotifyWnd->PostMessage(eMessage_ListEditEnd, static_cast<WPARAM>(pInfo->item.iItem),
                                          pInfo->item.iSubItem);
        }
        return 1;
    }
    if (message == eMessage_ListLabelEditEnd)
        return 1;
    return CListCtrl::WindowProc(message, wParam, lParam);
}

void CListCtrlEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The base class goes first, so the state tested below is the one this click has left. A row
    // still unselected then is only selected, and a later click can edit it. Clicks in column 0
    // get no more than the base class's handling.
    CListCtrl::OnLButtonDown(nFlags, point);
    int nColumn = 0;
    const int nItem = HitTestEx(point, &nColumn);
    if (nItem < 0 || nColumn == 0)
        return;
    if ((GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED) != 0) {
        if (BeginCellEdit(nItem, nColumn))
            return;
        if (m_dwCheckColumns != 0) {
            toggleCheck(nItem);
            return;
        }
    }
    SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

bool CListCtrlEx::toggleCheck(int nItem)
{
    const DWORD dwBit = MaskBit(nItem);
    if (dwBit == 0)
        return false;
    // The tick belongs to the row, so all tick columns of a row show the same state.
    m_dwCheckRows ^= dwBit;
    Invalidate(FALSE);
    if (m_pNotifyWnd != nullptr)
        m_pNotifyWnd->PostMessage(eMessage_ListCheckChanged, static_cast<WPARAM>(nItem),
                                  reinterpret_cast<LPARAM>(this));
    return true;
}

BOOL CListCtrlEx::BeginCellEdit(int nItem, int nSubItem)
{
    // With m_bSelectFirst, the first click on a different row is only remembered; the next one on
    // that row can edit.
    if (m_bSelectFirst && nItem != m_nLastClickRow) {
        m_nLastClickRow = nItem;
        return FALSE;
    }
    if (m_nLockMode == 1) {
        // In this mode the row data names the locked columns, except for the two title values,
        // which lock nothing.
        const DWORD dwData = static_cast<DWORD>(GetItemData(nItem));
        // A column past the mask's width counts as locked.
        if (dwData != kTitleRowRed && dwData != kTitleRow && (MaskBit(nSubItem) == 0 || MaskHas(dwData, nSubItem)))
            return FALSE;
    } else if (!MaskHas(m_dwEditColumns, nSubItem)) {
        return FALSE;
    }
    auto it = m_mapSelectData.find(nSubItem);
    if (it != m_mapSelectData.end()) {
        const CString strCell = GetItemText(nItem, nSubItem);
        const auto found = std::find(it->second.begin(), it->second.end(), strCell);
        // With the choices Off, Low and High, a cell reading High starts at 2 and one reading Mid
        // at 0. As CListComboEx also reports an unchanged selection, leaving the list then writes
        // Off into that cell unless Escape is pressed.
        const int nSel = found != it->second.end() ? static_cast<int>(found - it->second.begin()) : 0;
        ShowInPlaceList(nItem, nSubItem, it->second, nSel);
        return TRUE;
    }
    // Lock mode 1 has not consulted m_dwEditColumns yet; typing needs the column there as well as
    // unlocked.
    if (!MaskHas(m_dwEditColumns, nSubItem))
        return FALSE;
    ModifyStyle(0, LVS_EDITLABELS);
    EditSubLabel(nItem, nSubItem);
    return TRUE;
}

void CListCtrlEx::EditSubLabel(int nItem, int nSubItem)
{
    CListEdit* pEdit = OpenCellEditor(*this, m_pEdit, nItem, nSubItem, kEditId);
    if (pEdit == nullptr)
        return;
    // The editor's window exists by now, so its OnCreate has already run without these settings;
    // free text gets its larger limit here. The lock mode doubles as the input mode: 1 takes
    // numbers, 0 any text, and other values refuse typed characters.
    pEdit->m_nMaxDigits = 6;
    pEdit->m_nInputMode = m_nLockMode;
    if (m_nLockMode == 0)
        pEdit->SetLimitText(1024);
}

void CListCtrlEx::ShowInPlaceList(int nItem, int nSubItem, const std::vector<CString>& arrChoices, int nSel)
{
    if (!EnsureVisible(nItem, TRUE) || nSubItem >= columnCount(*this) ||
        GetColumnWidth(nSubItem) < kNarrowestChoiceColumn)
        return;
    // The control deletes itself when its window goes, so no pointer to it is kept.
    if (OpenCellChoices(*this, new CListComboEx(this, nItem, nSubItem, arrChoices, nSel), nItem, nSubItem, 0,
                        eMessage_ListEditEnd))
        m_bListShown = true;
}

void CListCtrlEx::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pInfo = reinterpret_cast<const NMLVDISPINFOW*>(pNMHDR);
    // A cancelled edit carries no text and leaves the cell alone, but the owner is told all the
    // same.
    if (pInfo->item.pszText != nullptr)
        SetItemText(pInfo->item.iItem, pInfo->item.iSubItem, pInfo->item.pszText);
    if (m_pNotifyWnd != nullptr)
        m_pNotifyWnd->PostMessage(eMessage_ListLabelEditEnd, static_cast<WPARAM>(pInfo->item.iItem),
                                  pInfo->item.iSubItem);
    CloseCellEditor(*this, m_pEdit);
    *pResult = 0;
}

BOOL CListCtrlEx::PreTranslateMessage(MSG* pMsg)
{
    // Acting on key-up toggles once however long the space bar is held. Of several selected rows
    // only the first is toggled.
    if (pMsg->message == WM_KEYUP && pMsg->wParam == VK_SPACE && GetSelectedCount() > 0 && m_dwCheckColumns != 0) {
        if (toggleCheck(GetNextItem(-1, LVNI_SELECTED)))
            return TRUE;
    }
    return CListCtrl::PreTranslateMessage(pMsg);
}

void CListCtrlEx::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    PrepareListScroll(*this, m_bListShown);
    CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CListCtrlEx::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    PrepareListScroll(*this, m_bListShown);
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CListCtrlEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHeader = reinterpret_cast<NMHEADERW*>(lParam);
    switch (pHeader->hdr.code) {
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW:
        AutoFitColumns(pHeader->iItem);
        *pResult = 0;
        return TRUE;
    case HDN_ENDTRACKA:
    case HDN_ENDTRACKW:
        // The owner-drawn rows are drawn anew at their new widths.
        ShowWindow(SW_HIDE);
        ShowWindow(SW_SHOW);
        Invalidate();
        *pResult = 1;
        return TRUE;
    default:
        return CListCtrl::OnNotify(wParam, lParam, pResult);
    }
}

BOOL CListCtrlEx::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, ::GetSysColor(COLOR_WINDOW));
    return TRUE;
}

void CListCtrlEx::AutoFitColumns(int nColumn)
{
    const int nCount = columnCount(*this);
    // The spacer keeps the real columns from being the last one while they are fitted. With 3
    // columns it gets index 3, is fitted along with the rest when all are asked for, and is
    // deleted again as index 3.
    if (m_nFitMode == 0)
        InsertColumn(nCount, L"dummy", LVCFMT_LEFT, kSpacerWidth);
    SetRedraw(FALSE);
    const int nFirst = nColumn < 0 ? 0 : nColumn;
    const int nLast = nColumn < 0 ? columnCount(*this) - 1 : nColumn;
    const int nDashes = ListTextWidth(*this, L"-----------");
    for (int c = nFirst; c <= nLast; ++c) {
        int nWidth = std::max(ListFitColumn(*this, c), drawnWidth(c));
        if (c > 0) {
            // A 12 pixel column in a list with tick columns goes to 16 and then to 30; the first
            // column has no minimum.
            nWidth = std::max(nWidth, m_dwCheckColumns != 0 ? kTickColumnMinimum : nDashes);
            if (nWidth <= 30)
                nWidth = 30;
        }
        if (m_nFitMode == 2 && c == 0)
            nWidth += kFirstColumnExtra;
        SetColumnWidth(c, nWidth);
    }
    if (m_nFitMode == 0)
        DeleteColumn(nCount);
    SetRedraw(TRUE);
}

int CListCtrlEx::drawnWidth(int nColumn)
{
    if (nColumn > 0 && MaskHas(m_dwCheckColumns, nColumn))
        return 0;
    // The list's own fitting knows nothing of the margins DrawItem keeps around the texts.
    const int nMargin = 2 * ListTextWidth(*this, L" ");
    int nWidth = 0;
    for (int nItem = 0; nItem < GetItemCount(); ++nItem) {
        const int nText = ListTextWidth(*this, GetItemText(nItem, nColumn)) + kEllipsisSlack;
        const bool bTitle = isTitleRow(static_cast<DWORD>(GetItemData(nItem)));
        // With a space 4 pixels wide nMargin is 8, so later columns add 16, a title's first cell 4
        // + 8 = 12 and a plain first cell 16. A 50 pixel text in column 1 thus needs 50 + 2 + 16 =
        // 68.
        const int nAround = nColumn > 0 ? 2 * nMargin : bTitle ? nMargin / 2 + nMargin : kFirstColumnInset;
        nWidth = std::max(nWidth, nText + nAround);
    }
    return nWidth;
}

void CListCtrlEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
    LVITEMW item = {};
    item.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    item.iItem = nItem;
    item.stateMask = 0xFFFF;
    GetItem(&item);
    const DWORD dwData = static_cast<DWORD>(item.lParam);
    const bool bHighlight =
        (item.state & LVIS_DROPHILITED) != 0 || ((item.state & LVIS_SELECTED) != 0 && ListShowsSelection(*this));

    CRect rcBounds;
    CRect rcLabel;
    GetItemRect(nItem, &rcBounds, LVIR_BOUNDS);
    GetItemRect(nItem, &rcLabel, LVIR_LABEL);
    // RestoreDC at the end undoes the font, colours and background mode set below.
    const int nSavedDC = pDC->SaveDC();
    pDC->SelectObject(GetFont());

    CRect rcRow = rcBounds;
    if (IsWindowEnabled()) {
        rcRow.DeflateRect(1, 1);
        if (bHighlight) {
            pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
            pDC->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
            pDC->FillSolidRect(&rcRow, ::GetSysColor(COLOR_HIGHLIGHT));
        } else {
            pDC->FillSolidRect(&rcRow, ::GetSysColor(COLOR_WINDOW));
        }
    } else {
        pDC->FillSolidRect(&rcRow, ::GetSysColor(COLOR_3DFACE));
    }
    // The highlight outranks the title red, so a selected title row keeps its contrast.
    const COLORREF clrText = bHighlight                ? ::GetSysColor(COLOR_HIGHLIGHTTEXT)
                             : dwData == kTitleRowRed ? kTitleRed
                                                      : ::GetSysColor(COLOR_WINDOWTEXT);
    pDC->SetTextColor(clrText);
    pDC->SetBkMode(TRANSPARENT);

    const int nMargin = 2 * pDC->GetTextExtent(L" ", 1).cx;
    const UINT nTextFlags = DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_VCENTER | DT_END_ELLIPSIS;
    const CString strFirst = GetItemText(nItem, 0);
    if (isTitleRow(dwData)) {
        CRect rcText(rcLabel.left + nMargin / 2, rcLabel.top, rcLabel.right - nMargin, rcLabel.bottom);
        pDC->DrawText(strFirst, &rcText, nTextFlags | DT_LEFT);
    } else {
        CRect rcText(0, rcLabel.top, rcLabel.right - kFirstColumnInset, rcLabel.bottom);
        pDC->DrawText(strFirst, &rcText, nTextFlags | DT_RIGHT);
    }

    CImageList* pStateImages = GetImageList(LVSIL_STATE);
    const int nColumns = columnCount(*this);
    // An empty cell at the label's right edge, from which the loop walks: a label ending at 100
    // and widths of 60 and 40 give cells 100 to 160 and 160 to 200.
    CRect rcCell(rcLabel.right, rcLabel.top, rcLabel.right, rcLabel.bottom);
    for (int c = 1; c < nColumns; ++c) {
        rcCell.left = rcCell.right;
        rcCell.right = rcCell.left + GetColumnWidth(c);
        // Title rows, and lists with no state image list, show the cell's text here instead of a
        // tick.
        if (!isTitleRow(dwData) && MaskHas(m_dwCheckColumns, c) && pStateImages != nullptr) {
            pStateImages->Draw(pDC, MaskHas(m_dwCheckRows, nItem) ? 1 : 0, rcCell.TopLeft(), ILD_TRANSPARENT);
            continue;
        }
        pDC->SetTextColor(clrText);
        CRect rcText(rcCell.left + nMargin, rcCell.top, rcCell.right - nMargin, rcCell.bottom);
        pDC->DrawText(GetItemText(nItem, c), &rcText,
                      DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS | columnAlign(*this, c));
    }
    if ((item.state & LVIS_FOCUSED) != 0 && ::GetFocus() == m_hWnd)
        pDC->DrawFocusRect(&rcRow);
    pDC->RestoreDC(nSavedDC);
}
