// An edit box of a page that takes only a decimal number: digits, one decimal point, a sign at
// the front and at most m_nMaxDecimals digits after the point (0: any number). It reports
// nothing; its owner reads the text. The owner subclasses one of its edit boxes with it.
#pragma once

#include "framework/Controls.h"

class CFloatEdit : public CEdit
{
public:
    CFloatEdit() = default;

    int m_nMaxDecimals = 4;

    // Implementation
    // Whether a digit may be typed at the selection without passing the decimals count.
    BOOL CanTypeDigit();

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    DECLARE_MESSAGE_MAP()
};
