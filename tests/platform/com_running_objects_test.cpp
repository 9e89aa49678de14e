/*
 * Exercises two lookups: a program id to its class id, and a class id to the object registered as
 * running. The tests watch the object's reference count to see who holds it. The registrations are
 * shared state using one class id, so each test revokes its own entry before its stack object goes
 * away.
 */
#include "platform/com/DispatchObject.h"
#include "platform/com/RunningObjects.h"

#include <gtest/gtest.h>

namespace {
constexpr CLSID sheetClass{0x11112222, 0x3333, 0x4444, {1, 2, 3, 4, 5, 6, 7, 8}};

// Needs no members, since only its address and reference count matter.
class Application : public platform::DispatchObject {};
}

TEST(ComRunningObjects, ProgIdResolvesWithoutRegardToCase)
{
    platform::registerProgId(u"Sheet.Application", sheetClass);
    CLSID found{};
    EXPECT_EQ(CLSIDFromProgID(u"sheet.application", &found), S_OK);
    EXPECT_TRUE(IsEqualGUID(found, sheetClass));
    EXPECT_EQ(CLSIDFromProgID(u"Nothing.Application", &found), CO_E_CLASSSTRING);
    // The earlier lookup had filled this in, so the failed one must have reset it.
    EXPECT_TRUE(IsEqualGUID(found, GUID_NULL));
    EXPECT_EQ(CLSIDFromProgID(nullptr, &found), E_INVALIDARG);
}

TEST(ComRunningObjects, StrongEntryHoldsOneReferenceUntilRevoked)
{
    Application application;
    IUnknown* unknown = nullptr;
    EXPECT_EQ(GetActiveObject(sheetClass, nullptr, &unknown), MK_E_UNAVAILABLE);
    EXPECT_EQ(unknown, nullptr);

    DWORD registration = 0;
    ASSERT_EQ(RegisterActiveObject(&application, sheetClass, ACTIVEOBJECT_STRONG, &registration), S_OK);
    EXPECT_EQ(application.referenceCount(), 1);

    ASSERT_EQ(GetActiveObject(sheetClass, nullptr, &unknown), S_OK);
    EXPECT_EQ(unknown, static_cast<IUnknown*>(&application));
    EXPECT_EQ(application.referenceCount(), 2);
    // Returns the reference from GetActiveObject; the strong entry's own one remains until the
    // revoke.
    unknown->Release();

    EXPECT_EQ(RevokeActiveObject(registration, nullptr), S_OK);
    EXPECT_EQ(application.referenceCount(), 0);
    EXPECT_EQ(GetActiveObject(sheetClass, nullptr, &unknown), MK_E_UNAVAILABLE);
    // A registration can be revoked once; the same number is then refused.
    EXPECT_EQ(RevokeActiveObject(registration, nullptr), E_INVALIDARG);
}

TEST(ComRunningObjects, WeakEntryHoldsNoReference)
{
    Application application;
    DWORD registration = 0;
    ASSERT_EQ(RegisterActiveObject(&application, sheetClass, ACTIVEOBJECT_WEAK, &registration), S_OK);
    // A weak entry does not keep the object alive, so it must be revoked while the object still
    // exists.
    EXPECT_EQ(application.referenceCount(), 0);
    EXPECT_EQ(RevokeActiveObject(registration, nullptr), S_OK);
    EXPECT_EQ(application.referenceCount(), 0);
}
