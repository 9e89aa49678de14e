/*
 * Drives a small automation object through IDispatch as a client would: a name is resolved to an
 * id, the arguments are packed into DISPPARAMS, and Invoke runs the registered callback. The tests
 * then compare the returned status with the object's own fields, which shows whether a refused or
 * failed call still had an effect. Objects live on the stack, so reference counts are only
 * observed and never decide lifetime.
 */
#include "platform/com/DispatchObject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// A small object: a writable number, a read-only child object and a method that records its
// positional parameters.
class Gauge : public platform::DispatchObject {
public:
    // Ids follow the order of registration, starting at 1: Level is 1, Needle 2 and Move 3. The
    // name tests below rely on this, so a new member belongs at the end.
    Gauge()
    {
        addProperty(
            u"Level",
            [this](VARIANT& result) {
                result.vt = VT_I4;
                result.lVal = level;
                return S_OK;
            },
            [this](const VARIANT& value) {
                const auto number = numberOf(value);
                // Checked before the assignment, so a value that is no number leaves the level as
                // it was.
                if (!number)
                    return DISP_E_TYPEMISMATCH;
                level = static_cast<LONG>(*number);
                return S_OK;
            });
        // Registered without a setter, which makes it read-only: a put is answered with
        // DISP_E_MEMBERNOTFOUND.
        addProperty(u"Needle", [this](VARIANT& result) {
            if (needle == nullptr)
                return DISP_E_MEMBERNOTFOUND;
            // The result carries a reference of its own, which the caller gives back with
            // VariantClear.
            returnObject(result, *needle);
            return S_OK;
        });
        addMethod(u"Move", [this](const DISPPARAMS& arguments, VARIANT*) {
            // Keeps the latest call only, and an empty list after a call shows that the method did
            // not run or had no arguments.
            moves.clear();
            for (UINT position = 0; position < arguments.cArgs; ++position)
                moves.push_back(numberOf(*positionalArgument(arguments, position)).value_or(-99));
            return S_OK;
        });
    }

    LONG level = 100;
    // Not owned: the test keeps the needle alive for as long as the gauge can return it.
    Gauge* needle = nullptr;
    std::vector<double> moves;
};

// Turns a failed lookup into DISPID_UNKNOWN, so call() still reaches Invoke with an unknown name
// and the test sees Invoke's own refusal.
DISPID idOf(IDispatch& object, const char16_t* name)
{
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 12345;
    const HRESULT status = object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    return SUCCEEDED(status) ? id : DISPID_UNKNOWN;
}

// Arguments are passed on in array order, so the caller lists the last parameter first. asPut is
// separate from flags so that a test can build a put lacking its named argument. A proper put of
// one value has cArgs 1 and cNamedArgs 1, because the named value is included in the total.
HRESULT call(IDispatch& object, const char16_t* name, WORD flags, std::vector<VARIANT> arguments, VARIANT* result,
             bool asPut = false)
{
    // DISPPARAMS takes the address of this id, so it has to be a variable that lives through the
    // Invoke call.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{arguments.data(), asPut ? &put : nullptr, static_cast<UINT>(arguments.size()),
                          asPut ? 1u : 0u};
    return object.Invoke(idOf(object, name), IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, result, nullptr,
                         nullptr);
}

VARIANT number(LONG value)
{
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}
}

TEST(ComDispatchObject, QueryInterfaceCountsReferencesForKnownInterfacesOnly)
{
    Gauge gauge;
    void* found = nullptr;
    EXPECT_EQ(gauge.QueryInterface(IID_IDispatch, &found), S_OK);
    EXPECT_EQ(found, static_cast<IDispatch*>(&gauge));
    EXPECT_EQ(gauge.QueryInterface(IID_IUnknown, &found), S_OK);
    // The count starts at 0 for a stack object, and the two successful queries have each added
    // one.
    EXPECT_EQ(gauge.referenceCount(), 2);
    constexpr IID other{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(gauge.QueryInterface(other, &found), E_NOINTERFACE);
    // The pointer still held the gauge from the query before, so this proves that a failed query
    // clears it. No reference is added either, since two releases then reach 0.
    EXPECT_EQ(found, nullptr);
    gauge.Release();
    gauge.Release();
    EXPECT_EQ(gauge.referenceCount(), 0);
    // One release too many shows as a negative count rather than freeing the object.
    gauge.Release();
    EXPECT_EQ(gauge.referenceCount(), -1);
}

TEST(ComDispatchObject, NamesResolveWithoutRegardToCase)
{
    Gauge gauge;
    EXPECT_EQ(idOf(gauge, u"Level"), 1);
    EXPECT_EQ(idOf(gauge, u"lEVEL"), 1);
    EXPECT_EQ(idOf(gauge, u"Move"), 3);
    EXPECT_EQ(gauge.memberName(3), u"Move");

    LPOLESTR names[] = {const_cast<LPOLESTR>(u"Tilt")};
    DISPID id = 0;
    EXPECT_EQ(gauge.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
    // The id started at 0, so it was overwritten although the call failed.
    EXPECT_EQ(id, DISPID_UNKNOWN);
    // The interface id argument must be IID_NULL. Any name lookup comes second, as the same
    // unknown name gives a different error here.
    EXPECT_EQ(gauge.GetIDsOfNames(IID_IDispatch, names, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNINTERFACE);
}

TEST(ComDispatchObject, PropertiesReadWriteAndReturnObjectsWithAReference)
{
    Gauge gauge;
    Gauge needle;
    gauge.needle = &needle;

    VARIANT result{};
    ASSERT_EQ(call(gauge, u"Level", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 100);

    EXPECT_EQ(call(gauge, u"Level", DISPATCH_PROPERTYPUT, {number(42)}, nullptr, true), S_OK);
    EXPECT_EQ(gauge.level, 42);

    // The variant is reused without clearing, which is fine after a VT_I4 because it holds no
    // resource.
    ASSERT_EQ(call(gauge, u"Needle", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_DISPATCH);
    EXPECT_EQ(result.pdispVal, static_cast<IDispatch*>(&needle));
    EXPECT_EQ(needle.referenceCount(), 1);
    // Releases the reference held by the variant, taking the needle's count from 1 back to 0.
    VariantClear(&result);
    EXPECT_EQ(needle.referenceCount(), 0);

    // A read whose result nobody takes does not leave a reference behind.
    EXPECT_EQ(call(gauge, u"Needle", DISPATCH_PROPERTYGET, {}, nullptr), S_OK);
    EXPECT_EQ(needle.referenceCount(), 0);
}

// Each case breaks one rule of the call: the number of arguments, the named put argument, the kind
// of access or the member's name.
TEST(ComDispatchObject, MalformedCallsAreRefused)
{
    Gauge gauge;
    struct Case {
        const char* what;
        const char16_t* member;
        WORD flags;
        std::vector<VARIANT> arguments;
        bool asPut;
        HRESULT expected;
    };
    const std::vector<Case> cases{
        {"put without the named put argument",
         u"Level",
         DISPATCH_PROPERTYPUT,
         {number(1)},
         false,
         DISP_E_BADPARAMCOUNT},
        {"put with two values", u"Level", DISPATCH_PROPERTYPUT, {number(1), number(2)}, true, DISP_E_BADPARAMCOUNT},
        {"put on a read-only property", u"Needle", DISPATCH_PROPERTYPUT, {number(1)}, true, DISP_E_MEMBERNOTFOUND},
        {"read with an argument", u"Level", DISPATCH_PROPERTYGET, {number(1)}, false, DISP_E_BADPARAMCOUNT},
        {"property called as a method", u"Level", DISPATCH_METHOD, {}, false, DISP_E_MEMBERNOTFOUND},
        {"method read as a property", u"Move", DISPATCH_PROPERTYGET, {}, false, DISP_E_MEMBERNOTFOUND},
        {"unknown member", u"Tilt", DISPATCH_METHOD, {}, false, DISP_E_MEMBERNOTFOUND},
    };
    for (const auto& c : cases) {
        VARIANT result{};
        EXPECT_EQ(call(gauge, c.member, c.flags, c.arguments, &result, c.asPut), c.expected) << c.what;
    }
    // The refused puts tried to store 1, so an unchanged level shows that they were stopped before
    // the setter ran.
    EXPECT_EQ(gauge.level, 100);
}

TEST(ComDispatchObject, PositionalArgumentsCountFromTheEndOfTheArray)
{
    Gauge gauge;
    // The array holds the last parameter first.
    EXPECT_EQ(call(gauge, u"Move", DISPATCH_METHOD, {number(4), number(3), number(2), number(1)}, nullptr), S_OK);
    // Position 0 is the last array element, here 1, and position 3 is the first, here 4.
    EXPECT_EQ(gauge.moves, (std::vector<double>{1, 2, 3, 4}));
}

// Covers values held directly, values behind a pointer and a variant that points to another
// variant. Null pointers and text must give nullopt, not a crash or a zero.
TEST(ComDispatchObject, NumbersAreReadFromEveryNumericForm)
{
    // These locals are pointed to by the by-reference variants, so they must outlive the loop at
    // the end.
    std::int16_t shortValue = -7;
    double doubleValue = 2.5;
    VARIANT inner = number(9);
    struct Case {
        VARIANT value;
        std::optional<double> expected;
    };
    VARIANT i2{}, r4{}, byrefI2{}, byrefR8{}, byrefVariant{}, text{}, nullByref{};
    i2.vt = VT_I2, i2.iVal = 300;
    r4.vt = VT_R4, r4.fltVal = 1.5f;
    byrefI2.vt = VT_BYREF | VT_I2, byrefI2.piVal = &shortValue;
    byrefR8.vt = VT_BYREF | VT_R8, byrefR8.pdblVal = &doubleValue;
    // Two steps are needed here: the outer variant leads to inner, whose VT_I4 value is 9.
    byrefVariant.vt = VT_BYREF | VT_VARIANT, byrefVariant.pvarVal = &inner;
    text.vt = VT_BSTR, text.bstrVal = nullptr;
    nullByref.vt = VT_BYREF | VT_I4, nullByref.plVal = nullptr;
    const std::vector<Case> cases{{i2, 300},
                                  {r4, 1.5},
                                  {byrefI2, -7},
                                  {byrefR8, 2.5},
                                  {byrefVariant, 9},
                                  {text, std::nullopt},
                                  {nullByref, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::DispatchObject::numberOf(c.value), c.expected) << "type " << c.value.vt;
}

TEST(ComDispatchObject, PlannedFailureHitsTheNamedMemberOnce)
{
    Gauge gauge;
    // The name is matched without regard to case, so u"move" plans a failure for Move. The Level
    // read that follows passes and does not use the plan up.
    gauge.failNextCall(E_FAIL, u"move");
    VARIANT result{};
    EXPECT_EQ(call(gauge, u"Level", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(call(gauge, u"Move", DISPATCH_METHOD, {number(5)}, nullptr), E_FAIL);
    // The planned failure is returned in place of running the method, so nothing was recorded.
    EXPECT_TRUE(gauge.moves.empty());
    EXPECT_EQ(call(gauge, u"Move", DISPATCH_METHOD, {number(5)}, nullptr), S_OK);
    EXPECT_EQ(gauge.moves, std::vector<double>{5});
}

TEST(ComDispatchObject, PlannedFailureCanLetCallsThroughFirst)
{
    Gauge gauge;
    // Two calls to Level pass and the third fails. The call to Move does not count towards the
    // two, and the fourth Level read works again because the plan is spent.
    gauge.failNextCall(E_FAIL, u"Level", 2);
    VARIANT result{};
    EXPECT_EQ(call(gauge, u"Move", DISPATCH_METHOD, {}, nullptr), S_OK);
    EXPECT_EQ(call(gauge, u"Level", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(call(gauge, u"Level", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(call(gauge, u"Level", DISPATCH_PROPERTYGET, {}, &result), E_FAIL);
    EXPECT_EQ(call(gauge, u"Level", DISPATCH_PROPERTYGET, {}, &result), S_OK);
}

// Here the failure is a C++ exception leaving Invoke, not a status. The level stays 100 after it,
// and the same put then succeeds and stores 7, so the raise happens once.
TEST(ComDispatchObject, PlannedRaiseThrowsOutOfInvokeWithoutRunningTheMember)
{
    Gauge gauge;
    gauge.raiseOnNextCall();
    EXPECT_THROW(call(gauge, u"Level", DISPATCH_PROPERTYPUT, {number(7)}, nullptr, true), platform::AutomationFault);
    EXPECT_EQ(gauge.level, 100);
    EXPECT_EQ(call(gauge, u"Level", DISPATCH_PROPERTYPUT, {number(7)}, nullptr, true), S_OK);
    EXPECT_EQ(gauge.level, 7);
}
