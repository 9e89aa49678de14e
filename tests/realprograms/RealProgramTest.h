#pragma once
// A test of a real program under its own Xvfb, driven by the launcher as a user runs it. Each launcher
// run gets a home folder and a run directory of its own, so every run is a first start: whatever it
// moves, the shipped profiles and their first-start assignments moved it.

#include "tests/support/TemporaryDirectory.h"
#include "tests/support/session/RealLauncher.h"
#include "tests/support/session/RealSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace realtest {

class RealProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        server = XvfbServer::start(error);
        ASSERT_TRUE(server) << error;
        observer = std::make_unique<Observer>(server->display());
    }

    void TearDown() override
    {
        observer.reset();
        server.reset();
    }

    // Runs the launcher on the script as a first start and expects it to have carried out every line.
    void runFirstStart(const std::string& script)
    {
        TemporaryDirectory home;
        const RealLauncher launcher(ORBIDESK_LAUNCHER, home / "run", home.path(), server->display());
        const LauncherResult result = launcher.runScript(script);
        EXPECT_EQ(result.exitCode, 0) << result.errors << result.output;
        EXPECT_EQ(result.errors, "");
    }

    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<Observer> observer;
};

}  // namespace realtest
