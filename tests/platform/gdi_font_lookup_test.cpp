// Fonts are found by family through fontconfig: the family asked for or nothing, never fontconfig's
// nearest other face, so that the dialogs' choice of face stays ours.

#include "platform/gdi/FontLookup.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using platform::gdi::FontLookup;

TEST(FontLookup, AnInstalledFamilyGivesItsRegularAndBoldFilesWhateverTheCase)
{
    // Both families come with packages the build installs.
    const struct {
        const char* family;
        const char* regular;
        const char* bold;
    } cases[] = {
        {"DejaVu Sans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
        {"dejavu sans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
        {"Carlito", "Carlito-Regular.ttf", "Carlito-Bold.ttf"},
    };
    const FontLookup lookup;
    for (const auto& c : cases) {
        const auto files = lookup.filesOf(c.family);
        ASSERT_TRUE(files.has_value()) << c.family;
        EXPECT_EQ(std::filesystem::path(files->regular).filename(), c.regular) << c.family;
        EXPECT_EQ(std::filesystem::path(files->bold).filename(), c.bold) << c.family;
    }
}

TEST(FontLookup, AFamilyThatIsNotInstalledGivesNothing)
{
    const FontLookup lookup;
    for (const char* family : {"No Such Family Anywhere", "", "DejaVu"})
        EXPECT_FALSE(lookup.filesOf(family).has_value()) << '"' << family << '"';
}

}  // namespace
