/*
 * Asks fontconfig for the best upright, scalable match to a family and weight, and accepts the
 * answer only if the matched font carries the requested family name. filesOf runs that query once
 * for regular and once for bold, and both use the configuration that the constructor loads and the
 * destructor releases.
 */
#include "platform/gdi/FontLookup.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <memory>

namespace platform::gdi {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* fontconfigText(const std::string& text)
{
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

bool namesFamily(FcPattern* match, const std::string& family)
{
    FcChar8* name = nullptr;
    // A font may list several family names, such as translated ones, so the index advances until
    // fontconfig has no further value. The returned name belongs to the pattern and is not freed
    // here.
    for (int index = 0; FcPatternGetString(match, FC_FAMILY, index, &name) == FcResultMatch; ++index)
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0)
            return true;
    return false;
}

}  // namespace

FontLookup::FontLookup() : configuration_(FcInitLoadConfigAndFonts()) {}

FontLookup::~FontLookup()
{
    if (configuration_)
        FcConfigDestroy(configuration_);
}

// The file of the upright face of `family` nearest to `weight`; empty when fontconfig has only other
// families to offer.
std::string FontLookup::fileOf(const std::string& family, int weight) const
{
    if (!configuration_)
        return {};
    const Pattern pattern(FcPatternCreate());
    if (!pattern)
        return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, fontconfigText(family));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions first: the configuration's rules, then defaults for
    // the properties still unset.
    FcConfigSubstitute(configuration_, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(configuration_, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || !namesFamily(match.get(), family) ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return {};
    // The path belongs to `match`, so it is copied into the result before the pattern is
    // destroyed.
    return reinterpret_cast<const char*>(file);
}

std::optional<FontFiles> FontLookup::filesOf(const std::string& family) const
{
    FontFiles files{fileOf(family, FC_WEIGHT_REGULAR), fileOf(family, FC_WEIGHT_BOLD)};
    if (files.regular.empty())
        return std::nullopt;
    // Without a bold face fontconfig offers the regular one again; bold text then takes the regular face.
    if (files.bold == files.regular)
        files.bold.clear();
    return files;
}

}  // namespace platform::gdi
