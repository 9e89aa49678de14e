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
    registry.registerHandler(&longName);
    registry.registerHandler(&shortName);
    EXPECT_EQ(registry.findHandlerByName("Mail"), &longName);
}

}
