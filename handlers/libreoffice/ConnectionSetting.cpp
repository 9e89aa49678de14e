/*
 * Reads, adds and removes one connection setting in a LibreOffice profile, editing the settings
 * file as lines of text without parsing its XML. The setting's line is found by two fixed strings,
 * and its value counts as ours only when all of it fits one pattern. That pattern, the generated
 * pipe name and the written line must agree, or a setting made here would later be taken for a
 * foreign one. The file is written only when a line is added or removed.
 */
#include "handlers/libreoffice/ConnectionSetting.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <random>
#include <regex>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace libreoffice {

namespace {

constexpr const char* settingPath = "oor:path=\"/org.openoffice.Setup/Office\"";
constexpr const char* settingName = "oor:name=\"ooSetupConnectionURL\"";
constexpr const char* itemsEnd = "</oor:items>";
// Group 1 is the bare pipe name: "pipe,name=orbidesk-1000-00ab;urp;" gives "orbidesk-1000-00ab".
// The hex digits must be lower case, as newPipeName() writes them.
const std::regex ourConnection("pipe,name=(orbidesk-[0-9]+-[0-9a-f]+);urp;");

fs::path settingsFile(const fs::path& userInstallation)
{
    return userInstallation / "user" / "registrymodifications.xcu";
}

// Both strings must stand on the same line; either one alone does not make it the connection
// setting.
bool isSettingLine(const std::string& line)
{
    return line.find(settingPath) != std::string::npos && line.find(settingName) != std::string::npos;
}

std::string settingValue(const std::string& line)
{
    const auto open = line.find("<value>");
    const auto close = line.find("</value>");
    if (open == std::string::npos || close == std::string::npos || close < open)
        return {};
    // 7 is the length of "<value>". In "<value>abc</value>" the tags stand at 0 and 10, so 3
    // characters are taken from position 7. Missing or reversed tags give an empty string, which
    // ourPipe() rejects.
    return line.substr(open + 7, close - open - 7);
}

std::optional<std::string> ourPipe(const std::string& value)
{
    std::smatch match;
    if (!std::regex_match(value, match, ourConnection))
        return std::nullopt;
    return match[1].str();
}

std::string settingLine(const std::string& pipeName)
{
    return std::string("<item ") + settingPath + "><prop " + settingName +
           " oor:op=\"fuse\"><value>pipe,name=" + pipeName + ";urp;</value></prop></item>";
}

std::string newPipeName(unsigned userId)
{
    std::random_device random;
    std::ostringstream name;
    // The user id goes out before std::hex takes effect and so stays decimal.
    name << "orbidesk-" << userId << '-' << std::hex << std::setfill('0');
    // Four 16-bit parts make 16 hex digits. The width applies to one output only and is set again
    // for each part, while the fill and the base persist: 0xAB is written as "00ab".
    for (int part = 0; part < 4; ++part)
        name << std::setw(4) << (random() & 0xFFFF);
    return name.str();
}

// The file's lines; none when there is no file, `error` set when there is one that cannot be read.
std::optional<std::vector<std::string>> readLines(const fs::path& file, std::string& error)
{
    std::error_code failure;
    if (!fs::exists(file, failure))
        return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Through a file beside it, so that a failure half-way leaves the old file whole.
bool writeLines(const fs::path& file, const std::vector<std::string>& lines, std::string& error)
{
    std::error_code failure;
    // A failure here is not checked by itself: without the folder the temporary file cannot be
    // opened, and the flush below reports it.
    fs::create_directories(file.parent_path(), failure);
    const fs::path temporary = file.string() + ".orbidesk-new";
    {
        // The inner block closes the stream before the rename. A failed write leaves the stream in
        // a failed state, so the one check after the loop covers every line.
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines)
            stream << line << '\n';
        if (!stream.flush()) {
            error = "cannot write " + temporary.string();
            fs::remove(temporary, failure);
            return false;
        }
    }
    // Both names are in the same folder, so the rename replaces the old file in one step.
    fs::rename(temporary, file, failure);
    if (failure) {
        error = "cannot replace " + file.string() + ": " + failure.message();
        fs::remove(temporary, failure);
        return false;
    }
    return true;
}

}  // namespace

fs::path defaultUserInstallation(const fs::path& configHome)
{
    return configHome / "libreoffice" / "4";
}

fs::path userInstallationFromText(const std::string& pathOrUrl)
{
    constexpr std::string_view scheme = "file://";
    if (pathOrUrl.starts_with(scheme))
        return fs::path(pathOrUrl.substr(scheme.size()));
    return fs::path(pathOrUrl);
}

std::optional<std::string> configuredPipe(const fs::path& userInstallation)
{
    std::string error;
    const auto lines = readLines(settingsFile(userInstallation), error);
    if (!lines)
        return std::nullopt;
    // The first setting line decides: when its value is not ours the result is none, and later
    // lines are not looked at. A file that cannot be read also gives none, and its error text is
    // dropped.
    for (const std::string& line : *lines)
        if (isSettingLine(line))
            return ourPipe(settingValue(line));
    return std::nullopt;
}

SetupResult enableAutomation(const fs::path& userInstallation, unsigned userId)
{
    const fs::path file = settingsFile(userInstallation);
    std::string error;
    auto lines = readLines(file, error);
    // readLines() gives no lines both for a missing and for an unreadable file. The error must be
    // tested first, or an unreadable file would be replaced by a new one.
    if (!error.empty())
        return {false, error};
    if (!lines) {
        lines = std::vector<std::string>{
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
            "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
            "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            itemsEnd};
    }
    // An existing setting ends the function before anything is written, so a second run keeps the
    // first pipe name.
    for (const std::string& line : *lines) {
        if (!isSettingLine(line))
            continue;
        if (const auto pipe = ourPipe(settingValue(line)))
            return {true, "LibreOffice in " + userInstallation.string() + " is already set up (pipe " + *pipe + ")."};
        return {false, "LibreOffice in " + userInstallation.string() + " already accepts connections at \"" +
                           settingValue(line) + "\"; that setting is not Orbidesk's and is left as it is."};
    }
    // The new line goes in front of the closing tag, which makes it the last item. A file without
    // that tag is refused unchanged.
    const auto end = std::find_if(lines->begin(), lines->end(),
                                  [](const std::string& line) { return line.find(itemsEnd) != std::string::npos; });
    if (end == lines->end())
        return {false, file.string() + " is not a LibreOffice settings file (it has no " + itemsEnd + ")."};
    const std::string pipe = newPipeName(userId);
    lines->insert(end, settingLine(pipe));
    if (!writeLines(file, *lines, error))
        return {false, error};
    return {true, "LibreOffice in " + userInstallation.string() + " accepts Orbidesk on the pipe " + pipe +
                      " from its next start (close it now if it runs: it rewrites its settings when it ends)."};
}

SetupResult disableAutomation(const fs::path& userInstallation)
{
    const fs::path file = settingsFile(userInstallation);
    std::string error;
    auto lines = readLines(file, error);
    if (!error.empty())
        return {false, error};
    const auto ours = [](const std::string& line) { return isSettingLine(line) && ourPipe(settingValue(line)); };
    // Having nothing to remove counts as success and writes nothing; a foreign setting changes
    // only the message.
    if (!lines || std::none_of(lines->begin(), lines->end(), ours)) {
        const bool other = lines && std::any_of(lines->begin(), lines->end(), isSettingLine);
        return {true, "LibreOffice in " + userInstallation.string() + " was not set up for Orbidesk" +
                          (other ? " (its own connection setting is left as it is)." : ".")};
    }
    // Removes each line that holds a pipe of ours, should there be more than one.
    std::erase_if(*lines, ours);
    if (!writeLines(file, *lines, error))
        return {false, error};
    return {true, "LibreOffice in " + userInstallation.string() +
                      " no longer accepts Orbidesk from its next start (close it now if it runs)."};
}

// The user id shows up twice in the result, since the pipe name holds it too: user 1000 gets
// "/tmp/OSL_PIPE_1000_orbidesk-1000-" followed by the random digits.
fs::path pipeSocket(const std::string& pipeName, unsigned userId)
{
    return fs::path("/tmp") / ("OSL_PIPE_" + std::to_string(userId) + "_" + pipeName);
}

}  // namespace libreoffice
