// `orbidesk --check-profile FILE`: the table a good profile gives on standard output and exit 0, or the
// one line saying where and what is wrong on standard error and exit 1.

#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct CheckResult {
    // Stays -1 when the program did not exit by itself, so it cannot be mistaken for a real exit
    // code.
    int exitCode = -1;
    std::string output;
    std::string errors;
};

// Runs the program through the shell, with each stream sent to its own file. Paths stand in single
// quotes and so must not contain one. A later call overwrites both files, which is why their
// contents are copied into the result.
CheckResult checkProfile(const TemporaryDirectory& folder, const std::string& file)
{
    const std::string command = std::string("'") + ORBIDESK_BINARY_DIR + "/bin/orbidesk' --check-profile '" + file +
                                "' > '" + (folder / "out.txt").string() + "' 2> '" + (folder / "err.txt").string() +
                                "'";
    // This is a wait status, not an exit code, and has to be unpacked first.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(folder / "out.txt"), readBytes(folder / "err.txt")};
}

TEST(CheckProfileTest, AGoodProfileGivesItsTableAndABrokenOneItsLine)
{
    TemporaryDirectory folder;
    const std::string shipped = std::string(ORBIDESK_SOURCE_DIR) + "/profiles/feh.profile";
    const CheckResult good = checkProfile(folder, shipped);
    EXPECT_EQ(good.exitCode, 0) << good.errors;
    EXPECT_EQ(good.errors, "");
    EXPECT_TRUE(good.output.starts_with("application \"Image Viewer (feh)\"\nclasses feh\n")) << good.output;
    EXPECT_NE(good.output.find("\nNext/Previous Image  200        12    B reversed   Right         Left\n"),
              std::string::npos)
        << good.output;

    const std::string broken = (folder / "broken.profile").string();
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // program reads it. The unknown key is on the seventh line, hence the 7 expected below.
    std::ofstream(broken)
        << "orbidesk-profile 1\napplication A\nclass a\nfunction F\nthreshold 1\nrate 1\nkeys Hyper\n";
    const CheckResult bad = checkProfile(folder, broken);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.output, "");
    EXPECT_EQ(bad.errors, broken + ":7: unknown key \"Hyper\"\n");

    const CheckResult missing = checkProfile(folder, (folder / "missing.profile").string());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.errors, (folder / "missing.profile").string() + ": cannot be read\n");
}

}  // namespace
