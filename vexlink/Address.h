// The address texts of the wires, parsed strictly: anything else than the documented form is
// refused, so an address can never carry a second meaning.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vxl {

constexpr int kDefaultScpiPort = 5025;

struct EtherAddress
{
    std::uint32_t ip = 0;  // host byte order, first dotted number most significant
    int port = kDefaultScpiPort;
};

struct LoginAddress
{
    EtherAddress ether;
    std::string user;
    std::string password;
};

struct SerialAddress
{
    int port = 0;       // COMn
    int baud = 0;       // bits per second, from the baud code
    int parity = 0;     // 0 none, 1 odd, 2 even
    int handshake = 0;  // 0 none, 1 XON/XOFF, 2 RTS/CTS
};

// "a.b.c.d": four decimal numbers 0..255.
bool ParseIpv4(std::string_view text, std::uint32_t* ip);
// "a.b.c.d" or "a.b.c.d:port".
bool ParseEtherAddress(std::string_view text, EtherAddress* address);
// "a.b.c.d:port,user,password": the user is 1..64 printable characters without spaces; the
// password is everything after the second comma.
bool ParseLoginAddress(std::string_view text, LoginAddress* address);
// "port,baudcode,parity,handshake".
bool ParseSerialAddress(std::string_view text, SerialAddress* address);
// "n": GPIB primary address 0..30.
bool ParseGpibAddress(std::string_view text, int* primary);

// The USB-TMC address of an instrument known by its serial number, and back.
bool EncodeSerialNumber(std::string_view serial, std::string* address);
bool DecodeSerialNumber(std::string_view address, std::string* serial);

} // namespace vxl
