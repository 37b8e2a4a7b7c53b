// Text helpers of the instrument's command language: numbers in the fixed "C" form whatever the
// locale, mnemonics, and the splitting of program messages into units and parameters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vqsim {

// Reads a decimal number with optional sign, fraction and exponent of any number of digits
// ("1.5E+00", "1.5e+000", "-2", ".5"); the whole text must be the number (blanks around allowed).
// Not-a-number, infinities and values beyond the range of a double are no number.
std::optional<double> ParseNumber(std::string_view text);

// A number in the instrument's answer form: mantissa with `digits` decimals, "E", sign and at
// least two exponent digits ("1.2345E+02"); with `digits` below 0 the shortest such text that
// reads back as the same value. Not-a-number and infinities become "NAN", "INF", "-INF".
std::string FormatNumber(double value, int digits);

std::string ToUpper(std::string_view text);
std::string_view Trim(std::string_view text);

// Program message units split at ";" outside quoted strings, each trimmed, empty ones dropped.
std::vector<std::string_view> SplitUnits(std::string_view line);

// Parameters split at "," outside quoted strings, each trimmed. An empty text gives no parameter.
std::vector<std::string_view> SplitParameters(std::string_view text);

}  // namespace vqsim
