/*
 * Saves and loads whole settings files by putting the header and the application markers around
 * the blocks that the block reader and writer handle. Every read starts with readHeader, which
 * both checks the mark and leaves the reader at the first block. A full load then offers each
 * block to the registry, while the two single-handler functions search for one block with
 * findBlockOf. Saving builds the text in memory and hands it over in one piece.
 */
#include "settings/SettingsFile.h"

#include "core/AppRegistry.h"
#include "core/CAppHandler.h"
#include "settings/FileReplacement.h"
#include "settings/SettingsBlockReader.h"
#include "settings/SettingsBlockWriter.h"
#include "settings/SettingsFormat.h"
#include "settings/SettingsMarker.h"
#include "settings/SettingsNumbers.h"
#include "settings/SettingsReader.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Reads the five header lines and takes the allow-switch flag from line 3 when it starts with a number.
// Returns false, having changed nothing, when line 1 lacks the mark.
bool readHeader(SettingsReader& reader, AppRegistry& registry, std::string& defaultApplication)
{
    std::string line;
    reader.readLine(line);
    // The mark may stand anywhere in the first line, so text before or after it does no harm.
    if (line.find(settings_format::fileMark) == std::string::npos)
        return false;
    reader.readLine(line);
    reader.readLine(line);
    std::size_t position = 0;
    // "0" turns switching off, and any other number, such as 1 or -3, turns it on. A line without
    // a leading number leaves the registry's setting alone.
    if (std::optional<std::int32_t> allowSwitch = scanInteger(line, position))
        registry.setAllowAppSwitch(*allowSwitch != 0);
    reader.readLine(line);
    reader.readLine(defaultApplication);
    return true;
}

// Moves the reader to the block named exactly like `handler`, leaving it on the line after the name.
bool findBlockOf(SettingsReader& reader, const CAppHandler& handler)
{
    std::string line;
    while (reader.readLine(line)) {
        if (!isMarker(line, settings_format::applicationMarker))
            continue;
        if (!reader.readLine(line))
            return false;
        // The whole name must match here, unlike the lookup by containment in a full load, so a
        // block for "Edit" is not taken for "Editor".
        if (line == std::string_view(handler.getName()))
            return true;
    }
    return false;
}

CAppHandler* defaultHandlerNamed(const AppRegistry& registry, const std::string& name)
{
    // An empty handler name is contained in every text, so "__NONE__" must not go through the lookup.
    if (name == settings_format::noDefaultApplication)
        return nullptr;
    return registry.findHandlerByName(name.c_str());
}

}  // namespace

void saveSettingsFile(const std::filesystem::path& path, const AppRegistry& registry)
{
    // Nothing touches the disk until the text is complete, so an exception while it is being built
    // leaves the existing file alone.
    std::ostringstream out;
    writeSettingsLine(out, settings_format::headerLine);
    writeSettingsLine(out, settings_format::allowSwitchLabel);
    writeSettingsLine(out, registry.getAllowAppSwitch() ? "1" : "0");
    writeSettingsLine(out, settings_format::defaultApplicationLabel);
    const CAppHandler* defaultHandler = registry.getDefaultHandler();
    writeSettingsLine(out, defaultHandler ? std::string_view(defaultHandler->getName())
                                          : settings_format::noDefaultApplication);
    for (const CAppHandler* handler : registry) {
        writeSettingsLine(out, settings_format::applicationMarker);
        writeSettings(out, *handler);
        writeSettingsLine(out, settings_format::endApplicationMarker);
    }
    replaceFileContents(path, out.str());
}

void loadSettingsFile(const std::filesystem::path& path, AppRegistry& registry)
{
    // Binary mode hands the reader the bytes as stored, without translating CR LF on the way.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return;
    SettingsReader reader(file);
    std::string defaultApplication;
    if (!readHeader(reader, registry, defaultApplication))
        return;
    std::string line;
    while (reader.readLine(line)) {
        if (!isMarker(line, settings_format::applicationMarker))
            continue;
        std::string applicationName;
        if (!reader.readLine(applicationName))
            break;
        // A block that matches no handler needs no skipping of its own: the loop reads on through
        // its lines to the next application marker.
        if (CAppHandler* handler = registry.findHandlerByName(applicationName.c_str()))
            readSettings(reader, *handler);
    }
    // The name was read with the header but is applied last, and also when the loop stopped early.
    // A file with a valid header therefore always sets or clears the default.
    registry.setDefaultHandler(defaultHandlerNamed(registry, defaultApplication));
}

void loadApplicationFromFile(const std::filesystem::path& path, AppRegistry& registry, CAppHandler& handler)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return;
    SettingsReader reader(file);
    std::string ignoredDefault;
    // The order matters: the header must be consumed first, and findBlockOf then leaves the reader
    // on the axis map line, where readSettings expects to start.
    if (readHeader(reader, registry, ignoredDefault) && findBlockOf(reader, handler))
        readSettings(reader, handler);
}

bool fileHasApplication(const std::filesystem::path& path, AppRegistry& registry, const CAppHandler& handler)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    SettingsReader reader(file);
    std::string ignoredDefault;
    // This question has a side effect: the header's switch flag is already in the registry even
    // when the answer is false because no block matches.
    return readHeader(reader, registry, ignoredDefault) && findBlockOf(reader, handler);
}
