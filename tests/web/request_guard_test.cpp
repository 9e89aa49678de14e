// Who may talk to the front end: the Host header, the Origin of requests that change something, the
// token traded once for the session key, and the key on every request that needs it.

#include "web/security/RequestGuard.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using web::AccessToken;
using web::Needs;
using web::RequestFacts;
using web::RequestGuard;

// Tables of accepted and refused requests are put to isOwnHost, isOwnOrigin and
// RequestGuard::allows. A guard is built from an access token and a port, and trade has to succeed
// before allows can accept anything that needs a session, because the trade is what creates the
// session key. The last two tests look at the token alone, how it is generated and how it is
// compared.
constexpr int port = 8123;
// As long as a generated token, which has 64 characters.
const std::string secret(64, 'a');

TEST(RequestGuardTest, HostMustNameThisServerWithItsPort)
{
    struct Case {
        const char* host;
        int port;
        bool own;
    };
    const Case cases[] = {
        {"127.0.0.1:8123", port, true},
        {"localhost:8123", port, true},
        {"LocalHost:8123", port, true},
        {"[::1]:8123", port, true},
        {"127.0.0.1:8124", port, false},
        {"127.0.0.1", port, false},
        {"localhost", 80, true},
        {"localhost:80", 80, true},
        {"evil.example:8123", port, false},
        {"localhost.evil.example:8123", port, false},
        {"127.0.0.2:8123", port, false},
        {"[::1]", port, false},
        {"::1:8123", port, false},
        {"localhost:8123:8123", port, false},
        {"localhost:+8123", port, false},
        {"", port, false},
        {":8123", port, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(web::isOwnHost(c.host, c.port), c.own) << c.host << " on " << c.port;
}

TEST(RequestGuardTest, OriginMustBeThisServerOverHttp)
{
    struct Case {
        const char* origin;
        bool own;
    };
    // The scheme may be in any case but must be http. An origin has no path, so even a single
    // slash at the end is refused, and "null" is what browsers send when they have no origin to
    // name.
    const Case cases[] = {
        {"http://127.0.0.1:8123", true},
        {"http://localhost:8123", true},
        {"HTTP://[::1]:8123", true},
        {"http://127.0.0.1:8124", false},
        {"https://127.0.0.1:8123", false},
        {"http://evil.example:8123", false},
        {"http://127.0.0.1:8123/", false},
        {"null", false},
        {"http://", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(web::isOwnOrigin(c.origin, port), c.own) << c.origin;
}

TEST(RequestGuardTest, TheTokenIsTradedOnceForAFreshSessionKey)
{
    RequestGuard guard(AccessToken(secret), port);
    // A wrong, an empty and an already spent offer all give the same nullopt, with no reason
    // attached.
    EXPECT_EQ(guard.trade("wrong"), std::nullopt);
    EXPECT_EQ(guard.trade(""), std::nullopt);
    const auto session = guard.trade(secret);
    ASSERT_TRUE(session) << "a wrong offer does not spend the token";
    EXPECT_EQ(session->size(), 64u);
    EXPECT_NE(*session, secret) << "the key reveals nothing of the token";
    EXPECT_EQ(guard.trade(secret), std::nullopt) << "the address works once";
}

TEST(RequestGuardTest, WhatEachKindOfRequestNeeds)
{
    RequestGuard guard(AccessToken(secret), port);
    const std::string host = "127.0.0.1:8123";
    const std::string origin = "http://127.0.0.1:8123";
    struct Case {
        const char* what;
        RequestFacts request;
        Needs needs;
        bool allowed;
    };
    // A function and not a fixed table, because the rows contain the session key, which differs
    // before and after the trade. The last field of RequestFacts marks a request that changes
    // something: with true a missing Origin is refused, with false it is accepted. The wrong key
    // keeps its length and swaps only the first character, so the length alone cannot give it
    // away.
    const auto cases = [&](const std::string& session) {
        return std::vector<Case>{
            {"the page", {host, std::nullopt, std::nullopt, false}, Needs::Nothing, true},
            {"the page for a foreign host",
             {"evil.example:8123", std::nullopt, std::nullopt, false},
             Needs::Nothing,
             false},
            {"the page without Host", {std::nullopt, std::nullopt, std::nullopt, false}, Needs::Nothing, false},
            {"a trade from our origin", {host, origin, std::nullopt, true}, Needs::Nothing, true},
            {"a trade without origin", {host, std::nullopt, std::nullopt, true}, Needs::Nothing, false},
            {"a trade from another port", {host, "http://127.0.0.1:9000", std::nullopt, true}, Needs::Nothing, false},
            {"a read with the key", {host, std::nullopt, session, false}, Needs::Session, true},
            {"a read without key", {host, std::nullopt, std::nullopt, false}, Needs::Session, false},
            {"a read with the launch token", {host, std::nullopt, secret, false}, Needs::Session, false},
            {"a read with the key for a rebound host",
             {"rebound.example:8123", std::nullopt, session, false},
             Needs::Session,
             false},
            {"an action with key and origin", {host, origin, session, true}, Needs::Session, true},
            {"an action with the key, no origin", {host, std::nullopt, session, true}, Needs::Session, false},
            {"an action with the key from a foreign origin",
             {host, "http://evil.example", session, true},
             Needs::Session,
             false},
            {"an action with a wrong key", {host, origin, "x" + session.substr(1), true}, Needs::Session, false},
        };
    };
    // Before the trade the guard has no key to compare with, so each row that needs a session must
    // fail, even those marked as allowed. Rows that need nothing do not depend on the trade and
    // wait for the second pass.
    for (const Case& c : cases("before the trade")) {
        if (c.needs == Needs::Session) {
            EXPECT_FALSE(guard.allows(c.request, c.needs)) << "before any trade: " << c.what;
        }
    }
    const auto session = guard.trade(secret);
    ASSERT_TRUE(session);
    for (const Case& c : cases(*session))
        EXPECT_EQ(guard.allows(c.request, c.needs), c.allowed) << c.what;
}

TEST(AccessTokenTest, EachLaunchDrawsAFreshLongToken)
{
    // Duplicates collapse in a set, so eight entries after eight draws mean that no token came
    // twice.
    std::set<std::string> seen;
    for (int draw = 0; draw < 8; ++draw) {
        const auto token = AccessToken::generate();
        ASSERT_TRUE(token);
        // 64 hexadecimal digits of four bits each have room for 256 bits.
        EXPECT_EQ(token->value().size(), 64u);
        EXPECT_EQ(token->value().find_first_not_of("0123456789abcdef"), std::string::npos);
        seen.insert(token->value());
    }
    EXPECT_EQ(seen.size(), 8u);
}

TEST(AccessTokenTest, ComparisonNeedsTheWholeToken)
{
    const AccessToken token("0123456789abcdef");
    EXPECT_TRUE(token.matches("0123456789abcdef"));
    // Differs in turn by the case of the last letter, one character too few, one too many, nothing
    // at all, and the first character.
    for (const char* wrong : {"0123456789abcdeF", "0123456789abcde", "0123456789abcdef0", "", "1123456789abcdef"})
        EXPECT_FALSE(token.matches(wrong)) << wrong;
    // An empty token matches nothing, not even an empty offer, although equalInConstantTime calls
    // two empty texts equal. The matching therefore has to turn emptiness away by itself.
    EXPECT_FALSE(AccessToken("").matches(""));
    EXPECT_TRUE(web::equalInConstantTime("", ""));
    // The length is given because a plain literal would end at the zero byte and compare as "a".
    // With it the texts are one and two bytes long and must differ.
    EXPECT_FALSE(web::equalInConstantTime("a", std::string_view("a\0", 2)));
}

}  // namespace
