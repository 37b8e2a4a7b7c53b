// The login exchange that guards an instrument socket (wire 4).
//
//   server -> client   "VXLOGIN 1 <nonce>\n"      nonce: 32 lowercase hex characters, fresh per connection
//   client -> server   "LOGIN <user> <digest>\n"  digest: 64 lowercase hex characters,
//                                                 SHA-256 of the ASCII bytes "<nonce>:<user>:<password>"
//   server -> client   "OK\n" (commands follow) or "DENIED\n" (and the server closes)
//
// The password itself never travels; a recorded exchange is useless for another nonce.
#pragma once

#include <string>

// 16 bytes from the system's cryptographic random source as 32 lowercase hex characters.
// Throws std::runtime_error when the random source fails: a predictable nonce is never handed out.
std::string VxlMakeNonce();

// The 64 lowercase hex characters of SHA-256 over "<nonce>:<user>:<password>".
// Throws std::runtime_error when the hash provider is not available.
std::string VxlLoginDigest(const std::string& nonce, const std::string& user, const std::string& password);

// True when `line` (with or without its "\n" / "\r\n") is exactly "LOGIN <user> <digest>" for this
// nonce, user and password. The digest is compared in constant time.
bool VxlLoginMatches(const std::string& line, const std::string& nonce, const std::string& user,
                     const std::string& password);
