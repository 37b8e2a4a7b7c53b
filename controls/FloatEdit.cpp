/*
 * Filters typed characters before the edit control sees them: accepted ones go on to CEdit, others
 * only beep. The decision rests on the current text and selection, read anew for each character.
 */
#include "controls/FloatEdit.h"

BEGIN_MESSAGE_MAP(CFloatEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CFloatEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CString strText;
    GetWindowText(strText);
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);

    bool bAccept = false;
    if (nChar == VK_BACK)
        bAccept = true;
    else if (nChar == L'.')
        bAccept = strText.Find(L'.') < 0;
    else if (nChar == L'+' || nChar == L'-') {
        // One sign only: the text that the sign does not replace must hold none.
        CString strKept = strText;
        // With -12 fully selected, + is accepted, because nothing of the old sign remains.
        strKept.Delete(nStart, nEnd - nStart);
        bAccept = nStart == 0 && strKept.FindOneOf(L"+-") < 0;
    } else if (nChar >= L'0' && nChar <= L'9')
        bAccept = CanTypeDigit() != FALSE;

    if (bAccept)
        CEdit::OnChar(nChar, nRepCnt, nFlags);
    else
        ::MessageBeep(0xFFFFFFFF);
}

BOOL CFloatEdit::CanTypeDigit()
{
    CString strText;
    GetWindowText(strText);
    const int nPoint = strText.Find(L'.');
    if (m_nMaxDecimals == 0 || nPoint < 0)
        return TRUE;
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);
    // Digits typed at or before the point are not limited. After it, with a limit of 4, 1.234
    // takes another digit, while 1.2345 refuses one.
    return nStart <= nPoint || strText.GetLength() - nPoint - 1 < m_nMaxDecimals;
}
