/*
 * Matches window classes without regard to letter case and, through the same membership test,
 * prefers a class's own keys for a function to the general ones.
 */
#include "pluginhost/profile/Profile.h"

#include <algorithm>
#include <cctype>

bool sameClassName(std::string_view first, std::string_view second)
{
    return std::ranges::equal(first, second, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

namespace {

bool listed(const std::vector<std::string>& classes, std::string_view className)
{
    return std::ranges::any_of(classes, [&](const std::string& each) { return sameClassName(each, className); });
}

}  // namespace

bool Profile::serves(std::string_view className) const
{
    return listed(classes, className);
}

const FunctionKeys& Profile::keysFor(std::string_view className, std::size_t functionIndex) const
{
    // The first section that lists both class and function wins; one with the class alone lets the
    // search go on. The index is not checked and must be below functions.size().
    for (const ClassKeys& section : classKeys) {
        if (!listed(section.classes, className))
            continue;
        for (const auto& [index, keys] : section.functionKeys)
            if (index == functionIndex)
                return keys;
    }
    return functions[functionIndex].keys;
}
