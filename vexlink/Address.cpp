/*
 * Turns address texts into checked numbers and strings, and USB serial numbers into search
 * expressions and back. The parsers cut a text into fields, then pass every numeric field through
 * ParseNumber, which enforces its range. Login addresses build on ParseEtherAddress, which in turn
 * builds on ParseIpv4. A false return means refusal, but a struct may already be partly filled by
 * then, so its contents count only after true.
 */
#include "vexlink/Address.h"

#include <vector>

namespace vxl {

namespace {

struct BaudCode
{
    int code;
    int baud;
};

// The drivers send 3..6 for their four choices; the others are there for completeness of the
// usual rates.
const BaudCode kBaudCodes[] = {
    {0, 1200}, {1, 2400}, {2, 4800}, {3, 9600}, {4, 19200}, {5, 38400}, {6, 57600}, {7, 115200},
};

// A decimal number without sign, spaces or leading junk, within [low, high].
bool ParseNumber(std::string_view text, int low, int high, int* value)
{
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the loop below needs no
    // overflow check.
    if (text.empty() || text.size() > 9)
        return false;
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    if (number < low || number > high)
        return false;
    *value = number;
    return true;
}

// Keeps empty fields, so "1,,2" gives three, and returns at least one field even for an empty
// text. The separator must not be empty, or the loop would never advance. The fields are views
// into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t at = text.find(separator);
        fields.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return fields;
        text.remove_prefix(at + separator.size());
    }
}

// Characters a serial number may have: they are literal in a VISA search expression.
bool IsSerialText(std::string_view serial)
{
    if (serial.empty() || serial.size() > 32)
        return false;
    // Refusing '?' and '*' keeps wildcards out, and refusing ':' keeps a serial from adding "::"
    // fields.
    for (char c : serial) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

bool IsUserText(std::string_view user)
{
    if (user.empty() || user.size() > 64)
        return false;
    for (char c : user) {
        // Bytes above 127 are refused whether char is signed (negative, so below the space) or
        // unsigned (above '~').
        if (c <= ' ' || c > '~')
            return false;
    }
    return true;
}

} // namespace

bool ParseIpv4(std::string_view text, std::uint32_t* ip)
{
    const std::vector<std::string_view> parts = Split(text, ".");
    if (parts.size() != 4)
        return false;
    std::uint32_t value = 0;
    for (std::string_view part : parts) {
        int byte = 0;
        // ParseNumber accepts leading zeros, so the length limit is what refuses "0001"; "001"
        // still passes as 1.
        if (part.size() > 3 || !ParseNumber(part, 0, 255, &byte))
            return false;
        value = (value << 8) | static_cast<std::uint32_t>(byte);
    }
    *ip = value;
    return true;
}

bool ParseEtherAddress(std::string_view text, EtherAddress* address)
{
    const std::vector<std::string_view> parts = Split(text, ":");
    if (parts.size() > 2 || !ParseIpv4(parts[0], &address->ip))
        return false;
    address->port = kDefaultScpiPort;
    return parts.size() == 1 || ParseNumber(parts[1], 1, 65535, &address->port);
}

bool ParseLoginAddress(std::string_view text, LoginAddress* address)
{
    const size_t first = text.find(',');
    if (first == std::string_view::npos)
        return false;
    const size_t second = text.find(',', first + 1);
    if (second == std::string_view::npos)
        return false;
    const std::string_view user = text.substr(first + 1, second - first - 1);
    if (!ParseEtherAddress(text.substr(0, first), &address->ether) || !IsUserText(user))
        return false;
    address->user.assign(user);
    // Later commas stay in the password, which may also be empty.
    address->password.assign(text.substr(second + 1));
    return true;
}

bool ParseSerialAddress(std::string_view text, SerialAddress* address)
{
    const std::vector<std::string_view> parts = Split(text, ",");
    int code = 0;
    // The field count is tested first because the other tests index into parts.
    if (parts.size() != 4 || !ParseNumber(parts[0], 1, 256, &address->port) || !ParseNumber(parts[1], 0, 99, &code) ||
        !ParseNumber(parts[2], 0, 2, &address->parity) || !ParseNumber(parts[3], 0, 2, &address->handshake))
        return false;
    // Codes 8 to 99 pass the range test above but match no row and are refused. "3,6,0,2" gives
    // port 3 at 57600 baud.
    for (const BaudCode& row : kBaudCodes) {
        if (row.code == code) {
            address->baud = row.baud;
            return true;
        }
    }
    return false;
}

bool ParseGpibAddress(std::string_view text, int* primary)
{
    return ParseNumber(text, 0, 30, primary);
}

// The address is a VISA search expression that matches the instrument's USB resource whatever
// its board number, vendor and product: "USB?*::<serial>::INSTR".
bool EncodeSerialNumber(std::string_view serial, std::string* address)
{
    if (!IsSerialText(serial))
        return false;
    *address = "USB?*::" + std::string(serial) + "::INSTR";
    return true;
}

// Takes the serial number out of an encoded address or of a USB resource as the search lists it,
// "USB<board>::<vendor>::<product>::<serial>[::<interface>]::INSTR".
bool DecodeSerialNumber(std::string_view address, std::string* serial)
{
    const std::vector<std::string_view> fields = Split(address, "::");
    if (fields.size() < 3 || fields.front().substr(0, 3) != "USB" || fields.back() != "INSTR")
        return false;
    std::string_view found;
    // Three fields are accepted only with the exact wildcard prefix that EncodeSerialNumber
    // writes. A listed resource has five fields, or six with an interface, and the serial is
    // fourth in both. Any other shape leaves found empty, which IsSerialText refuses.
    if (fields.size() == 3 && fields.front() == "USB?*")
        found = fields[1];
    else if (fields.size() == 5 || fields.size() == 6)
        found = fields[3];
    if (!IsSerialText(found))
        return false;
    serial->assign(found);
    return true;
}

} // namespace vxl
