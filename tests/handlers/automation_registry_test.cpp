/*
 * Checks how the registry takes over, shares and gives back COM references, using plain dispatch
 * objects whose count starts at 0. Entering or adopting puts a pointer in the list once, release
 * hands back one held pointer, and releaseAll empties the list.
 */
#include "handlers/automation/DispatchRegistry.h"
#include "platform/com/DispatchObject.h"

#include <gtest/gtest.h>

namespace {
class Counted : public platform::DispatchObject {};
}

TEST(DispatchRegistry, EntersEachPointerOnceAndIgnoresNull)
{
    DispatchRegistry registry;
    Counted first, second;
    registry.enter(&first);
    registry.enter(&second);
    registry.enter(&first);
    registry.enter(nullptr);
    EXPECT_EQ(registry.size(), 2u);
    EXPECT_TRUE(registry.holds(&first));
    EXPECT_FALSE(registry.holds(nullptr));
    registry.releaseAll();
    // Entering takes no reference of its own, so the single Release brings the count from 0 to -1.
    // A duplicate entry would have made it -2.
    EXPECT_EQ(first.referenceCount(), -1);
    EXPECT_EQ(second.referenceCount(), -1);
}

TEST(DispatchRegistry, AdoptingAPointerAlreadyHeldGivesBackTheSurplusReference)
{
    DispatchRegistry registry;
    Counted object;
    object.AddRef();
    registry.adopt(&object);
    object.AddRef();
    // Each adopt takes over one reference from the caller. The count is 2 before this call, and as
    // the pointer is already listed, the second reference is released, leaving 1.
    registry.adopt(&object);
    EXPECT_EQ(registry.size(), 1u);
    EXPECT_EQ(object.referenceCount(), 1);
    registry.adopt(nullptr);
    EXPECT_EQ(registry.size(), 1u);
    registry.releaseAll();
    EXPECT_EQ(object.referenceCount(), 0);
}

TEST(DispatchRegistry, ReleasesOnlyWhatItHoldsAndOnlyOnce)
{
    DispatchRegistry registry;
    Counted held, stranger;
    held.AddRef();
    stranger.AddRef();
    registry.adopt(&held);
    EXPECT_TRUE(registry.release(&held));
    // The pointer left the list with the first release, so the repeat reports false and leaves the
    // count at 0.
    EXPECT_FALSE(registry.release(&held));
    EXPECT_FALSE(registry.release(&stranger));
    EXPECT_FALSE(registry.release(nullptr));
    EXPECT_EQ(held.referenceCount(), 0);
    EXPECT_EQ(stranger.referenceCount(), 1);
    EXPECT_EQ(registry.size(), 0u);
}

TEST(DispatchRegistry, ReleaseAllGoesInOrderAndEmptiesTheList)
{
    DispatchRegistry registry;
    std::vector<int> order;
    // Notes its id before the base class lowers the count, which makes the order of the releases
    // visible.
    struct Noting : platform::DispatchObject {
        Noting(std::vector<int>& order, int id) : order(order), id(id) {}
        ULONG Release() override
        {
            order.push_back(id);
            return DispatchObject::Release();
        }
        std::vector<int>& order;
        int id;
    } first(order, 1), second(order, 2), third(order, 3);
    for (auto* object : {&first, &second, &third}) {
        object->AddRef();
        registry.adopt(object);
    }
    registry.releaseAll();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(registry.size(), 0u);
    registry.releaseAll();
    EXPECT_EQ(order.size(), 3u);
}
