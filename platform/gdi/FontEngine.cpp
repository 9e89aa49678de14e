#include "platform/gdi/FontEngine.h"

#include "platform/desktop/Desktop.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace platform::gdi {

namespace {

// Fonts of common Debian packages (fonts-dejavu-core first: the build installs it).
std::vector<FontFiles> standardFonts()
{
    return {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
        {"/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"},
        {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
         "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"},
        {"/usr/share/fonts/truetype/freefont/FreeSans.ttf", "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf"},
    };
}

constexpr int defaultCharacterHeight = 11;

FT_Face openFace(FT_Library library, const std::string& path)
{
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

// Texts are single-byte; their upper half is read as Latin-1.
FT_ULong codePoint(char character)
{
    return static_cast<unsigned char>(character);
}

int roundedPixels(FT_Pos value)
{
    return static_cast<int>((value + 32) >> 6);
}

}  // namespace

FontEngine& FontEngine::instance()
{
    auto& engine = platform::detail::Desktop::current().fontEngine;
    if (!engine)
        engine = std::make_unique<FontEngine>(standardFonts());
    return *engine;
}

FontEngine::FontEngine(const std::vector<FontFiles>& candidates)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return;
    library_ = library;
    for (const auto& files : candidates) {
        regular_ = openFace(library, files.regular);
        if (regular_ != nullptr) {
            bold_ = openFace(library, files.bold);
            break;
        }
    }
}

FontEngine::~FontEngine()
{
    if (bold_ != nullptr)
        FT_Done_Face(bold_);
    if (regular_ != nullptr)
        FT_Done_Face(regular_);
    if (library_ != nullptr)
        FT_Done_FreeType(library_);
}

FT_FaceRec_* FontEngine::prepareFace(const FontObject& font, int& pixels)
{
    FT_Face face = font.bold && bold_ != nullptr ? bold_ : regular_;
    if (face == nullptr)
        return nullptr;
    // A positive height is the whole cell (ascent plus descent); convert it to the em size.
    pixels = defaultCharacterHeight;
    if (font.height < 0)
        pixels = -font.height;
    else if (font.height > 0)
        pixels = static_cast<int>(std::lround(static_cast<double>(font.height) * face->units_per_EM /
                                              (face->ascender - face->descender)));
    pixels = std::clamp(pixels, 1, 1000);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0)
        return nullptr;
    return face;
}

const FontEngine::Glyph* FontEngine::glyph(FT_FaceRec_* face, int pixels, char character)
{
    const std::uint64_t key = (static_cast<std::uint64_t>(face == bold_) << 40) |
                              (static_cast<std::uint64_t>(pixels) << 8) | codePoint(character);
    auto [entry, added] = glyphs_.try_emplace(key);
    if (added && FT_Load_Char(face, codePoint(character), FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        Glyph& rendered = entry->second.emplace();
        rendered.advance = slot->advance.x;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            rendered.left = slot->bitmap_left;
            rendered.top = slot->bitmap_top;
            rendered.width = static_cast<int>(bitmap.width);
            rendered.rows = static_cast<int>(bitmap.rows);
            rendered.coverage.resize(static_cast<std::size_t>(rendered.width) * rendered.rows);
            for (int row = 0; row < rendered.rows; ++row) {
                const unsigned char* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
                std::copy(line, line + rendered.width, rendered.coverage.begin() + static_cast<long>(row) * rendered.width);
            }
        }
    }
    return entry->second ? &*entry->second : nullptr;
}

FontEngine::Metrics FontEngine::metrics(const FontObject& font)
{
    int pixels = 0;
    FT_Face face = prepareFace(font, pixels);
    if (face == nullptr) {
        const int cell = font.height > 0 ? font.height : (font.height < 0 ? -font.height : defaultCharacterHeight) * 6 / 5;
        const int ascent = cell * 4 / 5;
        return Metrics{ascent, cell - ascent, std::max(cell / 2, 1), cell};
    }
    const FT_Size_Metrics& size = face->size->metrics;
    const int average = measure(font, "x");
    return Metrics{roundedPixels(size.ascender), roundedPixels(-size.descender), std::max(average, 1),
                   roundedPixels(size.max_advance)};
}

int FontEngine::measure(const FontObject& font, std::string_view text)
{
    int pixels = 0;
    FT_Face face = prepareFace(font, pixels);
    if (face == nullptr)
        return 0;
    FT_Pos width = 0;
    for (char character : text)
        if (const Glyph* rendered = glyph(face, pixels, character))
            width += rendered->advance;
    return roundedPixels(width);
}

void FontEngine::render(const FontObject& font, std::string_view text, int x, int baseline, const PixelSink& sink)
{
    int pixels = 0;
    FT_Face face = prepareFace(font, pixels);
    if (face == nullptr)
        return;
    FT_Pos penX = static_cast<FT_Pos>(x) << 6;
    for (char character : text) {
        const Glyph* rendered = glyph(face, pixels, character);
        if (rendered == nullptr)
            continue;
        const int left = roundedPixels(penX) + rendered->left;
        const int top = baseline - rendered->top;
        for (int row = 0; row < rendered->rows; ++row) {
            const std::uint8_t* line = rendered->coverage.data() + static_cast<long>(row) * rendered->width;
            for (int column = 0; column < rendered->width; ++column)
                if (line[column] != 0)
                    sink(left + column, top + row, line[column]);
        }
        penX += rendered->advance;
    }
}

}  // namespace platform::gdi
