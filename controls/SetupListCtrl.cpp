/*
 * Runs a report list in which a kind number per column decides what a click on a cell opens: a
 * choice list, a number editor or nothing. The item data of a row is a mask of the columns that
 * may be edited. OnLButtonDown opens the editor; a choice comes back through WindowProc to
 * onChoiceEnd, typed text through OnEndLabelEdit. Both write the cell before they tell the owner
 * through m_pfnNotify. The choices must be filled in beforehand, because a cell whose text is not
 * among them opens no list.
 */
#include "controls/SetupListCtrl.h"

#include "controls/ListCells.h"
#include "controls/ListComboBox.h"
#include "controls/MemoryImage.h"
#include "core/PrivateMessages.h"

#include <algorithm>
#include <iterator>

namespace {

// The choice list numbers, in the order of m_arrSelectData.
const int kChoiceKinds[] = {3, 7, 8, 9, 10, 11, 12, 13, 14};

// These are column kinds; apart from kCheckKind, they are also numbers of choice lists in
// kChoiceKinds.
constexpr int kCheckKind = 1;
constexpr int kColourKind = 7;
constexpr int kScaleKind = 9;
constexpr int kFunctionKind = 10;
constexpr int kElementKind = 11;
// A list number that no column test here looks for: a kElementKind column uses this list when the
// function in its row contains "(k)".
constexpr int kElementOfOrderKind = 12;
constexpr int kOrderKind = 13;
constexpr int kLinkedKind = 14;
constexpr int kSpacerWidth = 10;
constexpr int kMinimumWidth = 30;
// Pixels from the left edge of the list within which a click on the first header counts as a click
// on its check box.
constexpr int kHeaderCheckArea = 20;
constexpr int kNumberDigits = 11;
constexpr int kEditDecimals = 3;

// Maps a kind to its place in m_arrSelectData: kind 9 gives 3, and a kind without a choice list
// gives -1.
int choiceIndex(int nKind)
{
    const auto* pFound = std::find(std::begin(kChoiceKinds), std::end(kChoiceKinds), nKind);
    return pFound != std::end(kChoiceKinds) ? static_cast<int>(pFound - std::begin(kChoiceKinds)) : -1;
}

bool isPfOrPhi(const CString& strText)
{
    return strText == L"PF(k)" || strText == L"Phi(k)";
}

} // namespace

CSetupListCtrl::CSetupListCtrl()
    : m_clrText(::GetSysColor(COLOR_WINDOWTEXT)), m_clrBack(::GetSysColor(COLOR_WINDOW))
{
}

CSetupListCtrl::~CSetupListCtrl()
{
    delete m_pFont;
}

BEGIN_MESSAGE_MAP(CSetupListCtrl, CListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SETFONT, &ThisClass::OnSetFont)
    ON_NOTIFY_REFLECT(NM_CLICK, &ThisClass::OnClick)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &ThisClass::OnAnswerOne)
    ON_NOTIFY_REFLECT(NM_RCLICK, &ThisClass::OnAnswerOne)
    ON_NOTIFY_REFLECT(NM_RDBLCLK, &ThisClass::OnAnswerOne)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &ThisClass::OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDITW, &ThisClass::OnEndLabelEdit)
END_MESSAGE_MAP()

// Owner interface

BOOL CSetupListCtrl::SetCellText(int nItem, int nSubItem, const CString& strText, DWORD_PTR dwItemData)
{
    // Column 0 inserts a new row, the others write into an existing one, so a row has to be filled
    // starting with column 0. dwItemData, the row's mask of editable columns, is used for column 0
    // alone.
    if (nSubItem != 0)
        return SetItemText(nItem, nSubItem, strText);
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(strText.GetString());
    item.lParam = static_cast<LPARAM>(dwItemData);
    return InsertItem(&item);
}

void CSetupListCtrl::ResetSelectData(int nKind)
{
    const int nIndex = choiceIndex(nKind);
    if (nIndex >= 0)
        m_arrSelectData[static_cast<size_t>(nIndex)].clear();
}

void CSetupListCtrl::AddSelectData(int nKind, const CString& strText)
{
    // Texts for a kind without a list are dropped silently.
    const int nIndex = choiceIndex(nKind);
    if (nIndex >= 0)
        m_arrSelectData[static_cast<size_t>(nIndex)].push_back(strText);
}

// Null for a kind without a list. Callers in this class that dereference the result at once pass
// kinds from kChoiceKinds.
const std::vector<CString>* CSetupListCtrl::GetSelectData(int nKind) const
{
    const int nIndex = choiceIndex(nKind);
    return nIndex >= 0 ? &m_arrSelectData[static_cast<size_t>(nIndex)] : nullptr;
}

void CSetupListCtrl::SetFontHeight(int nHeight)
{
    LOGFONTW logFont = {};
    CFont* pSource = m_pFont != nullptr ? m_pFont : GetFont();
    if (pSource == nullptr || pSource->GetSafeHandle() == nullptr)
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    else
        pSource->GetLogFont(&logFont);
    // A negative height asks for the height of the characters, without the internal leading of the
    // cell.
    logFont.lfHeight = -nHeight;
    auto* pFont = new CFont;
    if (!pFont->CreateFontIndirect(&logFont)) {
        delete pFont;
        return;
    }
    // The window uses the old font until this call, so that one is deleted afterwards. If creating
    // the new font fails, the old one stays in use.
    SetFont(pFont, TRUE);
    delete m_pFont;
    m_pFont = pFont;
}

// Chooses the decimals in one of two ways: as many as strReference shows, or as many as fit into
// nDigits places, at most three.
CString CSetupListCtrl::FormatNumber(int nDigits, const CString& strReference, BOOL bReference, double dValue)
{
    static const LPCWSTR kFormats[] = {L"%.0f", L"%.1f", L"%.2f", L"%.3f"};
    int nDecimals = 0;
    if (bReference) {
        const int nPoint = strReference.Find(L'.');
        if (nPoint >= 0) {
            // "12.50" has length 5 and its point at 2, which gives 2 decimals; a text without a
            // point gets none.
            nDecimals = strReference.GetLength() - nPoint - 1;
            // A text ending in its point, or with more than three decimals, has no matching format
            // and comes back as typed.
            if (nDecimals == 0 || nDecimals > 3)
                return strReference;
        }
    } else {
        CString strPlain;
        strPlain.Format(L"%.3f", dValue);
        // The position of the point is the number of places before it, a minus sign included. With
        // nDigits 6, 1234.5 becomes "1234.500", leaves room for 2 and ends as "1234.50"; a number
        // too long for nDigits gets no decimals rather than being cut.
        const int nRoom = nDigits - strPlain.Find(L'.');
        nDecimals = std::clamp(nRoom, 0, 3);
    }
    CString strResult;
    strResult.Format(kFormats[nDecimals], dValue);
    return strResult;
}

void CSetupListCtrl::AutoFitColumns(int nColumn)
{
    CHeaderCtrl* pHeader = GetHeaderCtrl();
    const int nCount = pHeader != nullptr ? pHeader->GetItemCount() : 0;
    // A list view stretches its last column when it sizes to the header; with this spacer at the
    // end, no real column is the last. It is deleted once the widths are set.
    InsertColumn(nCount, L"dummy", LVCFMT_LEFT, kSpacerWidth);
    HDITEMW first = {};
    first.mask = HDI_FORMAT;
    if (pHeader != nullptr)
        pHeader->GetItem(0, &first);
    const int nFirst = nColumn < 0 ? 0 : nColumn;
    // A negative nColumn means every column; the range then includes the spacer too, whose width
    // no longer matters after its deletion.
    const int nLast = nColumn < 0 ? nCount : nColumn;
    const int nNumberWidth = ListTextWidth(*this, L"999999.9999");
    for (int c = nFirst; c <= nLast; ++c) {
        int nWidth = ListFitColumn(*this, c);
        if (MaskHas(m_dwNumberColumns, c))
            nWidth = std::max(nWidth, nNumberWidth);
        if (nWidth <= kMinimumWidth)
            nWidth = kMinimumWidth;
        // Room for the image in the first header, such as its check box.
        if (c == 0 && (first.fmt & HDF_IMAGE) != 0)
            nWidth += 5;
        SetColumnWidth(c, nWidth);
    }
    DeleteColumn(nCount);
}

// Hit test and editors

int CSetupListCtrl::HitTestEx(CPoint point, int* pnColumn) const
{
    return ListHitTestEx(*this, point, pnColumn);
}

int CSetupListCtrl::FindText(const std::vector<CString>& arrChoices, const CString& strText)
{
    const auto found = std::find(arrChoices.begin(), arrChoices.end(), strText);
    return found != arrChoices.end() ? static_cast<int>(found - arrChoices.begin()) : -1;
}

int CSetupListCtrl::kindOf(int nColumn) const
{
    // A column without an entry reads as kind 0, for which a click opens nothing.
    return nColumn >= 0 && nColumn < static_cast<int>(m_arrColumnKind.size())
               ? m_arrColumnKind[static_cast<size_t>(nColumn)]
               : 0;
}

bool CSetupListCtrl::editable(int nItem, int nColumn)
{
    // OnCustomDraw tests the same mask, so a cell with grey text is one that opens no editor.
    return MaskHas(static_cast<DWORD>(GetItemData(nItem)), nColumn);
}

void CSetupListCtrl::notify(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnNotify != nullptr)
        m_pfnNotify(this, nMessage, wParam, lParam);
}

void CSetupListCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The list does its own selection and focus work first; an editor opened before that could
    // lose the focus to it.
    CListCtrl::OnLButtonDown(nFlags, point);
    if (m_bReadOnly)
        return;
    int nColumn = 0;
    const int nItem = HitTestEx(point, &nColumn);
    if (nItem < 0 || !editable(nItem, nColumn) || nColumn >= static_cast<int>(m_arrColumnKind.size()))
        return;
    // Column 1 holds the function name, on which the scale, element and order columns of the row
    // depend.
    const CString strFunction = GetItemText(nItem, 1);
    switch (const int nKind = kindOf(nColumn)) {
    case 3:
    case kColourKind:
    case 8:
    case kFunctionKind:
        ShowInPlaceList(nItem, nColumn, nKind);
        break;
    case 4:
    case 5:
    case 6:
        ModifyStyle(0, LVS_EDITLABELS);
        EditSubLabel(nItem, nColumn);
        break;
    case kScaleKind: {
        const std::vector<CString>& functions = *GetSelectData(kFunctionKind);
        const int nFunction = FindText(functions, strFunction);
        // With linked scale columns, the scale can be chosen just for the first three functions of
        // the list; for the others onChoiceEnd has set it.
        if (!m_bLinkScaleColumns || (nFunction >= 0 && nFunction < 3))
            ShowInPlaceList(nItem, nColumn, kScaleKind);
        break;
    }
    case kElementKind:
        ShowInPlaceList(nItem, nColumn, strFunction.Find(L"(k)") >= 0 ? kElementOfOrderKind : kElementKind);
        break;
    case kOrderKind:
        // For these two functions onChoiceEnd sets the order to 1, and the lock keeps it there.
        if (!(m_bLockOrderForPfPhi && isPfOrPhi(strFunction)))
            ShowInPlaceList(nItem, nColumn, kOrderKind);
        break;
    default:
        break;
    }
}

void CSetupListCtrl::ShowInPlaceList(int nItem, int nSubItem, int nKind)
{
    // Scrolling has to come first, since the editor is placed over the cell's position at that
    // moment.
    if (!EnsureVisible(nItem, TRUE))
        return;
    const std::vector<CString>& choices = *GetSelectData(nKind);
    const int nSel = FindText(choices, GetItemText(nItem, nSubItem));
    // The list needs a current entry to start from, so a cell with a text outside the choices
    // stays closed.
    if (nSel < 0)
        return;
    const bool bColour = kindOf(nSubItem) == kColourKind;
    CListComboBox* pCombo = bColour ? new CListColorComboBox(this, nItem, nSubItem, choices, nSel)
                                    : new CListComboBox(this, nItem, nSubItem, choices, nSel);
    if (OpenCellChoices(*this, pCombo, nItem, nSubItem, bColour ? CBS_OWNERDRAWFIXED | CBS_HASSTRINGS : 0,
                        kChoiceId))
        m_bListShown = true;
}

void CSetupListCtrl::EditSubLabel(int nItem, int nSubItem)
{
    if (!EnsureVisible(nItem, TRUE))
        return;
    CListEdit* pEdit = OpenCellEditor(*this, m_pEdit, nItem, nSubItem, kEditId);
    if (pEdit == nullptr)
        return;
    pEdit->m_nMaxDecimals = kEditDecimals;
    // Kind 6 takes its digit count and range from the list's members; the other number kinds get
    // the fixed digit count and no range from here.
    if (kindOf(nSubItem) == 6) {
        pEdit->m_nMaxDigits = m_nEditDigits;
        pEdit->m_fMin = m_fEditMin;
        pEdit->m_fMax = m_fEditMax;
    } else {
        pEdit->m_nMaxDigits = kNumberDigits;
    }
}

void CSetupListCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pInfo = reinterpret_cast<const NMLVDISPINFOW*>(pNMHDR);
    // A null text means the edit was cancelled: the cell keeps its text, but the editor is still
    // closed and the owner still told.
    if (pInfo->item.pszText != nullptr) {
        const CString strTyped = pInfo->item.pszText;
        // The typed text is its own reference, so its decimals survive: "2.50" stays "2.50", while
        // "007" becomes "7".
        SetItemText(pInfo->item.iItem, pInfo->item.iSubItem,
                    FormatNumber(kNumberDigits, strTyped, TRUE, LeadingNumber(strTyped)));
    }
    // The editor goes after its text has been copied and before the owner hears of the end, so the
    // owner finds none open.
    CloseCellEditor(*this, m_pEdit);
    notify(eMessage_ListLabelEditEnd, 0, 0);
    *pResult = 0;
}

LRESULT CSetupListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == eMessage_ListEditEnd) {
        onChoiceEnd(reinterpret_cast<const NMLVDISPINFOW*>(lParam));
        return 1;
    }
    // Answered without work, because OnEndLabelEdit has already stored the text.
    if (message == eMessage_ListLabelEditEnd)
        return 1;
    return CListCtrl::WindowProc(message, wParam, lParam);
}

void CSetupListCtrl::setFromChoice(int nItem, int nSubItem, int nKind, int nEntry)
{
    const std::vector<CString>* pChoices = GetSelectData(nKind);
    // An entry outside the list leaves the cell as it is.
    if (pChoices != nullptr && nEntry >= 0 && nEntry < static_cast<int>(pChoices->size()))
        SetItemText(nItem, nSubItem, (*pChoices)[static_cast<size_t>(nEntry)]);
}

void CSetupListCtrl::onChoiceEnd(const NMLVDISPINFOW* pInfo)
{
    // No choice was made; unlike a cancelled text edit, this is not reported to the owner.
    if (pInfo->item.pszText == nullptr)
        return;
    const int nItem = pInfo->item.iItem;
    const int nColumn = pInfo->item.iSubItem;
    // The choice arrives as an index in lParam; the cell text is taken from the choice list by
    // that index.
    const int nChoice = static_cast<int>(pInfo->item.lParam);
    const int nKind = kindOf(nColumn);
    switch (nKind) {
    case 3:
    case kColourKind:
    case 8:
    case kScaleKind:
    case kFunctionKind:
    case kOrderKind:
    case kLinkedKind:
        setFromChoice(nItem, nColumn, nKind, nChoice);
        break;
    case kElementKind:
        setFromChoice(nItem, nColumn,
                      GetItemText(nItem, 1).Find(L"(k)") >= 0 ? kElementOfOrderKind : kElementKind, nChoice);
        break;
    default:
        break;
    }
    // A new function can make other cells of its row invalid, so these are adjusted here. Their
    // columns are found by their distance from the function column, so the column order matters.
    if (nKind == kFunctionKind) {
        // A rule whose choice list is too short for it is skipped.
        if (m_bLinkScaleColumns) {
            // The same first three functions for which OnLButtonDown opens the scale list: the
            // scale cell keeps its text and the linked cell gets entry 1. Any other function fixes
            // the scale at entry 1 and the linked cell at entry 0.
            if (nChoice >= 0 && nChoice <= 2) {
                setFromChoice(nItem, nColumn + 3, kLinkedKind, 1);
            } else {
                setFromChoice(nItem, nColumn + 2, kScaleKind, 1);
                setFromChoice(nItem, nColumn + 3, kLinkedKind, 0);
            }
        } else {
            const CString strNext = GetItemText(nItem, nColumn + 1);
            // A "(k)" function takes its elements from another choice list, so either of these
            // texts left from the previous function is replaced by 1.
            if (GetItemText(nItem, nColumn).Find(L"(k)") >= 0 && (strNext == L"SIGMA" || strNext == L"SIGM"))
                SetItemText(nItem, nColumn + 1, L"1");
        }
        if (m_bLockOrderForPfPhi && isPfOrPhi(GetItemText(nItem, nColumn)))
            SetItemText(nItem, nColumn + 2, L"1");
    }
    // Sent last, so the owner reads a row whose dependent cells are already adjusted.
    notify(eMessage_ListEditEnd, 0, reinterpret_cast<LPARAM>(&pInfo->item));
}

// Clicks, header and scrolling

void CSetupListCtrl::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pActivate = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    *pResult = 0;
    // The click hit no row.
    if (pActivate->iItem < 0)
        return;
    *pResult = editable(pActivate->iItem, 0) ? 0 : 1;
    if (kindOf(pActivate->iSubItem) == kCheckKind && m_pfnNotify != nullptr) {
        Invalidate();
        notify(eMessage_ListCheckChanged, 0, 0);
    }
}

void CSetupListCtrl::OnAnswerOne(NMHDR*, LRESULT* pResult)
{
    *pResult = 1;
}

BOOL CSetupListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The header is a child of the list, so its notifications arrive here. Both character versions
    // share a case because iItem, the one field used, is the same in each.
    auto* pHeader = reinterpret_cast<NMHEADERW*>(lParam);
    switch (pHeader->hdr.code) {
    case HDN_ITEMCLICKA:
    case HDN_ITEMCLICKW: {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        // The notification carries no mouse position, so the cursor is read and converted to the
        // list's coordinates.
        ScreenToClient(&cursor);
        if (pHeader->iItem == 0 && kindOf(0) == kCheckKind && cursor.x <= kHeaderCheckArea) {
            Invalidate();
            notify(eMessage_ListItemChanged, 0, 0);
        }
        *pResult = 0;
        return TRUE;
    }
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW:
        AutoFitColumns(pHeader->iItem);
        *pResult = 0;
        return TRUE;
    default:
        return CListCtrl::OnNotify(wParam, lParam, pResult);
    }
}

void CSetupListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Has to run before the base class moves the cells away from under an open choice list.
    PrepareListScroll(*this, m_bListShown);
    CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CSetupListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    PrepareListScroll(*this, m_bListShown);
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

LRESULT CSetupListCtrl::OnSetFont(WPARAM, LPARAM)
{
    // The list must have taken the new font before its rows are measured with it.
    const LRESULT lResult = Default();
    RemeasureRows(*this);
    return lResult;
}

// Drawing

CRect CSetupListCtrl::GetCellRect(int nItem, int nSubItem)
{
    CRect rcCell;
    // For column 0 the list view reports the bounds of the whole row, so the right edge is taken
    // from the left edge of column 1. With a single column the row is the cell.
    if (nSubItem != 0) {
        GetSubItemRect(nItem, nSubItem, LVIR_BOUNDS, rcCell);
        return rcCell;
    }
    GetItemRect(nItem, &rcCell, LVIR_BOUNDS);
    CHeaderCtrl* pHeader = GetHeaderCtrl();
    if (pHeader != nullptr && pHeader->GetItemCount() > 1) {
        CRect rcNext;
        GetSubItemRect(nItem, 1, LVIR_BOUNDS, rcNext);
        rcCell.right = rcNext.left;
    }
    return rcCell;
}

void CSetupListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    // Drawing is asked for in steps: the list's stage requests one call per row, the row's stage
    // one per cell, and the cell's stage does the colouring.
    switch (pDraw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT:
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        break;
    default:
        *pResult = CDRF_DODEFAULT;
        return;
    }
    const int nItem = static_cast<int>(pDraw->nmcd.dwItemSpec);
    const int nColumn = pDraw->iSubItem;
    if (kindOf(nColumn) == kColourKind) {
        CDC* pDC = CDC::FromHandle(pDraw->nmcd.hdc);
        CRect rcSwatch = GetCellRect(nItem, nColumn);
        // The swatch keeps 2 pixels clear of the cell edges; CDRF_SKIPDEFAULT below stops the list
        // from drawing the colour's text over it.
        rcSwatch.DeflateRect(2, 2);
        pDC->FillSolidRect(&rcSwatch, ColorOfText(GetItemText(nItem, nColumn)));
        CBrush black(RGB(0, 0, 0));
        pDC->FrameRect(&rcSwatch, &black);
        *pResult = CDRF_SKIPDEFAULT;
        return;
    }
    pDraw->clrText = MaskHas(static_cast<DWORD>(pDraw->nmcd.lItemlParam), nColumn) ? m_clrText
                                                                                   : ::GetSysColor(COLOR_GRAYTEXT);
    pDraw->clrTextBk = m_clrBack;
    *pResult = CDRF_DODEFAULT;
}

void CSetupListCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rcParent;
    GetParent()->GetClientRect(&rcParent);
    // With an empty parent nothing is drawn, but dc already exists and marks the area as painted,
    // so the paint message does not repeat.
    if (rcParent.Width() == 0 && rcParent.Height() == 0)
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CMemoryImage image(&dc, rcWindow.Width(), rcWindow.Height());
    if (!image.IsValid())
        return;
    image.DC().FillSolidRect(0, 0, rcWindow.Width(), rcWindow.Height(), m_clrBack);
    // The list draws itself into the image, cell colours from OnCustomDraw included.
    SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(image.DC().GetSafeHdc()), PRF_CLIENT);
    // The header paints itself (a printed header can lack its images, the check box among
    // them); the image goes around it.
    CHeaderCtrl* pHeader = GetHeaderCtrl();
    if (pHeader != nullptr && pHeader->IsWindowVisible()) {
        CRect rcHeader;
        pHeader->GetWindowRect(&rcHeader);
        ScreenToClient(&rcHeader);
        ::ExcludeClipRect(dc, rcHeader.left, rcHeader.top, rcHeader.right, rcHeader.bottom);
    }
    image.CopyTo(&dc);
}

BOOL CSetupListCtrl::OnEraseBkgnd(CDC*)
{
    // The image in OnPaint brings its own background, so erasing would just add flicker.
    return TRUE;
}
