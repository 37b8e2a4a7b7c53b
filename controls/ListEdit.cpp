/*
 * Edits one cell's text in place and sends the result as an end-of-label-edit notification to the
 * list's parent. Typed characters pass through OnChar, where numeric input (m_nInputMode 1) is
 * filtered by IsValidChar, which also moves the text limit so that a sign or point costs no digit.
 * Return and Escape end the edit by moving the focus; OnKillFocus then either takes the focus back
 * for a value out of range or sends the record once through endEdit. Objects must come from new,
 * as PostNcDestroy deletes them.
 */
#include "controls/ListEdit.h"

#include "controls/ListCells.h"

#include <cmath>
#include <cwchar>

#include <commctrl.h>

namespace {

// Ctrl+C, Ctrl+V and Ctrl+X as WM_CHAR delivers them.
constexpr UINT kCtrlC = 0x03;
constexpr UINT kCtrlV = 0x16;
constexpr UINT kCtrlX = 0x18;

bool isDigit(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

bool isSign(wchar_t ch)
{
    return ch == L'+' || ch == L'-';
}

} // namespace

double LeadingNumber(const CString& strText)
{
    // Reads as far as the text is a number: "12.5 mm" gives 12.5, and an empty text gives 0.
    return std::wcstod(strText, nullptr);
}

CListEdit::CListEdit(int nItem, int nSubItem, const CString& strInitText)
    : m_nItem(nItem), m_nSubItem(nSubItem), m_strInitText(strInitText)
{
}

BEGIN_MESSAGE_MAP(CListEdit, CEdit)
    ON_WM_CREATE()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

int CListEdit::OnCreate(LPCREATESTRUCTW lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetFont(GetParent()->GetFont());
    SetWindowText(m_strInitText);
    SetFocus();
    SetSel(0, -1);
    // Numeric input sets its limit character by character.
    if (m_nInputMode != 1) {
        // With m_nMaxDigits 6, the text "-1.5" gets a limit of 8: six digits, the sign and the
        // point.
        int nLimit = m_nMaxDigits;
        if (isSign(m_strInitText.GetAt(0)))
            ++nLimit;
        if (m_strInitText.Find(L'.') >= 0)
            ++nLimit;
        SetLimitText(static_cast<UINT>(nLimit));
    }
    return 0;
}

BOOL CListEdit::PreTranslateMessage(MSG* pMsg)
{
    // Return and Escape belong to the editor, not to the dialog's default buttons.
    if (pMsg->message == WM_KEYDOWN &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_DELETE || pMsg->wParam == VK_ESCAPE ||
         ::GetKeyState(VK_CONTROL) < 0)) {
        ::TranslateMessage(pMsg);
        // In a multi-line editor the Escape key-down is held back, but TranslateMessage has
        // already queued the character that makes OnChar cancel.
        if (!(pMsg->wParam == VK_ESCAPE && (GetStyle() & ES_MULTILINE) != 0))
            ::DispatchMessageW(pMsg);
        return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CListEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == kCtrlC || nChar == kCtrlV || nChar == kCtrlX || nChar == VK_BACK) {
        CEdit::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    if (nChar == VK_ESCAPE) {
        // Set before the focus moves, since OnKillFocus runs inside SetFocus and would otherwise
        // hold back a value out of range.
        m_bCancel = true;
        GetParent()->SetFocus();
        return;
    }
    if (nChar == VK_RETURN) {
        if (CheckRange())
            GetParent()->SetFocus();
        return;
    }
    bool bAccept = false;
    if (m_nInputMode == 1)
        bAccept = IsValidChar(nChar) != FALSE;
    else
        bAccept = m_nInputMode == 0;
    if (bAccept)
        CEdit::OnChar(nChar, nRepCnt, nFlags);
    else
        ::MessageBeep(0xFFFFFFFF);
}

BOOL CListEdit::IsValidChar(UINT nChar)
{
    CString strText;
    GetWindowText(strText);
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);
    const int nLimit = static_cast<int>(GetLimitText());

    if (nChar == L'.') {
        if (nStart == 0 || !isDigit(strText.GetAt(nStart - 1)))
            return FALSE;
        const int nPoint = strText.Find(L'.');
        if (nPoint >= 0)
            return nStart <= nPoint && nPoint <= nEnd;
        if (nStart != nLimit)
            SetLimitText(static_cast<UINT>(nLimit + 1));
        return TRUE;
    }
    if (isSign(static_cast<wchar_t>(nChar))) {
        if (nStart != 0)
            return FALSE;
        // A second sign is accepted only when the selection covers the first, which it then
        // replaces.
        if (isSign(strText.GetAt(0)))
            return nEnd > 0;
        SetLimitText(static_cast<UINT>(nLimit + 1));
        return TRUE;
    }
    if (isDigit(static_cast<wchar_t>(nChar))) {
        if (!CanTypeDigit())
            return FALSE;
        // In "-123456" with a limit of 7, a digit typed over the selected minus would make seven
        // digits, so it is refused.
        if (strText.GetLength() == nLimit && nEnd - nStart == 1) {
            const wchar_t chSelected = strText.GetAt(nStart);
            if (isSign(chSelected) || chSelected == L'.')
                return FALSE;
        }
        if (hasRange() && !canReachRange(candidateText(nChar)))
            return FALSE;
        int nNewLimit = m_nMaxDigits;
        if (strText.Find(L'.') >= 0)
            ++nNewLimit;
        if (isSign(strText.GetAt(0)))
            ++nNewLimit;
        SetLimitText(static_cast<UINT>(nNewLimit));
        return TRUE;
    }
    return FALSE;
}

BOOL CListEdit::CanTypeDigit()
{
    CString strText;
    GetWindowText(strText);
    const int nPoint = strText.Find(L'.');
    if (nPoint < 0)
        return TRUE;
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);
    const int nDecimals = strText.GetLength() - nPoint - 1;
    // With at most 2 decimals, "3.14" takes no digit at a caret behind the point; one before the
    // point or over a selection is still let through.
    return !(nStart == nEnd && nStart > nPoint && nDecimals >= m_nMaxDecimals);
}

BOOL CListEdit::CheckRange()
{
    m_bOutOfRange = false;
    if (!hasRange())
        return TRUE;
    CString strText;
    GetWindowText(strText);
    const double dValue = LeadingNumber(strText);
    // Both limits are allowed values, and an empty text is tested as 0.
    m_bOutOfRange = dValue < m_fMin || dValue > m_fMax;
    return !m_bOutOfRange;
}

CString CListEdit::candidateText(UINT nChar) const
{
    CString strText;
    GetWindowText(strText);
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);
    // Typing 9 over the 2 of "125" gives "195".
    strText.Delete(nStart, nEnd - nStart);
    strText.Insert(nStart, static_cast<wchar_t>(nChar));
    return strText;
}

// Typing only adds characters. The whole part of a number never shrinks when characters are
// added (digits after the point only change the fraction), so a number whose whole part w
// already lies past a limit stays there: a positive one can still reach [-inf, -w] through a
// minus sign in front, or [w, inf) as it is; a negative one only (-inf, -w].
bool CListEdit::canReachRange(const CString& strText) const
{
    // For a range of 10 to 50, "7" may still grow into it, but "70" is refused, as neither 70 nor
    // -70 can come back inside.
    const double dWhole = std::floor(std::fabs(LeadingNumber(strText)));
    if (strText.GetAt(0) == L'-')
        return m_fMin <= -dWhole;
    return m_fMax >= dWhole || m_fMin <= -dWhole;
}

void CListEdit::OnKillFocus(CWnd* pNewWnd)
{
    // A value out of range keeps the user here until it is corrected or the edit is cancelled.
    if (!m_bCancel && !CheckRange()) {
        SetFocus();
        return;
    }
    CEdit::OnKillFocus(pNewWnd);
    if (m_bEnded)
        return;
    // The flag goes up before endEdit, whose own focus change could otherwise lead back here and
    // report twice.
    m_bEnded = true;
    endEdit();
}

void CListEdit::endEdit()
{
    CWnd* pList = GetParent();
    CString strText;
    GetWindowText(strText);

    NMLVDISPINFOW info =
        EndEditRecord(pList->GetSafeHwnd(), static_cast<UINT>(GetDlgCtrlID()), m_nItem, m_nSubItem, strText, m_bCancel);

    pList->SetFocus();
    // Sent, not posted, because the record and its text are locals. The list may close this editor
    // during the call, so no member is touched afterwards.
    pList->GetParent()->SendMessage(WM_NOTIFY, static_cast<WPARAM>(pList->GetDlgCtrlID()),
                                    reinterpret_cast<LPARAM>(&info));
}

void CListEdit::PostNcDestroy()
{
    delete this;
}
