// Numbers in instrument answers. The wire has one fixed notation whatever the user's locale: an
// optional sign, digits with "." as the decimal point, and an exponent of any number of digits
// ("1.5E+00", "1.5E+000"). Leading white space is skipped; parsing stops at the first character
// that does not belong to the number. No driver reads a reply with the C runtime's conversions.
#pragma once

#include "framework/String.h"

// The leading decimal integer; false (and 0) when the text holds no digits there. Values beyond
// the int range are clamped.
bool ParseWireInteger(const CString& strText, int& nValue);

// The leading real number; false (and 0.0) when the text does not start with one.
bool ParseWireReal(const CString& strText, double& dValue);
