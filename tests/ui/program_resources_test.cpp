// The program's own resources, registered as the program registers them at start-up.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/resources/Resources.h"
#include "platform/window/Window.h"
#include "ui/resources/ProgramResources.h"

namespace {

// Returns the resource's raw bytes, or an empty string when the lock gives null. The length comes
// from SizeofResource, so a zero byte inside the data does not cut the text short.
std::string resourceText(LPCSTR name, LPCSTR type)
{
    HMODULE program = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(program, name, type);
    const auto* data = static_cast<const char*>(LockResource(LoadResource(program, found)));
    return data == nullptr ? std::string() : std::string(data, SizeofResource(program, found));
}

TEST(ProgramResources, FactorySettingsTextIsTheFileByteForByte)
{
    registerProgramResources();
    // Binary mode keeps the line ends as they are on disk, which the byte comparison needs.
    std::ifstream file(std::string(ORBIDESK_SOURCE_DIR) + "/ui/resources/factory.pdk", std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string embedded = resourceText("ID_FACTORYSETTINGS", "PDK");
    // The fixed size catches the case the next comparison would pass: a missing resource and an
    // unopened file are both empty strings.
    EXPECT_EQ(embedded.size(), 3296u);
    EXPECT_EQ(embedded, expected);
    // Fails if the file and its embedded copy both came to have bare LF line ends, which would
    // still compare equal.
    EXPECT_NE(embedded.find("\r\n"), std::string::npos);
}

TEST(ProgramResources, PicturesLoadFromTheProgramModule)
{
    registerProgramResources();
    const struct {
        WORD id;
        LONG width, height;
    } bitmaps[] = {{164, 160, 160}, {166, 143, 53}};
    for (const auto& expected : bitmaps) {
        HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(expected.id));
        // Stops here on null, since the checks below would only read a zeroed description.
        ASSERT_NE(bitmap, nullptr) << expected.id;
        BITMAP description{};
        GetObjectA(bitmap, sizeof description, &description);
        EXPECT_EQ(description.bmWidth, expected.width) << expected.id;
        EXPECT_EQ(description.bmHeight, expected.height) << expected.id;
        EXPECT_EQ(description.bmBitsPixel, 24) << expected.id;
        // A loaded bitmap belongs to the caller; the icon below is a shared one and is not
        // destroyed.
        DeleteObject(bitmap);
    }
    EXPECT_NE(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128)), nullptr);
}

}  // namespace
