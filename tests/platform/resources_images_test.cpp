// Pictures from resources: the program's bitmaps on their key colour, icons, and broken files.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/resources/Resources.h"
#include "platform/window/Window.h"
#include "tests/platform/EmbeddedTestResources.h"

namespace {

constexpr COLORREF keyColour = RGB(255, 255, 0);
constexpr WORD axesBitmap = 164;
constexpr WORD makerLogoBitmap = 166;
constexpr WORD programIcon = 128;

// Puts the embedded pictures under the program's own module handle before each test, so that a
// lookup with GetModuleHandleA(nullptr) finds them. Tests that need no program pictures use plain
// TEST instead.
class ProgramPictures : public ::testing::Test {
protected:
    void SetUp() override { platform::registerResources(GetModuleHandleA(nullptr), embeddedTestResources()); }
};

// A loaded bitmap selected into its own memory DC.
class LoadedBitmap {
public:
    // A failed load leaves bitmap_ null and still builds the object, so a test has to check
    // bitmap() before it trusts any pixel read through dc().
    explicit LoadedBitmap(LPCSTR name)
        : bitmap_(LoadBitmapA(GetModuleHandleA(nullptr), name)), dc_(CreateCompatibleDC(nullptr))
    {
        // The DC's original bitmap is kept because the loaded one has to be deselected before it
        // can be deleted.
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~LoadedBitmap()
    {
        // The order matters: GDI does not delete a bitmap that is still selected into a DC, so the
        // old one goes back first.
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    HBITMAP bitmap() const { return bitmap_; }
    HDC dc() const { return dc_; }

private:
    HBITMAP bitmap_;
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
};

TEST_F(ProgramPictures, BitmapsHaveTheirSizeAndStandOnTheExactKeyColour)
{
    const struct {
        WORD id;
        int width, height;
    } pictures[] = {{axesBitmap, 160, 160}, {makerLogoBitmap, 143, 53}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.id);
        LoadedBitmap loaded(MAKEINTRESOURCEA(picture.id));
        // A fatal assertion returns from the test body, and the destructor of loaded still
        // releases the DC.
        ASSERT_NE(loaded.bitmap(), nullptr);
        BITMAP description{};
        // For a bitmap, GetObjectA returns the number of bytes it wrote, so a full BITMAP proves
        // that the handle really is a bitmap.
        ASSERT_EQ(GetObjectA(loaded.bitmap(), sizeof description, &description), static_cast<int>(sizeof description));
        EXPECT_EQ(description.bmWidth, picture.width);
        EXPECT_EQ(description.bmHeight, picture.height);
        EXPECT_EQ(description.bmBitsPixel, 24);
        EXPECT_EQ(description.bmPlanes, 1);

        const int right = picture.width - 1;
        const int bottom = picture.height - 1;
        // GetPixel is compared for equality in all four corners, so a shift of a single colour
        // step, such as RGB(255, 255, 1), already fails.
        EXPECT_EQ(GetPixel(loaded.dc(), 0, 0), keyColour);
        EXPECT_EQ(GetPixel(loaded.dc(), right, 0), keyColour);
        EXPECT_EQ(GetPixel(loaded.dc(), 0, bottom), keyColour);
        EXPECT_EQ(GetPixel(loaded.dc(), right, bottom), keyColour);

        // The drawing is there, and nothing is merely close to the key colour: such a pixel would stay
        // yellowish when the key colour is replaced.
        int drawn = 0;
        int nearKey = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const COLORREF colour = GetPixel(loaded.dc(), x, y);
                if (colour == keyColour)
                    continue;
                ++drawn;
                // Exact key pixels were skipped above, so this catches only the near misses:
                // RGB(250, 250, 10) counts, while a white pixel does not because its blue is 255.
                if (GetRValue(colour) > 200 && GetGValue(colour) > 200 && GetBValue(colour) < 60)
                    ++nearKey;
            }
        }
        // At least a twentieth of the area must be drawn, in integer arithmetic: more than 1280
        // pixels for the 160 x 160 picture and more than 378 for the 143 x 53 one.
        EXPECT_GT(drawn, picture.width * picture.height / 20);
        EXPECT_EQ(nearKey, 0);
    }
}

TEST_F(ProgramPictures, MissingOrSystemBitmapsAreNull)
{
    EXPECT_EQ(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(165)), nullptr);
    EXPECT_EQ(LoadBitmapA(GetModuleHandleA(nullptr), "NO_SUCH_BITMAP"), nullptr);
    // For bitmaps a null module means the system's own, so a program id is not found there, unlike
    // in FindResourceA, where null stands for the program.
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(axesBitmap)), nullptr);
}

TEST_F(ProgramPictures, ProgramIconIsSharedAndDrawnThroughItsMask)
{
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(programIcon));
    ASSERT_NE(icon, nullptr);
    // Icons are shared: loading the same one again returns the same handle and not a second copy.
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(programIcon)), icon);

    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateCompatibleBitmap(dc, 40, 40);
    HGDIOBJ previous = SelectObject(dc, canvas);
    // An unusual background colour makes untouched pixels recognisable. The canvas is 40 pixels
    // wide, so a 32-pixel icon drawn at the origin leaves a margin of 8.
    platform::fillSolidRect(dc, RECT{0, 0, 40, 40}, RGB(1, 2, 3));
    ASSERT_TRUE(DrawIcon(dc, 0, 0, icon));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(1, 2, 3)) << "a corner outside the mask";
    EXPECT_NE(GetPixel(dc, 16, 16), RGB(1, 2, 3));
    // The 32-pixel image is taken: the horizontal arrow reaches past the middle of a 16-pixel one.
    EXPECT_NE(GetPixel(dc, 27, 16), RGB(1, 2, 3));
    // The icon covers 0 to 31 in both directions, so 35 must still show the background; a
    // stretched image would fail here.
    EXPECT_EQ(GetPixel(dc, 35, 35), RGB(1, 2, 3));
    SelectObject(dc, previous);
    DeleteObject(canvas);
    DeleteDC(dc);

    // Destroying a shared icon reports success but must not take it away from other users, so the
    // next load has to return the same handle.
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(programIcon)), icon);
}

// Stock pictures belong to the null module and program pictures to the program's module. Neither
// lookup falls back to the other, which is why the arrow is missing when it is asked of the
// program.
TEST(StockPictures, ApplicationIconAndArrowWithANullModule)
{
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(5)), nullptr);
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(999)), nullptr);
    EXPECT_EQ(LoadCursorA(GetModuleHandleA(nullptr), IDC_ARROW), nullptr);
    EXPECT_FALSE(DestroyIcon(nullptr));
}

// A valid 2 x 2, 24-bit BMP file to break in different ways.
std::vector<std::uint8_t> smallBmp()
{
    // The headers take 14 + 40 = 54 bytes. A row of two 24-bit pixels is 6 bytes, padded to 8
    // because BMP rows are multiples of four, which makes 70 bytes in all.
    std::vector<std::uint8_t> file(54 + 2 * 8, 0);
    // BMP fields are little-endian: 70 is stored as 46 00 00 00 in hexadecimal.
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    // In order: where the pixels start, the size of the info header, the width and the height. The
    // positive height is what makes the rows run from bottom to top.
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 2);
    file[26] = 1;
    file[28] = 24;
    // Bottom row first: the bottom-left pixel is blue.
    file[54] = 255;
    return file;
}

TEST(BitmapFiles, BrokenFilesGiveNoBitmap)
{
    // A made-up module handle keeps these entries apart from the program's pictures.
    const HMODULE module = reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x7100));
    std::vector<std::vector<std::uint8_t>> files;
    files.push_back(smallBmp());  // the good one, id 1
    // Each pair overwrites one byte of a good file: the signature, bits per pixel, compression,
    // planes, header size, a pixel offset beyond the 70 bytes, a zero width, and the top byte of
    // the width, which turns 2 into 0x7F000002.
    const struct {
        std::size_t at;
        std::uint8_t value;
    } corruptions[] = {{0, 'X'}, {28, 8}, {30, 1}, {26, 2}, {14, 12}, {10, 200}, {18, 0}, {21, 0x7F}};
    for (const auto& corruption : corruptions) {
        files.push_back(smallBmp());
        files.back()[corruption.at] = corruption.value;
    }
    files.push_back(smallBmp());
    // Both headers stay intact, but only 6 of the 16 pixel bytes remain.
    files.back().resize(60);  // pixels cut off
    files.push_back({'B', 'M'});

    // The entries point at the bytes in files without owning them, so files is filled completely
    // first and outlives the loads below.
    std::vector<platform::ResourceEntry> entries;
    for (std::size_t i = 0; i < files.size(); ++i)
        entries.push_back({RT_BITMAP, MAKEINTRESOURCEA(i + 1), files[i].data(), static_cast<DWORD>(files[i].size())});
    platform::registerResources(module, entries);

    HBITMAP good = LoadBitmapA(module, MAKEINTRESOURCEA(1));
    ASSERT_NE(good, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, good);
    // GetPixel counts rows from the top, so the first row stored in the file appears at y = 1. The
    // stored bytes are blue, green, red, hence 255, 0, 0 reads as RGB(0, 0, 255).
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(good);

    // Id 1 is the good file, so the broken ones have the ids 2 to 11.
    for (std::size_t i = 2; i <= files.size(); ++i)
        EXPECT_EQ(LoadBitmapA(module, MAKEINTRESOURCEA(i)), nullptr) << "file " << i;
}

}  // namespace
