/*
 * Reads profile text into a Profile, stopping at the first error, and prints a Profile as an
 * aligned table. readProfileFile loads the bytes and passes them to readProfile, which cuts them
 * into lines and feeds a ProfileParser in order, then calls finish for the checks that need the
 * whole text. The parser and its helpers report a bad line by throwing LineError; readProfile
 * catches it and takes the line number from the parser's currentLine, so whoever throws must leave
 * that number at the line to blame. profileTable is independent of the parser and needs only a
 * filled Profile.
 */
#include "pluginhost/profile/ProfileReader.h"

#include "pluginhost/profile/KeyNames.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// The error texts further down spell out these limits as 1 MiB, 63 and 255, so a change here has
// to be made there too.
constexpr std::size_t maximumFileSize = 1 << 20;
constexpr std::size_t maximumNameLength = 63;
constexpr std::size_t maximumClassLength = 255;
// The position of a letter is the axis number that setFirstStart stores and axisText turns back
// into a letter, so the order must stay.
constexpr std::string_view axisLetters = "XYZABC";
// Every handler's first function; a profile's names must not hold it nor be held by it either.
constexpr std::string_view noActionName = "No Action";

// A broken line: where the reading stops.
struct LineError {
    std::string what;
};

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // Some character is not blank at this point, so the second search finds one too. For "  a b "
    // the first is at 2 and the last at 4, which gives length 3. The result is a view into the
    // argument and lives no longer than its text.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Returns copies, not views, so the words can be kept in the profile after the line is gone. Blank
// text gives an empty list.
std::vector<std::string> words(std::string_view text)
{
    std::vector<std::string> found;
    std::istringstream stream{std::string(text)};
    for (std::string word; stream >> word;)
        found.push_back(word);
    return found;
}

std::string inQuotes(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

std::uint32_t parseNumber(std::string_view keyword, std::string_view value)
{
    // At most ten digits keep std::stoull from overflowing. Ten digits can still exceed 32 bits,
    // so 9999999999 is caught by the comparison below, where anything that is not a plain number
    // arrives as the largest 64-bit value.
    const bool digitsOnly =
        !value.empty() && value.size() <= 10 && std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; });
    const unsigned long long number = digitsOnly ? std::stoull(std::string(value)) : ~0ull;
    if (number > 0xFFFFFFFFull)
        throw LineError{std::string(keyword) + " must be a whole number from 0 to 4294967295, not " + inQuotes(value)};
    return static_cast<std::uint32_t>(number);
}

// "Right / Left" gives two sides, and "Right" alone serves both directions. An empty side, as in
// "/ Left", is an error from parseKeySequence; no keys must be written "none". As "/" always
// divides, the key of that sign has to be called "slash".
FunctionKeys parseKeys(std::string_view value)
{
    std::vector<std::string_view> sides;
    std::size_t start = 0;
    for (std::size_t slash = value.find('/');; slash = value.find('/', start)) {
        // Without a further slash the count is npos, which takes the rest of the text, so there is
        // at least one side even for an empty value.
        sides.push_back(trimmed(value.substr(start, slash == std::string_view::npos ? slash : slash - start)));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    if (sides.size() > 2)
        throw LineError{"keys are those for a value above 0, \"/\", and those for 0 and below; this line has " +
                        std::to_string(sides.size()) + " parts"};
    FunctionKeys keys;
    const platform::Expected<KeySequence> positive = parseKeySequence(sides.front());
    if (!positive)
        throw LineError{positive.error()};
    keys.positive = *positive;
    // The first side fills both directions; a second side then replaces this one.
    keys.zeroOrNegative = *positive;
    if (sides.size() == 2) {
        const platform::Expected<KeySequence> negative = parseKeySequence(sides.back());
        if (!negative)
            throw LineError{negative.error()};
        keys.zeroOrNegative = *negative;
    }
    return keys;
}

// Reads the lines one by one into a profile; each check throws the line's error.
class ProfileParser {
public:
    // What a line may be depends on the lines before it: first the version, then the profile and
    // its functions, and after the first "for" only the lines of such sections. The order of the
    // tests below keeps these stages apart.
    void readLine(std::string_view line)
    {
        // Tabs are allowed as blanks. Bytes above 127 pass, so UTF-8 names can be used; where char
        // is signed they are negative, hence the test for c >= 0.
        if (std::ranges::any_of(line, [](char c) { return (c >= 0 && c < ' ' && c != '\t') || c == 0x7F; }))
            throw LineError{"the line holds a control character"};
        line = trimmed(line);
        if (line.empty() || line.front() == '#')
            return;
        const std::size_t blank = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, blank);
        const std::string_view value =
            blank == std::string_view::npos ? std::string_view() : trimmed(line.substr(blank));
        if (!versionRead)
            return readVersion(keyword, value);
        // This must come before the test for an open section, or a second "for" line would be read
        // as the keys of a function.
        if (keyword == "for")
            return startClassKeys(value);
        // From the first "for" on, the whole line goes to readClassKeys, because its name may hold
        // blanks and the keyword split would cut it. It also means that no class or function can
        // be added any more.
        if (!profile.classKeys.empty())
            return readClassKeys(line);
        // A "function" line without a name goes on, as addFunction has its own message for it.
        if (value.empty() && keyword != "function")
            throw LineError{inQuotes(keyword) + " needs a value"};
        if (keyword == "application")
            return setApplication(value);
        if (keyword == "class")
            return addClasses(value);
        if (keyword == "function")
            return addFunction(value);
        if (keyword == "threshold" || keyword == "rate" || keyword == "first-start" || keyword == "keys")
            return setFunctionValue(keyword, value);
        throw LineError{
            inQuotes(keyword) +
            " is not a profile line (application, class, function, threshold, rate, first-start, keys, for)"};
    }

    // The checks that need the whole file; `lastLine` is where an error of the whole goes.
    Profile finish(int lastLine)
    {
        if (!versionRead)
            throw LineError{"the file holds no profile: its first line must be \"orbidesk-profile 1\""};
        // Comes before the line number is replaced, as an incomplete last function is reported at
        // its own line and not at the end of the text.
        checkLastFunction();
        currentLine = lastLine;
        if (profile.applicationName.empty())
            throw LineError{"the profile has no \"application\" line"};
        if (profile.classes.empty())
            throw LineError{"the profile has no \"class\" line"};
        if (profile.functions.empty())
            throw LineError{"the profile has no \"function\""};
        return std::move(profile);
    }

    // Counts from 1 and is raised by readProfile before each readLine, blank lines and comments
    // included. checkLastFunction sets it back to blame an earlier line.
    int currentLine = 0;

private:
    // What the function being read has been given so far. It serves to refuse a second line of the
    // same kind and to find a missing one; a threshold of 0 could not be told from none by the
    // value alone. A `line` of 0 means that no function is open.
    struct FunctionLines {
        int line = 0;
        bool threshold = false, rate = false, firstStart = false, keys = false;
    };

    void readVersion(std::string_view keyword, std::string_view value)
    {
        if (keyword != "orbidesk-profile" || value.empty() ||
            !std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; }))
            throw LineError{"the first line of a profile must be \"orbidesk-profile 1\""};
        // The version is compared as text, so "01" is refused although it is a number.
        if (value != std::to_string(Profile::version))
            throw LineError{"profile version " + std::string(value) + " is not one this Orbidesk reads (it reads " +
                            std::to_string(Profile::version) + ")"};
        versionRead = true;
    }

    void setApplication(std::string_view name)
    {
        if (!profile.applicationName.empty())
            throw LineError{"a second \"application\" line (a profile describes one application)"};
        if (name.size() > maximumNameLength)
            throw LineError{"the application name is longer than 63 characters"};
        profile.applicationName = name;
    }

    void addClasses(std::string_view value)
    {
        for (const std::string& className : words(value)) {
            if (className.size() > maximumClassLength)
                throw LineError{"the class " + inQuotes(className.substr(0, 20) + "...") +
                                " is longer than 255 characters"};
            // A class that is already listed, on this line or an earlier one, is skipped without
            // an error.
            if (!profile.serves(className))
                profile.classes.push_back(className);
        }
    }

    void addFunction(std::string_view name)
    {
        // Has to run before `lines` is reset below, which would lose what the previous function
        // still lacks.
        checkLastFunction();
        if (name.empty())
            throw LineError{"\"function\" needs a name"};
        if (name.size() > maximumNameLength)
            throw LineError{"the function name is longer than 63 characters"};
        // readClassKeys ends a function name at the first ":", so a name holding one could never
        // be found there.
        if (name.find(':') != std::string_view::npos)
            throw LineError{"a function name may not hold \":\""};
        std::vector<std::string_view> names = {noActionName};
        for (const ProfileFunction& function : profile.functions)
            names.push_back(function.name);
        // Looks both ways, so "Zoom" is refused after "Zoom In" and the reverse. "Action" is
        // refused as well, being a part of "No Action". The views in `names` point into
        // profile.functions and must not be used after the push_back below, which may move the
        // strings.
        for (std::string_view other : names)
            if (other.find(name) != std::string_view::npos || name.find(other) != std::string_view::npos)
                throw LineError{"the function names " + inQuotes(other) + " and " + inQuotes(name) +
                                (other == name ? " are the same" : " hold one another") +
                                "; the settings file could not tell them apart"};
        ProfileFunction function;
        function.name = name;
        profile.functions.push_back(std::move(function));
        lines = FunctionLines{};
        lines.line = currentLine;
    }

    void setFunctionValue(std::string_view keyword, std::string_view value)
    {
        if (profile.functions.empty())
            throw LineError{inQuotes(keyword) + " belongs to a function: put a \"function\" line before it"};
        ProfileFunction& function = profile.functions.back();
        // A reference to the flag of this keyword, so that one test and one assignment serve all
        // four. readLine lets no other keyword through, which is why the last case needs no test.
        bool& given = keyword == "threshold" ? lines.threshold
                      : keyword == "rate"    ? lines.rate
                      : keyword == "keys"    ? lines.keys
                                             : lines.firstStart;
        if (given)
            throw LineError{"a second " + inQuotes(keyword) + " line for the function " + inQuotes(function.name)};
        given = true;
        if (keyword == "threshold")
            function.threshold = parseNumber(keyword, value);
        else if (keyword == "rate")
            function.rate = parseNumber(keyword, value);
        else if (keyword == "keys")
            function.keys = parseKeys(value);
        else
            setFirstStart(function, value);
    }

    void setFirstStart(ProfileFunction& function, std::string_view value)
    {
        const std::vector<std::string> parts = words(value);
        const std::size_t axis = parts.front().size() == 1
                                     ? axisLetters.find(static_cast<char>(std::toupper(parts.front()[0])))
                                     : std::string_view::npos;
        if (axis == std::string_view::npos || parts.size() > 2 || (parts.size() == 2 && parts[1] != "reversed"))
            throw LineError{"first-start takes an axis, X, Y, Z, A, B or C, and perhaps \"reversed\", not " +
                            inQuotes(value)};
        // Two functions cannot start on the same axis. Functions without a first-start line hold
        // no axis and never match.
        for (const ProfileFunction& other : profile.functions)
            if (&other != &function && other.firstStartAxis == axis)
                throw LineError{"the axis " + std::string(1, axisLetters[axis]) +
                                " is already the first-start axis of " + inQuotes(other.name)};
        // "B reversed" stores axis 4 and true; "B" alone stores 4 and false.
        function.firstStartAxis = static_cast<unsigned>(axis);
        function.firstStartReversed = parts.size() == 2;
    }

    // A function is complete when the next one begins or the file ends; its errors name its line.
    void checkLastFunction()
    {
        if (profile.functions.empty() || lines.line == 0)
            return;
        const char* missing = !lines.threshold ? "threshold" : !lines.rate ? "rate" : !lines.keys ? "keys" : nullptr;
        if (missing == nullptr)
            return;
        currentLine = lines.line;
        throw LineError{
            "the function " + inQuotes(profile.functions.back().name) + " has no \"" + missing + "\" line" +
            (std::string_view(missing) == "keys" ? " (\"keys none\" when only a \"for\" section has some)" : "")};
    }

    void startClassKeys(std::string_view value)
    {
        // The first section ends the list of functions, so the last of them must be complete here.
        // Later sections have nothing left to check.
        if (profile.classKeys.empty()) {
            checkLastFunction();
            lines.line = 0;
        }
        const std::vector<std::string> classes = words(value);
        if (classes.empty())
            throw LineError{"\"for\" needs the classes whose keys follow"};
        // All classes are checked before the section is added. The "class" lines are complete by
        // now, since none is accepted after a "for".
        for (const std::string& className : classes)
            if (!profile.serves(className))
                throw LineError{"the class " + inQuotes(className) + " is not on a \"class\" line of the profile"};
        profile.classKeys.push_back(ClassKeys{classes, {}});
    }

    void readClassKeys(std::string_view line)
    {
        // In "Next/Previous Image: n / p" the name is what stands before the colon and parseKeys
        // gets the rest. The name must match its "function" line exactly, case included.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            throw LineError{"after a \"for\" line come only \"FUNCTION: KEYS\" lines and further \"for\" sections"};
        const std::string_view name = trimmed(line.substr(0, colon));
        const auto function = std::ranges::find(profile.functions, name, &ProfileFunction::name);
        if (function == profile.functions.end())
            throw LineError{"the profile has no function " + inQuotes(name)};
        // The index stays right because no function is added or removed after the first section.
        const std::size_t index = static_cast<std::size_t>(function - profile.functions.begin());
        auto& functionKeys = profile.classKeys.back().functionKeys;
        // Only this section is searched; another section may give keys for the same function.
        if (std::ranges::any_of(functionKeys, [&](const auto& entry) { return entry.first == index; }))
            throw LineError{"a second line for " + inQuotes(name) + " in this \"for\" section"};
        functionKeys.emplace_back(index, parseKeys(line.substr(colon + 1)));
    }

    Profile profile;
    bool versionRead = false;
    FunctionLines lines;
};

std::string axisText(const ProfileFunction& function)
{
    if (!function.firstStartAxis)
        return "-";
    return std::string(1, axisLetters[*function.firstStartAxis]) + (function.firstStartReversed ? " reversed" : "");
}

void appendRow(std::ostringstream& table, const std::vector<std::string>& cells, const std::vector<std::size_t>& widths)
{
    std::string row;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        row += cells[column];
        // Pads to the column's width and two blanks more: "200" in a column 9 wide is followed by
        // 8. The last cell gets none, so rows have no trailing blanks. std::min keeps the unsigned
        // subtraction from wrapping if a cell is wider than its width.
        if (column + 1 < cells.size())
            row += std::string(widths[column] + 2 - std::min(widths[column], cells[column].size()), ' ');
    }
    table << row << '\n';
}

}  // namespace

std::string ProfileReadResult::diagnostic(const std::string& fileName) const
{
    return fileName + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + error;
}

ProfileReadResult readProfile(std::string_view text)
{
    ProfileParser parser;
    ProfileReadResult result;
    try {
        std::size_t start = 0;
        // A line break at the very end does not start another line. Empty text skips the loop, and
        // finish then reports that there is no profile.
        while (start < text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            std::string_view line = text.substr(start, end - start);
            // Lets files with CRLF line ends through; a carriage return left in the line would be
            // refused as a control character.
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            ++parser.currentLine;
            parser.readLine(line);
            start = end + 1;
        }
        result.profile = parser.finish(std::max(parser.currentLine, 1));
    } catch (const LineError& error) {
        result.line = std::max(parser.currentLine, 1);
        result.error = error.what;
    }
    return result;
}

ProfileReadResult readProfileFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::error_code failure;
    // Opening a directory can succeed on Linux and fail only at the read, so it is asked for
    // separately. The overload with an error code does not throw when the question itself fails.
    if (!stream || std::filesystem::is_directory(file, failure))
        return {std::nullopt, 0, "cannot be read"};
    // One byte more than the limit is enough to tell that a file is too large without reading all
    // of it.
    std::string text(maximumFileSize + 1, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the usual case here, so
    // only bad() counts as an error.
    if (stream.bad())
        return {std::nullopt, 0, "cannot be read"};
    text.resize(static_cast<std::size_t>(stream.gcount()));
    if (text.size() > maximumFileSize)
        return {std::nullopt, 0, "is larger than 1 MiB, more than any profile"};
    return readProfile(text);
}

std::string profileTable(const Profile& profile)
{
    std::ostringstream table;
    table << "application \"" << profile.applicationName << "\"\n";
    table << "classes";
    for (const std::string& className : profile.classes)
        table << ' ' << className;
    table << "\n\n";

    // The heading is a row like the others, so it counts towards the widths. Rows are collected
    // first because a column's width is known only after the last one.
    std::vector<std::vector<std::string>> rows = {
        {"function", "threshold", "rate", "first start", "keys above 0", "keys for 0 and below"}};
    const auto addRow = [&rows](const std::string& name, const ProfileFunction& function, const FunctionKeys& keys) {
        rows.push_back({name, std::to_string(function.threshold), std::to_string(function.rate), axisText(function),
                        keySequenceText(keys.positive), keySequenceText(keys.zeroOrNegative)});
    };
    for (const ProfileFunction& function : profile.functions)
        addRow(function.name, function, function.keys);
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], row[column].size());
    for (const auto& row : rows)
        appendRow(table, row, widths);

    for (const ClassKeys& section : profile.classKeys) {
        table << "\nfor";
        for (const std::string& className : section.classes)
            table << ' ' << className;
        table << '\n';
        // The sections print function names from their indexes, which must lie within
        // profile.functions; readClassKeys sees to that for profiles read here.
        for (const auto& [index, keys] : section.functionKeys)
            table << "  " << profile.functions[index].name << ": " << keySequenceText(keys.positive) << " / "
                  << keySequenceText(keys.zeroOrNegative) << '\n';
    }
    return table.str();
}
