/*
 * Turns script text into a list of numbered commands, or throws at the first line that does not
 * fit. parseScriptFile opens the file and passes it to parseScript, which cuts comments, skips
 * blank lines and gives each remaining line to a LineReader. parseCommand picks the branch for the
 * first word and pulls the arguments from that reader in order, so the reader's position is the
 * state they share. Branches end with a check that nothing is left over, or take the rest of the
 * line as text.
 */
#include "desktop/script/ScriptParser.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace desktop {

// The base class gets the finished message, such as "demo.txt:3: expected on or off"; the file
// name and line are kept apart as well, for callers that want them separately.
ScriptError::ScriptError(const std::string& fileName, int lineNumber, const std::string& expected)
    : std::runtime_error(fileName + ":" + std::to_string(lineNumber) + ": expected " + expected),
      fileName_(fileName),
      lineNumber_(lineNumber)
{}

namespace {

// The words of one line, with the position where each word starts so that "file <path>" can take the
// rest of the line as it stands (a path may hold blanks).
class LineReader {
public:
    // Text and file name are held by reference, so both must outlive the reader.
    LineReader(const std::string& text, const std::string& fileName, int lineNumber)
        : text_(text), fileName_(fileName), lineNumber_(lineNumber)
    {}

    // Moves past blanks before it answers. The other readers count on this: after a false result
    // the position stands on the first character of the next word.
    bool atEnd()
    {
        skipBlanks();
        return position_ >= text_.size();
    }

    std::string word(const char* expected)
    {
        if (atEnd())
            fail(expected);
        const std::size_t start = position_;
        while (position_ < text_.size() && !isBlank(text_[position_]))
            ++position_;
        return text_.substr(start, position_ - start);
    }

    // A text in double quotes, which may hold blanks; it ends at the next double quote.
    std::string quoted(const char* expected)
    {
        if (atEnd() || text_[position_] != '"')
            fail(expected);
        // The search starts behind the opening quote, and there is no escape for a quote inside
        // the text. An empty pair "" is accepted and gives an empty string.
        const std::size_t close = text_.find('"', position_ + 1);
        if (close == std::string::npos)
            fail(expected);
        std::string inside = text_.substr(position_ + 1, close - position_ - 1);
        position_ = close + 1;
        return inside;
    }

    bool nextIsQuoted() { return !atEnd() && text_[position_] == '"'; }

    // Keeps blanks inside the text but drops those at its end, so "My  File.txt " yields "My
    // File.txt". The position then moves to the end of the line, and a later end() would succeed.
    std::string rest(const char* expected)
    {
        if (atEnd())
            fail(expected);
        std::string remainder = text_.substr(position_);
        while (!remainder.empty() && isBlank(remainder.back()))
            remainder.pop_back();
        position_ = text_.size();
        return remainder;
    }

    long long integer(const char* expected, long long lowest, long long highest)
    {
        const std::string text = word(expected);
        long long value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole word must be used up: "12x" stops at the x and fails, as does "+5", because
        // from_chars takes no plus sign. A number too large for long long sets the error and fails
        // as well.
        if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
            fail(expected);
        return value;
    }

    // Gives the index of the letter in "XYZABC", in either case: "y" becomes Y and gives 1, "C"
    // gives 5. A longer word is refused before the search, since only its first letter would be
    // looked up.
    int axis()
    {
        static const std::string names = "XYZABC";
        const std::string text = word("an axis (X, Y, Z, A, B or C)");
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF, which a plain char may hold.
        const std::size_t index = text.size() == 1
                                      ? names.find(static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))))
                                      : std::string::npos;
        if (index == std::string::npos)
            fail("an axis (X, Y, Z, A, B or C)");
        return static_cast<int>(index);
    }

    AxisValues axisValues()
    {
        AxisValues values{};
        // Exactly six numbers are taken; a line with five fails at the sixth. The limits keep each
        // value well inside an int.
        for (int& value : values)
            value = static_cast<int>(integer("six axis values X Y Z A B C", -1'000'000, 1'000'000));
        return values;
    }

    void end()
    {
        if (!atEnd())
            fail("the end of the line");
    }

    // Being marked as not returning, it lets parseCommand and its branches end on a failure
    // without a return value.
    [[noreturn]] void fail(const std::string& expected) const { throw ScriptError(fileName_, lineNumber_, expected); }

private:
    // A carriage return counts as a blank because the file is opened in binary mode, where lines
    // ending in CR LF keep the CR.
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
    void skipBlanks()
    {
        while (position_ < text_.size() && isBlank(text_[position_]))
            ++position_;
    }

    const std::string& text_;
    const std::string& fileName_;
    int lineNumber_;
    std::size_t position_ = 0;
};

// Still fits a 32-bit int, so the casts of indexes checked against it lose nothing.
constexpr long long maxCount = 1'000'000'000;
// Events and time are played one by one: counts beyond these would keep a run busy for hours or fill
// the memory with queued messages.
constexpr unsigned maxEvents = 10'000;
constexpr long long maxWait = 3'600'000;  // an hour of virtual time

// Reads the axis and then keywords in whatever order they come, until the line is used up. A
// keyword given twice takes the later value. Threshold and swap stay empty when not named, which
// tells the runner to leave those controls alone; close stays at Ok. For example, "options x swap
// on close escape" gives axis 0, swap true, no threshold and Escape.
ScriptCommand parseOptions(LineReader& line)
{
    AxisOptions options;
    options.axis = line.axis();
    while (!line.atEnd()) {
        const std::string keyword = line.word("threshold, swap or close");
        if (keyword == "threshold") {
            options.threshold = static_cast<int>(line.integer("a threshold slider position", -1'000'000, 1'000'000));
        } else if (keyword == "swap") {
            const std::string value = line.word("on or off");
            if (value != "on" && value != "off")
                line.fail("on or off");
            options.swap = value == "on";
        } else if (keyword == "close") {
            const std::string value = line.word("ok, escape or closebox");
            if (value == "ok")
                options.close = AxisOptions::Close::Ok;
            else if (value == "escape")
                options.close = AxisOptions::Close::Escape;
            else if (value == "closebox")
                options.close = AxisOptions::Close::CloseBox;
            else
                line.fail("ok, escape or closebox");
        } else {
            line.fail("threshold, swap or close");
        }
    }
    return options;
}

ScriptCommand parseCommand(const std::string& verb, LineReader& line)
{
    if (verb == "start") {
        StartApp start{line.word("an application name"), ""};
        if (!line.atEnd())
            start.variant = line.word("a variant");
        line.end();
        return start;
    }
    if (verb == "stop") {
        StopApp stop{line.word("an application name")};
        line.end();
        return stop;
    }
    if (verb == "front") {
        const std::string target = line.word("an application name, dialog, none or window TEXT");
        // This case takes the rest of the line, so it must come before the end() check. The words
        // window, dialog and none are taken here and cannot name an application.
        if (target == "window")
            return BringToFront{BringToFront::Target::Window, line.rest("the text of a window's title or class")};
        line.end();
        if (target == "dialog")
            return BringToFront{BringToFront::Target::Dialog, ""};
        if (target == "none")
            return BringToFront{BringToFront::Target::None, ""};
        return BringToFront{BringToFront::Target::App, target};
    }
    if (verb == "cap") {
        // Starts with one event and no pace; both additions may be left out.
        MoveCap cap{line.axisValues(), 1, 0};
        if (!line.atEnd()) {
            const std::string repeat = line.word("xN");
            // At least one character must follow the x. The count stands before the pace: "cap 0 0
            // 5 0 0 0 every 20" fails here, because "every" is read as the count.
            if (repeat.size() < 2 || repeat[0] != 'x')
                line.fail("a repeat count xN");
            const std::string digits = repeat.substr(1);
            unsigned value = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            // "x3" leaves "3" and gives 3. "x0", "x-1" and "x10001" fail: zero and the upper limit
            // are tested here, and from_chars takes no minus sign for an unsigned value.
            if (error != std::errc() || end != digits.data() + digits.size() || value == 0 || value > maxEvents)
                line.fail("a repeat count xN");
            cap.repeat = value;
        }
        if (!line.atEnd()) {
            if (line.word("every MS") != "every")
                line.fail("every MS");
            // A minute between two events is far more than any device leaves.
            cap.every = static_cast<unsigned>(line.integer("milliseconds between the events", 1, 60'000));
        }
        line.end();
        return cap;
    }
    if (verb == "burst") {
        Burst burst;
        // The count comes before the values, so "burst 50 0 0 9 0 0 0" is fifty messages with Z at
        // 9.
        burst.count = static_cast<unsigned>(line.integer("a message count", 1, maxEvents));
        burst.values = line.axisValues();
        line.end();
        return burst;
    }
    if (verb == "button") {
        const std::string action = line.word("press or release");
        if (action != "press" && action != "release")
            line.fail("press or release");
        // Braces evaluate their parts from left to right; the action is already read and checked,
        // so the number is the next word.
        PressButton button{action == "press", static_cast<unsigned>(line.integer("a button number", 0, 0xFFFFFFFF))};
        line.end();
        return button;
    }
    if (verb == "wait") {
        Wait wait{static_cast<unsigned>(line.integer("milliseconds", 0, maxWait))};
        line.end();
        return wait;
    }
    if (verb == "app") {
        ChooseApplication choice;
        // Only looks at the next character; a quote selects the entry by its text, and otherwise
        // the word must be a number. The runner prefers the name when one is set.
        if (line.nextIsQuoted())
            choice.name = line.quoted("an application name in double quotes");
        else
            choice.index = static_cast<int>(line.integer("an application index or \"name\"", 0, maxCount));
        line.end();
        return choice;
    }
    if (verb == "function") {
        ChooseFunction choice;
        choice.axis = line.axis();
        choice.index = static_cast<int>(line.integer("a function index", 0, maxCount));
        line.end();
        return choice;
    }
    if (verb == "rate") {
        ReleaseRate rate;
        rate.axis = line.axis();
        rate.position = static_cast<int>(line.integer("a slider position", -1'000'000, 1'000'000));
        line.end();
        return rate;
    }
    if (verb == "options")
        return parseOptions(line);
    if (verb == "menu") {
        // The upper limit is the largest 16-bit value, the size of a command id in a menu message.
        MenuCommand menu{static_cast<unsigned>(line.integer("a menu command id", 0, 0xFFFF))};
        line.end();
        return menu;
    }
    if (verb == "answer") {
        const std::string answer = line.word("yes, no or ok");
        // Checked before the answer itself, so a line with both a wrong answer and extra words
        // reports the extra words.
        line.end();
        if (answer == "yes")
            return AnswerBox{AnswerBox::Answer::Yes};
        if (answer == "no")
            return AnswerBox{AnswerBox::Answer::No};
        if (answer == "ok")
            return AnswerBox{AnswerBox::Answer::Ok};
        line.fail("yes, no or ok");
    }
    if (verb == "file") {
        const std::string path = line.rest("a path or cancel");
        // Only the bare word cancels; a file of that name can be given as "./cancel".
        if (path == "cancel")
            return ChooseFile{std::nullopt};
        return ChooseFile{path};
    }
    if (verb == "key") {
        const std::string key = line.word("enter or escape");
        line.end();
        if (key == "enter")
            return PressKey{PressKey::Key::Enter};
        if (key == "escape")
            return PressKey{PressKey::Key::Escape};
        line.fail("enter or escape");
    }
    if (verb == "close") {
        line.end();
        return CloseDialog{};
    }
    if (verb == "minimise") {
        line.end();
        return MinimiseDialog{};
    }
    if (verb == "fail" || verb == "raise") {
        // The parts in braces are read from left to right, so the application is the first word
        // and the member the second. Both verbs share this branch, and "raise" sets the flag.
        FailCall call{line.word("an application name"), line.word("an automation member"), verb == "raise"};
        line.end();
        return call;
    }
    if (verb == "show") {
        line.end();
        return Show{};
    }
    line.fail("a command (start, stop, front, cap, burst, button, wait, app, function, rate, options, menu, "
              "answer, file, key, fail, raise, close, minimise or show)");
}

}  // namespace

// Commands come back in file order with the line number they had in the file, since blank and
// comment lines are counted too. An exception from one line discards the whole result, so a caller
// gets either the full script or none of it.
std::vector<ScriptLine> parseScript(std::istream& input, const std::string& fileName)
{
    std::vector<ScriptLine> lines;
    std::string text;
    int lineNumber = 0;
    while (std::getline(input, text)) {
        ++lineNumber;
        // The '#' cuts the line wherever it stands, including inside a quoted name or a path.
        if (const std::size_t comment = text.find('#'); comment != std::string::npos)
            text.erase(comment);
        LineReader line(text, fileName, lineNumber);
        // Also catches a line that held nothing but a comment or a carriage return.
        if (line.atEnd())
            continue;
        const std::string verb = line.word("a command");
        lines.push_back({lineNumber, parseCommand(verb, line)});
    }
    return lines;
}

std::vector<ScriptLine> parseScriptFile(const std::string& path)
{
    // A folder opens like a file and reads as empty, and a pipe would wait for a writer: only a regular
    // file is a script.
    std::error_code typeError;
    // The form with an error code does not throw for a missing path; it returns false, so the
    // caller sees a ScriptError.
    if (!std::filesystem::is_regular_file(path, typeError))
        throw ScriptError(path, 0, "a readable script file");
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw ScriptError(path, 0, "a readable script file");
    return parseScript(file, path);
}

}  // namespace desktop
