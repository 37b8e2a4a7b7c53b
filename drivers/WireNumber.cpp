/*
 * Turns the number at the start of an instrument answer into an int or a double, whatever the
 * locale. Both parsers let leadingNumberText skip blanks and cut out a narrow copy of the number's
 * characters, then hand that copy to std::from_chars. Each zeroes its result first, so a text
 * without a number leaves zero and gives false.
 */
#include "drivers/WireNumber.h"

#include <charconv>
#include <climits>
#include <string>

namespace {

// The number's characters, narrowed; stops at the first character outside the wire alphabet, so
// a wide character never reaches the converter.
std::string leadingNumberText(const CString& strText)
{
    int nPos = 0;
    while (nPos < strText.GetLength() && (strText[nPos] == L' ' || strText[nPos] == L'\t')) ++nPos;
    std::string text;
    for (; nPos < strText.GetLength(); ++nPos) {
        const wchar_t ch = strText[nPos];
        if ((ch >= L'0' && ch <= L'9') || ch == L'+' || ch == L'-' || ch == L'.' || ch == L'e' || ch == L'E')
            text += static_cast<char>(ch);
        else
            break;
    }
    // from_chars takes no leading "+".
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    return text;
}

} // namespace

bool ParseWireInteger(const CString& strText, int& nValue)
{
    nValue = 0;
    const std::string text = leadingNumberText(strText);
    long long value = 0;
    // The integer ends at a point or an exponent: "1.5E+03" gives 1.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        nValue = text[0] == '-' ? INT_MIN : INT_MAX;
        return true;
    }
    if (error != std::errc()) return false;
    nValue = value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
    return end != text.data();
}

bool ParseWireReal(const CString& strText, double& dValue)
{
    dValue = 0.0;
    const std::string text = leadingNumberText(strText);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), dValue);
    // A real beyond the double range, such as "1E+999", gives false, while the integer parser
    // clamps and gives true.
    return error == std::errc() && end != text.data();
}
