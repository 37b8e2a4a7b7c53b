/*
 * Turns single-precision readings into display text in two independent ways. FormatMeasureValue
 * first sorts out special bit patterns, overflow and zero, then lets scaleSiPrefix pick the table
 * row that gives the scaled value, prefix and decimals for the printf format. FormatSignificant
 * rounds to the wanted decimals, gets the digits from decimalDigits and places the point itself.
 * EncodeNewLine stands apart and flattens line breaks. No state is kept between calls.
 */
#include "core/Format.h"

#include <cmath>
#include <cstring>

#include "core/Constants.h"

namespace {

struct SiPrefixRow
{
    double dThreshold;  // first row whose threshold exceeds the magnitude applies
    double dFactor;     // multiplies below the blank rows, divides from them on
    short nDigits;
    wchar_t chPrefix;
};

// Thresholds sit half a unit of the fifth digit below the next decade, so that a value that
// rounds up to the next decade is shown with one decimal less.
const SiPrefixRow kSiPrefixTable[30] = {
    {9.99995e-15, 1e15, 4, L'f'}, {9.99995e-14, 1e15, 3, L'f'}, {9.99995e-13, 1e15, 2, L'f'},
    {9.99995e-12, 1e12, 4, L'p'}, {9.99995e-11, 1e12, 3, L'p'}, {9.99995e-10, 1e12, 2, L'p'},
    {9.99995e-09, 1e9, 4, L'n'},  {9.99995e-08, 1e9, 3, L'n'},  {9.99995e-07, 1e9, 2, L'n'},
    {9.99995e-06, 1e6, 4, L'u'},  {9.99995e-05, 1e6, 3, L'u'},  {9.99995e-04, 1e6, 2, L'u'},
    {9.99995e-03, 1e3, 4, L'm'},  {9.99995e-02, 1e3, 3, L'm'},  {9.99995e-01, 1e3, 2, L'm'},
    {9.99995e+00, 1, 4, L' '},    {9.99995e+01, 1, 3, L' '},    {9.99995e+02, 1, 2, L' '},
    {9.99995e+03, 1e3, 4, L'k'},  {9.99995e+04, 1e3, 3, L'k'},  {9.99995e+05, 1e3, 2, L'k'},
    {9.99995e+06, 1e6, 4, L'M'},  {9.99995e+07, 1e6, 3, L'M'},  {9.99995e+08, 1e6, 2, L'M'},
    {9.99995e+09, 1e9, 4, L'G'},  {9.99995e+10, 1e9, 3, L'G'},  {9.99995e+11, 1e9, 2, L'G'},
    {9.99995e+12, 1e12, 4, L'T'}, {9.99995e+13, 1e12, 3, L'T'}, {9.99995e+14, 1e12, 2, L'T'},
};
// Rows 0 to 14 hold values below 1 and multiply; from row 15, the first with a blank prefix, the
// factor divides. Rows inserted before it must move this index too.
constexpr int kFirstDividingRow = 15;

struct SpecialValue
{
    DWORD dwBits;
    const wchar_t* pszText;
};

// Patterns the instruments send in place of a number.
const SpecialValue kSpecialValues[] = {
    {0x7FC00000, L"---------"},
    {0x7F800000, L"INF      "},
    {0xFF800000, L"INF      "},
    {0xFFFFFFFE, L"ERROR    "},
};

// Format by width 4..7 (rows) and decimals 4, 3, 2 (columns).
const wchar_t* const kMeasureFormats[4][3] = {
    {L"%4.3f%c", L"%4.2f%c", L"%4.1f%c"},
    {L"%5.4f%c", L"%5.3f%c", L"%5.2f%c"},
    {L"%6.4f%c", L"%6.3f%c", L"%6.2f%c"},
    {L"%6.4f%c", L"%6.4f%c", L"%6.4f%c"},
};

constexpr double kOverLimit = 99999000000.0;
constexpr double kSignificantLimit = 9.9e36;

// Significant decimal digits of a non-negative value, rounded to nearest, and the position of
// the decimal point relative to the first digit (0 for zero).
void decimalDigits(double dValue, int nCount, CString& strDigits, int& nPoint)
{
    // Zero gets point position 0, not the 1 its exponent would give, so FormatSignificant treats
    // it like a value below 1.
    if (dValue == 0.0)
    {
        strDigits = CString(L'0', nCount);
        nPoint = 0;
        return;
    }
    CString strScientific;
    // For 12.34 and five digits this prints 1.2340e+01: the digits without the point are 12340,
    // and exponent 1 plus 1 puts the point after two of them.
    strScientific.Format(L"%.*e", nCount - 1, dValue);
    const int nExponentAt = strScientific.Find(L'e');
    strDigits = strScientific.Left(1) + strScientific.Mid(2, nCount - 1);
    nPoint = _wtoi(strScientific.Mid(nExponentAt + 1)) + 1;
}

}  // namespace

float ToSingle(double dValue)
{
    volatile float fStored = static_cast<float>(dValue);
    return fStored;
}

int scaleSiPrefix(double& dValue, wchar_t& chPrefix)
{
    const double dMagnitude = std::fabs(dValue);
    for (int i = 0; i < 30; ++i)
    {
        const SiPrefixRow& row = kSiPrefixTable[i];
        // 0.0123 is the first time below a threshold at 9.99995e-02, so it becomes 12.3 with
        // prefix m and 3 decimals; width 5 then shows 12.300m.
        if (dMagnitude < row.dThreshold)
        {
            chPrefix = row.chPrefix;
            dValue = i < kFirstDividingRow ? dValue * row.dFactor : dValue / row.dFactor;
            return row.nDigits;
        }
    }
    chPrefix = L' ';
    return 4;
}

CString FormatMeasureValue(float fValue, int nWidth)
{
    DWORD dwBits = 0;
    std::memcpy(&dwBits, &fValue, sizeof(dwBits));
    // The patterns are compared as bits because a NaN equals nothing, not even itself. This has to
    // come before the limit test, which would show the infinities as OVER.
    for (const SpecialValue& special : kSpecialValues)
    {
        if (dwBits == special.dwBits)
            return special.pszText;
    }

    double dValue = fValue;
    if (dValue >= kOverLimit || dValue <= -kOverLimit)
        return L"OVER    ";
    if (dValue == 0.0)
        return L"0.0000";

    wchar_t chPrefix = L' ';
    const int nDigits = scaleSiPrefix(dValue, chPrefix);
    CString strText;
    // The width is checked because it indexes the format table; 4, 3 or 2 decimals select column
    // 0, 1 or 2.
    if (nWidth < 4 || nWidth > 7)
        return strText;
    strText.Format(kMeasureFormats[nWidth - 4][4 - nDigits], dValue, chPrefix);
    return strText;
}

CString FormatSignificant(float fValue, int nDigits, int nDecimals)
{
    if (fValue > kSignificantLimit || fValue < -kSignificantLimit)
        return kNoValueText;

    // Rounding to single after each step hides the binary error of the reading. 2.675 is stored as
    // about 2.67499995, yet it steps through 26.75 to 267.5 and rounds to 2.68; in double it would
    // stay below the half and give 2.67.
    float fShifted = fValue;
    for (int i = 0; i < nDecimals; ++i)
        fShifted = ToSingle(fShifted * 10.0);
    double dRounded = 0.0;
    const double dFraction = std::modf(static_cast<double>(fShifted), &dRounded);
    // modf gives the fraction the sign of the value, so both halves move away from zero: 2.5 to 3
    // and -2.5 to -3.
    if (dFraction >= 0.5)
        dRounded += 1.0;
    else if (dFraction <= -0.5)
        dRounded -= 1.0;
    for (int i = 0; i < nDecimals; ++i)
        dRounded /= 10.0;

    CString strDigits;
    int nPoint = 0;
    decimalDigits(std::fabs(dRounded), nDigits + 1, strDigits, nPoint);

    // The sign comes from the rounded value, so -0.001 with two decimals shows no minus.
    CString strText = dRounded < 0.0 ? L"-" : L"";
    int nNext = 0;  // next digit of strDigits to copy
    if (nPoint <= 0)
    {
        strText += nPoint + nDecimals > 0 ? L"0." : L"0 ";
        // Positions before the first digit are filled with zeros. 0.05 has nPoint -1; with three
        // decimals k runs from -1 to 1 and adds 0, 5 and 0, giving 0.050.
        for (int k = nPoint; k < nPoint + nDecimals && nNext < strDigits.GetLength(); ++k)
            strText += k < 0 ? L'0' : strDigits[nNext++];
    }
    else if (nPoint <= nDigits - nDecimals)
    {
        strText += strDigits.Left(nPoint) + L"." + strDigits.Mid(nPoint, nDecimals);
    }
    else
    {
        strText += strDigits.Left(nDigits);
        // Counting back from the end steps over a minus sign. With nDigits 5 and nDecimals 3,
        // -123.4 gives -12340, and the point goes in at 6 - 5 + 3 = 4: -123.40.
        if (nPoint < nDigits)
            strText.Insert(strText.GetLength() - nDigits + nPoint, L'.');
    }
    return strText;
}

CString EncodeNewLine(const CString& strText)
{
    CString strEncoded;
    for (int i = 0; i < strText.GetLength(); ++i)
    {
        const wchar_t ch = strText[i];
        // The LF of a pair is skipped while ch still holds the CR, so CR LF yields one TAB; LF CR
        // yields two.
        if (ch == L'\r' && strText[i + 1] == L'\n')
            ++i;
        strEncoded += (ch == L'\r' || ch == L'\n') ? L'\t' : ch;
    }
    return strEncoded;
}
