#include "desktop/apps/RunningStandIns.h"
#include "desktop/apps/office/ExcelStandIn.h"
#include "desktop/apps/office/OfficeStandIns.h"
#include "desktop/apps/office/PowerPointStandIn.h"
#include "desktop/apps/office/WordStandIn.h"
#include "platform/com/RunningObjects.h"
#include "platform/window/Window.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// The buffer starts zeroed, so a failed lookup yields an empty string and the comparison fails
// cleanly instead of reading stray bytes.
std::string classOf(HWND window)
{
    char buffer[64] = {};
    GetClassNameA(window, buffer, sizeof buffer);
    return buffer;
}

std::string titleOf(HWND window)
{
    char buffer[128] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

bool isRunning(const char16_t* progId)
{
    CLSID clsid{};
    IUnknown* running = nullptr;
    if (FAILED(CLSIDFromProgID(progId, &clsid)) || FAILED(GetActiveObject(clsid, nullptr, &running)))
        return false;
    // GetActiveObject hands over a reference. Keeping it would upset the reference counts that the
    // first test expects to be zero.
    running->Release();
    return true;
}

// IDispatch takes positional arguments in reverse, so the vector holds the last parameter first
// and is passed on as it is. An unknown name leaves DISPID_UNKNOWN for Invoke to reject. The
// VARIANTs are copied shallowly and not cleared here, so a caller passing a string still owns it.
HRESULT callMethod(IDispatch& object, const char16_t* name, std::vector<VARIANT> lastParameterFirst)
{
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    DISPPARAMS parameters{lastParameterFirst.data(), nullptr, static_cast<UINT>(lastParameterFirst.size()), 0};
    return object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
}

DISPID memberId(IDispatch& object, const char16_t* name)
{
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    return id;
}

HRESULT putProperty(IDispatch& object, const char16_t* name, VARIANT value)
{
    // A property put must name its value argument DISPID_PROPERTYPUT; this is the one named
    // argument counted in the parameters below.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{&value, &named, 1, 1};
    return object.Invoke(memberId(object, name), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &parameters,
                         nullptr, nullptr, nullptr);
}

// Reads a property into `result` as it stands, so a test sees which bytes the object wrote.
HRESULT getProperty(IDispatch& object, const char16_t* name, VARIANT& result)
{
    DISPPARAMS none{};
    return object.Invoke(memberId(object, name), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result,
                         nullptr, nullptr);
}

VARIANT real(double value)
{
    VARIANT v{};
    v.vt = VT_R8;
    v.dblVal = value;
    return v;
}

VARIANT number(LONG value)
{
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}
}

TEST(OfficeStandIns, RunningPublishesTheApplicationAndShowsItsWindows)
{
    struct Case {
        const char* name;
        const char16_t* progId;
        const char* className;
        const char* titlePart;
    };
    const std::vector<Case> cases{{"excel", u"Excel.Application", "XLMAIN", "Microsoft Excel"},
                                  {"word", u"Word.Application", "OpusApp", "Microsoft Word"},
                                  {"powerpoint", u"PowerPoint.Application", "PP97FrameClass", "PowerPoint"}};
    desktop::Trace trace;
    desktop::StandInCatalog catalog;
    desktop::addOfficeStandIns(catalog);
    desktop::RunningStandIns running(catalog, trace);
    for (const Case& c : cases) {
        EXPECT_FALSE(isRunning(c.progId)) << c.name;
        ASSERT_TRUE(running.start(c.name)) << c.name;
        EXPECT_TRUE(isRunning(c.progId)) << c.name;
        auto* standIn = dynamic_cast<desktop::OfficeStandIn*>(running.find(c.name));
        ASSERT_NE(standIn, nullptr);
        const HWND window = standIn->mainWindow();
        EXPECT_EQ(classOf(window), c.className);
        EXPECT_NE(titleOf(window).find(c.titlePart), std::string::npos) << titleOf(window);
        // isRunning has already obtained and released the application once, so a nonzero count
        // here would mean a reference was left over from that or from starting.
        for (const auto& [path, count] : standIn->referenceCounts())
            EXPECT_EQ(count, 0) << c.name << " " << path;

        ASSERT_TRUE(running.stop(c.name));
        EXPECT_FALSE(isRunning(c.progId)) << c.name;
        EXPECT_FALSE(IsWindow(window));
    }
}

TEST(OfficeStandIns, CatalogKnowsTheirVariants)
{
    desktop::StandInCatalog catalog;
    desktop::addOfficeStandIns(catalog);
    EXPECT_TRUE(catalog.knows("excel", "no-document"));
    EXPECT_TRUE(catalog.knows("word", "no-document"));
    EXPECT_TRUE(catalog.knows("powerpoint", "slideshow"));
    EXPECT_FALSE(catalog.knows("excel", "slideshow"));
    EXPECT_FALSE(catalog.knows("access"));
}

// Without a document, reading ActiveWindow still succeeds and returns a VT_DISPATCH holding a null
// pointer. A client that looks only at the status or the type would go on to call through null.
TEST(OfficeStandIns, NoDocumentLeavesTheModelWithoutAnActiveWindow)
{
    desktop::Trace trace;
    desktop::StandInCatalog catalog;
    desktop::addOfficeStandIns(catalog);
    for (const char* name : {"excel", "word", "powerpoint"}) {
        auto standIn = catalog.create(name, "no-document", trace);
        auto& office = dynamic_cast<desktop::OfficeStandIn&>(*standIn);
        IDispatch& application = office.application();
        LPOLESTR names[] = {const_cast<LPOLESTR>(u"ActiveWindow")};
        DISPID id = DISPID_UNKNOWN;
        ASSERT_EQ(application.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
        DISPPARAMS none{};
        VARIANT result{};
        ASSERT_EQ(application.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr,
                                     nullptr),
                  S_OK);
        EXPECT_EQ(result.vt, VT_DISPATCH) << name;
        EXPECT_EQ(result.pdispVal, nullptr) << name;
    }
}

TEST(OfficeStandIns, SlideShowRunsInAWindowOfItsOwnUntilPowerPointQuits)
{
    desktop::Trace trace;
    desktop::StandInCatalog catalog;
    desktop::addOfficeStandIns(catalog);
    auto standIn = catalog.create("powerpoint", "slideshow", trace);
    ASSERT_NE(standIn, nullptr);
    auto& powerPoint = dynamic_cast<desktop::PowerPointStandIn&>(*standIn);
    const HWND show = powerPoint.slideShowWindow();
    EXPECT_EQ(classOf(show), "screenClass");
    EXPECT_NE(titleOf(show).find("PowerPoint"), std::string::npos);
    standIn.reset();
    EXPECT_FALSE(IsWindow(show));
}

TEST(OfficeStandIns, ExcelScrollsByLinesAndPagesWithinTheSheetAndTracesTheCalls)
{
    using Excel = desktop::ExcelStandIn;
    desktop::Trace trace;
    Excel excel(trace);
    IDispatch& window = excel.window();
    struct Case {
        const char16_t* method;
        std::vector<VARIANT> lastParameterFirst;
        int row;
        int column;
    };
    // Each row starts where the previous one ended, from row 1, column 1. The parameters are down,
    // up, right, left, listed here in reverse. Thus {-1, 0, 0, 0} is -1 to the left, which moves
    // one column right, to 2. One page up from row 4 stops at row 1 instead of going negative, and
    // columnCount to the right from column 2 stops at the last column.
    const std::vector<Case> cases{
        {u"SmallScroll", {number(3)}, 4, 1},
        {u"SmallScroll", {number(-1), number(0), number(0), number(0)}, 4, 2},
        {u"LargeScroll", {number(0), number(0), number(1), number(0)}, 1, 2},
        {u"LargeScroll", {number(2)}, 1 + 2 * Excel::rowsPerPage, 2},
        {u"SmallScroll",
         {number(Excel::columnCount), number(0), number(0)},
         1 + 2 * Excel::rowsPerPage,
         Excel::columnCount},
    };
    excel.setScrollPosition(1, 1);
    for (const Case& c : cases) {
        EXPECT_EQ(callMethod(window, c.method, c.lastParameterFirst), S_OK);
        EXPECT_EQ(excel.topRow(), c.row);
        EXPECT_EQ(excel.leftColumn(), c.column);
    }
    // The trace shows arguments in the order a caller would write them, the reverse of how they
    // were passed in.
    EXPECT_EQ(trace.lines()[0], "call excel ActiveWindow.SmallScroll(3)");
    EXPECT_EQ(trace.lines()[1], "call excel ActiveWindow.SmallScroll(0, 0, 0, -1)");

    VARIANT text{};
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(u"down");
    // The braces copy the VARIANT but not its string, so both share one BSTR, which is freed once,
    // after the last use.
    EXPECT_EQ(callMethod(window, u"SmallScroll", {text}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(callMethod(window, u"SmallScroll", {number(1), number(1), number(1), number(1), number(1)}),
              DISP_E_BADPARAMCOUNT);
    VariantClear(&text);
    // The two refused calls add no lines, so the trace lists just the scrolls that were carried
    // out.
    EXPECT_EQ(trace.lines().size(), cases.size());
}

TEST(OfficeStandIns, TraceShowsEachKindOfValueReadably)
{
    VARIANT i2{}, r8{}, yes{}, text{}, empty{};
    i2.vt = VT_I2, i2.iVal = -4;
    r8.vt = VT_R8, r8.dblVal = 102.5;
    yes.vt = VT_BOOL, yes.boolVal = VARIANT_TRUE;
    text.vt = VT_BSTR, text.bstrVal = SysAllocString(u"Sheet1");
    // The copied text VARIANT shares its string with the original, so the original may be cleared
    // only after the loop has described it.
    const std::vector<std::pair<VARIANT, std::string>> cases{
        {i2, "-4"}, {r8, "102.5"}, {yes, "True"}, {text, "\"Sheet1\""}, {empty, "Empty"}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(desktop::OfficeObject::describe(value), expected);
    VariantClear(&text);
}

// The real programs refuse zooms outside their ranges with an automation error, so a handler whose
// clamp broke would leave the zoom as it was rather than show a number it could never have set.
TEST(OfficeStandIns, ZoomsOutsideTheRealProgramsRangesAreRefused)
{
    desktop::Trace trace;
    desktop::ExcelStandIn excel(trace);
    desktop::WordStandIn word(trace);
    desktop::PowerPointStandIn powerPoint(trace);
    struct Case {
        const char* name;
        IDispatch& object;
        const char16_t* member;
        double highest;
        std::function<double()> zoom;
    };
    const Case cases[] = {
        {"excel", excel.window(), u"Zoom", 400, [&] { return excel.zoom(); }},
        {"word", word.zoomObject(), u"Percentage", 500, [&] { return double(word.zoomPercentage()); }},
        {"powerpoint", powerPoint.view(), u"Zoom", 400, [&] { return double(powerPoint.zoom()); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A refused put must leave the last accepted value: after 10, the 9.5 is refused and the
        // zoom stays 10; for Excel, 401 after 400 leaves 400. Rounding before the range check
        // would turn 9.5 into 10 and let it through. The final 150 shows that refusals do not
        // block later puts.
        const struct {
            double value;
            HRESULT status;
            double zoomAfter;
        } puts[] = {
            {10, S_OK, 10},
            {9.5, DISP_E_EXCEPTION, 10},
            {each.highest, S_OK, each.highest},
            {each.highest + 1, DISP_E_EXCEPTION, each.highest},
            {-150, DISP_E_EXCEPTION, each.highest},
            {0, DISP_E_EXCEPTION, each.highest},
            {150, S_OK, 150},
        };
        for (const auto& put : puts) {
            EXPECT_EQ(putProperty(each.object, each.member, real(put.value)), put.status) << put.value;
            EXPECT_EQ(each.zoom(), put.zoomAfter) << put.value;
        }
        VARIANT text{};
        text.vt = VT_BSTR;
        // A null BSTR is a valid string, so the put is refused for its type alone and there is
        // nothing to free.
        text.bstrVal = nullptr;
        EXPECT_EQ(putProperty(each.object, each.member, text), DISP_E_TYPEMISMATCH);
    }
}

TEST(OfficeStandIns, PowerPointReadsItsZoomAsASixteenBitInteger)
{
    desktop::Trace trace;
    desktop::PowerPointStandIn powerPoint(trace);
    powerPoint.setZoom(233);
    VARIANT dirty;
    // Fills every byte so that untouched ones stay visible. 233 is 0xE9, and writing it as 16 bits
    // leaves 0xABAB in the upper half of lVal, which therefore differs from 233. The type is then
    // set to VT_EMPTY, because a garbage type would be misread by code that clears the result
    // before filling it.
    std::memset(&dirty, 0xAB, sizeof dirty);
    dirty.vt = VT_EMPTY;
    ASSERT_EQ(getProperty(powerPoint.view(), u"Zoom", dirty), S_OK);
    EXPECT_EQ(dirty.vt, VT_I2);
    EXPECT_EQ(dirty.iVal, 233);
    EXPECT_NE(dirty.lVal, 233) << "only the 16-bit member is written";

    VARIANT clean{};
    ASSERT_EQ(getProperty(powerPoint.view(), u"Zoom", clean), S_OK);
    EXPECT_EQ(clean.lVal, 233) << "a client that zero-fills reads the same through the 32-bit member";
}

TEST(OfficeStandIns, WordWithoutADocumentRefusesToBrowse)
{
    desktop::Trace trace;
    for (const bool documentOpen : {true, false}) {
        SCOPED_TRACE(documentOpen ? "document" : "no document");
        desktop::WordStandIn word(trace);
        word.setDocumentOpen(documentOpen);
        const HRESULT expected = documentOpen ? S_OK : DISP_E_EXCEPTION;
        EXPECT_EQ(callMethod(word.browser(), u"Next", {}), expected);
        EXPECT_EQ(callMethod(word.browser(), u"Next", {}), expected);
        EXPECT_EQ(callMethod(word.browser(), u"Previous", {}), expected);
        // With a document the page goes 1, 2, 3 and back to 2. Without one, all three calls are
        // refused and the page stays at 1.
        EXPECT_EQ(word.browsedPage(), documentOpen ? 2 : 1);
    }
}

// Arming a failure affects one call of the named member and then wears off. The flag selects how
// it fails: false returns DISP_E_EXCEPTION, true throws a C++ exception out of Invoke. A name that
// no member has is reported with false, so a misspelt test cannot pass unnoticed.
TEST(OfficeStandIns, TheNextCallOfAMemberCanBeMadeToFailOrRaise)
{
    desktop::Trace trace;
    desktop::ExcelStandIn excel(trace);
    EXPECT_FALSE(excel.failNextCall(u"NoSuchMember", false));

    // The lower-case name still matches SmallScroll, as automation names ignore case. The failed
    // call must also have no effect: the row stays at 1, and the next call moves it to 2.
    ASSERT_TRUE(excel.failNextCall(u"smallscroll", false));
    EXPECT_EQ(callMethod(excel.window(), u"SmallScroll", {number(1)}), DISP_E_EXCEPTION);
    EXPECT_EQ(excel.topRow(), 1);
    EXPECT_EQ(callMethod(excel.window(), u"SmallScroll", {number(1)}), S_OK) << "only the next call fails";
    EXPECT_EQ(excel.topRow(), 2);

    ASSERT_TRUE(excel.failNextCall(u"ActiveWindow", true));
    VARIANT result{};
    EXPECT_THROW(getProperty(excel.application(), u"ActiveWindow", result), platform::AutomationFault);
    EXPECT_EQ(getProperty(excel.application(), u"ActiveWindow", result), S_OK);
    // The successful read returned the window object with a reference for the caller, which
    // clearing the VARIANT releases.
    VariantClear(&result);
}
