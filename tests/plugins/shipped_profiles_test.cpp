// The shipped profiles for Linux programs, each read into the handler the program makes of it, against
// windows built for the test with the real programs' class names: which windows each one takes, and for
// every program, function and direction the keys it posts.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PluginWindowFixture.h"
#include "desktop/Trace.h"
#include "desktop/apps/PostedMessageStandIns.h"
#include "desktop/apps/StandInApp.h"
#include "desktop/apps/StandInCatalog.h"
#include "desktop/apps/office/OfficeStandIns.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "pluginhost/profile/CProfileApp.h"
#include "pluginhost/profile/ProfileReader.h"

namespace {

using plugin_test::keyDownLine;
using plugin_test::keyUpLine;
using Lines = std::vector<std::string>;

const std::string viewers = "DocumentViewers.profile";
const std::string browsers = "WebBrowsers.profile";
const std::string mail = "ThunderbirdMail.profile";
const std::string office = "LibreOffice.profile";
const std::string feh = "feh.profile";
const std::string fileManager = "pcmanfm.profile";
const std::vector<std::string> shippedProfiles = {viewers, browsers, mail, office, feh, fileManager};

// The virtual key of a key's name in the tables below: a letter, "=", "-", or a named key.
unsigned virtualKey(const std::string& name)
{
    static const std::map<std::string, unsigned> named = {
        {"PageUp", 33}, {"PageDown", 34}, {"End", 35},    {"Home", 36},     {"Left", 37},         {"Up", 38},
        {"Right", 39},  {"Down", 40},     {"Space", 32},  {"=", 0xBB},      {"-", 0xBD},          {"Shift", 0x10},
        {"Ctrl", 0x11}, {"Alt", 0x12},    {"Return", 13}, {"KP_Add", 0x6B}, {"KP_Subtract", 0x6D}};
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<unsigned>(name[0]);
    const auto found = named.find(name);
    if (found == named.end())
        ADD_FAILURE() << "no key named " << name;
    return found != named.end() ? found->second : 0;
}

// The messages a person's keys make, written as "Ctrl+Shift+=" or "G G": the modifiers go down in the
// order written, then the key goes down and up, then the modifiers come up in reverse.
Lines keyLines(const std::string& prefix, const std::string& keys)
{
    Lines lines;
    std::istringstream chords(keys);
    std::string chord;
    // Extraction splits at blanks, so "G G" becomes two chords, the first released before the
    // second is pressed. An empty string gives no lines, which is how the tables say that nothing
    // is posted.
    while (chords >> chord) {
        std::vector<unsigned> parts;
        std::size_t start = 0;
        // "Ctrl+-" splits at the first '+' only; a trailing "+" names no key.
        for (std::size_t plus = chord.find('+', 1); plus != std::string::npos; plus = chord.find('+', start + 1)) {
            // For "Ctrl+Shift+=" the first '+' is at 4 and gives "Ctrl". With start at 5 the
            // search from 6 finds the one at 10 and gives "Shift". With start at 11 the search
            // from 12 finds none, and "=" is left for the line after the loop.
            parts.push_back(virtualKey(chord.substr(start, plus - start)));
            start = plus + 1;
        }
        parts.push_back(virtualKey(chord.substr(start)));
        for (unsigned part : parts)
            lines.push_back(keyDownLine(prefix, part));
        // The main key is last in parts, so walking backwards releases it first: "Alt+Left" gives
        // down 18, down 37, up 37, up 18.
        for (auto part = parts.rbegin(); part != parts.rend(); ++part)
            lines.push_back(keyUpLine(prefix, *part));
    }
    return lines;
}

// Loads profiles on demand and lets tests call their functions by name. A handler lives as long as
// the test's fixture object and keeps its matched window between calls, so a test that reuses one
// has to match or initialize again first.
class ShippedProfileTest : public plugin_test::PluginWindowFixture {
protected:
    // The shipped profile of that file, read as the program reads it; loaded once for the whole test.
    CProfileApp& profile(const std::string& file)
    {
        // The first use of a name inserts an empty pointer, and the reference leads into the map,
        // so the assignment below stores the handler there. The handler itself is on the heap, so
        // references given out earlier survive later insertions.
        std::unique_ptr<CProfileApp>& loaded = profiles[file];
        if (loaded == nullptr) {
            const std::string path = std::string(ORBIDESK_SOURCE_DIR) + "/profiles/" + file;
            ProfileReadResult read = readProfileFile(path);
            EXPECT_TRUE(read.profile) << read.diagnostic(path);
            // A file that could not be read has been reported just above. An empty Profile takes
            // its place, so the test goes on without touching the value of an empty optional.
            loaded = std::make_unique<CProfileApp>(read.profile.value_or(Profile{}), path);
        }
        return *loaded;
    }

    // A top-level window of the given class, as the program of that class would show it.
    desktop::StandInApp& startWindow(const std::string& className, const std::string& title = "document")
    {
        // Qualified, because this method hides the fixture's own and an unqualified call would
        // call itself without end.
        return PluginWindowFixture::startWindow(className, title);
    }

    // Has to stay in step with startWindow, with the same default title, so that a class name
    // alone describes both the window and its trace lines. "MuPDF" gives: post window MuPDF
    // "document".
    static std::string prefix(const std::string& className, const std::string& title = "document")
    {
        return "post window " + className + " \"" + title + "\"";
    }

    // Calls one function by its name and returns the trace lines of the key messages it posted. The
    // characters that the window's message loop makes of keys that type one are its own doing.
    Lines callAndCollect(const CProfileApp& tested, const std::string& function, std::int32_t value,
                         std::int32_t& result)
    {
        const std::vector<ProfileFunction>& functions = tested.profile().functions;
        for (std::size_t index = 0; index < functions.size(); ++index) {
            if (function != functions[index].name)
                continue;
            const std::size_t mark = trace.lines().size();
            result = tested.press(index, value);
            platform::pumpMessages();
            Lines posted = trace.linesSince(mark);
            // A letter key such as J makes the message loop add a WM_CHAR that the profile did not
            // post. Left in, it would break the comparison with keyLines, which knows key-down and
            // key-up lines only.
            std::erase_if(posted, [](const std::string& line) { return line.find(" WM_CHAR ") != std::string::npos; });
            return posted;
        }
        ADD_FAILURE() << tested.file() << " has no function \"" << function << "\"";
        return {};
    }

    std::map<std::string, std::unique_ptr<CProfileApp>> profiles;
};

struct ShippedFunction {
    std::string name;
    std::uint32_t threshold;
    std::uint32_t rate;
};

// The order of functions counts: the test compares them by position, and press addresses them by
// that same position.
struct ShippedProfile {
    std::string file;
    std::string applicationName;
    std::vector<ShippedFunction> functions;
};

// The names, thresholds and rates the programs' settings blocks and the tests of the real programs rely
// on, as the compiled plug-ins gave them before.
const std::vector<ShippedProfile> shippedApplications = {
    {viewers,
     "Document Viewers",
     {{"Line Up/Down", 80, 4},
      {"Page Up/Down", 200, 12},
      {"Left/Right", 120, 5},
      {"Zoom In/Out", 200, 12},
      {"First/Last Page", 400, 19}}},
    {browsers,
     "Web Browsers",
     {{"Page Up/Down", 200, 12},
      {"Line Up/Down", 80, 4},
      {"Left/Right", 120, 5},
      {"History Back/Forward", 300, 19},
      {"Zoom In/Out", 200, 12},
      {"Next/Previous Tab", 300, 19}}},
    {mail,
     "Thunderbird",
     {{"Next/Previous Message", 150, 12},
      {"Next/Previous Unread", 250, 15},
      {"Reply", 400, 19},
      {"Move in Message", 150, 10}}},
    {office,
     "LibreOffice",
     {{"Page Up/Down", 200, 12},
      {"Arrow Up/Down", 80, 4},
      {"Arrow Left/Right", 120, 5},
      {"Next/Previous Sheet or Slide", 300, 19}}},
    {feh,
     "Image Viewer (feh)",
     {{"Next/Previous Image", 200, 12},
      {"Zoom In/Out", 200, 12},
      {"Scroll Left/Right", 120, 5},
      {"Scroll Up/Down", 80, 4},
      {"First/Last Image", 400, 19}}},
    {fileManager,
     "File Manager (PCManFM)",
     {{"Open/Parent Folder", 300, 19},
      {"Selection Up/Down", 80, 4},
      {"Selection Left/Right", 120, 5},
      {"History Back/Forward", 300, 19},
      {"Zoom In/Out", 200, 12},
      {"Next/Previous Tab", 300, 19}}},
};

TEST_F(ShippedProfileTest, EachProfileGivesItsApplicationAndFunctionsWithTheirDefaults)
{
    for (const ShippedProfile& expected : shippedApplications) {
        SCOPED_TRACE(expected.file);
        const CProfileApp& tested = profile(expected.file);
        EXPECT_EQ(tested.getName(), expected.applicationName);
        const std::vector<ProfileFunction>& functions = tested.profile().functions;
        // Has to be fatal, because the loop indexes both lists with one counter and would run past
        // the end of a shorter expected list.
        ASSERT_EQ(functions.size(), expected.functions.size());
        for (std::size_t index = 0; index < functions.size(); ++index) {
            EXPECT_EQ(functions[index].name, expected.functions[index].name);
            EXPECT_EQ(functions[index].threshold, expected.functions[index].threshold) << functions[index].name;
            EXPECT_EQ(functions[index].rate, expected.functions[index].rate) << functions[index].name;
        }
    }
}

TEST_F(ShippedProfileTest, EachProgramIsTakenByItsClassByOneProfileWhateverTheCase)
{
    struct Case {
        std::string className;
        std::string takenBy;  // empty: by none
    };
    const Case cases[] = {
        {"MuPDF", viewers},
        {"mupdf", viewers},
        {"Zathura", viewers},
        {"org.pwmt.zathura", viewers},
        {"Evince", viewers},
        {"org.gnome.Evince", viewers},
        {"okular", viewers},
        {"qpdfview", viewers},
        {"Chromium", browsers},
        {"chromium", browsers},
        {"firefox", browsers},
        {"Firefox", browsers},
        {"firefox-esr", browsers},
        {"thunderbird", mail},
        {"Thunderbird", mail},
        {"thunderbird-default", mail},
        {"libreoffice-calc", office},
        {"libreoffice-writer", office},
        {"LibreOffice-Impress", office},
        {"feh", feh},
        {"Pcmanfm", fileManager},
        {"pcmanfm", fileManager},
        // Other programs, and names that only begin or end like a served one.
        {"libreoffice-startcenter", ""},
        {"Navigator", ""},
        {"MuPDF-gl", ""},
        {"pcmanfm-qt", ""},
        {"xterm", ""},
        {"", ""},
    };
    for (const Case& test : cases) {
        const HWND window = startWindow(test.className).mainWindow();
        for (const std::string& file : shippedProfiles) {
            SCOPED_TRACE(test.className + " / " + file);
            EXPECT_EQ(profile(file).match(window), file == test.takenBy);
        }
    }
    for (const std::string& file : shippedProfiles)
        EXPECT_FALSE(profile(file).match(nullptr)) << file;
}

TEST_F(ShippedProfileTest, TheTitleDoesNotMakeAWindowAProgramsWindow)
{
    const HWND window =
        startWindow("AnyClass", "MuPDF Chromium firefox thunderbird libreoffice-calc pcmanfm").mainWindow();
    for (const std::string& file : shippedProfiles)
        EXPECT_FALSE(profile(file).match(window)) << file;
}

// className chooses among the programs that share a profile, as the same function may need other
// keys in each.
struct KeyCase {
    std::string file;
    std::string className;
    std::string function;
    std::string whenPositive;  // keys as keyLines reads them; empty: nothing is posted
    std::string whenZeroOrNegative;
};

// A positive value goes down, right, zooms in or jumps to the last page. The keys for it vary by
// program: the first page is "G" in MuPDF but "G G" in Zathura, and zooming in is "Ctrl+=" in
// Evince but "Ctrl+Shift+=" in qpdfview.
const std::vector<KeyCase> viewerCases = {
    {viewers, "MuPDF", "Line Up/Down", "J", "K"},
    {viewers, "MuPDF", "Page Up/Down", "PageDown", "PageUp"},
    {viewers, "MuPDF", "Left/Right", "L", "H"},
    {viewers, "MuPDF", "Zoom In/Out", "Shift+=", "-"},
    {viewers, "MuPDF", "First/Last Page", "Shift+G", "G"},
    {viewers, "Zathura", "Line Up/Down", "J", "K"},
    {viewers, "Zathura", "Page Up/Down", "Shift+J", "Shift+K"},
    {viewers, "Zathura", "Left/Right", "L", "H"},
    {viewers, "Zathura", "Zoom In/Out", "Shift+=", "-"},
    {viewers, "Zathura", "First/Last Page", "Shift+G", "G G"},
    {viewers, "Evince", "Line Up/Down", "Down", "Up"},
    {viewers, "Evince", "Page Up/Down", "Ctrl+PageDown", "Ctrl+PageUp"},
    {viewers, "Evince", "Left/Right", "Right", "Left"},
    {viewers, "Evince", "Zoom In/Out", "Ctrl+=", "Ctrl+-"},
    {viewers, "Evince", "First/Last Page", "Ctrl+End", "Ctrl+Home"},
    {viewers, "okular", "Line Up/Down", "Down", "Up"},
    {viewers, "okular", "Page Up/Down", "PageDown", "PageUp"},
    {viewers, "okular", "Left/Right", "Right", "Left"},
    {viewers, "okular", "Zoom In/Out", "Ctrl+=", "Ctrl+-"},
    {viewers, "okular", "First/Last Page", "Ctrl+End", "Ctrl+Home"},
    {viewers, "qpdfview", "Line Up/Down", "Down", "Up"},
    {viewers, "qpdfview", "Page Up/Down", "PageDown", "PageUp"},
    {viewers, "qpdfview", "Left/Right", "Right", "Left"},
    {viewers, "qpdfview", "Zoom In/Out", "Ctrl+Shift+=", "Ctrl+-"},
    {viewers, "qpdfview", "First/Last Page", "Ctrl+End", "Ctrl+Home"},
};

// For History Back/Forward a positive value presses Alt+Right, which is forward, although the name
// puts Back first.
const std::vector<KeyCase> browserCases = {
    {browsers, "Chromium", "Page Up/Down", "PageDown", "PageUp"},
    {browsers, "Chromium", "Line Up/Down", "Down", "Up"},
    {browsers, "Chromium", "Left/Right", "Right", "Left"},
    {browsers, "Chromium", "History Back/Forward", "Alt+Right", "Alt+Left"},
    {browsers, "Chromium", "Zoom In/Out", "Ctrl+=", "Ctrl+-"},
    {browsers, "Chromium", "Next/Previous Tab", "Ctrl+PageDown", "Ctrl+PageUp"},
    {browsers, "firefox-esr", "Page Up/Down", "PageDown", "PageUp"},
    {browsers, "firefox-esr", "Line Up/Down", "Down", "Up"},
    {browsers, "firefox-esr", "Left/Right", "Right", "Left"},
    {browsers, "firefox-esr", "History Back/Forward", "Alt+Right", "Alt+Left"},
    {browsers, "firefox-esr", "Zoom In/Out", "Ctrl+=", "Ctrl+-"},
    {browsers, "firefox-esr", "Next/Previous Tab", "Ctrl+PageDown", "Ctrl+PageUp"},
};

// Reply presses Ctrl+R in both directions. In Impress the page and the slide function share their
// keys, while Calc needs Ctrl to change sheets. In feh a positive value zooms with Up but scrolls
// with Ctrl+Down.
const std::vector<KeyCase> mailAndOfficeCases = {
    {mail, "thunderbird", "Next/Previous Message", "F", "B"},
    {mail, "thunderbird", "Next/Previous Unread", "N", "P"},
    {mail, "thunderbird", "Reply", "Ctrl+R", "Ctrl+R"},
    {mail, "thunderbird", "Move in Message", "Space", "Shift+Space"},
    {office, "libreoffice-calc", "Page Up/Down", "PageDown", "PageUp"},
    {office, "libreoffice-calc", "Arrow Up/Down", "Down", "Up"},
    {office, "libreoffice-calc", "Arrow Left/Right", "Right", "Left"},
    {office, "libreoffice-calc", "Next/Previous Sheet or Slide", "Ctrl+PageDown", "Ctrl+PageUp"},
    {office, "libreoffice-writer", "Page Up/Down", "PageDown", "PageUp"},
    {office, "libreoffice-writer", "Arrow Up/Down", "Down", "Up"},
    {office, "libreoffice-writer", "Arrow Left/Right", "Right", "Left"},
    // A text has neither sheets nor slides.
    {office, "libreoffice-writer", "Next/Previous Sheet or Slide", "", ""},
    {office, "libreoffice-impress", "Page Up/Down", "PageDown", "PageUp"},
    {office, "libreoffice-impress", "Arrow Up/Down", "Down", "Up"},
    {office, "libreoffice-impress", "Arrow Left/Right", "Right", "Left"},
    {office, "libreoffice-impress", "Next/Previous Sheet or Slide", "PageDown", "PageUp"},
    {feh, "feh", "Next/Previous Image", "Right", "Left"},
    {feh, "feh", "Zoom In/Out", "Up", "Down"},
    {feh, "feh", "Scroll Left/Right", "Ctrl+Right", "Ctrl+Left"},
    {feh, "feh", "Scroll Up/Down", "Ctrl+Down", "Ctrl+Up"},
    {feh, "feh", "First/Last Image", "End", "Home"},
};

const std::vector<KeyCase> fileManagerCases = {
    {fileManager, "Pcmanfm", "Open/Parent Folder", "Return", "Alt+Up"},
    {fileManager, "Pcmanfm", "Selection Up/Down", "Down", "Up"},
    {fileManager, "Pcmanfm", "Selection Left/Right", "Right", "Left"},
    {fileManager, "Pcmanfm", "History Back/Forward", "Alt+Right", "Alt+Left"},
    {fileManager, "Pcmanfm", "Zoom In/Out", "Ctrl+KP_Add", "Ctrl+KP_Subtract"},
    {fileManager, "Pcmanfm", "Next/Previous Tab", "Ctrl+PageDown", "Ctrl+PageUp"},
};

TEST_F(ShippedProfileTest, EveryFunctionPressesTheProgramsOwnKeysForEachDirection)
{
    for (const std::vector<KeyCase>* cases : {&viewerCases, &browserCases, &mailAndOfficeCases, &fileManagerCases}) {
        for (const KeyCase& test : *cases) {
            CProfileApp& tested = profile(test.file);
            ASSERT_TRUE(tested.match(startWindow(test.className).mainWindow())) << test.className;
            // 0 goes the way of the values below it.
            for (const std::int32_t value : {300, -300, 0}) {
                SCOPED_TRACE(test.className + " \"" + test.function + "\" value " + std::to_string(value));
                const std::string& keys = value > 0 ? test.whenPositive : test.whenZeroOrNegative;
                std::int32_t result = 0;
                EXPECT_EQ(callAndCollect(tested, test.function, value, result), keyLines(prefix(test.className), keys));
                EXPECT_EQ(result != 0, !keys.empty());
            }
            apps.clear();
        }
    }
}

TEST_F(ShippedProfileTest, AChordCarriesEachKeysScanCodeAndEndsWithTheModifierReleased)
{
    CProfileApp& tested = profile(browsers);
    ASSERT_TRUE(tested.match(startWindow("Chromium").mainWindow()));
    std::int32_t result = 0;
    // A negative value presses Alt+Left. Alt, code 18, goes down first with scan code 0x38 in bits
    // 16 to 23, then Left, code 37, with 0x4B. The releases come in reverse order with bits 30 and
    // 31 set, so 0x014B0001 becomes 0xC14B0001.
    EXPECT_EQ(callAndCollect(tested, "History Back/Forward", -400, result),
              (Lines{prefix("Chromium") + " WM_KEYDOWN wParam=18 lParam=0x01380001",
                     prefix("Chromium") + " WM_KEYDOWN wParam=37 lParam=0x014B0001",
                     prefix("Chromium") + " WM_KEYUP wParam=37 lParam=0xC14B0001",
                     prefix("Chromium") + " WM_KEYUP wParam=18 lParam=0xC1380001"}));
    EXPECT_NE(result, 0);
}

TEST_F(ShippedProfileTest, EntriesActOnTheLastProgramWindowMatchedUntilItGoesOrInitializeForgetsIt)
{
    CProfileApp& tested = profile(viewers);
    tested.initialize();
    std::int32_t result = 1;
    EXPECT_TRUE(callAndCollect(tested, "Page Up/Down", 300, result).empty()) << "nothing matched yet";
    EXPECT_EQ(result, 0);

    desktop::StandInApp& evince = startWindow("Evince");
    ASSERT_TRUE(tested.match(evince.mainWindow()));
    EXPECT_FALSE(tested.match(startWindow("xterm").mainWindow()));
    EXPECT_EQ(callAndCollect(tested, "Page Up/Down", 300, result), keyLines(prefix("Evince"), "Ctrl+PageDown"))
        << "another program in front keeps the viewer recorded";

    // Evince is still open here, so an empty result is the work of initialize.
    tested.initialize();
    EXPECT_TRUE(callAndCollect(tested, "Page Up/Down", 300, result).empty());
    EXPECT_EQ(result, 0);

    // A viewer that was closed: its handle leads nowhere, even once the handle is taken by another window.
    ASSERT_TRUE(tested.match(evince.mainWindow()));
    apps.clear();
    EXPECT_TRUE(callAndCollect(tested, "Line Up/Down", -300, result).empty());
    EXPECT_EQ(result, 0);
    // A new window may be given the old handle value. Checking that the handle leads to some
    // window would then not be enough, as the keys would go to xterm.
    startWindow("xterm");
    EXPECT_TRUE(callAndCollect(tested, "Line Up/Down", -300, result).empty());
    EXPECT_EQ(result, 0);
}

// Every stand-in application of the stand-in desktop, in every variant, is none of the Linux programs.
TEST_F(ShippedProfileTest, NoStandInApplicationIsTakenForAProgramOfAProfile)
{
    desktop::StandInCatalog catalog;
    desktop::addPostedMessageStandIns(catalog);
    desktop::addOfficeStandIns(catalog);
    for (const std::string& name : catalog.names()) {
        std::vector<std::string> variants = catalog.variants(name);
        // The empty variant asks for the application without a named variant, so that form is
        // tested along with the others.
        variants.insert(variants.begin(), "");
        for (const std::string& variant : variants) {
            // Held by this local pointer and not by apps, so the application is gone before the
            // next variant is created.
            std::unique_ptr<desktop::StandInApp> app = catalog.create(name, variant, trace);
            ASSERT_NE(app, nullptr) << name << " " << variant;
            for (const std::string& file : shippedProfiles)
                EXPECT_FALSE(profile(file).match(app->mainWindow())) << file << " took " << name << " " << variant;
        }
    }
}

}
