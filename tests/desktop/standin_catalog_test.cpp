#include "desktop/apps/RunningStandIns.h"
#include "desktop/apps/StandInCatalog.h"

#include <gtest/gtest.h>

#include "desktop/apps/PostedMessageStandIns.h"
#include "platform/window/Window.h"

namespace {

using desktop::StandInCatalog;
using Names = std::vector<std::string>;

class StandInCatalogTest : public testing::Test {
protected:
    StandInCatalogTest() { desktop::addPostedMessageStandIns(catalog); }
    ~StandInCatalogTest() override { platform::resetDesktop(); }

    StandInCatalog catalog;
    desktop::Trace trace;
};

TEST_F(StandInCatalogTest, KnowsEachApplicationWithItsVariants)
{
    EXPECT_EQ(catalog.names(),
              (Names{"navigator", "gsview", "ie5", "acrobat", "netscape-mail", "outlook97", "outlook2000"}));
    EXPECT_EQ(catalog.variants("netscape-mail"), (Names{"shallow", "newsgroup"}));
    EXPECT_EQ(catalog.variants("outlook2000"), (Names{"contacts", "no-toolbar", "short-toolbar", "express"}));
    EXPECT_TRUE(catalog.knows("acrobat"));
    EXPECT_TRUE(catalog.knows("acrobat", "no-document"));
    // A variant counts only for its own application: "no-page" is accepted for ie5 further down,
    // yet not here.
    EXPECT_FALSE(catalog.knows("acrobat", "no-page"));
    EXPECT_FALSE(catalog.knows("wordpad"));
    EXPECT_TRUE(catalog.variants("wordpad").empty());
}

TEST_F(StandInCatalogTest, CreatesKnownKindsOnlyAndALaterKindReplacesAnEarlierOne)
{
    const auto gsview = catalog.create("gsview", "no-document", trace);
    ASSERT_NE(gsview, nullptr);
    EXPECT_EQ(gsview->name(), "gsview");
    EXPECT_EQ(catalog.create("gsview", "no-page", trace), nullptr);
    EXPECT_EQ(catalog.create("wordpad", "", trace), nullptr);

    // Adding under an existing name replaces the whole entry, variants included. The count stays
    // at 7, and "no-document", which worked above, is no longer known.
    catalog.add({"gsview", {}, [](const std::string&, desktop::Trace& trace) {
                     return std::make_unique<desktop::StandInApp>("replaced",
                                                                  desktop::WindowTreeLayout{"Replaced", "", {}}, trace);
                 }});
    EXPECT_EQ(catalog.names().size(), 7u);
    EXPECT_FALSE(catalog.knows("gsview", "no-document"));
    EXPECT_EQ(catalog.create("gsview", "", trace)->name(), "replaced");
}

TEST_F(StandInCatalogTest, RunningApplicationsStartAndStopByName)
{
    desktop::RunningStandIns running(catalog, trace);
    EXPECT_TRUE(running.start("ie5", "no-page"));
    EXPECT_FALSE(running.start("ie5")) << "one instance at a time";
    EXPECT_FALSE(running.start("ie5x"));
    EXPECT_FALSE(running.start("outlook97", "newsgroup"));
    EXPECT_EQ(running.find("outlook97"), nullptr);

    const desktop::StandInApp* browser = running.find("ie5");
    ASSERT_NE(browser, nullptr);
    // Keeps the handle by value, so that IsWindow can still be asked about it after the stop.
    const HWND window = browser->mainWindow();
    EXPECT_TRUE(IsWindow(window));

    EXPECT_TRUE(running.stop("ie5"));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(running.find("ie5"), nullptr);
    EXPECT_FALSE(running.stop("ie5"));
    EXPECT_TRUE(running.start("ie5"));
}

}
