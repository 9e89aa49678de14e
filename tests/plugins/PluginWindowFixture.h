#pragma once
// Plug-ins against windows on a fresh desktop: each plug-in library loaded once for the whole test,
// windows built for the test, and the trace of what they receive.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PluginUnderTest.h"
#include "desktop/Trace.h"
#include "desktop/apps/StandInApp.h"
#include "platform/window/Window.h"

namespace plugin_test {

class PluginWindowFixture : public testing::Test {
protected:
    ~PluginWindowFixture() override
    {
        apps.clear();
        platform::resetDesktop();
    }

    const PluginUnderTest& plugin(const std::string& file)
    {
        auto& loaded = plugins[file];
        if (loaded == nullptr)
            loaded = std::make_unique<PluginUnderTest>(file);
        return *loaded;
    }

    // A top-level window of the class and title, traced as the application "window".
    desktop::StandInApp& startWindow(const std::string& className, const std::string& title)
    {
        apps.push_back(
            std::make_unique<desktop::StandInApp>("window", desktop::WindowTreeLayout{className, title, {}}, trace));
        return *apps.back();
    }

    desktop::Trace trace;
    std::vector<std::unique_ptr<desktop::StandInApp>> apps;
    std::map<std::string, std::unique_ptr<PluginUnderTest>> plugins;
};

}
