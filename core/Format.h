// Measured values as the views, the auto-save files and the Setting page show them.
#pragma once

#include "framework/String.h"

// Scales dValue into the range of its SI prefix (f, p, n, u, m, blank, k, M, G, T) and returns
// how many decimals the five-digit formats show (4, 3 or 2). A value too large for the table, or
// not a number, stays unscaled with a blank prefix and 4 decimals.
int scaleSiPrefix(double& dValue, wchar_t& chPrefix);

// Fixed-width text of a measured value with an SI prefix letter; nWidth 4..7 (4: four
// significant digits, 5 and 6: five, 7: four decimals), any other width gives an empty text.
// The instruments' special values give "---------", "INF      " and "ERROR    ", values of
// magnitude 99999000000 or more "OVER    ", zero "0.0000".
CString FormatMeasureValue(float fValue, int nWidth);

// nDecimals decimals when the integer part fits into nDigits - nDecimals digits, else nDigits
// significant digits with the point moved right (no point once the integer part has nDigits
// digits or more). Rounded half away from zero, no leading blanks, the sign next to the digits
// so that an edit field can parse the text back. Magnitudes above 9.9e36 give "---------".
CString FormatSignificant(float fValue, int nDigits, int nDecimals);

// A double from an instrument or a file as the single-precision value it was measured as
// (the store forces the rounding that an x87 register would skip).
float ToSingle(double dValue);

// A comment as one ini value: every line break (CR LF, or a lone CR or LF) becomes a TAB.
CString EncodeNewLine(const CString& strText);
