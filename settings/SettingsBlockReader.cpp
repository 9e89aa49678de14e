/*
 * Fills a handler, then its functions, from text lines that carry no field names: position alone
 * says what a value is. The handler overload reads both maps, then scans for markers and passes
 * each function block it can place to the function overload. Both share one reader, so whatever
 * one consumes is gone for the other.
 */
#include "settings/SettingsBlockReader.h"

#include "core/CAppHandler.h"
#include "settings/SettingsFormat.h"
#include "settings/SettingsMarker.h"
#include "settings/SettingsNumbers.h"
#include "settings/SettingsReader.h"

#include <span>
#include <string>

namespace {

void readMapLine(SettingsReader& reader, std::span<std::int32_t> entries)
{
    std::string line;
    reader.readLine(line);
    scanIntegers(line, entries);
}

// A file can name functions the handler does not have; such entries count as unassigned.
void dropUnknownFunctions(std::span<std::int32_t> entries, std::size_t functionCount)
{
    for (std::int32_t& entry : entries) {
        // With 5 functions, entry 4 stays, while 5 and -7 become -1.
        if (entry != -1 && (entry < 0 || static_cast<std::size_t>(entry) >= functionCount))
            entry = -1;
    }
}

}  // namespace

void readSettings(SettingsReader& reader, AppFunction& function)
{
    std::string text;
    if (reader.readLine(text))
        function.setText(text.c_str());
    // One variable serves three fields, so each assignment depends on its own read succeeding;
    // otherwise a field could receive the previous value.
    std::uint32_t number = 0;
    if (reader.readUnsigned(number))
        function.threshold = number;
    if (reader.readUnsigned(number))
        function.rate.setReload(number);
    if (reader.readUnsigned(number))
        function.axis = number;
    bool swapSign = false;
    if (reader.readFlag(swapSign))
        function.swapSign = swapSign;
}

void readSettings(SettingsReader& reader, CAppHandler& handler)
{
    readMapLine(reader, handler.axisMap);
    readMapLine(reader, handler.buttonMap);
    dropUnknownFunctions(handler.axisMap, handler.functionCount());
    dropUnknownFunctions(handler.buttonMap, handler.functionCount());

    std::string line;
    while (reader.readLine(line)) {
        if (isMarker(line, settings_format::functionMarker)) {
            std::string functionName;
            if (!reader.readLine(functionName))
                return;
            // When no function matches, nothing is consumed here: the loop itself passes over the
            // block's lines until the next marker.
            if (AppFunction* function = handler.findFunctionByName(functionName.c_str()))
                readSettings(reader, *function);
        } else if (isMarker(line, settings_format::endApplicationMarker)) {
            return;
        }
    }
}
