/*
 * Turns a text into measured lines without drawing. withoutPrefixes is meant to run first, on the
 * raw text; layoutText then either joins everything into one line or splits it into paragraphs,
 * wrapping each on request. Widths come from the caller's measure function, so the unit of the
 * available width must be the same as that function's.
 */
#include "platform/gdi/TextLayout.h"

#include "platform/gdi/Gdi.h"

namespace platform::gdi {

namespace {

// The views point into `text`, which must outlive them. There is one more paragraph than there are
// breaks, so empty text gives one empty paragraph and "a\r\n" gives "a" and an empty one.
std::vector<std::string_view> splitParagraphs(std::string_view text)
{
    std::vector<std::string_view> paragraphs;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        paragraphs.push_back(text.substr(start, i - start));
        // A CR LF pair is a single break; without this skip it would add an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    paragraphs.push_back(text.substr(start));
    return paragraphs;
}

std::string_view withoutTrailingBlanks(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

void wrapParagraph(std::string_view paragraph, int availableWidth, const TextMeasure& measure,
                   std::vector<TextLine>& lines)
{
    std::size_t start = 0;
    // The body runs at least once, so an empty paragraph still takes up a line.
    do {
        std::size_t lineEnd = start;
        while (lineEnd < paragraph.size()) {
            std::size_t wordEnd = lineEnd;
            while (wordEnd < paragraph.size() && paragraph[wordEnd] == ' ')
                ++wordEnd;
            while (wordEnd < paragraph.size() && paragraph[wordEnd] != ' ')
                ++wordEnd;
            // The first word of a line is taken without measuring, which keeps an overlong word
            // whole and guarantees progress. At one unit per character and width 5, "aa bb cc"
            // gives "aa bb" and "cc".
            if (lineEnd != start &&
                measure(withoutTrailingBlanks(paragraph.substr(start, wordEnd - start))) > availableWidth)
                break;
            lineEnd = wordEnd;
        }
        const std::string_view line = withoutTrailingBlanks(paragraph.substr(start, lineEnd - start));
        lines.push_back(TextLine{std::string(line), measure(line)});
        start = lineEnd;
        // Blanks at a wrap are dropped, while those that open the paragraph stay on its first
        // line.
        while (start < paragraph.size() && paragraph[start] == ' ')
            ++start;
    } while (start < paragraph.size());
}

}  // namespace

std::string withoutPrefixes(std::string_view text, UINT format)
{
    if ((format & DT_NOPREFIX) != 0)
        return std::string(text);
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The marker shows the character after it, so "&&" shows one ampersand; a final one shows nothing.
        if (text[i] == '&')
            ++i;
        if (i < text.size())
            result.push_back(text[i]);
    }
    return result;
}

std::vector<TextLine> layoutText(std::string_view text, UINT format, int availableWidth, const TextMeasure& measure)
{
    std::vector<TextLine> lines;
    // DT_SINGLELINE overrides DT_WORDBREAK and ignores the available width; "a\r\nb" becomes "ab".
    if ((format & DT_SINGLELINE) != 0) {
        std::string line;
        for (char character : text)
            if (character != '\r' && character != '\n')
                line.push_back(character);
        lines.push_back(TextLine{line, measure(line)});
        return lines;
    }
    for (std::string_view paragraph : splitParagraphs(text)) {
        if ((format & DT_WORDBREAK) != 0) {
            wrapParagraph(paragraph, availableWidth, measure, lines);
        } else {
            lines.push_back(TextLine{std::string(paragraph), measure(paragraph)});
        }
    }
    return lines;
}

}  // namespace platform::gdi
