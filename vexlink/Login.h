// The login exchange that guards an instrument socket (wire 4). Both sides prove that they know
// the password, each over a nonce of the other side, without sending it:
//
//   server -> client   "VXLOGIN 2 <server nonce>\n"
//   client -> server   "LOGIN <user> <client nonce> <digest>\n"
//   server -> client   "OK <proof>\n" (commands follow) or "DENIED\n" (and the server closes)
//
//   nonces: 32 lowercase hex characters, fresh per connection and side
//   digest: SHA-256 of the ASCII bytes "<server nonce>:<client nonce>:<user>:<password>"
//   proof:  SHA-256 of the ASCII bytes "server:<server nonce>:<client nonce>:<user>:<password>"
//   (both as 64 lowercase hex characters)
//
// A recorded exchange is useless for another nonce, and a program that answers on the port
// without knowing the password cannot produce the proof for the client's nonce.
#pragma once

#include <string>

// The login the simulator accepts, and the program offers, where their settings name no other.
inline constexpr char kVxlShippedUser[] = "anonymous";
inline constexpr char kVxlShippedPassword[] = "40962851";

// 16 bytes from the system's cryptographic random source as 32 lowercase hex characters.
// Throws std::runtime_error when the random source fails: a predictable nonce is never handed out.
std::string VxlMakeNonce();

// True for 32 lowercase hex characters, the form of every nonce.
bool VxlIsNonce(const std::string& text);

// The greeting line of the server, without "\n".
std::string VxlGreetingLine(const std::string& serverNonce);

// The client's line, without "\n": "LOGIN <user> <client nonce> <digest>".
// Throws std::runtime_error when the hash provider is not available.
std::string VxlLoginLine(const std::string& serverNonce, const std::string& clientNonce, const std::string& user,
                         const std::string& password);

// The server's answer to a good login, without "\n": "OK <proof>".
std::string VxlProofLine(const std::string& serverNonce, const std::string& clientNonce, const std::string& user,
                         const std::string& password);

// Server side: true when `line` (with or without its "\n" / "\r\n") is exactly the login line of
// this user and password for the server's nonce; `clientNonce` receives the client's nonce for the
// proof. The line is compared in constant time.
bool VxlLoginMatches(const std::string& line, const std::string& serverNonce, const std::string& user,
                     const std::string& password, std::string* clientNonce);

// Client side: true when `line` (with or without "\n") is exactly the proof line for both nonces.
bool VxlProofMatches(const std::string& line, const std::string& serverNonce, const std::string& clientNonce,
                     const std::string& user, const std::string& password);
