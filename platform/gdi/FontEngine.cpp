/*
 * Turns a font request into a FreeType face, and the face into line metrics, text widths and
 * covered pixels. The public queries go through prepareFace, which picks a family by lower-case
 * face name and sets the pixel size on a face that all requests for it share. Measuring and
 * rendering then fetch each character through glyph, which renders it at the size the face has at
 * that moment and caches the result. So prepareFace has to come before glyph, with no request for
 * another size in between. Family 0 is the default and exists even when no font was opened.
 */
#include "platform/gdi/FontEngine.h"

#include "platform/desktop/Desktop.h"
#include "platform/gdi/FontLookup.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <optional>

namespace platform::gdi {

namespace {

// The families of the faces it may draw with, first found first: fonts-dejavu-core (the build installs
// it), then faces that other systems ship.
std::vector<FontFiles> filesOfFamilies(const FontLookup& lookup, std::initializer_list<const char*> families)
{
    std::vector<FontFiles> found;
    for (const char* family : families)
        if (std::optional<FontFiles> files = lookup.filesOf(family))
            found.push_back(*files);
    return found;
}

std::vector<FontFiles> standardFonts(const FontLookup& lookup)
{
    return filesOfFamilies(lookup, {"DejaVu Sans", "Liberation Sans", "FreeSans"});
}

// The dialogs' face, "MS Sans Serif", is a narrow bitmap face that Linux does not have. Its stand-in is
// Carlito (fonts-crosextra-carlito, metric-compatible with Calibri): at the dialogs' 8 points it gives
// the same horizontal dialog unit as the original face, and every text of the program's dialogs fits
// its control. Wider faces do not: Liberation Sans (metric-compatible with Arial) cuts three texts by a
// pixel or two at the dialog unit it gives, DejaVu Sans cuts five although its wider unit makes the
// dialogs grow. So Carlito is asked for by name and nothing else stands in for it.
std::vector<FaceSubstitute> standardSubstitutes(const FontLookup& lookup)
{
    return {{{"MS Sans Serif", "MS Shell Dlg", "Microsoft Sans Serif"}, filesOfFamilies(lookup, {"Carlito"})}};
}

// Pixel size for a font whose height is 0; metrics also bases its estimate on it when there is no
// face.
constexpr int defaultCharacterHeight = 11;

std::string lowerCase(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 have where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return text;
}

FT_Face openFace(FT_Library library, const std::string& path)
{
    std::error_code error;
    // The overload with an error code reports an unreadable path as "not a file" instead of
    // throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        return nullptr;
    // prepareFace sets arbitrary pixel sizes and divides by design units, which needs outlines. A
    // bitmap-only face is closed here because the caller sees only null.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

// Texts are single-byte; their upper half is read as Latin-1.
FT_ULong codePoint(char character)
{
    // Going through unsigned char keeps byte 0xE9 at 233; sign extension would give a huge code
    // and spill over the other fields of the glyph key.
    return static_cast<unsigned char>(character);
}

int roundedPixels(FT_Pos value)
{
    // Rounds 26.6 fixed point to the nearest pixel, 32 being half of 64: 95 gives 127 >> 6 = 1, 96
    // gives 128 >> 6 = 2.
    return static_cast<int>((value + 32) >> 6);
}

}  // namespace

FontEngine& FontEngine::instance()
{
    auto& engine = platform::detail::Desktop::current().fontEngine;
    if (!engine) {
        const FontLookup lookup;
        engine = std::make_unique<FontEngine>(standardFonts(lookup), standardSubstitutes(lookup));
    }
    return *engine;
}

FontEngine::FontEngine(const std::vector<FontFiles>& candidates, const std::vector<FaceSubstitute>& substitutes)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return;
    library_ = library;
    families_.front() = openFamily(candidates);
    for (const FaceSubstitute& substitute : substitutes) {
        const Family family = openFamily(substitute.candidates);
        // A substitute that cannot be opened leaves its names unmapped, so prepareFace falls back
        // to family 0 for them.
        if (family.regular == nullptr)
            continue;
        families_.push_back(family);
        for (const std::string& face : substitute.faces)
            familyOfFace_.emplace(lowerCase(face), families_.size() - 1);
    }
}

FontEngine::~FontEngine()
{
    // Faces are closed before the library, since FT_Done_FreeType also releases the faces still
    // open and would leave these pointers dangling.
    for (const Family& family : families_) {
        if (family.bold != nullptr)
            FT_Done_Face(family.bold);
        if (family.regular != nullptr)
            FT_Done_Face(family.regular);
    }
    if (library_ != nullptr)
        FT_Done_FreeType(library_);
}

FontEngine::Family FontEngine::openFamily(const std::vector<FontFiles>& candidates)
{
    for (const auto& files : candidates) {
        // The regular file decides: a candidate without it is passed over even if its bold file
        // exists, while a missing bold stays null and prepareFace uses the regular face.
        if (FT_Face regular = openFace(library_, files.regular))
            return Family{regular, openFace(library_, files.bold)};
    }
    return Family{};
}

std::string FontEngine::familyName(const FontObject& font)
{
    int pixels = 0;
    const PreparedFace prepared = prepareFace(font, pixels);
    if (prepared.face == nullptr || prepared.face->family_name == nullptr)
        return {};
    return prepared.face->family_name;
}

FontEngine::PreparedFace FontEngine::prepareFace(const FontObject& font, int& pixels)
{
    const auto substitute = familyOfFace_.find(lowerCase(font.face));
    const std::size_t familyIndex = substitute == familyOfFace_.end() ? 0 : substitute->second;
    const Family& family = families_[familyIndex];
    const bool bold = font.bold && family.bold != nullptr;
    FT_Face face = bold ? family.bold : family.regular;
    if (face == nullptr)
        return {};
    // A positive height is the whole cell (ascent plus descent); convert it to the em size.
    pixels = defaultCharacterHeight;
    // A negative height already is the em size. A positive one is scaled: height 16 with 2048
    // units per em, ascender 1900 and descender -500 gives 16 * 2048 / 2400, rounded to 14. The
    // descender is negative, so subtracting it adds its depth.
    if (font.height < 0)
        pixels = -font.height;
    else if (font.height > 0)
        pixels = static_cast<int>(
            std::lround(static_cast<double>(font.height) * face->units_per_EM / (face->ascender - face->descender)));
    pixels = std::clamp(pixels, 1, 1000);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0)
        return {};
    // The lowest bit tells bold from regular, so family 1 in bold has key 3. A bold request drawn
    // by the regular face shares the regular key and its cached glyphs.
    return PreparedFace{face, (familyIndex << 1) | (bold ? 1u : 0u)};
}

const FontEngine::Glyph* FontEngine::glyph(const PreparedFace& face, int pixels, char character)
{
    // The character takes bits 0 to 7, the size bits 8 to 39 and the face the bits above; sizes
    // are clamped to 1000, so the fields cannot overlap.
    const std::uint64_t key = (face.cacheKey << 40) | (static_cast<std::uint64_t>(pixels) << 8) | codePoint(character);
    auto [entry, added] = glyphs_.try_emplace(key);
    // A failed load leaves the new entry empty, so that character is not tried again.
    if (added && FT_Load_Char(face.face, codePoint(character), FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face.face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        Glyph& rendered = entry->second.emplace();
        // Set before the pixel format check: a glyph whose bitmap is not 8-bit grey draws nothing
        // but still moves the pen.
        rendered.advance = slot->advance.x;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            rendered.left = slot->bitmap_left;
            rendered.top = slot->bitmap_top;
            rendered.width = static_cast<int>(bitmap.width);
            rendered.rows = static_cast<int>(bitmap.rows);
            rendered.coverage.resize(static_cast<std::size_t>(rendered.width) * rendered.rows);
            for (int row = 0; row < rendered.rows; ++row) {
                // Rows in FreeType's bitmap are `pitch` bytes apart, which may exceed the width;
                // the copy packs them. It has to be a copy because the next load reuses the slot.
                const unsigned char* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
                std::copy(line, line + rendered.width,
                          rendered.coverage.begin() + static_cast<long>(row) * rendered.width);
            }
        }
    }
    // The pointer stays valid while the engine lives: entries are never erased, and rehashing does
    // not move them.
    return entry->second ? &*entry->second : nullptr;
}

FontEngine::Metrics FontEngine::metrics(const FontObject& font)
{
    int pixels = 0;
    const PreparedFace prepared = prepareFace(font, pixels);
    if (prepared.face == nullptr) {
        // Only a negative or zero height is enlarged by 6/5, as a positive one already is the
        // cell. Height -10 gives cell 12, ascent 9, descent 3 and average width 6.
        const int cell =
            font.height > 0 ? font.height : (font.height < 0 ? -font.height : defaultCharacterHeight) * 6 / 5;
        const int ascent = cell * 4 / 5;
        return Metrics{ascent, cell - ascent, std::max(cell / 2, 1), cell};
    }
    const FT_Size_Metrics& size = prepared.face->size->metrics;
    // measure prepares the same font again, so the face keeps its size and `size` still describes
    // it.
    const int average = measure(font, "x");
    return Metrics{roundedPixels(size.ascender), roundedPixels(-size.descender), std::max(average, 1),
                   roundedPixels(size.max_advance)};
}

int FontEngine::measure(const FontObject& font, std::string_view text)
{
    int pixels = 0;
    const PreparedFace face = prepareFace(font, pixels);
    if (face.face == nullptr)
        return 0;
    // Advances are summed in 26.6 and rounded once. Three of 410 make 1230, or 19 pixels, where
    // rounding each to 6 would give 18. Characters without a glyph add nothing.
    FT_Pos width = 0;
    for (char character : text)
        if (const Glyph* rendered = glyph(face, pixels, character))
            width += rendered->advance;
    return roundedPixels(width);
}

void FontEngine::render(const FontObject& font, std::string_view text, int x, int baseline, const PixelSink& sink)
{
    int pixels = 0;
    const PreparedFace face = prepareFace(font, pixels);
    if (face.face == nullptr)
        return;
    // The pen also stays in 26.6 and skips missing glyphs as measure does, so the drawn text
    // advances by the measured width.
    FT_Pos penX = static_cast<FT_Pos>(x) << 6;
    for (char character : text) {
        const Glyph* rendered = glyph(face, pixels, character);
        if (rendered == nullptr)
            continue;
        const int left = roundedPixels(penX) + rendered->left;
        // `top` counts upwards while y grows downwards: with baseline 20 and top 9 the first row
        // lands on y 11.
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
