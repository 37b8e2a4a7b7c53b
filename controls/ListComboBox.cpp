/*
 * Runs a one-cell choice edit from creation to self-deletion. The control fills itself and takes
 * the focus while its window is created; Return, Escape and the closing of CListComboEx's
 * drop-down then end the edit by moving the focus to the list. OnKillFocus is therefore the place
 * that reports the result and starts the closing, and PostNcDestroy frees the object. Objects must
 * come from new, and the list object must outlive them.
 */
#include "controls/ListComboBox.h"

#include "controls/ListCells.h"

#include "core/PrivateMessages.h"

#include <commctrl.h>

#include <cwchar>

// Text without a leading number gives 0, which is black; "255" gives 0x000000FF, pure red, because
// red is the lowest byte.
COLORREF ColorOfText(const CString& strText)
{
    return static_cast<COLORREF>(std::wcstoul(strText, nullptr, 10));
}

CListComboBox::CListComboBox(CWnd* pList, int nItem, int nSubItem, const std::vector<CString>& arrChoices,
                             int nInitSel)
    : m_pList(pList), m_nEndMessage(eMessage_ListEditEnd), m_nItem(nItem), m_nSubItem(nSubItem),
      m_arrChoices(arrChoices), m_nInitSel(nInitSel)
{
}

CListComboBox::~CListComboBox()
{
    // Repaints what the control covered; the handle is tested because the list's window may be
    // gone by now.
    if (m_pList != nullptr && m_pList->GetSafeHwnd() != nullptr)
        m_pList->Invalidate(FALSE);
}

BEGIN_MESSAGE_MAP(CListComboBox, CComboBox)
    ON_WM_CREATE()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(CBN_KILLFOCUS, &ThisClass::OnKillFocusReflect)
END_MESSAGE_MAP()

int CListComboBox::OnCreate(LPCREATESTRUCTW lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetFont(GetParent()->GetFont());
    for (const CString& strChoice : m_arrChoices)
        AddString(strChoice);
    SetCurSel(m_nInitSel);
    SetFocus();
    return 0;
}

BOOL CListComboBox::PreTranslateMessage(MSG* pMsg)
{
    // Return and Escape belong to the choice list, not to the dialog's default buttons.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        ::TranslateMessage(pMsg);
        ::DispatchMessageW(pMsg);
        // TranslateMessage has queued the WM_CHAR that OnChar acts on; TRUE keeps the dialog from
        // handling the key as well.
        return TRUE;
    }
    return CComboBox::PreTranslateMessage(pMsg);
}

void CListComboBox::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE) {
        // Set before the focus moves, because SetFocus runs OnKillFocus before it returns and that
        // reads the flag.
        m_bCancel = true;
        m_pList->SetFocus();
        return;
    }
    if (nChar == VK_RETURN) {
        m_pList->SetFocus();
        return;
    }
    CComboBox::OnChar(nChar, nRepCnt, nFlags);
}

void CListComboBox::OnKillFocusReflect()
{
    m_pList->SetFocus();
}

void CListComboBox::OnKillFocus(CWnd* pNewWnd)
{
    CComboBox::OnKillFocus(pNewWnd);
    const int nSel = GetCurSel();
    // With a start index of 2, ending on 2 sends nothing here, while CListComboEx still sends it.
    if ((reportsUnchanged() || nSel != m_nInitSel) && m_pList != nullptr) {
        CString strText;
        GetWindowText(strText);
        NMLVDISPINFOW info = EndEditRecord(m_pList->GetSafeHwnd(), static_cast<UINT>(GetDlgCtrlID()), m_nItem,
                                           m_nSubItem, strText, m_bCancel);
        info.item.lParam = nSel;
        // Sent rather than posted, since the record and its text are locals of this call.
        m_pList->SendMessage(m_nEndMessage, 0, reinterpret_cast<LPARAM>(&info));
    }
    // Posted so that the window, and with it this object, is not destroyed while this handler
    // still runs.
    PostMessage(WM_CLOSE);
}

void CListComboBox::PostNcDestroy()
{
    delete this;
}

void CListComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // An empty combo box is drawn with an itemID of -1, which has no text to fetch.
    if (static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rcItem(lpDrawItemStruct->rcItem);
    if ((lpDrawItemStruct->itemState & ODS_FOCUS) != 0)
        pDC->DrawFocusRect(&rcItem);
    if ((lpDrawItemStruct->itemState & ODS_SELECTED) != 0) {
        pDC->FillSolidRect(&rcItem, ::GetSysColor(COLOR_HIGHLIGHT));
        pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        pDC->FillSolidRect(&rcItem, pDC->GetBkColor());
    }
    CString strText;
    GetLBText(static_cast<int>(lpDrawItemStruct->itemID), strText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(rcItem.left, rcItem.top, strText);
    pDC->SetBkMode(nOldMode);
}

void CListColorComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rcItem(lpDrawItemStruct->rcItem);
    CString strText;
    GetLBText(static_cast<int>(lpDrawItemStruct->itemID), strText);
    const COLORREF clrChoice = ColorOfText(strText);
    CRect rcSwatch = rcItem;
    rcSwatch.DeflateRect(2, 2);
    pDC->FillSolidRect(&rcSwatch, clrChoice);
    // The text in the swatch's own colour: only the swatch shows.
    const COLORREF clrOldText = pDC->SetTextColor(clrChoice);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(rcSwatch.left, rcSwatch.top, strText);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOldText);
    if ((lpDrawItemStruct->itemState & ODS_SELECTED) != 0)
        pDC->DrawFocusRect(&rcItem);
    // The frame keeps a swatch visible when its colour equals the background.
    CBrush black(RGB(0, 0, 0));
    pDC->FrameRect(&rcSwatch, &black);
}

BEGIN_MESSAGE_MAP(CListComboEx, CListComboBox)
    ON_CONTROL_REFLECT(CBN_CLOSEUP, &ThisClass::OnCloseUp)
END_MESSAGE_MAP()

void CListComboEx::OnCloseUp()
{
    // Losing the focus ends the edit, so closing the drop-down finishes it with or without a new
    // choice.
    m_pList->SetFocus();
}
