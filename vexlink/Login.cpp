/*
 * Builds and checks the text lines of a login in which both peers show that they know the password
 * without sending it. The greeting carries the server nonce, the login line answers with a client
 * nonce and a SHA-256 digest over both nonces, user and password, and the proof line returns a
 * second digest under another label. A received line is checked by building the expected one and
 * comparing the two. Nothing is kept between calls, so the caller holds the nonces. Failing system
 * cryptography throws; a line that does not match gives false.
 */
#include "vexlink/Login.h"

#include <windows.h>
#include <bcrypt.h>

#include <stdexcept>

namespace {

// High half of the byte first, so 0x3A gives "3a". Lower case matters: VxlIsNonce refuses capitals
// and digests are compared as text.
std::string ToHex(const unsigned char* bytes, size_t count)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text(count * 2, '0');
    for (size_t i = 0; i < count; ++i) {
        text[2 * i] = kDigits[bytes[i] >> 4];
        text[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    return text;
}

// Owns one BCrypt algorithm and hash handle for the length of a digest.
class Sha256
{
public:
    Sha256()
    {
        if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&m_algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
            throw std::runtime_error("SHA-256 provider not available");
        if (!BCRYPT_SUCCESS(BCryptCreateHash(m_algorithm, &m_hash, nullptr, 0, nullptr, 0, 0))) {
            // The destructor does not run when the constructor throws, so the provider is closed
            // here.
            BCryptCloseAlgorithmProvider(m_algorithm, 0);
            throw std::runtime_error("SHA-256 hash not available");
        }
    }
    ~Sha256()
    {
        BCryptDestroyHash(m_hash);
        BCryptCloseAlgorithmProvider(m_algorithm, 0);
    }
    // A copy would release the same handles twice.
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Add(const std::string& bytes)
    {
        auto* data = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data()));
        if (!BCRYPT_SUCCESS(BCryptHashData(m_hash, data, static_cast<ULONG>(bytes.size()), 0)))
            throw std::runtime_error("SHA-256 hashing failed");
    }
    // Ends the hash, so it is called once, after the last Add.
    std::string HexDigest()
    {
        unsigned char digest[32];
        if (!BCRYPT_SUCCESS(BCryptFinishHash(m_hash, digest, sizeof digest, 0)))
            throw std::runtime_error("SHA-256 hashing failed");
        return ToHex(digest, sizeof digest);
    }

private:
    BCRYPT_ALG_HANDLE m_algorithm = nullptr;
    BCRYPT_HASH_HANDLE m_hash = nullptr;
};

// Compares without an early exit, so the time taken does not tell how many characters matched.
bool EqualConstantTime(const std::string& a, const std::string& b)
{
    // The loop indexes both strings by the size of `a`, so the sizes must agree first.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// A line without its "\n" or "\r\n".
std::string Stripped(std::string text)
{
    // The "\n" goes first, because only then is the "\r" of "\r\n" the last character.
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

const std::string kColon = ":";
// Makes the server's digest differ from the client's over the same values, so the client's own
// digest sent back does not pass as proof.
const std::string kServerLabel = "server:";

// SHA-256 over the pieces "[label]<server nonce>:<client nonce>:<user>:<password>", hashed piece
// by piece so that no copy of the password is left behind in a joined string.
std::string Digest(const std::string& label, const std::string& serverNonce, const std::string& clientNonce,
                   const std::string& user, const std::string& password)
{
    Sha256 hash;
    for (const std::string* piece : {&label, &serverNonce, &kColon, &clientNonce, &kColon, &user, &kColon, &password})
        hash.Add(*piece);
    return hash.HexDigest();
}

} // namespace

std::string VxlMakeNonce()
{
    // 16 bytes become the 32 hex digits VxlIsNonce requires.
    unsigned char bytes[16];
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        throw std::runtime_error("no cryptographic random source");
    return ToHex(bytes, sizeof bytes);
}

bool VxlIsNonce(const std::string& text)
{
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string VxlGreetingLine(const std::string& serverNonce)
{
    // The nonce must stay last: the client's Login measures this line with an empty nonce to find
    // where the nonce starts.
    return "VXLOGIN 2 " + serverNonce;
}

std::string VxlLoginLine(const std::string& serverNonce, const std::string& clientNonce, const std::string& user,
                         const std::string& password)
{
    return "LOGIN " + user + " " + clientNonce + " " + Digest(std::string(), serverNonce, clientNonce, user, password);
}

std::string VxlProofLine(const std::string& serverNonce, const std::string& clientNonce, const std::string& user,
                         const std::string& password)
{
    return "OK " + Digest(kServerLabel, serverNonce, clientNonce, user, password);
}

bool VxlLoginMatches(const std::string& line, const std::string& serverNonce, const std::string& user,
                     const std::string& password, std::string* clientNonce)
{
    clientNonce->clear();
    const std::string text = Stripped(line);
    // "LOGIN <user> <client nonce> <digest>": the nonce is the third field.
    const std::string prefix = "LOGIN " + user + " ";
    // For user "bob" the prefix has 10 characters, so anything under 42 is refused before the
    // nonce is cut out.
    if (text.compare(0, prefix.size(), prefix) != 0 || text.size() < prefix.size() + 32)
        return false;
    const std::string nonce = text.substr(prefix.size(), 32);
    if (!VxlIsNonce(nonce))
        return false;
    // Comparing the whole line also refuses a wrong separator or text after the digest.
    if (!EqualConstantTime(text, VxlLoginLine(serverNonce, nonce, user, password)))
        return false;
    *clientNonce = nonce;
    return true;
}

bool VxlProofMatches(const std::string& line, const std::string& serverNonce, const std::string& clientNonce,
                     const std::string& user, const std::string& password)
{
    return EqualConstantTime(Stripped(line), VxlProofLine(serverNonce, clientNonce, user, password));
}
