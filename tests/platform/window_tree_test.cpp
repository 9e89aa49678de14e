/*
 * Checks window classes, creation, the tree of parents, owners and siblings, searching,
 * destruction and the state kept per window. Most tests build a small tree with topLevel() and
 * child(), call one group of functions and read the result back through the same API. Where the
 * messages matter, a Recorder passed at creation receives them, and its react function can look
 * into them or answer in place of the default handling. WindowSearch adds a fixed tree for the two
 * find functions, whose results depend on the order in which its windows are created.
 */
#include "DesktopFixture.h"

#include <set>
#include <string>

namespace {

using WindowTree = DesktopTest;

TEST_F(WindowTree, RegisterClassRefusesInvalidOrTakenNames)
{
    // Registered first because two of the refused rows need "Fresh" to be taken.
    WNDCLASSA valid{};
    valid.lpfnWndProc = recordingProcedure;
    valid.lpszClassName = "Fresh";
    EXPECT_NE(RegisterClassA(&valid), 0);

    struct Case {
        const char* what;
        const char* name;
        WNDPROC procedure;
    };
    // Each row has a single defect, so a refusal can be put down to it. "NoProcedure", for
    // example, is a free name and fails for its null procedure alone.
    const Case refused[] = {
        {"taken name", "Fresh", recordingProcedure}, {"taken name in other case", "FRESH", recordingProcedure},
        {"empty name", "", recordingProcedure},      {"null name", nullptr, recordingProcedure},
        {"null procedure", "NoProcedure", nullptr},  {"system class name", "#32770", recordingProcedure},
    };
    for (const Case& c : refused) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = c.procedure;
        windowClass.lpszClassName = c.name;
        EXPECT_EQ(RegisterClassA(&windowClass), 0) << c.what;
    }
    EXPECT_EQ(RegisterClassA(nullptr), 0);
}

TEST_F(WindowTree, UnregisterClassFailsWhileWindowsOfItExist)
{
    ASSERT_NE(registerClass("Temporary"), 0);
    HWND window = topLevel("t", nullptr, "Temporary");
    EXPECT_FALSE(UnregisterClassA("Temporary", nullptr));
    DestroyWindow(window);
    // Class names compare without case, so the lower-case name removes "Temporary". The second
    // attempt then fails because the class is gone, and so does creating a window of it.
    EXPECT_TRUE(UnregisterClassA("temporary", nullptr));
    EXPECT_FALSE(UnregisterClassA("Temporary", nullptr));
    EXPECT_EQ(topLevel("t", nullptr, "Temporary"), nullptr);
    EXPECT_FALSE(UnregisterClassA("#32770", nullptr)) << "system classes stay";
}

TEST_F(WindowTree, CreationSendsNcCreateThenCreateWithTheCallersParameter)
{
    Recorder recorder;
    std::vector<std::string> createdWith;
    recorder.react = [&](HWND window, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            // The strings are copied, as the structure and what it points to are only good while
            // the message is being handled.
            createdWith.push_back(create->lpszName);
            createdWith.push_back(create->lpszClass);
            EXPECT_EQ(create->lpCreateParams, &recorder);
            EXPECT_EQ(create->cx, 300);
            EXPECT_EQ(create->y, 20);
            EXPECT_FALSE(IsWindowVisible(window)) << "not visible while being created";
        }
        return std::nullopt;
    };
    HWND window = topLevel("Main", &recorder);
    ASSERT_NE(window, nullptr);
    const std::vector<UINT> expectedStart{WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW};
    // Must stop the test when it fails, because the comparison below takes the first three
    // elements without checking. Later messages, such as those of activation, are deliberately
    // left out of the comparison.
    ASSERT_GE(recorder.received.size(), expectedStart.size());
    const std::vector<UINT> received = recorder.messageIds();
    EXPECT_EQ(std::vector<UINT>(received.begin(), received.begin() + 3), expectedStart);
    EXPECT_EQ(createdWith, (std::vector<std::string>{"Main", "TestWindow"}));
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(WindowTree, DefaultPlacementIsResolvedBeforeTheProcedureSeesIt)
{
    Recorder recorder;
    CREATESTRUCTA seen{};
    recorder.react = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CREATE)
            seen = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
        return std::nullopt;
    };
    // With CW_USEDEFAULT as x the given y of 123 is ignored, and with CW_USEDEFAULT as width the
    // height of 456 is too. The window lands at 0, 0 with 640 by 480, and the procedure already
    // sees these numbers in WM_CREATE, not the placeholder.
    HWND window = CreateWindowExA(0, testClass, "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 123, CW_USEDEFAULT, 456,
                                  nullptr, nullptr, nullptr, &recorder);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(seen.x, 0);
    EXPECT_EQ(seen.cx, 640);
    EXPECT_EQ(seen.cy, 480);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0) << "y goes with a default x";
    EXPECT_EQ(rect.right, 640);
    EXPECT_EQ(rect.bottom, 480) << "height goes with a default width";
}

// Atoms used to be counted up and never reused: after some 16,000 registrations, by any number of
// tests or driver-link starts in one process, every RegisterClassA failed.
TEST_F(WindowTree, ClassAtomsOfUnregisteredClassesAreReused)
{
    const ATOM kept = registerClass("Kept");
    ASSERT_NE(kept, 0);
    std::set<ATOM> seen;
    // Class atoms run from 0xC000 to 0xFFFF, which is 0x4000 = 16384 values. Ten rounds more than
    // that cannot succeed unless atoms given back are handed out again.
    for (int round = 0; round < 0x4000 + 10; ++round) {
        const ATOM atom = registerClass("Coming and going");
        ASSERT_NE(atom, 0) << "round " << round;
        ASSERT_NE(atom, kept) << "an atom still held is not handed out";
        seen.insert(atom);
        ASSERT_TRUE(UnregisterClassA("Coming and going", nullptr));
    }
    // A std::set is sorted, so its first element is the lowest atom seen and one check covers the
    // rest.
    EXPECT_GE(*seen.begin(), 0xC000);
    EXPECT_NE(topLevel("still", nullptr, "Kept"), nullptr);
}

TEST_F(WindowTree, CreationFailsForUnknownClassBadParentOrRefusingProcedure)
{
    EXPECT_EQ(topLevel("x", nullptr, "NoSuchClass"), nullptr);
    EXPECT_EQ(child(nullptr, 1), nullptr) << "a child needs a parent";
    EXPECT_EQ(child(reinterpret_cast<HWND>(0x7777777), 1), nullptr);

    for (UINT refusingMessage : {WM_NCCREATE, WM_CREATE}) {
        Recorder recorder;
        recorder.react = [refusingMessage](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != refusingMessage)
                return std::nullopt;
            // The two messages refuse in different ways: WM_NCCREATE with FALSE, WM_CREATE with
            // -1. An answer of 0 to WM_CREATE would let the creation go on.
            return message == WM_NCCREATE ? FALSE : -1;
        };
        EXPECT_EQ(topLevel("refused", &recorder), nullptr);
        EXPECT_EQ(FindWindowA(nullptr, "refused"), nullptr);
        // A refused window is still taken down properly: WM_NCDESTROY is the last message its
        // procedure gets, so it can free what it set up. No window titled "refused" can be found
        // afterwards.
        EXPECT_EQ(recorder.received.back().message, WM_NCDESTROY);
    }
}

TEST_F(WindowTree, ChildrenKeepCreationOrderAndNewTopLevelWindowsOpenOnTop)
{
    HWND first = topLevel("first");
    HWND second = topLevel("second");
    // GW_CHILD gives the topmost child. For the desktop that is the newest window, but below a
    // normal parent it is the oldest, because children are added at the bottom.
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), first);

    HWND a = child(first, 1);
    HWND b = child(first, 2);
    HWND c = child(first, 3);
    EXPECT_EQ(GetWindow(first, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), c);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
    EXPECT_EQ(GetWindow(a, GW_HWNDPREV), nullptr);
    EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
    EXPECT_EQ(GetWindow(a, GW_CHILD), nullptr);
    EXPECT_EQ(GetParent(b), first);
    EXPECT_EQ(GetAncestor(b, GA_ROOT), first);
    EXPECT_TRUE(IsChild(first, b));
    EXPECT_FALSE(IsChild(second, b));

    // The order changes from a, b, c to b, c, a. The zeros for position and size are ignored
    // because of the two flags.
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(first, GW_CHILD), b);
    EXPECT_EQ(GetWindow(first, GW_HWNDLAST), first) << "among the top-level windows, 'first' is lowest";
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), a);
    EXPECT_EQ(GetWindow(b, 99), nullptr);
}

TEST_F(WindowTree, OwnedWindowsReportTheirOwner)
{
    HWND owner = topLevel("owner");
    HWND ownerChild = child(owner, 7);
    // Passing a child as parent of a popup makes the top-level window above that child the owner.
    HWND popup = topLevel("popup", nullptr, testClass, WS_POPUP, ownerChild);
    HWND overlapped = topLevel("owned", nullptr, testClass, WS_OVERLAPPED, owner);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), owner) << "the owner is the top-level window of the given parent";
    EXPECT_EQ(GetParent(popup), owner) << "a popup's parent is its owner";
    // An overlapped window reports no parent although it was given an owner; GetParent names the
    // owner for popups.
    EXPECT_EQ(GetParent(overlapped), nullptr);
    EXPECT_EQ(GetParent(owner), nullptr);
    EXPECT_EQ(GetAncestor(popup, GA_ROOTOWNER), owner);
}

// A fixed tree for the search tests. Creation order is part of the setup: 'other' is created after
// 'frame' with the same title and so lies above it, and 'hidden' lies below both. Under 'frame',
// edit1 and label share the text "one" but differ in class, and 'nested' is a grandchild that a
// search of direct children must miss.
class WindowSearch : public DesktopTest {
public:
    void SetUp() override
    {
        DesktopTest::SetUp();
        registerClass("Frame");
        registerClass("Edit");
        hidden = topLevel("Mail - Inbox", nullptr, "Frame", WS_OVERLAPPEDWINDOW);
        frame = topLevel("Viewer", nullptr, "Frame");
        other = topLevel("Viewer", nullptr, testClass);
        edit1 = child(frame, 1, "Edit", "one");
        label = child(frame, 2, testClass, "one");
        edit2 = child(frame, 3, "Edit", "two");
        nested = child(label, 4, "Edit", "deep");
    }
    // Public because the case table below takes pointers to these members, which a test class
    // derived from this one could not do through the base name if they were protected.
    HWND hidden, frame, other, edit1, label, edit2, nested;
};

TEST_F(WindowSearch, FindWindowMatchesTopLevelWindowsWithoutCase)
{
    struct Case {
        const char* className;
        const char* title;
        // A pointer to member, so the row names the field whose handle is expected; null stands
        // for no match.
        HWND WindowSearch::*expected;
    };
    // A null class or title matches anything, and the topmost match is returned. "Frame" with no
    // title gives 'frame' and not 'hidden', which has the same class but lies lower.
    const Case cases[] = {
        {"Frame", "Viewer", &WindowSearch::frame},
        {"FRAME", "viewer", &WindowSearch::frame},
        {nullptr, "Viewer", &WindowSearch::other},  // topmost match wins
        {"Frame", nullptr, &WindowSearch::frame},
        {"Frame", "Mail - Inbox", &WindowSearch::hidden},  // hidden windows are found too
        {"Frame", "Mail", nullptr},                        // exact, not a prefix
        {"Edit", nullptr, nullptr},                        // children are not top-level
        {"Nothing", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const HWND expected = c.expected ? this->*c.expected : nullptr;
        EXPECT_EQ(FindWindowA(c.className, c.title), expected)
            << (c.className ? c.className : "(null)") << " / " << (c.title ? c.title : "(null)");
    }
    // MAKEINTATOM puts the atom itself into the pointer, with no characters behind it to read. The
    // class exists but has no window, so nothing is found.
    EXPECT_EQ(FindWindowA(MAKEINTATOM(registerClass("ByAtom")), nullptr), nullptr);
}

TEST_F(WindowSearch, FindWindowExWalksDirectChildrenAfterTheGivenOne)
{
    EXPECT_EQ(FindWindowExA(frame, nullptr, "Edit", nullptr), edit1);
    EXPECT_EQ(FindWindowExA(frame, edit1, "Edit", nullptr), edit2);
    EXPECT_EQ(FindWindowExA(frame, edit2, "Edit", nullptr), nullptr);
    EXPECT_EQ(FindWindowExA(frame, nullptr, nullptr, "ONE"), edit1);
    EXPECT_EQ(FindWindowExA(frame, edit1, nullptr, "one"), label);
    EXPECT_EQ(FindWindowExA(frame, nullptr, nullptr, "deep"), nullptr) << "grandchildren are not searched";
    EXPECT_EQ(FindWindowExA(label, nullptr, "edit", nullptr), nested);

    // Walking every child of a class, as plug-ins do.
    std::vector<HWND> edits;
    // Each result is the starting point of the next search, and the null after the last match ends
    // the loop. Starting with null means from the first child.
    for (HWND found = nullptr; (found = FindWindowExA(frame, found, "Edit", nullptr));)
        edits.push_back(found);
    EXPECT_EQ(edits, (std::vector<HWND>{edit1, edit2}));

    // A null parent and the desktop window both mean a search among the top-level windows.
    EXPECT_EQ(FindWindowExA(nullptr, nullptr, "Frame", "Viewer"), frame) << "null parent: top-level windows";
    EXPECT_EQ(FindWindowExA(GetDesktopWindow(), frame, nullptr, "Viewer"), nullptr)
        << "'other' is above 'frame' in z-order";
    // 'other' is a valid window but not a child of 'frame', so the search fails and does not fall
    // back to starting from the top.
    EXPECT_EQ(FindWindowExA(frame, other, nullptr, nullptr), nullptr) << "childAfter must be a child";
    EXPECT_EQ(FindWindowExA(reinterpret_cast<HWND>(0x7777777), nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowTree, DestroyWindowTellsTheWindowBeforeItsChildrenAndForgetsThemAll)
{
    std::vector<std::pair<HWND, UINT>> order;
    Recorder parentRecorder;
    Recorder childRecorder;
    // Both recorders use this one function, and childRecorder serves two windows, so the handle is
    // noted with each message to tell them apart.
    auto log = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DESTROY || message == WM_NCDESTROY)
            order.emplace_back(window, message);
        return std::nullopt;
    };
    parentRecorder.react = log;
    childRecorder.react = log;
    HWND parent = topLevel("parent", &parentRecorder);
    HWND kid = child(parent, 1, testClass, "", &childRecorder);
    HWND owned = topLevel("owned", &childRecorder, testClass, WS_POPUP, parent);
    // Posted but not pumped, so that it is still waiting when its window is destroyed.
    ASSERT_TRUE(PostMessageA(kid, WM_USER, 0, 0));

    EXPECT_TRUE(DestroyWindow(parent));
    // The owned window goes first and completely. Then the parent hears WM_DESTROY while its child
    // still exists, the child goes through both of its messages, and the parent's WM_NCDESTROY
    // comes last. A procedure may therefore still use its children in WM_DESTROY but not in
    // WM_NCDESTROY.
    const std::vector<std::pair<HWND, UINT>> expected{{owned, WM_DESTROY},  {owned, WM_NCDESTROY},
                                                      {parent, WM_DESTROY}, {kid, WM_DESTROY},
                                                      {kid, WM_NCDESTROY},  {parent, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    for (HWND gone : {parent, kid, owned})
        EXPECT_FALSE(IsWindow(gone));
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE)) << "its posted messages are dropped";
    EXPECT_FALSE(DestroyWindow(parent));
    EXPECT_FALSE(DestroyWindow(GetDesktopWindow()));
}

TEST_F(WindowTree, HandlesAreNeverReusedAndSurviveARoundTripThroughLParam)
{
    std::set<HWND> seen;
    for (int i = 0; i < 50; ++i) {
        HWND window = topLevel("short-lived");
        // insert() reports false in 'second' for a value already present, so a handle given out
        // twice stops the test.
        ASSERT_TRUE(seen.insert(window).second);
        const auto value = reinterpret_cast<std::uintptr_t>(window);
        EXPECT_LE(value, 0xFFFFFFFFu);
        // The driver's wire format keeps the low 32 bits of lParam.
        const LPARAM wire = static_cast<LPARAM>(static_cast<std::uint32_t>(reinterpret_cast<LPARAM>(window)));
        EXPECT_EQ(reinterpret_cast<HWND>(wire), window);
        DestroyWindow(window);
        EXPECT_FALSE(IsWindow(window));
    }
    platform::resetDesktop();
    // Makes sure the class is there after the reset. If creation failed, the null handle would not
    // be in the set and the check below would pass without testing anything.
    registerClass(testClass);
    EXPECT_FALSE(seen.contains(topLevel("after reset"))) << "not even after a reset";
    EXPECT_FALSE(IsWindow(nullptr));
}

TEST_F(WindowTree, ControlIdsFindDirectChildren)
{
    HWND dialog = topLevel("dialog");
    HWND ok = child(dialog, 1);
    HWND box = child(dialog, 1001);
    HWND inner = child(box, 1002);
    EXPECT_EQ(GetDlgItem(dialog, 1001), box);
    // 1002 is a child of 'box', not of 'dialog', and the lookup goes one level deep.
    EXPECT_EQ(GetDlgItem(dialog, 1002), nullptr);
    EXPECT_EQ(GetDlgItem(box, 1002), inner);
    EXPECT_EQ(GetDlgCtrlID(ok), 1);
    EXPECT_EQ(GetDlgCtrlID(dialog), 0);
    EXPECT_EQ(GetWindowLongPtrA(box, GWLP_ID), 1001);
    SetWindowLongPtrA(box, GWLP_ID, 2002);
    // Writing GWLP_ID changes what GetDlgItem looks for, so the new id finds the window at once.
    EXPECT_EQ(GetDlgItem(dialog, 2002), box);
}

TEST_F(WindowTree, WindowLongsReadAndWriteEachSlot)
{
    // Room for two slots, at the byte offsets 0 and sizeof(LONG_PTR). The offset 2 *
    // sizeof(LONG_PTR) is the first one outside and neither stores nor returns a value.
    ASSERT_NE(registerClass("WithExtra", 2 * sizeof(LONG_PTR)), 0);
    HWND window = topLevel("w", nullptr, "WithExtra");
    // SetWindowLongPtrA returns the value it replaces: 0 for a fresh slot, then 42 when 43 is
    // written. A returned 0 alone therefore does not tell success from failure.
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 42), 0);
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 43), 42);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 43);
    EXPECT_EQ(SetWindowLongPtrA(window, sizeof(LONG_PTR), 99), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, sizeof(LONG_PTR)), 99);
    EXPECT_EQ(GetWindowLongPtrA(window, 0), 0);
    EXPECT_EQ(SetWindowLongPtrA(window, 2 * sizeof(LONG_PTR), 5), 0) << "outside the extra bytes";
    EXPECT_EQ(GetWindowLongPtrA(window, 2 * sizeof(LONG_PTR)), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, -99), 0);
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(recordingProcedure));
    EXPECT_EQ(GetWindowLongPtrA(reinterpret_cast<HWND>(0x7777777), GWLP_USERDATA), 0);
}

TEST_F(WindowTree, SubclassingReplacesTheProcedureAndCallWindowProcReachesTheOldOne)
{
    HWND window = topLevel("subclassed");
    // Static because a WNDPROC cannot carry captures. The counter is set to 0 separately, since a
    // static keeps its value if the test runs again in one process.
    static WNDPROC original;
    static int seenBySubclass;
    seenBySubclass = 0;
    original = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_USER)
                ++seenBySubclass;
            return CallWindowProcA(original, w, m, wp, lp);
        })));
    EXPECT_EQ(original, recordingProcedure);
    SendMessageA(window, WM_USER, 0, 0);
    SetWindowTextA(window, "renamed");
    char title[32];
    EXPECT_EQ(GetWindowTextA(window, title, sizeof title), 7) << "default handling still reached";
    EXPECT_EQ(seenBySubclass, 1);
    EXPECT_EQ(CallWindowProcA(nullptr, window, WM_USER, 0, 0), 0);
}

TEST_F(WindowTree, VisibilityDependsOnEveryAncestor)
{
    Recorder recorder;
    HWND parent = topLevel("parent", &recorder, testClass, WS_OVERLAPPEDWINDOW);
    HWND kid = child(parent, 1);
    EXPECT_FALSE(IsWindowVisible(kid)) << "hidden parent";
    EXPECT_FALSE(ShowWindow(parent, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(kid));
    EXPECT_TRUE(ShowWindow(parent, SW_SHOW)) << "reports it was visible";
    // Two calls to show the window gave one WM_SHOWWINDOW, because the second found it visible
    // already.
    EXPECT_EQ(recorder.only(WM_SHOWWINDOW).size(), 1u) << "only a change is announced";
    ShowWindow(parent, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(parent));
    EXPECT_TRUE(IsWindowVisible(parent));
    ShowWindow(parent, SW_RESTORE);
    EXPECT_FALSE(IsIconic(parent));
    ShowWindow(parent, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(parent));
    // Minimising and restoring added no message, as the window stayed visible throughout. The
    // second one comes from SW_HIDE, with FALSE in wParam.
    ASSERT_EQ(recorder.only(WM_SHOWWINDOW).size(), 2u);
    EXPECT_EQ(recorder.only(WM_SHOWWINDOW)[1].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_FALSE(ShowWindow(parent, 1234));
}

TEST_F(WindowTree, EnableWindowReportsThePreviousStateAndAnnouncesChanges)
{
    Recorder recorder;
    HWND window = topLevel("w", &recorder);
    EXPECT_TRUE(IsWindowEnabled(window));
    // The return value tells whether the window was disabled before the call, not whether the call
    // worked. Of the three calls, the repeated FALSE changes nothing, which leaves two WM_ENABLE
    // messages.
    EXPECT_FALSE(EnableWindow(window, FALSE)) << "was enabled";
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_TRUE(EnableWindow(window, FALSE)) << "was disabled";
    EXPECT_TRUE(EnableWindow(window, TRUE));
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_EQ(recorder.only(WM_ENABLE).size(), 2u);
    EXPECT_FALSE(IsWindowEnabled(nullptr));
}

TEST_F(WindowTree, ForegroundFollowsActivationAndPassesOnWhenTheFrontWindowLeaves)
{
    Recorder firstRecorder;
    Recorder secondRecorder;
    HWND first = topLevel("first", &firstRecorder);
    EXPECT_EQ(GetForegroundWindow(), first) << "a new visible window comes to the front";
    HWND second = topLevel("second", &secondRecorder);
    HWND secondChild = child(second, 1);
    EXPECT_EQ(GetForegroundWindow(), second);

    EXPECT_TRUE(SetForegroundWindow(first));
    EXPECT_EQ(GetForegroundWindow(), first);
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), first) << "and to the top of the z-order";
    // Guards the back() calls below, which need a message to be there. The last WM_ACTIVATE
    // counts, as each window was also activated when it opened.
    ASSERT_FALSE(secondRecorder.only(WM_ACTIVATE).empty());
    EXPECT_EQ(LOWORD(secondRecorder.only(WM_ACTIVATE).back().wParam), WA_INACTIVE);
    EXPECT_EQ(LOWORD(firstRecorder.only(WM_ACTIVATE).back().wParam), WA_ACTIVE);

    EXPECT_TRUE(SetForegroundWindow(secondChild));
    EXPECT_EQ(GetForegroundWindow(), second) << "a child brings its top-level window";

    // The front passes to the next window that is visible and not minimised. That is 'first' here;
    // once it is destroyed, only the minimised 'second' remains and there is no foreground window.
    ShowWindow(second, SW_MINIMIZE);
    EXPECT_EQ(GetForegroundWindow(), first);
    DestroyWindow(first);
    EXPECT_EQ(GetForegroundWindow(), nullptr) << "only a minimised window is left";
    EXPECT_FALSE(SetForegroundWindow(reinterpret_cast<HWND>(0x7777777)));
    EXPECT_FALSE(SetForegroundWindow(nullptr));
}

TEST_F(WindowTree, HiddenHelperWindowsDoNotTakeTheFront)
{
    HWND visible = topLevel("visible");
    HWND helper = topLevel("helper", nullptr, testClass, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(GetForegroundWindow(), visible);
    HWND front = topLevel("front");
    ShowWindow(front, SW_HIDE);
    // 'helper' was created after 'visible' but is hidden, so the front skips it and goes to
    // 'visible'.
    EXPECT_EQ(GetForegroundWindow(), visible);
    EXPECT_TRUE(IsWindow(helper));
}

TEST_F(WindowTree, RectanglesArePlacedInTheParentsClientArea)
{
    Recorder recorder;
    HWND parent = topLevel("parent");
    HWND kid = child(parent, 1, testClass, "", &recorder);
    RECT rect;
    ASSERT_TRUE(GetWindowRect(kid, &rect));
    // The parent's client area starts at 10, 20 on the screen and the child sits at 5, 6 in it, 50
    // wide and 20 high: left 10 + 5 = 15, top 20 + 6 = 26, right 65, bottom 46.
    EXPECT_EQ(rect.left, 15);
    EXPECT_EQ(rect.top, 26);
    EXPECT_EQ(rect.right, 65);
    EXPECT_EQ(rect.bottom, 46);
    ASSERT_TRUE(GetClientRect(kid, &rect));
    // A client rectangle starts at 0, 0, so right and bottom are the width and height.
    EXPECT_EQ(rect.right, 50);
    EXPECT_EQ(rect.bottom, 20);

    EXPECT_TRUE(MoveWindow(kid, 1, 2, 30, 40, FALSE));
    POINT point{0, 0};
    ClientToScreen(kid, &point);
    // The child's own origin after the move to 1, 2: 10 + 1 = 11 and 20 + 2 = 22.
    EXPECT_EQ(point.x, 11);
    EXPECT_EQ(point.y, 22);
    ScreenToClient(kid, &point);
    EXPECT_EQ(point.x, 0);
    // The recorder has listened since creation, so this one WM_SIZE is that of the move from 50 by
    // 20 to 30 by 40; creating the child sent none.
    EXPECT_EQ(recorder.only(WM_SIZE).size(), 1u);
    EXPECT_EQ(recorder.only(WM_SIZE)[0].lParam, MAKELPARAM(30, 40));

    SetWindowPos(kid, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_TRUE(GetClientRect(kid, &rect));
    EXPECT_EQ(rect.right, 30) << "size kept";
    EXPECT_FALSE(GetWindowRect(kid, nullptr));
    EXPECT_FALSE(GetClientRect(reinterpret_cast<HWND>(0x7777777), &rect));
}

TEST_F(WindowTree, ModuleHandleIsFixedForTheProgramOnly)
{
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(GetModuleHandleA(nullptr), GetModuleHandleA(nullptr));
    EXPECT_EQ(GetModuleHandleA("other.dll"), nullptr);
}

TEST_F(WindowTree, FocusMovesWithMessagesToBothSides)
{
    Recorder firstRecorder;
    Recorder secondRecorder;
    HWND window = topLevel("w");
    HWND first = child(window, 1, testClass, "", &firstRecorder);
    HWND second = child(window, 2, testClass, "", &secondRecorder);
    EXPECT_EQ(SetFocus(first), nullptr);
    EXPECT_EQ(SetFocus(second), first);
    EXPECT_EQ(GetFocus(), second);
    ASSERT_EQ(firstRecorder.only(WM_KILLFOCUS).size(), 1u);
    // Each message names the window on the other side: WM_KILLFOCUS the one that gains the focus,
    // WM_SETFOCUS the one that loses it.
    EXPECT_EQ(firstRecorder.only(WM_KILLFOCUS)[0].wParam, reinterpret_cast<WPARAM>(second));
    ASSERT_EQ(secondRecorder.only(WM_SETFOCUS).size(), 1u);
    EXPECT_EQ(secondRecorder.only(WM_SETFOCUS)[0].wParam, reinterpret_cast<WPARAM>(first));
    EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(0x7777777)), nullptr);
    EXPECT_EQ(GetFocus(), second) << "a bad handle changes nothing";
    EnableWindow(second, FALSE);
    // The focus is not handed to a sibling, neither when its window is disabled nor when it is
    // destroyed.
    EXPECT_EQ(GetFocus(), nullptr) << "a disabled window loses the focus";
    SetFocus(first);
    DestroyWindow(first);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowTree, SetWindowPosReordersSiblingsAndShowsOrHides)
{
    HWND parent = topLevel("parent");
    HWND a = child(parent, 1);
    HWND b = child(parent, 2);
    HWND c = child(parent, 3);
    // Reads the siblings from top to bottom. Hidden children are listed too, which the last checks
    // rely on.
    auto order = [parent] {
        std::vector<HWND> children;
        for (HWND each = GetWindow(parent, GW_CHILD); each; each = GetWindow(each, GW_HWNDNEXT))
            children.push_back(each);
        return children;
    };
    struct Case {
        HWND window;
        HWND insertAfter;
        std::vector<HWND> expected;
    };
    // The rows are steps and not independent cases: each starts from the order the one before
    // left, beginning with a, b, c. Moving c behind b in the second row, for instance, turns c, a,
    // b back into a, b, c, so the rows cannot be rearranged.
    const Case cases[] = {
        {c, HWND_TOP, {c, a, b}},     {c, b, {a, b, c}}, {a, c, {b, c, a}}, {b, HWND_BOTTOM, {c, a, b}},
        {b, HWND_TOPMOST, {b, c, a}},
    };
    for (const Case& step : cases) {
        EXPECT_TRUE(SetWindowPos(step.window, step.insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
        EXPECT_EQ(order(), step.expected);
    }
    // HWND_TOP would bring 'a' to the front, but SWP_NOZORDER makes the call ignore it; only the
    // visibility changes.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
    EXPECT_FALSE(IsWindowVisible(a));
    EXPECT_EQ(order(), (std::vector<HWND>{b, c, a})) << "SWP_NOZORDER kept the order";
    SetWindowPos(a, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    EXPECT_TRUE(IsWindowVisible(a));
    EXPECT_FALSE(SetWindowPos(reinterpret_cast<HWND>(0x7777777), nullptr, 0, 0, 0, 0, 0));
}

}  // namespace
