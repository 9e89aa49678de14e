// A reset builds a new desktop: every kind of state the platform keeps is gone afterwards, what must
// last for the whole run lasts, and other threads may go on posting while the desktop is rebuilt.

#include "platform/com/Apartment.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/RunningObjects.h"
#include "platform/controls/ControlPainting.h"
#include "platform/controls/Controls.h"
#include "platform/desktop/Desktop.h"
#include "platform/dialog/FileDialog.h"
#include "platform/dialog/MessageBox.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "platform/menu/Menu.h"
#include "platform/resources/Resources.h"
#include "platform/rpc/Endpoints.h"
#include "platform/shell/Shell.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

namespace {

constexpr CLSID sheetClass{0x51525354, 0x5556, 0x5758, {1, 2, 3, 4, 5, 6, 7, 8}};
// Registering, probing and unregistering must all use this same id, or the RPC probe below would
// ask about a different interface.
const platform::RpcInterfaceId echoInterface{"6b8c1f3e-2a4d-4e5f-8a9b-0c1d2e3f4a5b", 1, 0};

// Adds nothing to the base class; the running-object test needs only its reference count.
class Application : public platform::DispatchObject {};

LRESULT CALLBACK quietProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

ATOM registerQuietClass(const char* name)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = quietProcedure;
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass);
}

// Registers the class on each call because a reset removes window classes, and creating the window
// on a new desktop would fail without it.
HWND quietWindow()
{
    registerQuietClass("ResetTestWindow");
    return CreateWindowExA(0, "ResetTestWindow", "Left behind", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Knows brushes and fonts only; a live handle of another kind also gives false. The lookup goes
// through the object table, so asking about a dead handle is harmless.
bool isLiveGdiObject(HGDIOBJ object)
{
    auto& table = platform::gdi::GdiObjectTable::instance();
    return table.find<platform::gdi::BrushObject>(object) != nullptr ||
           table.find<platform::gdi::FontObject>(object) != nullptr;
}

// An Open dialog offering `fileName`, cancelled by the user.
void openAndCancelFileDialog(const char* fileName)
{
    // The dialog uses this buffer for both the initial name and the result, so it has to be
    // writable and its full size is passed along.
    char file[260] = {};
    std::snprintf(file, sizeof file, "%s", fileName);
    OPENFILENAMEA request{};
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    request.Flags = OFN_NOCHANGEDIR;
    // Must be scheduled before the dialog opens: GetOpenFileNameA does not return until the dialog
    // is closed, and this action is what closes it.
    platform::user::schedule([] { platform::user::cancelFileDialog(); });
    GetOpenFileNameA(&request);
}

// One kind of state: `make` leaves some of it on the desktop and returns a probe that tells whether
// it is still there; the probe itself changes nothing.
struct ResetCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* kind;
    // The probe is called once before the reset and once after it, when the locals of `make` are
    // long gone, so it has to capture by value.
    std::function<std::function<bool()>()> make;
};

// State that has no row here is not covered by the parameterised test, so a reset that forgets it
// would go unnoticed. Add a row when the platform starts to keep something new.
const ResetCase resetCases[] = {
    {"Window",
     [] {
         const HWND window = quietWindow();
         return [window] { return IsWindow(window) != FALSE; };
     }},
    {"WindowClass",
     [] {
         registerQuietClass("ResetTestClass");
         // Looks into the table instead of trying to register again, which would create the very
         // class it asks about.
         return [] { return platform::detail::WindowTable::instance().findClass("ResetTestClass") != nullptr; };
     }},
    {"CommonControlClasses",
     [] {
         // The reset drops the common control classes too, so they have to be set up again before
         // controls are created on the new desktop.
         InitCommonControls();
         return [] { return platform::detail::WindowTable::instance().findClass(WC_BUTTONA) != nullptr; };
     }},
    {"PostedMessage",
     [] {
         PostMessageA(nullptr, WM_USER + 7, 1, 2);
         return [] {
             MSG msg{};
             // PM_NOREMOVE leaves the message in the queue, and the filter keeps other messages
             // from answering for it.
             return PeekMessageA(&msg, nullptr, WM_USER + 7, WM_USER + 7, PM_NOREMOVE) != FALSE;
         };
     }},
    {"QuitRequest",
     [] {
         PostQuitMessage(3);
         return [] {
             MSG msg{};
             return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
         };
     }},
    {"Timer",
     [] {
         const UINT_PTR id = SetTimer(nullptr, 0, 100, nullptr);
         return [id] { return KillTimer(nullptr, id) != FALSE; };
     }},
    {"VirtualTime",
     [] {
         // Time is virtual and starts again at 0 on a new desktop, so any tick count other than 0
         // comes from this advance.
         platform::advanceTime(250);
         return [] { return GetTickCount() != 0; };
     }},
    {"ScheduledAction",
     [] {
         // Nothing pumps messages or opens a dialog here, so the action stays pending until the
         // reset discards it.
         platform::user::schedule([] {});
         return [] { return platform::user::scheduledActions() != 0; };
     }},
    {"AllowedTime",
     [] {
         platform::user::allowTime(40);
         return [] { return platform::user::timeAllowed() != 0; };
     }},
    {"Menu",
     [] {
         const HMENU menu = CreateMenu();
         return [menu] { return IsMenu(menu) != FALSE; };
     }},
    {"MessageBoxLogAndObserver",
     [] {
         platform::onMessageBox([](const platform::MessageBoxRecord&) {});
         // The answer is scheduled first because MessageBoxA blocks until somebody answers it.
         platform::user::schedule([] { platform::user::answerMessageBox(IDOK); });
         MessageBoxA(nullptr, "Left behind", "Reset", MB_OK);
         // Only the log is probed here; that the observer is gone too is checked by the first
         // DesktopRebuild test.
         return [] { return !platform::messageBoxLog().empty(); };
     }},
    {"FileDialogLog",
     [] {
         openAndCancelFileDialog("left.pdk");
         return [] { return !platform::fileDialogLog().empty(); };
     }},
    {"FrameworkTemporaryWindow",
     [] {
         const HWND window = quietWindow();
         // The window was not created through a CWnd, so the framework makes a temporary wrapper
         // and enters it in the handle map that the probe looks at.
         CWnd::FromHandle(window);
         return [] { return !platform::detail::Desktop::current().handleMaps.temporary.empty(); };
     }},
    {"FrameworkApplication",
     [] {
         // The application object goes with the test; the desktop must not keep pointing at it.
         auto application = std::make_shared<CWinApp>("Left behind");
         // The probe shares ownership, so the application outlives the reset and its address
         // cannot be reused by another object before the comparison. A shared pointer is needed
         // because std::function requires a callable that can be copied.
         return [application] { return AfxGetApp() == application.get(); };
     }},
    {"GdiObject",
     [] {
         const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
         return [brush] { return isLiveGdiObject(brush); };
     }},
    {"SystemColour",
     [] {
         const int element = COLOR_BTNFACE;
         const COLORREF pink = RGB(255, 0, 255);
         SetSysColors(1, &element, &pink);
         // This works only while pink differs from the default button colour; otherwise the probe
         // would still say true after a proper reset.
         return [pink] { return GetSysColor(COLOR_BTNFACE) == pink; };
     }},
    {"Resource",
     [] {
         // Static, so the bytes outlive this lambda for as long as the registered entry may refer
         // to them.
         static const char data[] = "left behind";
         const platform::ResourceEntry entry{MAKEINTRESOURCEA(10), "LEFTOVER", data, sizeof data};
         platform::registerResources(GetModuleHandleA(nullptr), {&entry, 1});
         return [] { return FindResourceA(nullptr, "LEFTOVER", MAKEINTRESOURCEA(10)) != nullptr; };
     }},
    {"ShellLog",
     [] {
         ShellExecuteA(nullptr, "open", "left-behind.html", nullptr, nullptr, SW_SHOWNORMAL);
         return [] { return !platform::shellRequests().empty(); };
     }},
    {"ComInitialization",
     [] {
         // Deliberately left without a matching CoUninitialize, so the reset itself has to bring
         // the depth back to 0.
         CoInitialize(nullptr);
         return [] { return platform::comInitializationDepth() != 0; };
     }},
    {"ProgId",
     [] {
         platform::registerProgId(u"Left.Behind", sheetClass);
         return [] {
             CLSID found{};
             return CLSIDFromProgID(u"Left.Behind", &found) == S_OK;
         };
     }},
    {"PlannedStringFailure",
     [] {
         // Zero allocations are let through first, so the very next one fails.
         platform::failStringAllocation(0);
         return [] {
             // Asking costs the planned failure, so the probe answers once and puts it back.
             const BSTR text = SysAllocString(u"probe");
             if (text == nullptr) {
                 platform::failStringAllocation(0);
                 return true;
             }
             SysFreeString(text);
             return false;
         };
     }},
    {"RpcEndpoint",
     [] {
         platform::rpcRegisterInterface("LeftBehind", echoInterface, {{1, [](platform::RpcBuffer& in) { return in; }}});
         return [] {
             // Registering again is refused exactly while the first registration is there.
             const RPC_STATUS again = platform::rpcRegisterInterface("LeftBehind", echoInterface, {});
             // The first registration was gone, so this attempt went through and must be undone to
             // leave no trace of the probe.
             if (again == RPC_S_OK)
                 platform::rpcUnregisterInterface("LeftBehind", echoInterface);
             return again == RPC_S_ALREADY_REGISTERED;
         };
     }},
    {"RpcBinding",
     [] {
         RPC_BINDING_HANDLE binding = nullptr;
         // No interface is registered under this endpoint on the current desktop; a binding can be
         // made from its string alone.
         RpcBindingFromStringBindingA(reinterpret_cast<RPC_CSTR>(const_cast<char*>("ncalrpc:[LeftBehind]")), &binding);
         return [binding] { return platform::rpcBindingTarget(binding).has_value(); };
     }},
};

// Resets on both sides of each case: before it, so that leftovers of earlier tests cannot satisfy
// the probe, and after it, so that the case leaves nothing to later tests.
class DesktopReset : public ::testing::TestWithParam<ResetCase> {
protected:
    void SetUp() override { platform::resetDesktop(); }
    void TearDown() override { platform::resetDesktop(); }
};

TEST_P(DesktopReset, LeavesNothingOfTheOldDesktop)
{
    const auto stillThere = GetParam().make();
    // Without this check, a probe that is false from the start would pass the test without proving
    // anything.
    ASSERT_TRUE(stillThere()) << "the case did not leave its state on the desktop";
    platform::resetDesktop();
    EXPECT_FALSE(stillThere());
}

// Names each test after its kind of state, so a failure reads "Menu" or "GdiObject" instead of an
// index.
INSTANTIATE_TEST_SUITE_P(EveryKindOfState, DesktopReset, ::testing::ValuesIn(resetCases),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST(DesktopRebuild, AnObserverOfTheOldDesktopHearsNothingOfTheNewOne)
{
    platform::resetDesktop();
    int heard = 0;
    platform::onMessageBox([&heard](const platform::MessageBoxRecord&) { ++heard; });
    platform::onFileDialog([&heard](const platform::FileDialogRecord&) { ++heard; });
    platform::resetDesktop();
    // Scheduled after the reset, since the reset would have thrown the action away and left the
    // message box without an answer.
    platform::user::schedule([] { platform::user::answerMessageBox(IDOK); });
    MessageBoxA(nullptr, "After the reset", "Reset", MB_OK);
    openAndCancelFileDialog("after.pdk");
    EXPECT_EQ(heard, 0);
    platform::resetDesktop();
}

TEST(DesktopRebuild, ARunningObjectIsReleasedWithTheDesktop)
{
    platform::resetDesktop();
    Application application;
    DWORD registration = 0;
    ASSERT_EQ(RegisterActiveObject(&application, sheetClass, ACTIVEOBJECT_STRONG, &registration), S_OK);
    // The object starts at 0 references, so this 1 is the one held by the strong registration.
    ASSERT_EQ(application.referenceCount(), 1);
    platform::resetDesktop();
    EXPECT_EQ(application.referenceCount(), 0);
    // The registration number died with the desktop. Accepting it here would release the object
    // again and take its count below 0.
    EXPECT_EQ(RevokeActiveObject(registration, nullptr), E_INVALIDARG) << "and not released a second time";
    EXPECT_EQ(application.referenceCount(), 0);
}

TEST(DesktopRebuild, WhatLastsForTheWholeRunLasts)
{
    platform::resetDesktop();
    const UINT registered = RegisterWindowMessageA("ResetTestMessage");
    // Compared relative to this value, so strings that other tests may still hold do not matter.
    const long stringsBefore = platform::liveStringCount();
    const BSTR text = SysAllocString(u"kept across the reset");
    const HWND window = quietWindow();
    const HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    const HMENU menu = CreateMenu();
    RPC_BINDING_HANDLE binding = nullptr;
    RpcBindingFromStringBindingA(reinterpret_cast<RPC_CSTR>(const_cast<char*>("ncalrpc:[Kept]")), &binding);
    const HGDIOBJ stockBrush = GetStockObject(WHITE_BRUSH);
    const HWND desktopWindow = GetDesktopWindow();

    platform::resetDesktop();

    // Spelled in lower case because message names are compared without regard to case: the same
    // name must still give the same number.
    EXPECT_EQ(RegisterWindowMessageA("resettestmessage"), registered);
    // The string belongs to whoever allocated it, so the reset must leave it alone and the caller
    // frees it as usual.
    EXPECT_EQ(platform::liveStringCount(), stringsBefore + 1);
    SysFreeString(text);
    EXPECT_EQ(platform::liveStringCount(), stringsBefore);
    // Stock objects and the desktop window keep their handles: code may hold on to them.
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), stockBrush);
    // A window handle made by the first quietWindow call is different: it must neither stay valid
    // nor be given out again.
    EXPECT_EQ(GetDesktopWindow(), desktopWindow);
    // Every other handle of the old desktop stays dead, whatever the new desktop makes.
    EXPECT_NE(quietWindow(), window);
    EXPECT_FALSE(IsWindow(window));
    // The same calls as before the reset must give new handle values. If numbering started over,
    // code holding an old handle would silently reach a new object.
    EXPECT_NE(CreateSolidBrush(RGB(4, 5, 6)), brush);
    EXPECT_FALSE(isLiveGdiObject(brush));
    EXPECT_NE(CreateMenu(), menu);
    EXPECT_FALSE(IsMenu(menu));
    RPC_BINDING_HANDLE newBinding = nullptr;
    RpcBindingFromStringBindingA(reinterpret_cast<RPC_CSTR>(const_cast<char*>("ncalrpc:[Kept]")), &newBinding);
    EXPECT_NE(newBinding, binding);
    // Freeing the old binding is refused, so it cannot take the new one down by mistake.
    EXPECT_EQ(RpcBindingFree(&binding), RPC_S_INVALID_BINDING);
    platform::resetDesktop();
}

TEST(DesktopRebuild, AStringBindingOfTheOldDesktopIsNotFreedTwice)
{
    platform::resetDesktop();
    RPC_CSTR text = nullptr;
    // Unlike a BSTR, the composed string is tracked by the desktop, so the reset frees it although
    // the caller still holds the pointer.
    RpcStringBindingComposeA(nullptr, reinterpret_cast<RPC_CSTR>(const_cast<char*>("ncalrpc")), nullptr,
                             reinterpret_cast<RPC_CSTR>(const_cast<char*>("Gone")), nullptr, &text);
    ASSERT_NE(text, nullptr);
    platform::resetDesktop();
    // The desktop freed it; the runtime no longer knows it and leaves it alone.
    EXPECT_EQ(RpcStringFreeA(&text), RPC_S_INVALID_ARG);
}

TEST(DesktopRebuild, CachedPlatformObjectsAreMadeAgainForTheNewDesktop)
{
    platform::resetDesktop();
    ASSERT_TRUE(isLiveGdiObject(platform::controls::controlFont()));
    platform::resetDesktop();
    // The font is kept between calls, so a cache that survived the reset would hand out the handle
    // of a deleted font.
    EXPECT_TRUE(isLiveGdiObject(platform::controls::controlFont()));
}

// Other threads post while the user-interface thread rebuilds the desktop again and again: no post
// may touch a desktop that is gone (the sanitizer build sees it if one does), and posting keeps working.
TEST(DesktopRebuild, PostingFromAnotherThreadIsSafeDuringRebuilds)
{
    platform::resetDesktop();
    std::atomic<bool> stop{false};
    std::atomic<long> posts{0};
    std::thread poster([&] {
        while (!stop.load()) {
            // The three calls reach different state from the second thread: the message queue, the
            // registered message names and the scheduled actions.
            PostMessageA(nullptr, WM_USER + 1, 0, 0);
            RegisterWindowMessageA("PostedDuringRebuild");
            platform::user::schedule([] {});
            ++posts;
        }
    });
    constexpr int rebuilds = 50;
    for (int rebuild = 0; rebuild < rebuilds; ++rebuild) {
        // Read before the reset, so a post that completes during the rebuild counts as progress as
        // well.
        const long seen = posts.load();
        platform::resetDesktop();
        // Each rebuild waits for the poster to get at least one call in, so the two really overlap.
        while (posts.load() == seen)
            std::this_thread::yield();
    }
    // Stop and join before going on: the thread uses `stop` and `posts` by reference, and the
    // checks below need a desktop nobody else is posting to.
    stop = true;
    poster.join();
    platform::resetDesktop();
    // A different message number from the poster's, so only this post can satisfy the PeekMessageA
    // below.
    ASSERT_TRUE(PostMessageA(nullptr, WM_USER + 2, 0, 0));
    MSG msg{};
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    platform::resetDesktop();
}

}  // namespace
