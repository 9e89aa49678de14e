/*
 * Checks the text form of RPC bindings, uuid@protseq:address[endpoint,options], in both
 * directions. Parts are composed into text and parsed back, and the same text is turned into a
 * binding handle, where the uuid and the protocol are judged as well. The remaining tests fix who
 * releases strings and handles, and what happens to the caller's pointer when a release succeeds
 * or is refused.
 */
#include "platform/rpc/Binding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Casts away const to fit the API's parameter type. The callers pass literals, so a function that
// receives the result must not write through it.
RPC_CSTR text(const char* value)
{
    return reinterpret_cast<RPC_CSTR>(const_cast<char*>(value));
}

// Null parts are passed on as null and empty ones as empty strings, so the cases can test both.
// The text is copied before it is released, and the release must set the pointer to null.
std::string composed(const char* uuid, const char* protseq, const char* address, const char* endpoint,
                     const char* options)
{
    RPC_CSTR result = nullptr;
    EXPECT_EQ(RpcStringBindingComposeA(uuid ? text(uuid) : nullptr, protseq ? text(protseq) : nullptr,
                                       address ? text(address) : nullptr, endpoint ? text(endpoint) : nullptr,
                                       options ? text(options) : nullptr, &result),
              RPC_S_OK);
    std::string value = reinterpret_cast<char*>(result);
    EXPECT_EQ(RpcStringFreeA(&result), RPC_S_OK);
    EXPECT_EQ(result, nullptr);
    return value;
}

}

TEST(RpcStringBinding, ComposeWritesOnlyThePartsGiven)
{
    struct Case {
        const char* uuid;
        const char* protseq;
        const char* address;
        const char* endpoint;
        const char* options;
        const char* expected;
    };
    // An empty address counts as none, and without endpoint and options the brackets disappear.
    // Options alone keep their comma, as in [,opt], so that they are not read as an endpoint.
    // Brackets and commas inside an endpoint get a backslash.
    const Case cases[] = {
        {nullptr, "ncalrpc", "", "Pelvane3DController", nullptr, "ncalrpc:[Pelvane3DController]"},
        {nullptr, "ncalrpc", nullptr, nullptr, nullptr, "ncalrpc:"},
        {"59147ae0-7eae-11d3-b7f8-0800690f904a", "ncalrpc", "host", "ep", "security=none",
         "59147ae0-7eae-11d3-b7f8-0800690f904a@ncalrpc:host[ep,security=none]"},
        {nullptr, "ncalrpc", nullptr, nullptr, "opt", "ncalrpc:[,opt]"},
        {nullptr, "ncalrpc", nullptr, "a]b,c[d", nullptr, "ncalrpc:[a\\]b\\,c\\[d]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(composed(c.uuid, c.protseq, c.address, c.endpoint, c.options), c.expected) << c.expected;
}

TEST(RpcStringBinding, ParseReadsBackWhatComposeWrote)
{
    // The last binding is the hard one: its address contains @ and : although there is no uuid,
    // and its endpoint ends in a backslash, which must not swallow the separator that follows.
    const platform::StringBinding bindings[] = {
        {"", "ncalrpc", "", "Pelvane3DController", ""},
        {"59147ae0-7eae-11d3-b7f8-0800690f904a", "ncalrpc", "host", "ep", "opt"},
        {"", "ncalrpc", "", "", "only options"},
        {"", "ncalrpc", "a@b:c", "end]point,[x\\", "o,p]"},
    };
    for (const auto& binding : bindings) {
        auto text = platform::composeStringBinding(binding);
        EXPECT_EQ(platform::parseStringBinding(text), binding) << text;
    }
}

TEST(RpcStringBinding, ParseRejectsMalformedText)
{
    // In order: no text, no colon, no protocol, an unclosed bracket, text after the bracket, a
    // backslash with nothing to escape, options without a closing bracket, and a uuid with nothing
    // behind it.
    for (const char* malformed :
         {"", "ncalrpc", ":[ep]", "ncalrpc:[ep", "ncalrpc:[ep]tail", "ncalrpc:[ep\\", "ncalrpc:[ep,opt", "uuid@"})
        EXPECT_EQ(platform::parseStringBinding(malformed), std::nullopt) << malformed;
}

TEST(RpcStringBinding, BindingFromStringChecksTheBinding)
{
    struct Case {
        const char* text;
        RPC_STATUS expected;
    };
    // Three kinds of refusal are kept apart: a real protocol that is not offered here, such as
    // ncacn_ip_tcp, a word that is no protocol, such as tcp, and text that cannot be parsed at
    // all. An endpoint is not required.
    const Case cases[] = {
        {"ncalrpc:[Pelvane3DController]", RPC_S_OK},
        {"59147AE0-7EAE-11D3-B7F8-0800690F904A@ncalrpc:", RPC_S_OK},
        {"ncacn_ip_tcp:host[80]", RPC_S_PROTSEQ_NOT_SUPPORTED},
        {"ncacn_np:[\\\\pipe\\\\x]", RPC_S_PROTSEQ_NOT_SUPPORTED},
        {"tcp:[80]", RPC_S_INVALID_RPC_PROTSEQ},
        {"not-a-uuid@ncalrpc:[ep]", RPC_S_INVALID_STRING_UUID},
        {"ncalrpc:[ep", RPC_S_INVALID_STRING_BINDING},
        {"ncalrpc", RPC_S_INVALID_STRING_BINDING},
    };
    for (const auto& c : cases) {
        // Starts with a value other than null, so the last check of the loop proves that a failed
        // call clears the handle. After a success it is RpcBindingFree that clears it.
        RPC_BINDING_HANDLE binding = reinterpret_cast<RPC_BINDING_HANDLE>(1);
        EXPECT_EQ(RpcBindingFromStringBindingA(text(c.text), &binding), c.expected) << c.text;
        if (c.expected == RPC_S_OK) {
            EXPECT_NE(binding, nullptr);
            EXPECT_EQ(RpcBindingFree(&binding), RPC_S_OK);
        }
        EXPECT_EQ(binding, nullptr) << c.text;
    }
}

TEST(RpcStringBinding, NullArgumentsAreRefused)
{
    RPC_BINDING_HANDLE binding = nullptr;
    EXPECT_EQ(RpcBindingFromStringBindingA(nullptr, &binding), RPC_S_INVALID_STRING_BINDING);
    EXPECT_EQ(RpcBindingFromStringBindingA(text("ncalrpc:"), nullptr), RPC_S_INVALID_ARG);
    EXPECT_EQ(RpcBindingFree(nullptr), RPC_S_INVALID_BINDING);
    EXPECT_EQ(RpcStringFreeA(nullptr), RPC_S_OK);
    // Composing without a place for the result is accepted, while creating a binding without one
    // is an error.
    EXPECT_EQ(RpcStringBindingComposeA(nullptr, text("ncalrpc"), nullptr, nullptr, nullptr, nullptr), RPC_S_OK);
}

TEST(RpcStringBinding, ReleasingTwiceOrReleasingForeignValuesIsRefused)
{
    RPC_BINDING_HANDLE binding = nullptr;
    ASSERT_EQ(RpcBindingFromStringBindingA(text("ncalrpc:[ep]"), &binding), RPC_S_OK);
    // The free below sets only binding to null; the copy keeps the stale value for the second
    // attempt.
    RPC_BINDING_HANDLE copy = binding;
    EXPECT_EQ(RpcBindingFree(&binding), RPC_S_OK);
    EXPECT_EQ(RpcBindingFree(&copy), RPC_S_INVALID_BINDING);
    // A refused release leaves the caller's variable as it was, in contrast to a successful one.
    EXPECT_NE(copy, nullptr);

    // An array on the stack that the RPC functions never handed out; releasing it must fail and
    // leave the pointer alone.
    unsigned char foreign[] = "ncalrpc:";
    RPC_CSTR foreignString = foreign;
    EXPECT_EQ(RpcStringFreeA(&foreignString), RPC_S_INVALID_ARG);
    EXPECT_EQ(foreignString, foreign);
}
