// The one-line text editor that a list opens over one cell. In numeric mode it takes only the
// characters that keep the text a decimal number within a digit count, a decimals count and an
// optional range; its end goes to the list as the end of a label edit (LVN_ENDLABELEDIT through
// the list's parent, which reflects it to the list). It deletes itself when its window is
// destroyed; the list destroys it after the end notification has been handled.
#pragma once

#include "framework/Controls.h"

class CListEdit : public CEdit
{
public:
    // Construction
    CListEdit(int nItem, int nSubItem, const CString& strInitText);

    // Overridables
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nMaxDecimals = 4;
    int m_nMaxDigits = 11;
    int m_nInputMode = 1;  // 1 numeric, 0 free text, other: only the control characters
    int m_nItem;
    int m_nSubItem;
    CString m_strInitText;
    bool m_bCancel = false;
    bool m_bEnded = false;
    float m_fMin = 0;
    float m_fMax = 0;  // both limits 0: no range
    bool m_bOutOfRange = false;

    // Implementation
    // In numeric mode: whether ch may be typed at the selection (adjusts the text limit).
    BOOL IsValidChar(UINT nChar);
    // Whether a digit may follow at the caret without passing the decimals count.
    BOOL CanTypeDigit();
    // The range test of the text as it stands; sets or clears m_bOutOfRange.
    BOOL CheckRange();

protected:
    int OnCreate(LPCREATESTRUCTW lpCreateStruct);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd);
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    // The text with ch put in place of the selection.
    CString candidateText(UINT nChar) const;
    // Whether more typing could still bring a number that starts as strText into the range.
    bool canReachRange(const CString& strText) const;
    bool hasRange() const { return m_fMin != 0 || m_fMax != 0; }
    void endEdit();
};

// The leading number of a text read as a floating-point value, 0 when there is none.
double LeadingNumber(const CString& strText);
