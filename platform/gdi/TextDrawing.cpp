// Fonts and text: CreateFontA, text measurement and DrawTextA over the FreeType glyphs.

#include <algorithm>
#include <cstring>

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/TextLayout.h"

using namespace platform::gdi;

namespace {

// Returns a copy, so the caller does not depend on the table entry. A handle that is not a font in
// the table falls back to the stock system font, which must exist because that lookup is
// dereferenced unchecked.
FontObject selectedFont(const DeviceContext& dc)
{
    auto& table = GdiObjectTable::instance();
    if (const auto* font = table.find<FontObject>(dc.font))
        return *font;
    return *table.find<FontObject>(table.stockObject(SYSTEM_FONT));
}

// A negative length means the text runs to its terminating null; otherwise exactly `length`
// characters are taken, embedded nulls included. Null text becomes an empty view.
std::string_view textOf(LPCSTR text, int length)
{
    if (text == nullptr)
        return {};
    return length < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(length));
}

int lineLeft(const RECT& rect, int width, UINT format)
{
    if ((format & DT_CENTER) != 0)
        return rect.left + (rect.right - rect.left - width) / 2;
    if ((format & DT_RIGHT) != 0)
        return rect.right - width;
    return rect.left;
}

// Vertical alignment counts only together with DT_SINGLELINE; other text starts at the top
// whatever the flags say.
int textTop(const RECT& rect, int textHeight, UINT format)
{
    if ((format & DT_SINGLELINE) == 0)
        return rect.top;
    if ((format & DT_VCENTER) != 0)
        return rect.top + (rect.bottom - rect.top - textHeight) / 2;
    if ((format & DT_BOTTOM) != 0)
        return rect.bottom - textHeight;
    return rect.top;
}

}  // namespace

extern "C" {

HFONT CreateFontA(int height, int, int, int, int weight, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                  LPCSTR face)
{
    // The weight shrinks to a bold flag here, so GetTextMetricsA can later report only FW_BOLD or
    // FW_NORMAL, not the number passed in.
    return toHandle<HFONT>(GdiObjectTable::instance().add(FontObject{height, weight >= FW_BOLD, face ? face : ""}));
}

BOOL GetTextExtentPoint32A(HDC handle, LPCSTR text, int length, SIZE* size)
{
    const DeviceContext* dc = findDeviceContext(handle);
    // Null text is accepted with length 0 and measures as an empty string, still one line high. A
    // negative length is refused here, although DrawTextA takes it as null-terminated.
    if (dc == nullptr || size == nullptr || (text == nullptr && length != 0) || length < 0)
        return FALSE;
    auto& engine = FontEngine::instance();
    const FontObject font = selectedFont(*dc);
    size->cx = engine.measure(font, textOf(text, length));
    size->cy = engine.metrics(font).height();
    return TRUE;
}

BOOL GetTextMetricsA(HDC handle, TEXTMETRICA* metrics)
{
    const DeviceContext* dc = findDeviceContext(handle);
    if (dc == nullptr || metrics == nullptr)
        return FALSE;
    const FontObject font = selectedFont(*dc);
    const FontEngine::Metrics measured = FontEngine::instance().metrics(font);
    // Fields not set below stay zero.
    std::memset(metrics, 0, sizeof *metrics);
    metrics->tmHeight = measured.height();
    metrics->tmAscent = measured.ascent;
    metrics->tmDescent = measured.descent;
    metrics->tmAveCharWidth = measured.averageWidth;
    metrics->tmMaxCharWidth = measured.maximumWidth;
    metrics->tmWeight = font.bold ? FW_BOLD : FW_NORMAL;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFF;
    metrics->tmDefaultChar = '?';
    metrics->tmBreakChar = ' ';
    return TRUE;
}

int DrawTextA(HDC handle, LPCSTR text, int length, RECT* rect, UINT format)
{
    DeviceContext* dc = findDeviceContext(handle);
    if (dc == nullptr || rect == nullptr || text == nullptr)
        return 0;
    auto& engine = FontEngine::instance();
    const FontObject font = selectedFont(*dc);
    const FontEngine::Metrics metrics = engine.metrics(font);
    const auto measure = [&](std::string_view line) { return engine.measure(font, line); };
    // Markers go before layout, so that wrapping, alignment and drawing all work with the width of
    // what is shown.
    const std::string shown = withoutPrefixes(textOf(text, length), format);
    const std::vector<TextLine> lines = layoutText(shown, format, rect->right - rect->left, measure);
    const int lineHeight = metrics.height();
    const int textHeight = lineHeight * static_cast<int>(lines.size());

    // Measuring only: the incoming width has already served as the wrap width, and now the right
    // and bottom edges are replaced to fit the widest line and the line count. Nothing is drawn.
    if ((format & DT_CALCRECT) != 0) {
        int widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, line.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }

    // From here on coordinates are those of the surface: the caller's rectangle is relative to the
    // DC's origin, while drawing and clipping are not.
    const RECT surfaceRect = offsetBy(*rect, dc->origin.x, dc->origin.y);
    const RECT visible = (format & DT_NOCLIP) != 0 ? dc->drawableArea() : intersection(dc->drawableArea(), surfaceRect);
    // Glyphs may reach past the rectangle, so each pixel is tested against the visible area and
    // then against canDraw before it is blended.
    const FontEngine::PixelSink plot = [&](int x, int y, std::uint8_t coverage) {
        if (x >= visible.left && x < visible.right && y >= visible.top && y < visible.bottom && dc->canDraw(x, y))
            dc->surface->blend(x, y, dc->textColour, coverage);
    };

    const int top = textTop(surfaceRect, textHeight, format);
    int y = top;
    for (const auto& line : lines) {
        const int left = lineLeft(surfaceRect, line.width, format);
        // The background covers just the line's own width, and must be filled before the glyphs or
        // it would paint over them.
        if (dc->backgroundMode == OPAQUE)
            dc->fill(intersection(RECT{left, y, left + line.width, y + lineHeight}, visible), dc->backgroundColour);
        engine.render(font, line.text, left, y + metrics.ascent, plot);
        y += lineHeight;
    }
    // The result runs from the top of the rectangle to the bottom of the text: a 16 pixel line
    // centred in 40 pixels starts at 12 and gives 28.
    return top == surfaceRect.top ? textHeight : top - surfaceRect.top + textHeight;
}

}  // extern "C"
