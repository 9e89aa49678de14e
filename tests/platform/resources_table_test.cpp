// The resource table: registration, lookup by id and by name, and the embedded files.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/resources/Resources.h"
#include "platform/window/Window.h"
#include "tests/platform/EmbeddedTestResources.h"

namespace {

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string, so
// the caller has to check for that.
std::string fileBytes(const std::string& relativePath)
{
    std::ifstream file(std::string(ORBIDESK_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Runs the whole chain of find, load and lock. A null from the lookup passes through each step and
// ends as an empty string, so a missing resource and an empty one look alike here. The length
// comes from SizeofResource because the data need not end in a zero.
std::string resourceBytes(HMODULE module, LPCSTR name, LPCSTR type)
{
    HRSRC found = FindResourceA(module, name, type);
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return data == nullptr ? std::string() : std::string(data, SizeofResource(module, found));
}

struct DialogTemplateStandIn {
    int controls;
};

// Registers three entries under a module handle of its own: one named by number, one by text and
// one by the "#7" notation, so the tests can ask for each in another spelling.
class ResourceTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This array ends with SetUp, while the data it points to belongs to the fixture or is
        // static and stays valid during the test. The text's size leaves out the terminating zero,
        // giving 9 bytes, and the last entry deliberately exposes only the first 3 of them.
        const platform::ResourceEntry entries[] = {
            {RT_DIALOG, MAKEINTRESOURCEA(102), &dialog_, sizeof dialog_},
            {"PDK", "ID_FactorySettings", text_, sizeof text_ - 1},
            {RT_RCDATA, "#7", text_, 3},
        };
        platform::registerResources(module_, entries);
    }

    const HMODULE module_ = reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x7000));
    static constexpr char text_[] = "[Excel]\r\n";
    DialogTemplateStandIn dialog_{12};
};

TEST_F(ResourceTable, FoundByIdAndByNameWithTheirSizes)
{
    HRSRC dialog = FindResourceA(module_, MAKEINTRESOURCEA(102), RT_DIALOG);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SizeofResource(module_, dialog), sizeof(DialogTemplateStandIn));
    // The locked pointer is read as the registered struct, which shows that the table hands out
    // the bytes without interpreting them.
    EXPECT_EQ(static_cast<const DialogTemplateStandIn*>(LockResource(LoadResource(module_, dialog)))->controls, 12);

    // Names and types match without regard to case, and "#7" equals the numeric id 7 whichever
    // side uses it. RT_DIALOG is 5, so the last case finds the dialog by "#102" and a numeric
    // type.
    const struct {
        LPCSTR name;
        LPCSTR type;
        std::string bytes;
    } found[] = {
        {"ID_FACTORYSETTINGS", "PDK", "[Excel]\r\n"},
        {"id_factorysettings", "pdk", "[Excel]\r\n"},
        {MAKEINTRESOURCEA(7), RT_RCDATA, "[Ex"},
        {"#7", RT_RCDATA, "[Ex"},
        {"#102", MAKEINTRESOURCEA(5), std::string(reinterpret_cast<const char*>(&dialog_), sizeof dialog_)},
    };
    for (const auto& c : found)
        EXPECT_EQ(resourceBytes(module_, c.name, c.type), c.bytes);
}

TEST_F(ResourceTable, MissingResourcesAreNull)
{
    const struct {
        HMODULE module;
        LPCSTR name;
        LPCSTR type;
    } missing[] = {
        {module_, MAKEINTRESOURCEA(103), RT_DIALOG},    // no such id
        {module_, MAKEINTRESOURCEA(102), RT_MENU},      // another type
        {module_, "ID_FACTORYSETTINGS", RT_RCDATA},     // name under another type
        {module_, "ID_FACTORY", "PDK"},                 // a prefix of a name
        {module_, nullptr, RT_DIALOG},                  // no name
        {module_, "#", RT_RCDATA},                      // no id after '#'
        {GetModuleHandleA(nullptr), "ID_NONE", "PDK"},  // another module
        {reinterpret_cast<HMODULE>(0x9999), MAKEINTRESOURCEA(102), RT_DIALOG},
    };
    for (const auto& c : missing)
        EXPECT_EQ(FindResourceA(c.module, c.name, c.type), nullptr);
    // Nulls and handles that no lookup returned are answered with null or zero; resourceBytes
    // relies on this when nothing was found.
    EXPECT_EQ(LoadResource(module_, nullptr), nullptr);
    EXPECT_EQ(LoadResource(module_, reinterpret_cast<HRSRC>(0x7FFFFFFF)), nullptr);
    EXPECT_EQ(SizeofResource(module_, nullptr), 0u);
    EXPECT_EQ(LockResource(nullptr), nullptr);
}

// Replacement happens in place: the handle found earlier stays the same, but its contents and size
// become the new ones. The replacement is spelled in lower case, so registration ignores case just
// as lookup does.
TEST_F(ResourceTable, ALaterEntryReplacesOneOfTheSameTypeAndName)
{
    HRSRC before = FindResourceA(module_, "ID_FACTORYSETTINGS", "PDK");
    const platform::ResourceEntry replacement[] = {{"pdk", "id_factorysettings", "new", 3}};
    platform::registerResources(module_, replacement);
    EXPECT_EQ(FindResourceA(module_, "ID_FACTORYSETTINGS", "PDK"), before);
    EXPECT_EQ(resourceBytes(module_, "ID_FACTORYSETTINGS", "PDK"), "new");
}

// Null and the handle from GetModuleHandleA(nullptr) name the same module, both when registering
// and when looking up. Any other module name gives null.
TEST(ProgramModule, NullModuleMeansTheProgram)
{
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(GetModuleHandleA("other.dll"), nullptr);
    const platform::ResourceEntry entry[] = {{"PDK", "ID_PROGRAM_ONLY", "x", 1}};
    platform::registerResources(nullptr, entry);
    EXPECT_NE(FindResourceA(GetModuleHandleA(nullptr), "ID_PROGRAM_ONLY", "PDK"), nullptr);
    EXPECT_NE(FindResourceA(nullptr, "ID_PROGRAM_ONLY", "PDK"), nullptr);
}

TEST(EmbeddedResources, FilesAreEmbeddedByteForByte)
{
    // Registered with the program's handle but read with null below, so this also depends on the
    // two being equal.
    platform::registerResources(GetModuleHandleA(nullptr), embeddedTestResources());
    const struct {
        LPCSTR name;
        LPCSTR type;
        const char* file;
    } embedded[] = {
        {MAKEINTRESOURCEA(164), RT_BITMAP, "ui/resources/axes.bmp"},
        {MAKEINTRESOURCEA(166), RT_BITMAP, "ui/resources/maker_logo.bmp"},
        {MAKEINTRESOURCEA(128), RT_GROUP_ICON, "ui/resources/orbidesk.ico"},
        {"ID_SAMPLESETTINGS", "PDK", "tests/fixtures/resources/sample_settings.pdk"},
    };
    for (const auto& c : embedded) {
        const std::string expected = fileBytes(c.file);
        // Without this check a missing file and a missing resource would both be empty strings and
        // compare as equal.
        ASSERT_FALSE(expected.empty()) << c.file;
        EXPECT_EQ(resourceBytes(nullptr, c.name, c.type), expected) << c.file;
    }
    // A row is 160 * 3 = 480 bytes, already a multiple of four, so there is no padding and the
    // file has 54 + 76800 = 76854 bytes.
    EXPECT_EQ(SizeofResource(nullptr, FindResourceA(nullptr, MAKEINTRESOURCEA(164), RT_BITMAP)), 54u + 160 * 160 * 3);
    // The comparison with the file cannot notice if the file itself had its line ends or spaces
    // changed, so the text is also spelled out here.
    EXPECT_EQ(resourceBytes(nullptr, "ID_SAMPLESETTINGS", "PDK"), "First line\r\nSecond  line \r\n\r\n");
}

}  // namespace
