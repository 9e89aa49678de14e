#pragma once
// Runs a test with a fresh temporary directory as the working directory, as if the program had been
// started there, and puts the old working directory back afterwards.

#include "settings/WorkingDirectoryGuard.h"
#include "tests/settings/TemporaryDirectory.h"

#include <gtest/gtest.h>

class InTemporaryDirectory : public testing::Test {
protected:
    InTemporaryDirectory() { std::filesystem::current_path(start.path()); }

    WorkingDirectoryGuard restoreAfterwards;
    TemporaryDirectory start;
};
