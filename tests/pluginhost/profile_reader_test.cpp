// The profile reader: what good files give, and for each kind of mistake the line it names and what it
// says; the key names both ways; the table --check-profile prints.

#include "pluginhost/profile/KeyNames.h"
#include "pluginhost/profile/ProfileReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/input/Keyboard.h"
#include "platform/x11/KeyMapping.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

// Two tests read this text, so a changed value has to be followed both in the field checks and in
// the printed table. The leading "#" line shows that the version line needs to be first only among
// the lines that are not comments. The text ends with a newline so that the table test can append
// a "for" section directly.
constexpr const char* feh = R"(# feh, the image viewer
orbidesk-profile 1
application Image Viewer (feh)
class feh

function Next/Previous Image
    threshold 200
    rate 12
    first-start B reversed
    keys Right / Left

function Reply
  threshold 0
  rate 4294967295
  keys Ctrl+r
)";

// Image Viewer has every optional part filled in and Reply has none, so the two functions together
// cover both forms of a function block.
TEST(ProfileReaderTest, AGoodFileGivesItsApplicationClassesAndFunctions)
{
    const ProfileReadResult read = readProfile(feh);
    // The result holds a profile or an error. Stopping here keeps the dereference below from
    // touching an empty result, and the diagnostic says what the reader objected to.
    ASSERT_TRUE(read.profile) << read.diagnostic("feh.profile");
    const Profile& profile = *read.profile;
    EXPECT_EQ(profile.applicationName, "Image Viewer (feh)");
    EXPECT_EQ(profile.classes, (std::vector<std::string>{"feh"}));
    ASSERT_EQ(profile.functions.size(), 2u);

    const ProfileFunction& images = profile.functions[0];
    EXPECT_EQ(images.name, "Next/Previous Image");
    EXPECT_EQ(images.threshold, 200u);
    EXPECT_EQ(images.rate, 12u);
    // Axes are counted from 0 in the order of the motion values, which makes B, the fifth, number
    // 4.
    EXPECT_EQ(images.firstStartAxis, 4u);
    EXPECT_TRUE(images.firstStartReversed);
    // The keys before the slash serve values above 0, those after it 0 and below: "Right / Left"
    // gives Right for positive. "reversed" is kept as a flag of its own and does not swap the two
    // sequences here.
    EXPECT_EQ(images.keys.positive, (KeySequence{{VK_RIGHT, NoModifier}}));
    EXPECT_EQ(images.keys.zeroOrNegative, (KeySequence{{VK_LEFT, NoModifier}}));

    // One side alone serves both directions; the numbers' whole range is taken.
    const ProfileFunction& reply = profile.functions[1];
    EXPECT_EQ(reply.threshold, 0u);
    // This is the largest value of 32 unsigned bits. The table of mistakes below holds the
    // neighbour, 4294967296, which must be refused.
    EXPECT_EQ(reply.rate, 4294967295u);
    EXPECT_FALSE(reply.firstStartAxis);
    // A letter is stored as its virtual-key code, which equals the upper-case character. The
    // capital therefore does not mean Shift: "Ctrl+r" gives 'R' with Ctrl alone.
    EXPECT_EQ(reply.keys.positive, (KeySequence{{'R', ControlHeld}}));
    EXPECT_EQ(reply.keys.zeroOrNegative, reply.keys.positive);
}

// The text mixes several freedoms of the format: Windows line ends, two "class" lines, a class
// repeated in other case, indentation, and spaces around the colon.
TEST(ProfileReaderTest, ClassesAreComparedWithoutCaseAndForSectionsGiveTheirClassesOtherKeys)
{
    // A carriage return left on a line would end up in its last word, for example in "Zathura" on
    // the first class line, and the comparisons below would fail.
    const ProfileReadResult read = readProfile("orbidesk-profile 1\r\n"
                                               "application Viewers\r\n"
                                               "class MuPDF Zathura\r\n"
                                               "class okular mupdf\r\n"
                                               "function First/Last Page\r\n"
                                               "threshold 1\r\n"
                                               "rate 2\r\n"
                                               "keys Ctrl+End / Ctrl+Home\r\n"
                                               "for zathura\r\n"
                                               "  First/Last Page :  Shift+g / g g\r\n");
    ASSERT_TRUE(read.profile) << read.diagnostic("v.profile");
    const Profile& profile = *read.profile;
    // Class lines add up in file order, and a repeat is dropped in favour of the first spelling:
    // "mupdf" on the second line adds nothing to "MuPDF", while "okular" is appended.
    EXPECT_EQ(profile.classes, (std::vector<std::string>{"MuPDF", "Zathura", "okular"}));
    EXPECT_TRUE(profile.serves("ZATHURA"));
    // The whole name has to match; a served class that is merely the beginning of the window's
    // class is not enough.
    EXPECT_FALSE(profile.serves("Zathura2"));
    // The second argument is the function's index. "Shift+g / g g" puts one stroke on the positive
    // side and two strokes, pressed one after the other, on this one.
    EXPECT_EQ(profile.keysFor("Zathura", 0).zeroOrNegative, (KeySequence{{'G', NoModifier}, {'G', NoModifier}}));
    EXPECT_EQ(profile.keysFor("Zathura", 0).positive, (KeySequence{{'G', ShiftHeld}}));
    // The "for" section names only zathura, so okular falls back to the function's own line,
    // "Ctrl+End / Ctrl+Home".
    EXPECT_EQ(profile.keysFor("okular", 0).positive, (KeySequence{{VK_END, ControlHeld}}));
}

TEST(ProfileReaderTest, EachMistakeIsReportedWithItsLine)
{
    // The line numbers in the table are counted from these two blocks. Adding or removing a line
    // in either shifts the expected number of every case built on it.
    const std::string head = "orbidesk-profile 1\napplication A\nclass c\n";   // lines 1 to 3
    const std::string function = "function F\nthreshold 1\nrate 1\nkeys a\n";  // lines 4 to 7 after the head
    // The saying is only a fragment of the message, while the line, counted from 1, must match
    // exactly.
    struct Case {
        std::string text;
        int line;
        std::string saying;
    };
    const std::vector<Case> cases = {
        {"", 1, "its first line must be \"orbidesk-profile 1\""},
        {"# only a comment\n\napplication A\n", 3, "the first line of a profile must be \"orbidesk-profile 1\""},
        {"orbidesk-profile 2\n", 1, "profile version 2 is not one this Orbidesk reads (it reads 1)"},
        {"orbidesk-profile one\n", 1, "must be \"orbidesk-profile 1\""},
        {head + function + "colour red\n", 8, "\"colour\" is not a profile line"},
        {head + "application B\n" + function, 4, "a second \"application\" line"},
        {"orbidesk-profile 1\napplication " + std::string(64, 'x') + "\n", 2, "longer than 63 characters"},
        {"orbidesk-profile 1\nclass\n", 2, "\"class\" needs a value"},
        {head + "threshold 4\n", 4, "\"threshold\" belongs to a function"},
        {head + "function F\nthreshold 1\nrate 1\n\nfunction G\n", 4, "the function \"F\" has no \"keys\" line"},
        {head + "function F\nrate 1\nkeys a\n", 4, "the function \"F\" has no \"threshold\" line"},
        {head + "function F\nthreshold 1\nkeys a\n", 4, "the function \"F\" has no \"rate\" line"},
        {head + "function F\nthreshold 1\nthreshold 2\n", 6, "a second \"threshold\" line for the function \"F\""},
        {head + "function F\nthreshold -1\n", 5, "threshold must be a whole number from 0 to 4294967295"},
        {head + "function F\nrate 4294967296\n", 5, "rate must be a whole number from 0 to 4294967295"},
        {head + "function " + std::string(64, 'f') + "\n", 4, "the function name is longer than 63 characters"},
        {head + "function Time: now\n", 4, "a function name may not hold \":\""},
        {head + function + "function F\n", 8, "the function names \"F\" and \"F\" are the same"},
        {head + "function Page Up/Down\nthreshold 1\nrate 1\nkeys a\nfunction Up/Down\n", 8,
         "the function names \"Page Up/Down\" and \"Up/Down\" hold one another"},
        {head + "function Action\n", 4, "\"No Action\" and \"Action\" hold one another"},
        {head + function + "first-start Q\n", 8, "first-start takes an axis"},
        {head + function + "first-start X backwards\n", 8, "first-start takes an axis"},
        {head + function + "first-start b\nfunction G\nfirst-start B\n", 10,
         "the axis B is already the first-start axis of \"F\""},
        {head + "function F\nkeys Ctrl+Hyper+a\n", 5, "\"Hyper\" in \"Ctrl+Hyper+a\" is not Ctrl, Alt or Shift"},
        {head + "function F\nkeys Ctrl+\n", 5, "\"Ctrl+\" names no key after its modifiers"},
        {head + "function F\nkeys PageDwon\n", 5, "unknown key \"PageDwon\""},
        {head + "function F\nkeys a / \n", 5, "no keys given (write \"none\" for no keys)"},
        {head + "function F\nkeys a / b / c\n", 5, "this line has 3 parts"},
        {head + function + "for d\n", 8, "the class \"d\" is not on a \"class\" line of the profile"},
        {head + function + "for\n", 8, "\"for\" needs the classes whose keys follow"},
        {head + function + "for c\nG: a\n", 9, "the profile has no function \"G\""},
        {head + function + "for c\nF: a\nF: b\n", 10, "a second line for \"F\" in this \"for\" section"},
        {head + function + "for c\nfunction G\n", 9, "after a \"for\" line come only \"FUNCTION: KEYS\" lines"},
        {head + "function F\nthreshold 1\nrate 1\nfor c\n", 4, "the function \"F\" has no \"keys\" line"},
        {"orbidesk-profile 1\nclass c\n" + function, 6, "the profile has no \"application\" line"},
        {"orbidesk-profile 1\napplication A\n" + function, 6, "the profile has no \"class\" line"},
        {head + "\n# nothing else\n", 5, "the profile has no \"function\""},
        {head + "function F\tthreshold\x01\n", 4, "the line holds a control character"},
    };
    for (const Case& test : cases) {
        // Many cases share a message or a line number, so a failure is only traceable with the
        // text that caused it.
        SCOPED_TRACE(test.text);
        const ProfileReadResult read = readProfile(test.text);
        EXPECT_FALSE(read.profile);
        EXPECT_EQ(read.line, test.line) << read.error;
        EXPECT_NE(read.error.find(test.saying), std::string::npos) << read.error;
        // The diagnostic has to be put together from the same line and error as checked above, in
        // the form "p.profile:5: message".
        EXPECT_EQ(read.diagnostic("p.profile"), "p.profile:" + std::to_string(test.line) + ": " + read.error);
    }
}

TEST(ProfileReaderTest, FilesThatCannotBeReadOrAreTooLargeAreNamedWithoutALine)
{
    TemporaryDirectory folder;
    // The file is 1048577 bytes long, a single byte over 1 MiB. The stream is a temporary, so it
    // is flushed and closed at the end of this statement, before anything reads the file.
    std::ofstream(folder / "large.profile") << std::string((1 << 20) + 1, '#');
    struct Case {
        std::filesystem::path file;
        std::string saying;
    };
    // The folder itself is among the cases because Linux lets a directory be opened for reading
    // and fails only at the read; a check of the opening alone would miss it.
    for (const Case& test : {Case{folder / "missing.profile", "cannot be read"}, Case{folder.path(), "cannot be read"},
                             Case{folder / "large.profile", "is larger than 1 MiB, more than any profile"}}) {
        const ProfileReadResult read = readProfileFile(test.file);
        EXPECT_FALSE(read.profile);
        // The whole text is compared, so a line number slipped in between path and message would
        // fail.
        EXPECT_EQ(read.diagnostic(test.file.string()), test.file.string() + ": " + test.saying);
    }
}

// A key a profile may name but the real desktops cannot press would make its function do nothing there
// without a word: every name the README lists has a keysym to send, on X11 and on Wayland alike.
TEST(KeyNamesTest, EveryKeyAProfileCanNameHasAKeysymOnTheRealDesktops)
{
    // The list is written by hand: a key name newly accepted by the parser is checked here only
    // once it is added. The last entry carries all three modifiers to show that they leave the key
    // itself unchanged.
    const char* const names[] = {"a",
                                 "z",
                                 "0",
                                 "9",
                                 "F1",
                                 "F12",
                                 "Space",
                                 "Return",
                                 "Tab",
                                 "Escape",
                                 "BackSpace",
                                 "Delete",
                                 "Insert",
                                 "Home",
                                 "End",
                                 "Page_Up",
                                 "Page_Down",
                                 "Up",
                                 "Down",
                                 "Left",
                                 "Right",
                                 "minus",
                                 "equal",
                                 "comma",
                                 "period",
                                 "slash",
                                 "semicolon",
                                 "apostrophe",
                                 "grave",
                                 "bracketleft",
                                 "bracketright",
                                 "backslash",
                                 "KP_Add",
                                 "KP_Subtract",
                                 "KP_Multiply",
                                 "KP_Divide",
                                 "Ctrl+Alt+Shift+a"};
    for (const char* name : names) {
        const auto keys = parseKeySequence(name);
        ASSERT_TRUE(keys) << name << ": " << keys.error();
        // Only the front key is looked up below, so a name that gave several keys would leave the
        // others unchecked.
        ASSERT_EQ(keys->size(), 1u) << name;
        // NoSymbol is a signed constant and KeySym an unsigned type; the cast gives both sides of
        // the comparison the same type.
        EXPECT_NE(platform::x11::keysymOfVirtualKey(keys->front().virtualKey), static_cast<KeySym>(NoSymbol)) << name;
    }
}

TEST(KeyNamesTest, NamesAreReadWithoutRegardToCaseAndWrittenBackInOneForm)
{
    struct Case {
        std::string text;
        KeySequence keys;
        std::string writtenBack;
    };
    // Reading accepts aliases, writing does not keep them: "PageDown" and "Next" both come back as
    // "Page_Down". Modifiers are written as Ctrl, Alt, Shift whatever their order in the text. An
    // entry such as {VK_NEXT} leaves the modifiers out, meaning none. "NONE" is a valid, empty
    // sequence, not an error.
    const std::vector<Case> cases = {
        {"a", {{'A', NoModifier}}, "a"},
        {"G", {{'G', NoModifier}}, "g"},
        {"7", {{'7', NoModifier}}, "7"},
        {"f1 F12", {{VK_F1, NoModifier}, {VK_F12, NoModifier}}, "F1 F12"},
        {"PageDown page_up Next prior",
         {{VK_NEXT}, {VK_PRIOR}, {VK_NEXT}, {VK_PRIOR}},
         "Page_Down Page_Up Page_Down Page_Up"},
        {"control+shift+EQUAL", {{VK_OEM_PLUS, ControlHeld | ShiftHeld}}, "Ctrl+Shift+equal"},
        {"Shift+Alt+Ctrl+minus", {{VK_OEM_MINUS, ControlHeld | AltHeld | ShiftHeld}}, "Ctrl+Alt+Shift+minus"},
        {"Enter esc BackSpace space",
         {{VK_RETURN}, {VK_ESCAPE}, {VK_BACK}, {VK_SPACE}},
         "Return Escape BackSpace Space"},
        {"ctrl+kp_add KP_Subtract kp_multiply kp_divide",
         {{VK_ADD, ControlHeld}, {VK_SUBTRACT}, {VK_MULTIPLY}, {VK_DIVIDE}},
         "Ctrl+KP_Add KP_Subtract KP_Multiply KP_Divide"},
        {"  g   g ", {{'G'}, {'G'}}, "g g"},
        {"NONE", {}, "none"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const auto keys = parseKeySequence(test.text);
        ASSERT_TRUE(keys) << keys.error();
        EXPECT_EQ(*keys, test.keys);
        EXPECT_EQ(keySequenceText(*keys), test.writtenBack);
    }
    // These sit just outside what is accepted: numbers beside F1 to F12, a leading zero, "none"
    // together with a key, two letters without the space that would make them two keys, a modifier
    // without a key, and a plus without a modifier.
    for (const char* wrong : {"F13", "F0", "F01", "none a", "ab", "Ctrl", "+a"}) {
        const auto keys = parseKeySequence(wrong);
        ASSERT_FALSE(keys) << wrong;
        EXPECT_FALSE(keys.error().empty()) << wrong;
    }
}

TEST(ProfileTableTest, ShowsEachFunctionWithItsDefaultsFirstStartAxisAndKeys)
{
    // The added section changes Reply alone, with no keys above 0 and Alt+F4 otherwise.
    const ProfileReadResult read = readProfile(std::string(feh) + "for feh\nReply: none / Alt+F4\n");
    ASSERT_TRUE(read.profile) << read.diagnostic("feh.profile");
    // Each column is as wide as its longest entry plus two spaces: "Next/Previous Image" has 19
    // characters, so thresholds start after 21. Reply keeps Ctrl+r in both key columns, since the
    // table shows the function's own keys and the "for" section is printed separately with just
    // the functions it names.
    EXPECT_EQ(profileTable(*read.profile),
              "application \"Image Viewer (feh)\"\n"
              "classes feh\n"
              "\n"
              "function             threshold  rate        first start  keys above 0  keys for 0 and below\n"
              "Next/Previous Image  200        12          B reversed   Right         Left\n"
              "Reply                0          4294967295  -            Ctrl+r        Ctrl+r\n"
              "\n"
              "for feh\n"
              "  Reply: none / Alt+F4\n");
}

}  // namespace
