/*
 * Turns a handler and its functions into the lines that the block reader takes back by position.
 * The handler overload writes name and maps, then puts a marker before each function and lets the
 * function overload write the fields. Everything ends in writeSettingsLine, the one place that
 * adds a line end.
 */
#include "settings/SettingsBlockWriter.h"

#include "core/CAppHandler.h"
#include "settings/SettingsFormat.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace {

// Texts are fixed arrays that are always terminated; stopping at the array's end as well keeps a
// damaged record from running past it.
template <std::size_t size> std::string_view fieldText(const char (&field)[size])
{
    return std::string_view(field, ::strnlen(field, size));
}

void writeNumberLine(std::ostream& out, std::uint32_t number)
{
    writeSettingsLine(out, std::to_string(number));
}

void writeMapLine(std::ostream& out, std::span<const std::int32_t> entries)
{
    std::string line;
    for (std::int32_t entry : entries) {
        // The entries 2 and -1 give "2 4294967295 ", with the last blank kept.
        line += std::to_string(static_cast<std::uint32_t>(entry));
        line += ' ';
    }
    writeSettingsLine(out, line);
}

}  // namespace

void writeSettingsLine(std::ostream& out, std::string_view line)
{
    out << line << settings_format::lineEnd;
}

void writeSettings(std::ostream& out, const AppFunction& function)
{
    // These six lines have no labels, so their order is the format: changing it here means
    // changing the reader too, and older files would then be misread.
    writeSettingsLine(out, fieldText(function.name));
    writeSettingsLine(out, fieldText(function.text));
    writeNumberLine(out, function.threshold);
    writeNumberLine(out, function.rate.getReload());
    writeNumberLine(out, function.axis);
    writeSettingsLine(out, function.swapSign ? "1" : "0");
}

void writeSettings(std::ostream& out, const CAppHandler& handler)
{
    writeSettingsLine(out, fieldText(handler.name));
    writeMapLine(out, handler.axisMap);
    writeMapLine(out, handler.buttonMap);
    for (const AppFunction& function : handler.functions) {
        writeSettingsLine(out, settings_format::functionMarker);
        writeSettings(out, function);
    }
}
