// Who may talk to the front end: the Host header, the token traded for the cookie, the cookie on every
// request and the header on every action.

#include "web/security/RequestGuard.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using web::AccessToken;
using web::RequestFacts;
using web::RequestGuard;
using web::Verdict;

constexpr int port = 8123;
const std::string secret(64, 'a');
const std::string sessionCookie = std::string(RequestGuard::cookieName) + "=" + secret;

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

TEST(RequestGuardTest, CookieHeaderIsSplitIntoNamedValues)
{
    EXPECT_EQ(web::cookieValue("a=1; orbidesk_session=xyz; b=2", "orbidesk_session"), "xyz");
    EXPECT_EQ(web::cookieValue("orbidesk_session=first;orbidesk_session=second", "orbidesk_session"), "first");
    EXPECT_EQ(web::cookieValue("  orbidesk_session = spaced  ", "orbidesk_session"), "spaced");
    EXPECT_EQ(web::cookieValue("xorbidesk_session=1; orbidesk_sessionx=2", "orbidesk_session"), std::nullopt);
    EXPECT_EQ(web::cookieValue("orbidesk_session", "orbidesk_session"), std::nullopt);
    EXPECT_EQ(web::cookieValue("", "orbidesk_session"), std::nullopt);
    EXPECT_EQ(web::cookieValue("orbidesk_session=", "orbidesk_session"), "");
}

TEST(RequestGuardTest, VerdictsForEveryKindOfRequest)
{
    const RequestGuard guard(AccessToken(secret), port);
    const std::string host = "127.0.0.1:8123";
    struct Case {
        const char* what;
        RequestFacts request;
        Verdict verdict;
    };
    const Case cases[] = {
        {"page with the right token", {host, std::nullopt, std::nullopt, secret, false}, Verdict::TradeTokenForCookie},
        {"page with a wrong token", {host, std::nullopt, std::nullopt, "nope", false}, Verdict::Forbidden},
        {"page with an empty token", {host, std::nullopt, std::nullopt, "", false}, Verdict::Forbidden},
        {"token on a foreign host", {"evil.example:8123", std::nullopt, std::nullopt, secret, false}, Verdict::Forbidden},
        {"token in an action's query", {host, sessionCookie, secret, secret, true}, Verdict::Forbidden},
        {"read with the cookie", {host, sessionCookie, std::nullopt, std::nullopt, false}, Verdict::Allowed},
        {"read without cookie", {host, std::nullopt, std::nullopt, std::nullopt, false}, Verdict::Forbidden},
        {"read with a wrong cookie", {host, "orbidesk_session=" + secret + "0", std::nullopt, std::nullopt, false},
         Verdict::Forbidden},
        {"read with the cookie on a foreign host", {"rebound.example:8123", sessionCookie, std::nullopt, std::nullopt, false},
         Verdict::Forbidden},
        {"read with no Host", {std::nullopt, sessionCookie, std::nullopt, std::nullopt, false}, Verdict::Forbidden},
        {"action with cookie and header", {host, sessionCookie, secret, std::nullopt, true}, Verdict::Allowed},
        {"action with cookie, no header", {host, sessionCookie, std::nullopt, std::nullopt, true}, Verdict::Forbidden},
        {"action with cookie, wrong header", {host, sessionCookie, "x" + secret.substr(1), std::nullopt, true},
         Verdict::Forbidden},
        {"action with header, no cookie", {host, std::nullopt, secret, std::nullopt, true}, Verdict::Forbidden},
    };
    for (const Case& c : cases)
        EXPECT_EQ(guard.judge(c.request), c.verdict) << c.what;
}

TEST(RequestGuardTest, SessionCookieIsHttpOnlyAndStrictlySameSite)
{
    const RequestGuard guard(AccessToken(secret), port);
    const std::string cookie = guard.sessionCookie();
    EXPECT_EQ(cookie.rfind(sessionCookie + ";", 0), 0u) << cookie;
    EXPECT_NE(cookie.find("; HttpOnly"), std::string::npos);
    EXPECT_NE(cookie.find("; SameSite=Strict"), std::string::npos);
}

TEST(AccessTokenTest, EachLaunchDrawsAFreshLongToken)
{
    std::set<std::string> seen;
    for (int draw = 0; draw < 8; ++draw) {
        const auto token = AccessToken::generate();
        ASSERT_TRUE(token);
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
    for (const char* wrong : {"0123456789abcdeF", "0123456789abcde", "0123456789abcdef0", "", "1123456789abcdef"})
        EXPECT_FALSE(token.matches(wrong)) << wrong;
    EXPECT_FALSE(AccessToken("").matches(""));
    EXPECT_TRUE(web::equalInConstantTime("", ""));
    EXPECT_FALSE(web::equalInConstantTime("a", std::string_view("a\0", 2)));
}

}  // namespace
