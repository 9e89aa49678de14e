#pragma once
// Common ground of the Office handler tests: a stand-in application that runs (until a test stops it),
// the handler under test with its own registries, one function assigned to the X axis, and the check
// that after an event the application's objects are referenced by nobody and the client's registry is
// empty.

#include "core/AppFunction.h"
#include "core/AppRegistry.h"
#include "core/CAppHandler.h"
#include "desktop/Trace.h"
#include "handlers/automation/DispatchRegistry.h"
#include "platform/com/Apartment.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

template <typename StandIn, typename Handler> class OfficeHandlerFixture : public ::testing::Test {
protected:
    OfficeHandlerFixture()
    {
        CoInitialize(nullptr);
        application.emplace(trace);
    }
    ~OfficeHandlerFixture() override
    {
        application.reset();
        CoUninitialize();
    }

    // Assigns the function to X with the given rate (as current and reload count).
    AppFunction& assignToX(unsigned functionIndex, std::uint32_t rate = 1)
    {
        handler.assignAxisByIndex(0, functionIndex, nullptr);
        AppFunction& function = *handler.getFunction(functionIndex);
        function.rate.setReload(rate);
        function.rate.setCurrent(rate);
        return function;
    }

    void moveX(int value) { handler.processMotion(value, 0, 0, 0, 0, 0); }

    std::vector<std::string> traceSince(std::size_t first) const { return trace.linesSince(first); }

    struct ExpectedFunction {
        const char* name;
        bool hasCode;
        std::uint32_t threshold;
        std::uint32_t rate;  // as current and reload count
    };

    // The handler offers exactly these functions, in order, and registered itself alone.
    void expectOffersAndRegisters(const char* name, const std::vector<ExpectedFunction>& expected)
    {
        EXPECT_STREQ(handler.getName(), name);
        ASSERT_EQ(handler.functionCount(), expected.size());
        for (unsigned i = 0; i < expected.size(); ++i) {
            const AppFunction& function = *handler.getFunction(i);
            EXPECT_STREQ(function.name, expected[i].name);
            EXPECT_EQ(function.handler != nullptr, expected[i].hasCode) << expected[i].name;
            EXPECT_EQ(function.threshold, expected[i].threshold) << expected[i].name;
            EXPECT_EQ(function.rate.current, expected[i].rate) << expected[i].name;
            EXPECT_EQ(function.rate.reload, expected[i].rate) << expected[i].name;
        }
        ASSERT_EQ(appRegistry.handlerCount(), 1u);
        EXPECT_EQ(appRegistry.getHandler(0), &handler);
    }

    // Every reference taken during the event was given back, once.
    void expectNothingHeld() const
    {
        if (application) {
            for (const auto& [path, count] : application->referenceCounts())
                EXPECT_EQ(count, 0) << "references on " << path;
        }
        EXPECT_EQ(dispatchRegistry.size(), 0u);
        EXPECT_EQ(platform::comInitializationDepth(), 1);
    }

    desktop::Trace trace;
    std::optional<StandIn> application;
    AppRegistry appRegistry;
    DispatchRegistry dispatchRegistry;
    Handler handler{appRegistry, dispatchRegistry};
};

// A top-level window of the given class and title, for the handlers' `match`.
class LookalikeWindow {
public:
    LookalikeWindow(const char* className, const char* title)
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = className;
        RegisterClassA(&windowClass);
        handle = CreateWindowExA(0, className, title, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    }
    ~LookalikeWindow() { DestroyWindow(handle); }
    HWND handle;
};

struct WindowMatchCase {
    const char* className;
    const char* title;
    bool matches;
};

// Each look-alike window is claimed or not as its case says; no window is never claimed.
inline void expectMatches(CAppHandler& handler, const std::vector<WindowMatchCase>& cases)
{
    for (const WindowMatchCase& c : cases) {
        LookalikeWindow window(c.className, c.title);
        ASSERT_NE(window.handle, nullptr);
        EXPECT_EQ(handler.match(window.handle), c.matches) << c.className << " / " << c.title;
    }
    EXPECT_FALSE(handler.match(nullptr));
}
