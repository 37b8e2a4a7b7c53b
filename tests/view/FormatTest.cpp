/*
 * Table-driven checks of the number and text formatting functions. Each test walks a static table
 * of named cases, passes one row at a time to the function under test and compares the result
 * exactly, trailing blanks included. The rows of a table share the same assertions, so the case
 * name given to SCOPED_TRACE is what tells a failing row from the others. CString results go
 * through Text before the comparison, and FromBits supplies the floats that no literal can spell.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/Format.h"

namespace {

// gtest prints a std::wstring, not a CString.
std::wstring Text(const CString& str) { return str.GetString(); }

// Copies the bit pattern instead of converting the number: 0x7FC00000 becomes a NaN, not
// 2143289344.0f. memcpy does this without breaking the aliasing rules, as reading through a cast
// pointer would.
float FromBits(DWORD dwBits)
{
    float fValue = 0.0f;
    std::memcpy(&fValue, &dwBits, sizeof(fValue));
    return fValue;
}

}  // namespace

TEST(Format, MeasureValueDigitForDigit)
{
    struct Case
    {
        const char* name;
        float value;
        int width;
        const wchar_t* expected;
    };
    // The last character is the prefix, or a blank where none applies; zero has no such place at
    // all. 0xFFFFFFFE is a NaN by its bits too, yet must give ERROR, so it has to be told apart
    // before a general NaN check. The two singles around the upper limit are neighbours, 8192
    // apart: 99998998528 still prints, 99999006720 is OVER.
    static const Case kCases[] = {
        {"no value, narrowest", FromBits(0x7FC00000), 4, L"---------"},
        {"no value, widest", FromBits(0x7FC00000), 7, L"---------"},
        {"no value, any width", FromBits(0x7FC00000), 3, L"---------"},
        {"positive infinity", FromBits(0x7F800000), 6, L"INF      "},
        {"negative infinity", FromBits(0xFF800000), 5, L"INF      "},
        {"error pattern", FromBits(0xFFFFFFFE), 6, L"ERROR    "},
        {"no prefix pads with a blank", 123.456f, 6, L"123.46 "},
        {"milli", 0.012345f, 5, L"12.345m"},
        {"four digits with kilo", 1234.6f, 4, L"1.235k"},
        {"rounds up into the next decade row", 9.99996f, 6, L"10.000 "},
        {"femto with two decimals", 5e-13f, 6, L"500.00f"},
        {"largest before over", 9.9998e10f, 6, L"99.998G"},
        {"over (the nearest single above the limit)", 99999006720.0f, 6, L"OVER    "},
        {"over negative", -99999006720.0f, 5, L"OVER    "},
        {"single just below the limit", 99998998528.0f, 6, L"99.999G"},
        {"over far beyond", 1e20f, 4, L"OVER    "},
        {"negative value", -1.5f, 5, L"-1.5000 "},
        {"width 7 always four decimals", 123.456f, 7, L"123.4560 "},
        {"width 6 pads four decimals", 1.5f, 6, L"1.5000 "},
        {"micro, three digits", 0.0000123456f, 4, L"12.35u"},
        {"mega", 2.5e6f, 5, L"2.5000M"},
        {"zero", 0.0f, 5, L"0.0000"},
        {"negative zero", -0.0f, 4, L"0.0000"},
        {"zero at an unknown width", 0.0f, 8, L"0.0000"},
        {"width 3", 1.0f, 3, L""},
        {"width 8", 1.0f, 8, L""},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(FormatMeasureValue(c.value, c.width)), c.expected);
    }
}

TEST(Format, SiPrefixRowsFollowTheDecades)
{
    struct Case
    {
        const char* name;
        double value;
        double scaled;
        int digits;
        wchar_t prefix;
    };
    // The digit count falls as the scaled value grows: 4 for 0.1, 3 for 9.99995, 2 for 500. Values
    // of 1e15 come back unscaled with a blank prefix.
    static const Case kCases[] = {
        {"below the first row", 1e-16, 0.1, 4, L'f'},
        {"first threshold is exclusive", 9.99995e-15, 9.99995, 3, L'f'},
        {"plain", 5.0, 5.0, 4, L' '},
        {"tera, two digits", 5e14, 500.0, 2, L'T'},
        {"beyond the table", 1e15, 1e15, 4, L' '},
        {"negative uses the magnitude", -0.5, -500.0, 2, L'm'},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        double value = c.value;
        // No row expects a question mark, so a call that leaves the prefix unset fails.
        wchar_t prefix = L'?';
        EXPECT_EQ(scaleSiPrefix(value, prefix), c.digits);
        // The scaled value is a floating-point product and may miss the decimal literal by a last
        // bit, hence the tolerant comparison.
        EXPECT_DOUBLE_EQ(value, c.scaled);
        EXPECT_EQ(prefix, c.prefix);
    }
}

TEST(Format, SignificantDigitForDigit)
{
    struct Case
    {
        const char* name;
        float value;
        int digits;
        int decimals;
        const wchar_t* expected;
    };
    // The results fit rounding to the decimals first and then keeping the leading digits: 123.456
    // with 4 digits gives 123.4, not 123.5, and 9.9996 becomes 10.000 and then 10.00. A leading
    // zero counts as a digit, the sign does not.
    static const Case kCases[] = {
        {"rounds half up", 1.23456f, 4, 3, L"1.235"},
        {"negative rounds away from zero like positive", -1.23456f, 4, 3, L"-1.235"},
        {"negative cut stays cut below half", -1.23446f, 4, 3, L"-1.234"},
        {"keeps trailing zeros", 12.5f, 4, 3, L"12.50"},
        {"leading zero below one", 0.05f, 4, 3, L"0.050"},
        {"zero", 0.0f, 4, 3, L"0.000"},
        {"negative keeps the sign next to the digits", -1.5f, 6, 4, L"-1.5000"},
        {"negative below one", -0.05f, 6, 4, L"-0.0500"},
        {"tiny negative rounds to an unsigned zero", -0.0001f, 4, 3, L"0.000"},
        {"integer part fills the digits: no point", 123456.0f, 4, 3, L"1234"},
        {"point moved right, digits copied", 123.456f, 4, 3, L"123.4"},
        {"negative with the point moved", -123.456f, 4, 3, L"-123.4"},
        {"six digits four decimals", 12.34567f, 6, 4, L"12.3457"},
        {"carry into a new digit", 9.9996f, 4, 3, L"10.00"},
        {"no value above the limit", 1e37f, 4, 3, L"---------"},
        {"no value below the negative limit", -1e37f, 6, 4, L"---------"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(FormatSignificant(c.value, c.digits, c.decimals)), c.expected);
    }
}

TEST(Format, CommentLineBreaksBecomeTabs)
{
    struct Case
    {
        const char* name;
        const wchar_t* text;
        const wchar_t* expected;
    };
    // Only CR directly followed by LF counts as one break; each other CR or LF gives its own tab.
    static const Case kCases[] = {
        {"two lines ended by CR LF", L"one\r\ntwo\r\n", L"one\ttwo\t"},
        {"lone LF would break the ini line", L"one\ntwo", L"one\ttwo"},
        {"lone CR", L"one\rtwo", L"one\ttwo"},
        {"LF CR is two breaks", L"a\n\rb", L"a\t\tb"},
        {"nothing to encode", L"plain", L"plain"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(EncodeNewLine(c.text)), c.expected);
    }
}
