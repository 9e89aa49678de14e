/*
 * Drives the registry's motion routing with windows on a simulated desktop and reads the outcome
 * in three places: the log of called functions, the rate counts of the handlers and the messages
 * posted to the dialog. An event is reduced to its dominant axis and handed to handlers chosen by
 * the switching flag and the window in front. Handlers passed over usually have their counts
 * restarted, and the tests pin down the exceptions. Further tests cover events that arrive during
 * routing, the focus poll and buttons.
 */
#include "core/AppRegistry.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "tests/core/CallLog.h"
#include "tests/core/TestHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace coretest;

using Events = std::vector<std::string>;

// A handler whose one function fires on whichever axis moves (threshold 1) and logs what it got.
class RoutedHandler : public TestHandler {
public:
    RoutedHandler(const char* handlerName, const char* functionName) : TestHandler(handlerName)
    {
        // Takes index 0, so that the moving function sits at index 1, the entry that the axis map
        // refers to below.
        addFunction(makeFunction("No Action", nullptr));
        AppFunction move = makeFunction(functionName, recordCall, 1);
        // Mid-count, so a reset is visible as current jumping back to reload.
        move.rate = RateDivider{0, 5};
        // addFunction stores a copy, so the rate has to be set before this call to reach the
        // handler.
        addFunction(move);
        for (std::int32_t& entry : axisMap)
            entry = 1;
    }

    // recordCall leaves the rate alone, so a count that went from 0 to 5 is the mark of a reset by
    // the routing.
    bool rateWasReset() const { return functions[1].rate.current == 5; }
};

// Three handlers "Alpha", "Beta", "Gamma", each owning a top-level window of its own, plus the main
// dialog's window and a window that nobody claims. Each test starts on a fresh desktop and registry.
class MotionRouting : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::resetDesktop();
        activeLog = &log;
        // Windows are created from this class, so it is registered after the desktop reset and
        // before the first makeWindow.
        registerWindowClass();
        alphaWindow = makeWindow("Alpha document");
        betaWindow = makeWindow("Beta document");
        gammaWindow = makeWindow("Gamma document");
        dialog = makeWindow("Orbidesk");
        unclaimedWindow = makeWindow("Some other program");
        alpha.claimedWindow = alphaWindow;
        beta.claimedWindow = betaWindow;
        gamma.claimedWindow = gammaWindow;
        // The registration order is the order in which events reach handlers claiming the same
        // window, and the expected logs rely on it.
        for (CAppHandler* handler : {&alpha, &beta, &gamma})
            registry.registerHandler(handler);
        registry.setDialogWindow(dialog);
        // Windows returns the same number for the same string, so this is the message that the
        // routing code posts under that name.
        moveCap = RegisterWindowMessageA("__MOVECAP");
    }

    void TearDown() override
    {
        activeLog = nullptr;
        platform::resetDesktop();
    }

    static void registerWindowClass()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = "RoutingTestWindow";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
    }

    static HWND makeWindow(const char* title)
    {
        return CreateWindowExA(0, "RoutingTestWindow", title, WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                               nullptr);
    }

    void bringToFront(HWND window) { ASSERT_TRUE(SetForegroundWindow(window)); }

    // Every "__MOVECAP" waiting for the dialog, as "wParam lParam", taken out of the queue.
    Events postedMoveCaps()
    {
        Events posted;
        MSG message;
        // The filter lets through only this one message and leaves others in the queue. Removing
        // what is found means the next call reports only newer posts.
        while (PeekMessageA(&message, dialog, moveCap, moveCap, PM_REMOVE))
            posted.push_back(std::to_string(message.wParam) + " " + std::to_string(message.lParam));
        return posted;
    }

    // The order is alpha, beta, gamma, the same as in the expected lists of the tests.
    std::vector<bool> resets() const { return {alpha.rateWasReset(), beta.rateWasReset(), gamma.rateWasReset()}; }

    CallLog log;
    AppRegistry registry;
    RoutedHandler alpha{"Alpha", "Alpha move"};
    RoutedHandler beta{"Beta", "Beta move"};
    RoutedHandler gamma{"Gamma", "Gamma move"};
    HWND alphaWindow = nullptr;
    HWND betaWindow = nullptr;
    HWND gammaWindow = nullptr;
    HWND dialog = nullptr;
    HWND unclaimedWindow = nullptr;
    UINT moveCap = 0;
};

TEST_F(MotionRouting, WithoutSwitchingTheSelectionReceivesWhateverIsInFront)
{
    registry.setCurrentHandler(&beta);
    // The dialog is tried as well, because without switching it gets no special treatment and no
    // axis message.
    for (HWND front : {alphaWindow, dialog}) {
        bringToFront(front);
        // -80 and 80 tie in magnitude, so the earlier axis 1 is kept and the other values arrive
        // as 0.
        registry.routeMotion(5, -80, 80, 0, 0, 0);
    }

    EXPECT_EQ(log.events, (Events{"Beta move axis 1 motion 0 -80 0 0 0 0", "Beta move axis 1 motion 0 -80 0 0 0 0"}));
    EXPECT_EQ(resets(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(postedMoveCaps().empty());
}

TEST_F(MotionRouting, WithoutSwitchingOrSelectionTheEventIsLostButRatesRestart)
{
    bringToFront(alphaWindow);
    registry.routeMotion(0, 300, 0, 0, 0, 0);

    EXPECT_TRUE(log.events.empty());
    // With no selection there is no receiver to spare, so all three counts are restarted.
    EXPECT_EQ(resets(), (std::vector<bool>{true, true, true}));
}

TEST_F(MotionRouting, WithSwitchingEveryHandlerClaimingTheWindowReceivesItInOrder)
{
    registry.setAllowAppSwitch(true);
    registry.setDefaultHandler(&gamma);
    // Alpha and beta now claim the same window, and both must get the event.
    beta.claimedWindow = alphaWindow;
    bringToFront(alphaWindow);

    registry.routeMotion(0, 0, 0, 200, 0, -3);

    EXPECT_EQ(log.events, (Events{"Alpha move axis 3 motion 0 0 0 200 0 0", "Beta move axis 3 motion 0 0 0 200 0 0"}));
    EXPECT_EQ(resets(), (std::vector<bool>{false, false, false})) << "the default handler keeps its count";
    EXPECT_TRUE(postedMoveCaps().empty());
}

TEST_F(MotionRouting, WithSwitchingNonClaimingHandlersRestartTheirCounts)
{
    registry.setAllowAppSwitch(true);
    registry.setDefaultHandler(&alpha);
    bringToFront(gammaWindow);

    // A value of 40 is far below the limit for the moving mask but reaches the function's
    // threshold of 1, so it is delivered.
    registry.routeMotion(0, 0, 40, 0, 0, 0);

    EXPECT_EQ(log.events, (Events{"Gamma move axis 2 motion 0 0 40 0 0 0"}));
    // Gamma received the event and alpha is the default handler. Only beta, which is neither, is
    // restarted.
    EXPECT_EQ(resets(), (std::vector<bool>{false, true, false}));
}

TEST_F(MotionRouting, WithSwitchingAnUnclaimedWindowSendsTheEventToTheDefaultHandler)
{
    registry.setAllowAppSwitch(true);
    registry.setDefaultHandler(&beta);
    bringToFront(unclaimedWindow);

    registry.routeMotion(0, 0, 0, 0, 0, -500);

    EXPECT_EQ(log.events, (Events{"Beta move axis 5 motion 0 0 0 0 0 -500"}));
    EXPECT_EQ(resets(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(postedMoveCaps().empty()) << "only the dialog is told which axis moves";
}

TEST_F(MotionRouting, WithSwitchingAndNoDefaultHandlerAnUnclaimedEventIsLost)
{
    registry.setAllowAppSwitch(true);
    bringToFront(unclaimedWindow);

    registry.routeMotion(0, 0, 0, 0, 0, -500);

    EXPECT_TRUE(log.events.empty());
    // Nobody claims the window and no default is set, so no handler is exempt from the restart.
    EXPECT_EQ(resets(), (std::vector<bool>{true, true, true}));
}

TEST_F(MotionRouting, WithTheDialogInFrontTheDefaultHandlerReceivesAndTheDialogSeesTheMovingAxis)
{
    struct Case {
        AxisValues values;
        const char* received;
        const char* posted;
    };
    // The posted wParam is the mask of axes above 100, while delivery to the function needs only
    // its threshold of 1. At -100 the function is therefore called although the mask is 0. A
    // message is posted even for an empty mask, which lets the dialog learn that no axis is moving
    // strongly.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, -101}, "Alpha move axis 5 motion 0 0 0 0 0 -101", "32 0"},
        {{0, 0, 0, 0, 0, -100}, "Alpha move axis 5 motion 0 0 0 0 0 -100", "0 0"},
        {{5, -80, 80, 0, 0, 0}, "Alpha move axis 1 motion 0 -80 0 0 0 0", "0 0"},
        {{0, 700, 0, 0, 0, 0}, "Alpha move axis 1 motion 0 700 0 0 0 0", "2 0"},
    };
    registry.setAllowAppSwitch(true);
    registry.setDefaultHandler(&alpha);
    bringToFront(dialog);

    for (const Case& each : cases) {
        // The log collects across the loop, so it is emptied to compare each case on its own.
        log.events.clear();
        const AxisValues& v = each.values;
        registry.routeMotion(v[0], v[1], v[2], v[3], v[4], v[5]);
        EXPECT_EQ(log.events, Events{each.received});
        EXPECT_EQ(postedMoveCaps(), Events{each.posted});
    }
}

TEST_F(MotionRouting, WithTheDialogInFrontAndNoDefaultHandlerTheMaskIsStillPosted)
{
    registry.setAllowAppSwitch(true);
    bringToFront(dialog);

    registry.routeMotion(0, 0, 0, 0, 0, -101);

    EXPECT_TRUE(log.events.empty());
    // Posting the mask does not depend on there being a handler to receive the motion.
    EXPECT_EQ(postedMoveCaps(), Events{"32 0"});
}

TEST_F(MotionRouting, WithSwitchingAndNoWindowInFrontNothingHappensAndRoutingGoesOn)
{
    registry.setAllowAppSwitch(true);
    registry.setDefaultHandler(&alpha);
    // Clears the windows made in SetUp, leaving none in front.
    platform::resetDesktop();
    ASSERT_EQ(GetForegroundWindow(), nullptr);

    registry.routeMotion(0, 300, 0, 0, 0, 0);
    EXPECT_TRUE(log.events.empty());
    // Unlike an event for an unclaimed window, one without a window in front does not even restart
    // the counts.
    EXPECT_EQ(resets(), (std::vector<bool>{false, false, false}));

    // The reset also calls for a new window class and window, because the handles from SetUp are
    // no longer of use.
    registerWindowClass();
    alpha.claimedWindow = makeWindow("Alpha again");
    bringToFront(alpha.claimedWindow);
    // Delivery now works again, so the earlier event without a window did not leave the routing
    // blocked.
    registry.routeMotion(0, 300, 0, 0, 0, 0);
    EXPECT_EQ(log.events, (Events{"Alpha move axis 1 motion 0 300 0 0 0 0"}));
}

// A function whose code lets the thread process messages, so a second event reaches the routing while
// the first is still being dispatched.
AppRegistry* reentryRegistry = nullptr;

void routeAnotherEvent(AppFunction* function)
{
    recordCall(function);
    // Only the outer event carries 300, so the nested one with value 1 does not route a third and
    // the recursion ends after one level. The registry comes from a global because a function's
    // code receives nothing but its record.
    if (function->motion[function->axis] == 300.0f)
        reentryRegistry->routeMotion(0, 0, 0, 0, 0, 1);
}

class ReentrantRouting : public MotionRouting {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as it creates the window that is brought to the front
        // below.
        MotionRouting::SetUp();
        reentryRegistry = &registry;
        // Replaces the code in the handler's own stored copy, the one that routing calls.
        alpha.functions[1].handler = routeAnotherEvent;
        bringToFront(alphaWindow);
    }
    void TearDown() override
    {
        reentryRegistry = nullptr;
        MotionRouting::TearDown();
    }
};

TEST_F(ReentrantRouting, WithSwitchingAnEventArrivingDuringRoutingIsDropped)
{
    registry.setAllowAppSwitch(true);

    // The nested event is discarded and not kept for later: the log still holds a single entry
    // after the outer call has returned.
    registry.routeMotion(0, 300, 0, 0, 0, 0);
    EXPECT_EQ(log.events, (Events{"Alpha move axis 1 motion 0 300 0 0 0 0"}));

    registry.routeMotion(0, 0, 0, 0, 0, 9);
    EXPECT_EQ(log.events.back(), "Alpha move axis 5 motion 0 0 0 0 0 9") << "the guard is cleared afterwards";
}

TEST_F(ReentrantRouting, WithoutSwitchingThereIsNoGuard)
{
    registry.setCurrentHandler(&alpha);

    registry.routeMotion(0, 300, 0, 0, 0, 0);

    // The outer event is logged first, because the function records its call before it routes the
    // next one.
    EXPECT_EQ(log.events, (Events{"Alpha move axis 1 motion 0 300 0 0 0 0", "Alpha move axis 5 motion 0 0 0 0 0 1"}));
}

TEST_F(MotionRouting, FocusPollRequestsFocusOncePerHandlerClaimingTheWindowInFront)
{
    struct Case {
        HWND front;
        int requests;
    };
    beta.claimedWindow = alphaWindow;
    // Beta shares alpha's window, so that one yields two requests. The dialog and the unclaimed
    // window belong to no handler and yield none.
    const Case cases[] = {{alphaWindow, 2}, {gammaWindow, 1}, {unclaimedWindow, 0}, {dialog, 0}};
    for (const Case& each : cases) {
        bringToFront(each.front);
        int requests = 0;
        registry.focusPoll([&] { ++requests; });
        EXPECT_EQ(requests, each.requests);
    }

    platform::resetDesktop();
    int requests = 0;
    registry.focusPoll([&] { ++requests; });
    EXPECT_EQ(requests, 0) << "no window in front";
}

TEST_F(MotionRouting, ButtonsHaveNoEffect)
{
    registry.setAllowAppSwitch(true);
    registry.setDefaultHandler(&alpha);
    // Button 0 is tied to the logging function, so the empty log shows that routing ignores the
    // assignment and not that there was nothing to call.
    alpha.assignButtonByIndex(0, 1, nullptr);
    bringToFront(alphaWindow);

    registry.routeButton(0, true);
    registry.routeButton(0, false);

    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(resets(), (std::vector<bool>{false, false, false}));
}

}
