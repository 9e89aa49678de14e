// The repository keeps its layers: no #include and no CMake link runs up a layer, every target links
// exactly what it uses, and every file is named by the one naming rule. A failure lists each fault.

#include "LayerRules.h"
#include "LayeringCheck.h"
#include "TargetGraph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Faults = std::vector<std::string>;

TEST(Layering, NoIncludeRunsUpALayer)
{
    EXPECT_EQ(layering::includeFaults(ORBIDESK_SOURCE_DIR, layering::LayerRules()), Faults{});
}

TEST(Layering, EveryTargetLinksExactlyWhatItUsesAndNothingUpALayer)
{
    const std::vector<layering::Target> targets = layering::readTargetGraph(ORBIDESK_TARGET_GRAPH);
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(layering::linkFaults(ORBIDESK_SOURCE_DIR, targets, layering::LayerRules()), Faults{});
}

TEST(Layering, EveryFileIsNamedByTheNamingRule)
{
    EXPECT_EQ(layering::fileNameFaults(ORBIDESK_SOURCE_DIR), Faults{});
}

}  // namespace
