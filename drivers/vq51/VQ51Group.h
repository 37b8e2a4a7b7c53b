// What the group sources of the VQ51 driver share: item answers.
#pragma once

#include "drivers/DriverHelpers.h"
#include "drivers/WireNumber.h"
#include "drivers/vq51/EqVQ51.h"

// The element of an item answer: "SIGMA" or "SIGM" the sum of the elements (3), else the element
// number - 1.
inline int ParseItemElement(const CString& strElement)
{
    if (strElement == L"SIGMA" || strElement == L"SIGM") return 3;
    int nNumber = 0;
    ParseWireInteger(strElement, nNumber);
    return nNumber - 1;
}

// An item answer "keyword,element", or the keyword alone, which stands for element 1.
inline void SplitItemAnswer(const CString& strAnswer, CString& strKeyword, CString& strElement)
{
    const int nComma = strAnswer.Find(L',');
    strKeyword = nComma < 0 ? strAnswer : strAnswer.Left(nComma);
    strElement = nComma < 0 ? CString(L"1") : strAnswer.Mid(nComma + 1);
}
