/*
 * Checks that COM initialization is counted per thread: the first call returns S_OK, a nested one
 * S_FALSE, and the matching uninitialize calls bring the depth back to zero.
 */
#include "platform/com/Apartment.h"

#include <gtest/gtest.h>
#include <thread>

TEST(ComApartment, FirstInitializeSucceedsAndLaterOnesReportAlreadyInitialized)
{
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    CoUninitialize();
    EXPECT_EQ(platform::comInitializationDepth(), 1);
    CoUninitialize();
    EXPECT_EQ(platform::comInitializationDepth(), 0);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}

TEST(ComApartment, EachThreadHasItsOwnState)
{
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    HRESULT onOtherThread = E_FAIL;
    std::thread([&] {
        onOtherThread = CoInitialize(nullptr);
        CoUninitialize();
    }).join();
    // S_OK rather than S_FALSE, although the main thread is still initialized at this point.
    EXPECT_EQ(onOtherThread, S_OK);
    CoUninitialize();
}

TEST(ComApartment, UnbalancedUninitializeIsHarmless)
{
    CoUninitialize();
    // The surplus call leaves the depth at 0, not -1, so the next CoInitialize counts as a first
    // one.
    EXPECT_EQ(platform::comInitializationDepth(), 0);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}
