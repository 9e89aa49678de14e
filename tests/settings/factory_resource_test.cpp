/*
 * Checks that the built-in factory settings can be fetched as a resource, and that the factory
 * file the store writes from them has the same bytes as the source file on disk. The fixture
 * registers the resource entries before a test body runs, and both tests use that source file as
 * the reference.
 */
#include "settings/FactorySettingsResource.h"
#include "settings/SettingsStore.h"

#include "core/AppRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/window/Window.h"
#include "tests/settings/FactoryConfiguration.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <span>

// Defined by the build from ui/resources/factory.pdk.
std::span<const platform::ResourceEntry> factorySettingsFiles();

namespace {

class FactoryResource : public testing::Test {
protected:
    // First, so that everything after it starts in it.
    TemporaryDirectory start{TemporaryDirectory::Use::WorkingFolder};
    // The entries go under the running program's own module handle, before a test asks for the
    // resource.
    FactoryResource() { platform::registerResources(GetModuleHandleA(nullptr), factorySettingsFiles()); }
};

TEST_F(FactoryResource, IsFoundByNameAndTypeWithAllItsBytes)
{
    std::optional<std::string_view> text = factorySettingsResource();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, readBytes(factorySettingsSource()));
}

TEST_F(FactoryResource, FactoryFileIsTheResourceByteForByte)
{
    AppRegistry registry;
    SettingsStore(registry).writeFactorySettingsFile();
    EXPECT_EQ(readBytes(SettingsStore::factoryFileName), readBytes(factorySettingsSource()));
}

}  // namespace
