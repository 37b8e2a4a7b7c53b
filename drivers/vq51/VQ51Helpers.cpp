// Answer scanning shared by the VQ51 groups.
#include "drivers/vq51/VQ51Helpers.h"

#include <cwctype>

#include "drivers/WireNumber.h"

// Walks the text once with a single position and passes only a sign and its digits to the parser.
// Asked for two fields, "1, 50x" yields 1 and 50, whereas "5,,7" stops after 5 and returns 1.
int ScanIntegerList(const CString& strText, int* const* ppFields, int nCount)
{
    int nPos = 0;
    for (int i = 0; i < nCount; ++i) {
        if (i > 0) {
            if (nPos >= strText.GetLength() || strText[nPos] != L',') return i;
            ++nPos;
        }
        while (nPos < strText.GetLength() && iswspace(strText[nPos])) ++nPos;
        const int nStart = nPos;
        if (nPos < strText.GetLength() && (strText[nPos] == L'+' || strText[nPos] == L'-')) ++nPos;
        const int nDigits = nPos;
        while (nPos < strText.GetLength() && iswdigit(strText[nPos])) ++nPos;
        if (nPos == nDigits) return i;
        ParseWireInteger(strText.Mid(nStart, nPos - nStart), *ppFields[i]);
    }
    return nCount;
}
