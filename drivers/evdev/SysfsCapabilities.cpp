/*
 * Answers which event types and codes a device has from the bitmap texts in its capabilities
 * folder. read() passes each file through parseBitmap into a map keyed by event type; has() then
 * looks up two bits, the type's in "ev", which is kept under EV_SYN, and the code's in the bitmap
 * of that type.
 */
#include "drivers/evdev/SysfsCapabilities.h"

#include <linux/input.h>

#include <climits>
#include <fstream>
#include <sstream>

namespace drivers {

namespace {

constexpr unsigned wordBits = sizeof(unsigned long) * CHAR_BIT;
// Longer than any bitmap the kernel prints (KEY_MAX is 0x2ff); a longer text is not one.
constexpr std::size_t mostWords = 64;

std::optional<std::string> readText(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    if (!stream)
        return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

}  // namespace

std::optional<std::vector<bool>> SysfsCapabilities::parseBitmap(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    if (words.empty() || words.size() > mostWords)
        return std::nullopt;
    // With 64-bit words, "3 0" gives 128 bits: the last word, 0, fills bits 0 to 63, and the 3
    // before it sets bits 64 and 65.
    std::vector<bool> bits(words.size() * wordBits);
    // The lowest word comes last.
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string& word = words[words.size() - 1 - index];
        // A word has at most one digit per four bits, 16 for a 64-bit long. Checked first, so that
        // std::stoul below can neither throw nor accept a sign or an "0x".
        if (word.size() > wordBits / 4 || word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return std::nullopt;
        const unsigned long value = std::stoul(word, nullptr, 16);
        for (unsigned bit = 0; bit < wordBits; ++bit)
            bits[index * wordBits + bit] = (value >> bit) & 1UL;
    }
    return bits;
}

std::optional<SysfsCapabilities> SysfsCapabilities::read(const std::filesystem::path& capabilitiesFolder)
{
    SysfsCapabilities capabilities;
    const std::pair<unsigned, const char*> files[] = {
        {EV_SYN, "ev"}, {EV_KEY, "key"}, {EV_REL, "rel"}, {EV_ABS, "abs"}};
    for (const auto& [type, name] : files) {
        const auto text = readText(capabilitiesFolder / name);
        if (!text) {
            // Without "ev" has() would deny every code, so that is a failure; another missing file
            // only leaves its type out of the map.
            if (type == EV_SYN)
                return std::nullopt;
            continue;
        }
        auto bitmap = parseBitmap(*text);
        if (!bitmap)
            return std::nullopt;
        capabilities.bitmaps[type] = std::move(*bitmap);
    }
    return capabilities;
}

bool SysfsCapabilities::has(unsigned type, unsigned code) const
{
    const auto bitAt = [this](unsigned bitmapType, unsigned bit) {
        const auto found = bitmaps.find(bitmapType);
        // A code past the end of the bitmap counts as absent, since leading zero words are not
        // printed.
        return found != bitmaps.end() && bit < found->second.size() && found->second[bit];
    };
    // A code counts only when its type is reported too, as the kernel's own view has it.
    return bitAt(EV_SYN, type) && bitAt(type, code);
}

}  // namespace drivers
