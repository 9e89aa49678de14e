/*
 * Drives late-bound COM automation against an in-process fake application: attaching by program
 * name, then reading, writing and calling members through references. A client and the references
 * obtained from it share one DispatchRegistry, which keeps a single COM reference for each
 * distinct pointer. Releasing through one holder therefore gives the pointer up for its other
 * holders too, and their later releases find nothing to return. The fake objects start with a
 * reference count of 0, so 1 means the registry's reference is outstanding and 0 means it has been
 * given back. Many tests end with releaseAll to drop what their references still hold.
 */
#include "FakeAutomation.h"
#include "handlers/automation/AutomationClient.h"
#include "handlers/automation/AutomationRef.h"
#include "handlers/automation/DispatchRegistry.h"
#include "platform/com/WideText.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {
// The members are destroyed in reverse order, so the registry goes before the fake application
// whose pointers it holds. Clients are locals of the tests and go before both, while the registry
// they refer to still exists.
class AutomationClientTest : public ::testing::Test {
protected:
    fake::RunningApplication running;
    fake::Application& application = running.application;
    DispatchRegistry registry;
};

// Asks the object itself for the id of a name, so that expectations need not repeat the numbers
// the fake uses.
DISPID idOf(IDispatch& object, const char16_t* name)
{
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    // The HRESULT is not looked at; a lookup that leaves the id untouched yields DISPID_UNKNOWN,
    // which then fails the comparison in the calling test.
    DISPID id = DISPID_UNKNOWN;
    object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    return id;
}
}

TEST_F(AutomationClientTest, AttachFindsTheRunningApplicationAndDetachGivesItBack)
{
    {
        AutomationClient client(registry);
        // The name differs from the "Fake.Application" used below only in case, so this also pins
        // down that program names are matched without regard to case.
        ASSERT_TRUE(client.attach(u"fake.application"));
        EXPECT_EQ(client.dispatch(), static_cast<IDispatch*>(&application));
        EXPECT_TRUE(IsEqualGUID(client.clsid(), fake::applicationClass));
        EXPECT_EQ(registry.size(), 1u);
        EXPECT_EQ(application.referenceCount(), 1);

        client.detach();
        EXPECT_EQ(client.dispatch(), nullptr);
        EXPECT_TRUE(IsEqualGUID(client.clsid(), GUID_NULL));
        EXPECT_EQ(application.referenceCount(), 0);
        // A second detach must be harmless: releasing again would take the count from 0 to -1.
        client.detach();
        EXPECT_EQ(application.referenceCount(), 0);

        ASSERT_TRUE(client.attach(u"Fake.Application"));
    }
    // Leaving the scope detaches.
    EXPECT_EQ(application.referenceCount(), 0);
    EXPECT_EQ(registry.size(), 0u);
}

TEST_F(AutomationClientTest, AttachFailsQuietlyWhenTheApplicationIsNotThere)
{
    AutomationClient client(registry);
    EXPECT_FALSE(client.attach(u"Unknown.Application"));
    // The program name is still the known one here; only the running instance is gone, so attach
    // has to fail at finding the object and must leave no pointer or registry entry behind.
    application.quit();
    EXPECT_FALSE(client.attach(u"Fake.Application"));
    EXPECT_EQ(client.dispatch(), nullptr);
    EXPECT_EQ(registry.size(), 0u);
    EXPECT_EQ(application.referenceCount(), 0);
    application.start();
}

TEST_F(AutomationClientTest, ObjectPropertyHoldsTheObjectAndValuePropertyHoldsItsParent)
{
    AutomationClient client(registry);
    ASSERT_TRUE(client.attach(u"Fake.Application"));

    auto window = client.getProperty(u"Window");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->dispatch(), static_cast<IDispatch*>(&application.window));
    // An object-valued property is resolved to the object it returned, so the reference addresses
    // that object's default member and no longer the "Window" member of the application.
    EXPECT_EQ(window->dispid(), DISPID_VALUE);
    EXPECT_EQ(std::u16string(window->memberName()), u"Window");

    auto count = client.getProperty(u"Count");
    ASSERT_NE(count, nullptr);
    // A plain value has no object of its own, so the reference keeps the application and the id of
    // "Count"; later reads and writes go through that pair.
    EXPECT_EQ(count->dispatch(), static_cast<IDispatch*>(&application));
    EXPECT_EQ(count->dispid(), idOf(application, u"Count"));

    auto record = client.getMethod(u"Record");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->dispatch(), static_cast<IDispatch*>(&application));
    EXPECT_EQ(record->dispid(), idOf(application, u"Record"));

    // The application's pointer is entered once however many holders share it.
    EXPECT_EQ(registry.size(), 2u);
    // The client, "Count" and "Record" all hold the application, yet its count stays 1; the second
    // registry entry is the window.
    EXPECT_EQ(application.referenceCount(), 1);
    EXPECT_EQ(application.window.referenceCount(), 1);
    registry.releaseAll();
}

TEST_F(AutomationClientTest, FailedLookupsGiveNullAndHoldNothing)
{
    AutomationClient client(registry);
    ASSERT_TRUE(client.attach(u"Fake.Application"));
    // A lookup that fails must not enter anything: the registry still has just the application's
    // entry after all three names and the missing method.
    for (const char16_t* name : {u"Missing", u"Broken", u"Nothing"})
        EXPECT_EQ(client.getProperty(name), nullptr) << platform::toUtf8(name);
    EXPECT_EQ(client.getMethod(u"Missing"), nullptr);
    EXPECT_EQ(registry.size(), 1u);
    client.detach();
    // After detach there is no object to ask, so even names that exist give null.
    EXPECT_EQ(client.getProperty(u"Window"), nullptr);
    EXPECT_EQ(client.getMethod(u"Record"), nullptr);
    EXPECT_EQ(application.referenceCount(), 0);
}

TEST_F(AutomationClientTest, SharedPointerIsReleasedOnceWhicheverHolderLetsGoFirst)
{
    // Runs the same sharing with the release order swapped, since neither the object reference nor
    // the property reference may be the sole owner of the window pointer.
    for (const bool objectFirst : {true, false}) {
        AutomationClient client(registry);
        ASSERT_TRUE(client.attach(u"Fake.Application"));
        auto window = client.getProperty(u"Window");
        auto width = window->getProperty(u"Width");
        ASSERT_NE(width, nullptr);
        EXPECT_EQ(width->dispatch(), window->dispatch());
        EXPECT_EQ(application.window.referenceCount(), 1);

        AutomationRef& first = objectFirst ? *window : *width;
        AutomationRef& second = objectFirst ? *width : *window;
        // This returns the one shared reference, so the window drops from 1 to 0 although the
        // other holder has not let go yet.
        first.release();
        EXPECT_EQ(application.window.referenceCount(), 0);
        EXPECT_EQ(first.dispatch(), nullptr);
        EXPECT_EQ(first.dispid(), 0);
        // The registry no longer holds the pointer, so this only clears the holder's own fields. A
        // plain COM Release here would bring the count to -1.
        second.release();
        EXPECT_EQ(application.window.referenceCount(), 0) << (objectFirst ? "object first" : "property first");
        EXPECT_EQ(second.dispatch(), nullptr);
    }
    EXPECT_EQ(application.referenceCount(), 0);
}

TEST_F(AutomationClientTest, ReleasesAfterReleaseAllReleaseNothingFurther)
{
    AutomationClient client(registry);
    ASSERT_TRUE(client.attach(u"Fake.Application"));
    auto window = client.getProperty(u"Window");
    auto count = client.getProperty(u"Count");
    // Takes the references away underneath three live holders. Their own releases below must
    // consult the registry first, or the counts would fall below 0.
    registry.releaseAll();
    EXPECT_EQ(application.referenceCount(), 0);
    EXPECT_EQ(application.window.referenceCount(), 0);
    window->release();
    count->release();
    client.detach();
    EXPECT_EQ(application.referenceCount(), 0);
    EXPECT_EQ(application.window.referenceCount(), 0);
}

TEST_F(AutomationClientTest, ReadingAnObjectAlreadyHeldLeavesOneReference)
{
    AutomationClient client(registry);
    ASSERT_TRUE(client.attach(u"Fake.Application"));
    // "Self" returns the application, which the registry already holds. The extra reference that
    // came with the result is given back at once, so the count is 1 and not 2.
    auto self = client.getProperty(u"Self");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->dispatch(), client.dispatch());
    EXPECT_EQ(application.referenceCount(), 1);
    // This gives up the application for the client as well; the detach that follows has nothing
    // left to release.
    self->release();
    client.detach();
    EXPECT_EQ(application.referenceCount(), 0);
}

TEST_F(AutomationClientTest, GetValueReadsAfreshAndGivesZeroBytesOnFailure)
{
    AutomationClient client(registry);
    ASSERT_TRUE(client.attach(u"Fake.Application"));
    auto count = client.getProperty(u"Count");
    // Changed after the reference was made, so reading 42 shows that getValue calls the object
    // again and does not return what getProperty saw.
    application.count = 42;
    VARIANT value = count->getValue();
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 42);

    // A 16-bit result read through the 32-bit member stays non-negative.
    auto small = client.getProperty(u"Small");
    EXPECT_EQ(small->getValue().lVal, 300);

    // The window reference was made from "Window", which the window itself does not know.
    auto window = client.getProperty(u"Window");
    const VARIANT failed = window->getValue();
    const VARIANT zero{};
    // Comparing whole bytes covers the type and reserved fields too, so a caller may read
    // whichever member it expects and get zero.
    EXPECT_EQ(std::memcmp(&failed, &zero, sizeof zero), 0);
    registry.releaseAll();
}

TEST_F(AutomationClientTest, PutValueWritesThroughTheNamedPutArgument)
{
    AutomationClient client(registry);
    ASSERT_TRUE(client.attach(u"Fake.Application"));
    auto count = client.getProperty(u"Count");
    EXPECT_TRUE(count->putValue({VT_I4, 12}));
    EXPECT_EQ(application.count, 12);
    EXPECT_EQ(application.seenPut.vt, VT_I4);

    application.failNextCall(E_FAIL);
    EXPECT_FALSE(count->putValue({VT_I4, 13}));
    // The armed failure was used up by the put before; this one is refused because 1.5 is a double
    // where VT_I4 needs an integer. Neither changes the count of 12.
    EXPECT_FALSE(count->putValue({VT_I4, 1.5}));
    EXPECT_EQ(application.count, 12);

    EXPECT_TRUE(count->putValue({VT_BSTR, u"twelve"}));
    EXPECT_EQ(application.putText, u"twelve");
    // The string allocated to carry the text is freed once the put returns; the fake keeps its own
    // copy in putText.
    EXPECT_EQ(platform::liveStringCount(), 0);

    platform::failStringAllocation();
    EXPECT_FALSE(count->putValue({VT_BSTR, u"never"}));
    EXPECT_EQ(application.putText, u"twelve");
    registry.releaseAll();
}

TEST_F(AutomationClientTest, FirstListedArgumentIsTheFirstOfTheArray)
{
    AutomationClient client(registry);
    ASSERT_TRUE(client.attach(u"Fake.Application"));
    auto record = client.getMethod(u"Record");
    // The second argument has the value 0 and still counts as an argument; only a type of 0 ends
    // the list. By the IDispatch convention the array runs from last parameter to first, so
    // callers list arguments in that reversed order.
    ASSERT_TRUE(record->invoke({{VT_I4, 5}, {VT_I4, 0}}));
    ASSERT_TRUE(record->invoke({}));
    ASSERT_EQ(application.calls.size(), 2u);

    const auto& twoArguments = application.calls[0];
    ASSERT_EQ(twoArguments.arguments.size(), 2u);
    EXPECT_EQ(twoArguments.arguments[0].value.lVal, 5);
    EXPECT_EQ(twoArguments.arguments[1].value.lVal, 0);
    EXPECT_EQ(twoArguments.namedCount, 0u);
    EXPECT_TRUE(twoArguments.resultRequested);
    EXPECT_TRUE(application.calls[1].arguments.empty());

    // Unlike invoke with an empty list, this passes no place for a result, which the recorded call
    // shows as resultRequested being false.
    ASSERT_TRUE(record->invokeNoArgs());
    EXPECT_TRUE(application.calls[2].arguments.empty());
    EXPECT_FALSE(application.calls[2].resultRequested);
    registry.releaseAll();
}

TEST_F(AutomationClientTest, EachTypePlacesItsValueInItsMember)
{
    AutomationClient client(registry);
    ASSERT_TRUE(client.attach(u"Fake.Application"));
    auto record = client.getMethod(u"Record");
    std::int32_t flag = 0x7777;
    double real = 0;
    VARIANT whole{};
    whole.vt = VT_I2;
    whole.iVal = -3;
    // Covers the argument types in one call, including values that have to be narrowed or
    // converted on the way into the VARIANT.
    ASSERT_TRUE(record->invoke({{VT_I2, 0x12345},
                                {VT_I4, -9},
                                {VT_R4, 2.5},
                                {VT_R8, 0.125},
                                {VT_CY, std::int64_t{123456789012}},
                                {VT_DATE, 36526.5},
                                {VT_BSTR, u"text"},
                                {VT_DISPATCH, static_cast<IDispatch*>(&application.window)},
                                {VT_ERROR, static_cast<int>(E_FAIL)},
                                {VT_BOOL, 7},
                                {VT_BOOL, 0},
                                AutomationArgument(whole),
                                {VT_UNKNOWN, static_cast<IUnknown*>(&application)},
                                {VT_BYREF | VT_R8, &real},
                                {VT_BYREF | VT_BOOL, &flag}}));
    ASSERT_EQ(application.calls.size(), 1u);
    const auto& seen = application.calls[0].arguments;
    ASSERT_EQ(seen.size(), 15u);
    const std::vector<VARTYPE> types{
        VT_I2,    VT_I4,   VT_R4,   VT_R8, VT_CY,      VT_DATE,          VT_BSTR,           VT_DISPATCH,
        VT_ERROR, VT_BOOL, VT_BOOL, VT_I2, VT_UNKNOWN, VT_BYREF | VT_R8, VT_BYREF | VT_BOOL};
    for (std::size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(seen[i].type, types[i]) << "argument " << i;
    // VT_I2 keeps the low 16 bits: 0x12345 becomes 0x2345.
    EXPECT_EQ(seen[0].value.iVal, 0x2345);
    EXPECT_EQ(seen[1].value.lVal, -9);
    EXPECT_EQ(seen[2].value.fltVal, 2.5f);
    EXPECT_EQ(seen[3].value.dblVal, 0.125);
    EXPECT_EQ(seen[4].value.cyVal.int64, 123456789012);
    EXPECT_EQ(seen[5].value.date, 36526.5);
    EXPECT_EQ(seen[6].text, u"text");
    EXPECT_EQ(seen[7].value.pdispVal, static_cast<IDispatch*>(&application.window));
    EXPECT_EQ(seen[8].value.scode, E_FAIL);
    // Any nonzero integer must become VARIANT_TRUE, which is -1; passing the 7 through unchanged
    // would fail comparisons with VARIANT_TRUE.
    EXPECT_EQ(seen[9].value.boolVal, VARIANT_TRUE);
    EXPECT_EQ(seen[10].value.boolVal, VARIANT_FALSE);
    EXPECT_EQ(seen[11].value.iVal, -3);
    EXPECT_EQ(seen[12].value.punkVal, static_cast<IUnknown*>(&application));
    EXPECT_EQ(seen[13].value.pdblVal, &real);
    EXPECT_EQ(static_cast<void*>(seen[14].value.pboolVal), static_cast<void*>(&flag));
    // The 32-bit target of a by-reference boolean starts from 0.
    EXPECT_EQ(flag, 0);
    // Strings made for the call are gone after it; objects passed keep their count.
    EXPECT_EQ(platform::liveStringCount(), 0);
    EXPECT_EQ(application.window.referenceCount(), 0);
    registry.releaseAll();
}

TEST_F(AutomationClientTest, RefusedArgumentsMakeNoCall)
{
    AutomationClient client(registry);
    ASSERT_TRUE(client.attach(u"Fake.Application"));
    auto record = client.getMethod(u"Record");
    EXPECT_FALSE(record->invoke({{VT_I4, 1}, {VT_NULL, 0}}));
    // The type and the C++ type of the value must agree: the integer 1 is not converted to a
    // double for VT_R8.
    EXPECT_FALSE(record->invoke({{VT_R8, 1}}));
    EXPECT_FALSE(record->invoke({{VT_BYREF | VT_EMPTY, static_cast<void*>(nullptr)}}));
    // The limit is 255 arguments, tested from both sides: 256 are refused, and after pop_back the
    // same list goes through as the only recorded call.
    std::vector<AutomationArgument> tooMany(256, AutomationArgument(VT_I4, 1));
    EXPECT_FALSE(record->invoke(tooMany));
    tooMany.pop_back();
    EXPECT_TRUE(record->invoke(tooMany));
    ASSERT_EQ(application.calls.size(), 1u);
    EXPECT_EQ(application.calls[0].arguments.size(), 255u);

    // A type 0 closes the list: what follows it is not passed.
    EXPECT_TRUE(record->invoke({{VT_I4, 1}, {VT_EMPTY, 0}, {VT_I4, 2}}));
    EXPECT_EQ(application.calls.back().arguments.size(), 1u);
    registry.releaseAll();
}

TEST_F(AutomationClientTest, StringThatCannotBeMadeStopsTheCallAndFreesTheOthers)
{
    AutomationClient client(registry);
    ASSERT_TRUE(client.attach(u"Fake.Application"));
    auto record = client.getMethod(u"Record");
    // Lets one allocation succeed and fails the next, so "made" exists when "not made" cannot be
    // created. It has to be freed even though the call never happens.
    platform::failStringAllocation(1);
    EXPECT_FALSE(record->invoke({{VT_BSTR, u"made"}, {VT_BSTR, u"not made"}, {VT_BSTR, u"never tried"}}));
    EXPECT_TRUE(application.calls.empty());
    EXPECT_EQ(platform::liveStringCount(), 0);
    registry.releaseAll();
}

TEST_F(AutomationClientTest, StringInsideAWholeVariantStaysItsOwners)
{
    AutomationClient client(registry);
    ASSERT_TRUE(client.attach(u"Fake.Application"));
    auto record = client.getMethod(u"Record");
    VARIANT owned{};
    owned.vt = VT_BSTR;
    owned.bstrVal = SysAllocString(u"mine");
    // The argument borrows the caller's string while "made here" is allocated for the call. One
    // live string afterwards means that only the second was freed; freeing both would leave the
    // caller a dangling pointer.
    EXPECT_TRUE(record->invoke({AutomationArgument(owned), {VT_BSTR, u"made here"}}));
    EXPECT_EQ(platform::liveStringCount(), 1);
    EXPECT_EQ(std::u16string(owned.bstrVal), u"mine");
    VariantClear(&owned);
    registry.releaseAll();
}

TEST_F(AutomationClientTest, ObjectReturnedByAMethodIsGivenBackWithTheReference)
{
    AutomationClient client(registry);
    ASSERT_TRUE(client.attach(u"Fake.Application"));
    auto open = client.getMethod(u"OpenWindow");
    ASSERT_TRUE(open->invoke({}));
    EXPECT_EQ(open->result().vt, VT_DISPATCH);
    // The method returns the same window with a new reference each time. The surplus from the
    // second call is given back, so the count stays 1 rather than growing with each call.
    ASSERT_TRUE(open->invoke({}));
    EXPECT_EQ(application.window.referenceCount(), 1);
    open->release();
    open.reset();
    EXPECT_EQ(application.window.referenceCount(), 0);
    client.detach();
    EXPECT_EQ(application.referenceCount(), 0);
}

TEST_F(AutomationClientTest, FailedCallReportsFalse)
{
    AutomationClient client(registry);
    ASSERT_TRUE(client.attach(u"Fake.Application"));
    auto record = client.getMethod(u"Record");
    // The failure has to be armed again for the second form of call, since it covers a single
    // call. The fake does not record failed calls, which is why the list is still empty at the
    // end.
    application.failNextCall(DISP_E_EXCEPTION);
    EXPECT_FALSE(record->invoke({{VT_I4, 1}}));
    application.failNextCall(DISP_E_EXCEPTION);
    EXPECT_FALSE(record->invokeNoArgs());
    // A released reference has no object to call, so the three attempts below report false without
    // reaching the application.
    record->release();
    EXPECT_FALSE(record->invoke({}));
    EXPECT_FALSE(record->invokeNoArgs());
    EXPECT_FALSE(record->putValue({VT_I4, 1}));
    EXPECT_TRUE(application.calls.empty());
}
