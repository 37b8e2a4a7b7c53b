/*
 * Checks the text lines of a login handshake, in which a server sends a nonce, the client answers
 * with its own nonce and a digest, and the server proves itself with a second digest. The first
 * test pins the lines to fixed digests, so a change in how the texts are joined or hashed shows up
 * even if both ends change alike. The later tests feed lines made by the same builders, along with
 * altered ones, to the two matching functions. No socket is involved: strings go in, and strings
 * or a yes or no come out.
 */
#include "vexlink/Login.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Both have the form VxlIsNonce accepts: 32 lowercase hex digits. They differ from each other, so
// mixing up the two arguments changes the line.
const std::string kServerNonce = "0123456789abcdef0123456789abcdef";
const std::string kClientNonce = "fedcba9876543210fedcba9876543210";

struct LineCase
{
    const char* name;
    std::string line;
    std::string expected;
};

struct MatchCase
{
    const char* name;
    std::string line;
    bool matches;
};

// Expected digests computed independently with sha256sum over the joined texts.
TEST(Login, LinesCarrySha256OfBothNoncesUserAndPassword)
{
    // With an empty user and nonce the separators stay, hence three spaces after LOGIN. The OK
    // digest differs from the LOGIN digest over the same four values.
    const LineCase cases[] = {
        {"all empty", VxlLoginLine("", "", "", ""),
         "LOGIN   f1ae2a75ed1f99721f02ef869e2fb3d4df102fdd73e2d00b424a222f9c1ea69c"},
        {"simulator login", VxlLoginLine(kServerNonce, kClientNonce, "anonymous", "40962851"),
         "LOGIN anonymous " + kClientNonce + " b5833330f8e2f0a1a9e310ff4cb7b6dc202344df1a591371f06b342c2235356e"},
        {"password with space and comma",
         VxlLoginLine(std::string(32, '0'), std::string(32, '1'), "user", "pass word:with,comma"),
         "LOGIN user " + std::string(32, '1') + " b8cb0bbcd4a2c35354c66f41128cc7cde82c52078dcec41dda56a670ae43fe14"},
        {"server proof", VxlProofLine(kServerNonce, kClientNonce, "anonymous", "40962851"),
         "OK 58e7a9fc31a473a9a259fab236637474fda9c0b664ce629f236d600dbcf74924"},
        {"greeting", VxlGreetingLine(kServerNonce), "VXLOGIN 2 " + kServerNonce},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.line, c.expected);
    }
}

TEST(Login, NonceIsFreshLowercaseHex)
{
    // A set drops duplicates, so a size of 50 after 50 inserts means that no nonce came twice.
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string nonce = VxlMakeNonce();
        EXPECT_TRUE(VxlIsNonce(nonce)) << nonce;
        seen.insert(nonce);
    }
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_FALSE(VxlIsNonce("0123456789ABCDEF0123456789ABCDEF"));
    EXPECT_FALSE(VxlIsNonce(kServerNonce.substr(1)));
}

TEST(Login, ServerMatchesOnlyTheExactLoginLine)
{
    const std::string good = VxlLoginLine(kServerNonce, kClientNonce, "anonymous", "40962851");
    // The digest is what follows the last space. The altered lines below reuse it, so they differ
    // from the good line only in the part their name gives.
    const std::string digest = good.substr(good.rfind(' ') + 1);
    // One LF or CR LF at the end is tolerated; any other difference is refused, even one digest
    // character missing or a doubled space.
    const MatchCase cases[] = {
        {"bare line", good, true},
        {"with LF", good + "\n", true},
        {"with CR LF", good + "\r\n", true},
        {"wrong user", VxlLoginLine(kServerNonce, kClientNonce, "guest", "40962851"), false},
        {"wrong password", VxlLoginLine(kServerNonce, kClientNonce, "anonymous", "40962852"), false},
        {"other server nonce", VxlLoginLine(std::string(32, 'f'), kClientNonce, "anonymous", "40962851"), false},
        {"client nonce swapped", "LOGIN anonymous " + std::string(32, 'a') + " " + digest, false},
        {"client nonce in capitals", "LOGIN anonymous FEDCBA9876543210FEDCBA9876543210 " + digest, false},
        {"no client nonce", "LOGIN anonymous " + digest, false},
        {"password in clear", "LOGIN anonymous " + kClientNonce + " 40962851", false},
        {"truncated digest", good.substr(0, good.size() - 1), false},
        {"trailing text", good + " x", false},
        {"double space", "LOGIN  anonymous " + kClientNonce + " " + digest, false},
        {"lowercase keyword", "login" + good.substr(5), false},
        {"empty", "", false},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a value that is neither result, so the check below proves that a refusal
        // empties the output instead of leaving it untouched.
        std::string clientNonce = "stale";
        EXPECT_EQ(VxlLoginMatches(c.line, kServerNonce, "anonymous", "40962851", &clientNonce), c.matches);
        EXPECT_EQ(clientNonce, c.matches ? kClientNonce : "");
    }
}

TEST(Login, ClientMatchesOnlyTheProofForItsNonce)
{
    const std::string proof = VxlProofLine(kServerNonce, kClientNonce, "anonymous", "40962851");
    // In the echoed case substr(49) cuts out the bare digest: "LOGIN " is 6 characters, "anonymous
    // " 10, and the nonce with its space 33, together 49. The client must not take its own digest
    // for the server's proof.
    const MatchCase cases[] = {
        {"proof", proof, true},
        {"proof with LF", proof + "\n", true},
        {"bare OK", "OK", false},
        {"proof for another client nonce", VxlProofLine(kServerNonce, std::string(32, '0'), "anonymous", "40962851"),
         false},
        {"proof of another password", VxlProofLine(kServerNonce, kClientNonce, "anonymous", "x"), false},
        {"the client's own digest echoed",
         "OK " + VxlLoginLine(kServerNonce, kClientNonce, "anonymous", "40962851").substr(49), false},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VxlProofMatches(c.line, kServerNonce, kClientNonce, "anonymous", "40962851"), c.matches);
    }
}

} // namespace
