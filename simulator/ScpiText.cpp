/*
 * Parses and formats the text of commands without regard to the locale. The two public splitters
 * share one quote-aware loop and differ only in separator and in whether empty parts count. The
 * parts are views into the caller's text, so that text must outlive them.
 */
#include "simulator/ScpiText.h"

#include <charconv>
#include <cmath>

namespace vqsim {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Splits at `separator` outside double- or single-quoted strings.
std::vector<std::string_view> SplitOutsideQuotes(std::string_view text, char separator, bool keepEmpty)
{
    std::vector<std::string_view> parts;
    char quote = 0;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // One step past the end a separator is supplied, which flushes the last part without extra
        // code after the loop.
        const char c = i < text.size() ? text[i] : separator;
        if (quote) {
            if (c == quote) quote = 0;
            // At the end the open quote no longer holds back the flush, so an unclosed string is
            // kept as the last part.
            if (i < text.size()) continue;
        } else if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        if (c != separator) continue;
        const std::string_view part = Trim(text.substr(start, i - start));
        if (keepEmpty || !part.empty()) parts.push_back(part);
        start = i + 1;
    }
    return parts;
}

}  // namespace

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<double> ParseNumber(std::string_view text)
{
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars takes a minus but no plus, so the sign is read by hand. A second sign must be
    // refused here, or "+-2" would pass as -2.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value,
                                              std::chars_format::general);
    // Both checks are needed: "12V" converts without error but stops at the V, and "1e999" is
    // consumed whole but is out of range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // "NAN" and "INF" read as numbers but are no setting's value: every range check passes a NaN
    // and converting one to an integer has no defined result.
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::string FormatNumber(double value, int digits)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Room for a sign, 56 decimals and a three-digit exponent, so `digits` should not exceed 56.
    char buffer[64];
    const auto result = digits < 0
        ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
        : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

// Changes ASCII letters only and leaves other bytes as they are.
std::string ToUpper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::vector<std::string_view> SplitUnits(std::string_view line)
{
    return SplitOutsideQuotes(line, ';', false);
}

std::vector<std::string_view> SplitParameters(std::string_view text)
{
    // Without this, blank text would yield one empty parameter, since empty ones are kept: "1,,2"
    // gives three.
    if (Trim(text).empty()) return {};
    return SplitOutsideQuotes(text, ',', true);
}

}  // namespace vqsim
