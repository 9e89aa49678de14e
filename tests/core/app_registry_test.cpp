/*
 * Checks the list of registered handlers and the two ways of choosing from it: by a name and by
 * the window in front. The registry keeps the pointers in registration order, and that order
 * settles which handler wins when several qualify. receivingHandler depends on the switching flag:
 * with it on, the windows claimed by the handlers decide, and with it off, the current selection
 * does.
 */
#include "core/AppRegistry.h"
#include "tests/core/TestHandler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace coretest;

TEST(AppRegistry, StartsEmptyWithNoSelectionAndSwitchingOff)
{
    const AppRegistry registry;
    EXPECT_EQ(registry.handlerCount(), 0u);
    EXPECT_EQ(registry.begin(), registry.end());
    EXPECT_EQ(registry.getHandler(0), nullptr);
    EXPECT_EQ(registry.getCurrentHandler(), nullptr);
    EXPECT_EQ(registry.getDefaultHandler(), nullptr);
    EXPECT_FALSE(registry.getAllowAppSwitch());
    EXPECT_EQ(registry.getDialogWindow(), nullptr);
    EXPECT_EQ(registry.findHandlerByName(""), nullptr);
}

TEST(AppRegistry, KeepsRegistrationOrderIgnoresNullAndAllowsDuplicates)
{
    AppRegistry registry;
    TestHandler excel("Microsoft Excel");
    TestHandler word("Microsoft Word");
    registry.registerHandler(&excel);
    registry.registerHandler(nullptr);
    registry.registerHandler(&word);
    // Registering the same handler again adds a second entry, so the count is 3. The null before
    // it leaves no gap, which is why "Microsoft Word" sits at index 1.
    registry.registerHandler(&excel);

    const std::vector<CAppHandler*> listed(registry.begin(), registry.end());
    EXPECT_EQ(listed, (std::vector<CAppHandler*>{&excel, &word, &excel}));
    EXPECT_EQ(registry.handlerCount(), 3u);
    EXPECT_EQ(registry.getHandler(1), &word);
    EXPECT_EQ(registry.getHandler(3), nullptr);
}

TEST(AppRegistry, FindHandlerByNameMatchesSubstringsBothWays)
{
    AppRegistry registry;
    TestHandler excel("Microsoft Excel");
    TestHandler powerPoint("Microsoft PowerPoint");
    TestHandler navigator("Netscape Navigator");
    for (CAppHandler* handler : {&excel, &powerPoint, &navigator})
        registry.registerHandler(handler);

    struct Case {
        const char* text;
        CAppHandler* found;
    };
    // A handler qualifies if its name occurs in the text or the text occurs in its name, with case
    // respected. "Microsoft Excel 97" contains a name, while "PowerPoint" is contained in one.
    // "Microsoft" and the empty text fit several names and give the first registered. "Microsoft
    // Word" shares a word with two names but fits neither way.
    const Case cases[] = {
        {"Microsoft Excel 97", &excel}, {"PowerPoint", &powerPoint},
        {"Microsoft", &excel},          {"", &excel},
        {"navigator", nullptr},         {"Netscape Navigator 4.75 Mail", &navigator},
        {"Microsoft Word", nullptr},    {nullptr, nullptr},
    };
    for (const Case& each : cases)
        EXPECT_EQ(registry.findHandlerByName(each.text), each.found) << (each.text ? each.text : "(null)");
}

TEST(AppRegistry, FindHandlerByNameTakesTheFirstHandlerThatQualifiesEitherWay)
{
    // "Mail" is contained in the text and the text is contained in "Netscape Mail"; the earlier
    // registration wins whichever test it passes.
    AppRegistry registry;
    TestHandler shortName("Mail");
    TestHandler longName("Netscape Mail");
    // Registered in the opposite order to the declarations. An exact match on "Mail" gets no
    // preference over the earlier, longer name.
    registry.registerHandler(&longName);
    registry.registerHandler(&shortName);
    EXPECT_EQ(registry.findHandlerByName("Mail"), &longName);
}

TEST(AppRegistry, TheReceivingHandlerIsTheOneRoutingDeliversTo)
{
    AppRegistry registry;
    TestHandler excel("Microsoft Excel");
    TestHandler viewer("Viewer");
    TestHandler otherViewer("Other viewer");
    for (CAppHandler* handler : {&excel, &viewer, &otherViewer})
        registry.registerHandler(handler);
    registry.setDefaultHandler(&excel);
    registry.setCurrentHandler(&otherViewer);
    // Invented handle values are enough, because the handlers only compare them with
    // claimedWindow.
    const HWND viewerWindow = reinterpret_cast<HWND>(0x10020);
    const HWND unclaimedWindow = reinterpret_cast<HWND>(0x10030);
    viewer.claimedWindow = viewerWindow;
    // Two handlers claim the same window, so the first case also shows that the earlier
    // registration is preferred, even over the current selection.
    otherViewer.claimedWindow = viewerWindow;

    struct Case {
        const char* name;
        bool switching;
        HWND front;
        CAppHandler* receiver;
        bool claimed;
    };
    // A null window yields no receiver with switching on, not even the default handler. With
    // switching off the window is not consulted, so claimed stays false even where a handler would
    // claim it.
    const Case cases[] = {
        {"the first claiming handler", true, viewerWindow, &viewer, true},
        {"the default one when none claims", true, unclaimedWindow, &excel, false},
        {"none with nothing in front", true, nullptr, nullptr, false},
        {"the selection without switching", false, viewerWindow, &otherViewer, false},
        {"the selection even with nothing in front", false, nullptr, &otherViewer, false},
    };
    for (const Case& each : cases) {
        registry.setAllowAppSwitch(each.switching);
        // Preset to the opposite of the expected value, so the check fails if the call leaves the
        // flag unwritten.
        bool claimed = !each.claimed;
        EXPECT_EQ(registry.receivingHandler(each.front, claimed), each.receiver) << each.name;
        EXPECT_EQ(claimed, each.claimed) << each.name;
    }
}

}
