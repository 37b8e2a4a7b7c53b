/*
 * Covers each list row with a child button, while the row itself holds only the entry pointer and
 * an empty text. m_mapButton ties row numbers to buttons and may hold more buttons than there are
 * rows, so captioning and painting compare against the item count. OnPaint places and shows the
 * buttons; scrolling just invalidates. A click comes back through OnCommand, which turns the
 * command id into a row and posts it to m_pNotifyWnd.
 */
#include "controls/ListCtrlDemo.h"

#include "controls/ControlText.h"
#include "controls/ListCells.h"

#include <algorithm>

namespace {

constexpr int kDemoTextFirst = 351;  // DEMO text of entry text number 0

const DemoEntry* entryOf(const CListCtrl& list, int nRow)
{
    return reinterpret_cast<const DemoEntry*>(list.GetItemData(nRow));
}

} // namespace

CListCtrlDemo::~CListCtrlDemo()
{
    DeleteAllItemData();
}

BEGIN_MESSAGE_MAP(CListCtrlDemo, CListCtrl)
    ON_WM_PAINT()
    ON_WM_VSCROLL()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SETFONT, &ThisClass::OnSetFont)
END_MESSAGE_MAP()

int CListCtrlDemo::InsertDemoItem(int nRow, const CString& strText, const DemoEntry* pEntry)
{
    // A row number that already has a button keeps it with its old caption and icon;
    // UpdateItemButtons renews the caption.
    if (m_mapButton.find(nRow) == m_mapButton.end()) {
        auto pButton = std::make_unique<CDemoButton>();
        // Created hidden and with an empty rectangle until OnPaint gives it its place. Row 3 gets
        // the id 0x8003.
        pButton->Create(strText, WS_CHILD | BS_OWNERDRAW, CRect(), this, kFirstButtonId + static_cast<UINT>(nRow));
        pButton->m_hIcon = pEntry->m_hIcon;
        pButton->SetCaption(strText, pEntry->m_nFormat, FALSE);
        m_mapButton.emplace(nRow, std::move(pButton));
    }
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = nRow;
    item.pszText = const_cast<LPWSTR>(L"");
    item.lParam = reinterpret_cast<LPARAM>(pEntry);
    return InsertItem(&item);
}

void CListCtrlDemo::DeleteAllItemData()
{
    for (auto& [nRow, pButton] : m_mapButton) {
        if (pButton->GetSafeHwnd() != nullptr)
            pButton->DestroyWindow();
    }
    m_mapButton.clear();
}

void CListCtrlDemo::AutoFitColumns()
{
    SetRedraw(FALSE);
    CHeaderCtrl* pHeader = GetHeaderCtrl();
    const int nColumns = pHeader != nullptr ? pHeader->GetItemCount() : 0;
    for (int nColumn = 0; nColumn < nColumns; ++nColumn)
        SetColumnWidth(nColumn, ListFitColumn(*this, nColumn));
    SetRedraw(TRUE);
}

void CListCtrlDemo::UpdateItemButtons()
{
    const int nCount = GetItemCount();
    for (auto& [nRow, pButton] : m_mapButton) {
        if (nRow >= nCount)
            continue;
        const DemoEntry* pEntry = entryOf(*this, nRow);
        if (pEntry == nullptr)
            continue;
        // Text number 4 looks up DEMO text 355; the entry's own text stands in when that comes
        // back empty.
        CString strText = ControlLanguageText(eLanguageGroup_Demo, kDemoTextFirst + pEntry->m_nTextNo);
        if (strText.IsEmpty())
            strText = pEntry->m_strText;
        pButton->SetCaption(strText, pEntry->m_nFormat, TRUE);
        pButton->SetWindowText(strText);
    }
}

void CListCtrlDemo::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    LOGFONTW logFont = {};
    GetFont()->GetLogFont(&logFont);
    // A negative lfHeight is a character height: -13 gives rows of 13 pixels, while a cell height
    // of 16 gives 17.
    lpMeasureItemStruct->itemHeight =
        static_cast<UINT>(logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight + 1);
}

BOOL CListCtrlDemo::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    // Only the buttons of rows that exist report; a button of a deleted row stays silent.
    if (nId >= kFirstButtonId && nId < kFirstButtonId + static_cast<UINT>(GetItemCount())) {
        m_nSelectItem = static_cast<int>(nId - kFirstButtonId);
        // Posted, so the button's click handling is over before the owner reacts, even if it then
        // destroys the buttons.
        if (m_pNotifyWnd != nullptr)
            m_pNotifyWnd->PostMessage(WM_APP, 0, m_nSelectItem);
        return TRUE;
    }
    return CListCtrl::OnCommand(wParam, lParam);
}

void CListCtrlDemo::OnPaint()
{
    Default();
    const int nTop = GetTopIndex();
    const int nCount = GetItemCount();
    // GetCountPerPage counts only whole rows, so the range runs one further: top 2 and 5 per page
    // cover rows 2 to 7, the last possibly cut off.
    const int nBottom = std::min(nTop + GetCountPerPage(), nCount);
    // Buttons of rows out of view, and of rows deleted since, are hidden.
    for (auto& [nRow, pButton] : m_mapButton) {
        if (nRow >= nCount || nRow < nTop || nRow > nBottom) {
            pButton->ShowWindow(SW_HIDE);
            continue;
        }
        CRect rcLabel;
        GetItemRect(nRow, &rcLabel, LVIR_LABEL);
        pButton->ShowWindow(SW_SHOW);
        pButton->MoveWindow(0, rcLabel.top, rcLabel.right, rcLabel.Height(), TRUE);
    }
}

void CListCtrlDemo::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    Invalidate(TRUE);
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CListCtrlDemo::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased without painting it avoids flicker.
    return TRUE;
}

LRESULT CListCtrlDemo::OnSetFont(WPARAM, LPARAM)
{
    // The font must be stored first, because MeasureItem reads it back through GetFont.
    const LRESULT lResult = Default();
    RemeasureRows(*this);
    return lResult;
}
