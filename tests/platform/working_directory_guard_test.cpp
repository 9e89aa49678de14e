/*
 * Moves the working directory inside a guarded scope and checks that the starting directory is
 * back afterwards, both when the scope ends normally and when an exception unwinds it.
 */
#include "platform/files/WorkingDirectoryGuard.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(WorkingDirectoryGuard, RestoresTheDirectoryHoweverTheScopeEnds)
{
    TemporaryDirectory folder;
    const auto start = std::filesystem::current_path();
    {
        WorkingDirectoryGuard guard;
        std::filesystem::current_path(folder.path());
    }
    EXPECT_EQ(std::filesystem::current_path(), start);
    try {
        WorkingDirectoryGuard guard;
        std::filesystem::current_path(folder.path());
        // Unwinding destroys the guard before the catch block is entered.
        throw std::runtime_error("command failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(std::filesystem::current_path(), start);
}

}  // namespace
