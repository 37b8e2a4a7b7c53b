#include "vexlink/Login.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct DigestCase
{
    const char* name;
    const char* nonce;
    const char* user;
    const char* password;
    const char* digest;
};

// Expected values computed independently with sha256sum over "<nonce>:<user>:<password>".
const DigestCase kDigestCases[] = {
    {"all empty", "", "", "", "71546855d6279ef70d20909b292c42c2dcb02cd06bde01485da52d13e304ebf4"},
    {"simulator login", "0123456789abcdef0123456789abcdef", "anonymous", "40962851",
     "ed75b13e282a9fc3546883e80f3643845fc8f3db772e5184e455c2032a4c1b0d"},
    {"password with space and comma", "00000000000000000000000000000000", "user", "pass word:with,comma",
     "42b45cfd121ebccb9e4a39f8297fb1c01f3328558ffa4ebc3735de5307d733e2"},
};

TEST(Login, DigestIsSha256OfNonceUserPassword)
{
    for (const DigestCase& c : kDigestCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VxlLoginDigest(c.nonce, c.user, c.password), c.digest);
    }
}

TEST(Login, NonceIsFreshLowercaseHex)
{
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string nonce = VxlMakeNonce();
        ASSERT_EQ(nonce.size(), 32u);
        EXPECT_EQ(nonce.find_first_not_of("0123456789abcdef"), std::string::npos) << nonce;
        seen.insert(nonce);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(Login, MatchesOnlyTheExactLoginLine)
{
    const std::string nonce = "0123456789abcdef0123456789abcdef";
    const std::string digest = VxlLoginDigest(nonce, "anonymous", "40962851");
    struct Case
    {
        const char* name;
        std::string line;
        bool matches;
    };
    const Case cases[] = {
        {"bare line", "LOGIN anonymous " + digest, true},
        {"with LF", "LOGIN anonymous " + digest + "\n", true},
        {"with CR LF", "LOGIN anonymous " + digest + "\r\n", true},
        {"wrong user", "LOGIN guest " + VxlLoginDigest(nonce, "guest", "40962851"), false},
        {"wrong password", "LOGIN anonymous " + VxlLoginDigest(nonce, "anonymous", "40962852"), false},
        {"other nonce", "LOGIN anonymous " + VxlLoginDigest("ffffffffffffffffffffffffffffffff", "anonymous",
                                                            "40962851"), false},
        {"uppercase digest", "LOGIN anonymous " + std::string(digest.size(), 'A'), false},
        {"password in clear", "LOGIN anonymous 40962851", false},
        {"truncated digest", "LOGIN anonymous " + digest.substr(0, 63), false},
        {"trailing text", "LOGIN anonymous " + digest + " x", false},
        {"double space", "LOGIN  anonymous " + digest, false},
        {"lowercase keyword", "login anonymous " + digest, false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VxlLoginMatches(c.line, nonce, "anonymous", "40962851"), c.matches);
    }
}

} // namespace
