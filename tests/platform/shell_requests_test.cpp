/*
 * Checks that requests to open something or to show help are written to two separate logs, which a
 * program or test can read back. Each call adds one entry holding its arguments, with null texts
 * stored as empty ones. The logs belong to the desktop, so a reset empties both, and each drops
 * its oldest entries once its limit is exceeded.
 */
#include "DesktopFixture.h"

#include "platform/shell/Shell.h"
#include "platform/shell/ShellLog.h"

#include <string>

namespace {

class ShellRequestsTest : public DesktopTest {};

TEST_F(ShellRequestsTest, OpenRequestsAreRecordedInOrderAndReportSuccess)
{
    HINSTANCE first = ShellExecuteA(nullptr, "open", "http://example.test/a.html", nullptr, nullptr, SW_SHOWNORMAL);
    // The owner is a made-up handle that is only compared later. The verb and the file are null,
    // to show how missing texts are recorded.
    ShellExecuteA(reinterpret_cast<HWND>(7), nullptr, nullptr, "-x", "/tmp", 0);

    // The shell's convention: a value above 32 means the request was carried out.
    EXPECT_GT(reinterpret_cast<std::uintptr_t>(first), 32u);
    const auto requests = platform::shellRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].owner, nullptr);
    EXPECT_EQ(requests[0].verb, "open");
    EXPECT_EQ(requests[0].file, "http://example.test/a.html");
    EXPECT_EQ(requests[0].parameters, "");
    EXPECT_EQ(requests[0].directory, "");
    EXPECT_EQ(requests[0].show, SW_SHOWNORMAL);
    EXPECT_EQ(requests[1].owner, reinterpret_cast<HWND>(7));
    EXPECT_EQ(requests[1].verb, "");
    EXPECT_EQ(requests[1].file, "");
    EXPECT_EQ(requests[1].parameters, "-x");
    EXPECT_EQ(requests[1].directory, "/tmp");
    EXPECT_TRUE(platform::helpRequests().empty());
}

TEST_F(ShellRequestsTest, HelpRequestsAreRecordedAndTheDesktopResetForgetsBothLogs)
{
    EXPECT_TRUE(WinHelpA(nullptr, "orbihelp.hlp", HELP_FORCEFILE, 0));
    EXPECT_TRUE(WinHelpA(nullptr, nullptr, HELP_CONTEXT, 12));
    ShellExecuteA(nullptr, "open", "page", nullptr, nullptr, SW_SHOWNORMAL);

    const auto requests = platform::helpRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].helpFile, "orbihelp.hlp");
    // The cast gives both sides the same unsigned type for the comparison.
    EXPECT_EQ(requests[0].command, static_cast<UINT>(HELP_FORCEFILE));
    EXPECT_EQ(requests[0].data, 0u);
    EXPECT_EQ(requests[1].helpFile, "");
    EXPECT_EQ(requests[1].data, 12u);

    platform::resetDesktop();
    EXPECT_TRUE(platform::helpRequests().empty());
    EXPECT_TRUE(platform::shellRequests().empty());
}

// A program that runs for days keeps the most recent requests of each kind only.
TEST_F(ShellRequestsTest, TheLogsKeepTheMostRecentRequests)
{
    // Five requests more than the limit, so the entries 0 to 4 must be gone and the oldest one
    // left is number 5.
    for (std::size_t index = 0; index < platform::detail::ShellLog::requestsKept + 5; ++index) {
        // This string ends with each round, yet the names are compared after the loop, so the logs
        // have to keep copies of the text.
        const std::string name = std::to_string(index);
        ShellExecuteA(nullptr, "open", name.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        WinHelpA(nullptr, name.c_str(), HELP_CONTEXT, index);
    }
    const auto opened = platform::shellRequests();
    const auto helped = platform::helpRequests();
    ASSERT_EQ(opened.size(), platform::detail::ShellLog::requestsKept);
    ASSERT_EQ(helped.size(), platform::detail::ShellLog::requestsKept);
    EXPECT_EQ(opened.front().file, "5");
    // The last index is the limit plus 4 because counting starts at zero.
    EXPECT_EQ(opened.back().file, std::to_string(platform::detail::ShellLog::requestsKept + 4));
    EXPECT_EQ(helped.front().data, 5u);
    EXPECT_EQ(helped.back().helpFile, std::to_string(platform::detail::ShellLog::requestsKept + 4));
}

}  // namespace
