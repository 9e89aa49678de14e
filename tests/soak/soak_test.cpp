// A long run of controller motion through the whole program: the substitute driver posts the events,
// the main dialog's loop routes them, the built-in Office handlers drive the Office stand-ins through
// automation and the shipped plug-ins post keys to theirs, while the window in front keeps changing,
// the dialog's timers tick and some automation calls break halfway.
//
// The run is cut into phases. Every phase starts every stand-in afresh and ends by stopping them all,
// so that what the stand-ins record does not pile up; the program itself runs on across all phases.
// Afterwards nothing may be left behind: no reference on any stand-in object, no message in the queue,
// and the heap in use after the last phase no bigger (within a small margin) than after the first.

#include "app/COrbideskApp.h"
#include "desktop/Trace.h"
#include "desktop/apps/PostedMessageStandIns.h"
#include "desktop/apps/RunningStandIns.h"
#include "desktop/apps/StandInCatalog.h"
#include "desktop/apps/office/OfficeStandIn.h"
#include "desktop/apps/office/OfficeStandIns.h"
#include "desktop/driver/SubstituteDriver.h"
#include "platform/com/Apartment.h"
#include "platform/com/Hresult.h"
#include "platform/controls/Controls.h"
#include "platform/dialog/MessageBox.h"
#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "settings/UserName.h"
#include "tests/support/TemporaryDirectory.h"
#include "ui/resources/ResourceIds.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr unsigned long defaultEventCount = 1000000;
constexpr unsigned phaseCount = 10;
// How often the window in front changes, time passes for the dialog's timers, and an Office
// application is told to break its next call (a prime, so that the broken call lands on every
// application and every kind of function in turn).
constexpr unsigned long eventsPerFrontWindow = 40;
constexpr unsigned long eventsPerTimeStep = 25;
constexpr unsigned long eventsPerBrokenCall = 997;
// What the heap may grow by between the first phase and the last.
constexpr long heapGrowthAllowed = 128 * 1024;

const std::vector<std::string> officeNames = {"excel", "word", "powerpoint"};

unsigned long eventCount()
{
    const char* text = std::getenv("ORBIDESK_SOAK_EVENTS");
    if (text == nullptr)
        return defaultEventCount;
    char* end = nullptr;
    const unsigned long count = std::strtoul(text, &end, 10);
    return end != text && *end == '\0' && count > 0 ? count : defaultEventCount;
}

// Bytes the allocator has handed out and not yet got back.
long heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

HWND mainWindow()
{
    return AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr;
}

class Soak {
public:
    explicit Soak(unsigned long events) : eventsPerPhase(std::max(events / phaseCount, 1ul))
    {
        desktop::addPostedMessageStandIns(catalog);
        desktop::addOfficeStandIns(catalog);
        trace.subscribe([this](const std::string& line) { countLine(line); });
    }

    // The user's first action: starts the first phase. Each event is its own scheduled action, so the
    // dialog's loop dispatches everything the event set off before the next one comes.
    void begin(desktop::SubstituteDriver& substitute)
    {
        driver = &substitute;
        dialog = mainWindow();
        ASSERT_NE(dialog, nullptr);
        assignEveryAxis();
        startPhase();
    }

    std::map<std::string, unsigned long> tracedPerApplication;
    std::vector<std::string> problems;
    long heapAfterFirstPhase = 0;
    long heapAfterLastPhase = 0;
    unsigned phasesDone = 0;
    unsigned long brokenCalls = 0;

private:
    // Every application gets a function on every axis, picked in the dialog as the user would: the
    // factory settings leave some plug-ins' applications with none.
    void assignEveryAxis()
    {
        constexpr int functionLists[] = {IDC_FUNCTIONS_X, IDC_FUNCTIONS_Y, IDC_FUNCTIONS_Z,
                                         IDC_FUNCTIONS_A, IDC_FUNCTIONS_B, IDC_FUNCTIONS_C};
        HWND applications = GetDlgItem(dialog, IDC_APPLICATION_LIST);
        const auto applicationCount = SendMessageA(applications, CB_GETCOUNT, 0, 0);
        for (LRESULT application = 0; application < applicationCount; ++application) {
            platform::user::pickComboEntry(applications, static_cast<int>(application));
            for (int axis = 0; axis < 6; ++axis) {
                HWND functions = GetDlgItem(dialog, functionLists[axis]);
                const auto functionCount = static_cast<int>(SendMessageA(functions, CB_GETCOUNT, 0, 0));
                if (functionCount > 1)
                    platform::user::pickComboEntry(functions, 1 + axis % (functionCount - 1));
            }
        }
        platform::user::pickComboEntry(applications, 0);
    }

    void startPhase()
    {
        running = std::make_unique<desktop::RunningStandIns>(catalog, trace);
        frontRotation.clear();
        for (const std::string& name : catalog.names()) {
            if (!running->start(name))
                problems.push_back("could not start " + name);
            else
                frontRotation.push_back(running->find(name)->mainWindow());
        }
        frontRotation.push_back(dialog);
        startingCounts.clear();
        for (const std::string& name : officeNames)
            startingCounts[name] = office(name).referenceCounts();
        eventInPhase = 0;
        platform::user::schedule([this] { step(); });
    }

    void step()
    {
        const unsigned long event = phasesDone * eventsPerPhase + eventInPhase;
        if (event % eventsPerFrontWindow == 0)
            platform::user::activate(frontRotation[(event / eventsPerFrontWindow) % frontRotation.size()]);
        if (event % eventsPerBrokenCall == 0)
            breakNextCall(event / eventsPerBrokenCall);
        if (event % eventsPerTimeStep == 0)
            platform::user::allowTime(20);

        // One axis at a time, both directions, sizes from below every threshold to the far end.
        std::array<int, 6> values{};
        const unsigned axis = event % 6;
        const int size = 20 + static_cast<int>((event * 37) % 480);
        values[axis] = (event / 6) % 2 == 0 ? size : -size;
        if (!driver->postMotion(values))
            problems.push_back("the driver could not post event " + std::to_string(event));

        if (++eventInPhase < eventsPerPhase)
            platform::user::schedule([this] { step(); });
        else
            platform::user::schedule([this] { endPhase(); });
    }

    // Alternates between a call that raises halfway and one that returns a failure.
    void breakNextCall(unsigned long count)
    {
        desktop::OfficeStandIn& target = office(officeNames[count % officeNames.size()]);
        if (count % 2 == 0)
            target.application().raiseOnNextCall();
        else
            target.application().failNextCall(E_FAIL);
        ++brokenCalls;
    }

    // Runs when everything the phase's last event set off has been dispatched.
    void endPhase()
    {
        MSG waiting;
        if (PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE))
            problems.push_back("a message waits at the end of phase " + std::to_string(phasesDone));
        for (const std::string& name : officeNames) {
            if (office(name).referenceCounts() != startingCounts[name])
                problems.push_back(name + " holds references at the end of phase " + std::to_string(phasesDone));
        }
        running.reset();
        trace.clear();
        ++phasesDone;
        if (phasesDone == 1)
            heapAfterFirstPhase = heapInUse();
        if (phasesDone < phaseCount) {
            startPhase();
            return;
        }
        heapAfterLastPhase = heapInUse();
        exitProgram();
    }

    void exitProgram()
    {
        platform::user::schedule([] { platform::user::answerMessageBox(IDYES); });
        platform::user::schedule([] { platform::user::allowTime(1000); });
        if (!platform::user::chooseMenuCommand(dialog, ID_FILE_EXIT))
            problems.push_back("the Exit command was refused");
    }

    desktop::OfficeStandIn& office(const std::string& name)
    {
        return dynamic_cast<desktop::OfficeStandIn&>(*running->find(name));
    }

    // Lines are "<kind> <application> ...": counted per application to show that every one was driven.
    void countLine(const std::string& line)
    {
        const auto first = line.find(' ');
        if (first == std::string::npos)
            return;
        const auto second = line.find(' ', first + 1);
        ++tracedPerApplication[line.substr(first + 1, second - first - 1)];
    }

    const unsigned long eventsPerPhase;
    desktop::StandInCatalog catalog;
    desktop::Trace trace;
    std::unique_ptr<desktop::RunningStandIns> running;
    std::map<std::string, std::map<std::string, long>> startingCounts;
    std::vector<HWND> frontRotation;
    desktop::SubstituteDriver* driver = nullptr;
    HWND dialog = nullptr;
    unsigned long eventInPhase = 0;
};

class SoakTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::resetDesktop();
        runFolder.emplace(TemporaryDirectory::Use::WorkingFolder);
        const fs::path runDirectory = runFolder->path();
        fs::create_directories(runDirectory / "Plugins");
        const fs::path built = fs::path(ORBIDESK_BINARY_DIR) / "plugins";
        for (const char* plugin : {"PsNudge.dll", "WebNudge.dll", "PdfNudge.dll", "MailNudge.dll"})
            fs::copy_file(built / plugin, runDirectory / "Plugins" / plugin);
        fs::copy_file(built / "outlook2000" / "outlook.dll", runDirectory / "Plugins" / "outlook.dll");
        // The factory settings as the user's own: the window in front chooses the application.
        const fs::path userFolder = runDirectory / "Settings" / currentUserFolderName();
        fs::create_directories(userFolder);
        fs::copy_file(fs::path(ORBIDESK_SOURCE_DIR) / "ui" / "resources" / "factory.pdk",
                      userFolder / "appsettings.pdk");
    }

    void TearDown() override
    {
        runFolder.reset();
        platform::resetDesktop();
    }

    std::optional<TemporaryDirectory> runFolder;
};

TEST_F(SoakTest, MotionThroughTheWholeProgramLeavesNothingBehind)
{
    const unsigned long events = eventCount();
    Soak soak(events);
    {
        desktop::SubstituteDriver driver(desktop::SubstituteDriver::Mode::Present);
        COrbideskApp program;
        platform::user::schedule([&] { soak.begin(driver); });
        EXPECT_FALSE(program.InitInstance());
    }

    EXPECT_EQ(soak.problems, std::vector<std::string>{});
    EXPECT_EQ(soak.phasesDone, phaseCount);
    EXPECT_GT(soak.brokenCalls, 0u);
    for (const char* application :
         {"excel", "word", "powerpoint", "gsview", "ie5", "acrobat", "netscape-mail", "outlook2000", "navigator"})
        EXPECT_GT(soak.tracedPerApplication[application], 0u) << application << " was never driven";
    MSG waiting;
    EXPECT_FALSE(PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE)) << "message " << waiting.message << " is left";
    EXPECT_EQ(platform::comInitializationDepth(), 0);
    EXPECT_LE(soak.heapAfterLastPhase - soak.heapAfterFirstPhase, heapGrowthAllowed)
        << "heap in use after the first phase " << soak.heapAfterFirstPhase << ", after the last "
        << soak.heapAfterLastPhase;
}

}  // namespace
