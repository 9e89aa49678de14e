/*
 * Checks what VariantClear releases and what it refuses, by watching an object's reference count
 * and the number of live strings.
 */
#include "platform/com/DispatchObject.h"

#include <gtest/gtest.h>

namespace {
class Plain : public platform::DispatchObject {};
}

TEST(ComVariant, ClearFreesWhatTheValueOwns)
{
    Plain object;
    // One reference for each of the two variants that will point at the object. Clearing both
    // takes the count from 2 to 0, and the object must survive that because it lives on the stack.
    object.AddRef();
    object.AddRef();

    VARIANT dispatch{};
    dispatch.vt = VT_DISPATCH;
    dispatch.pdispVal = &object;
    VARIANT unknown{};
    unknown.vt = VT_UNKNOWN;
    unknown.punkVal = &object;
    VARIANT text{};
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(u"page");

    for (VARIANT* value : {&dispatch, &unknown, &text}) {
        EXPECT_EQ(VariantClear(value), S_OK);
        EXPECT_EQ(value->vt, VT_EMPTY);
    }
    EXPECT_EQ(object.referenceCount(), 0);
    EXPECT_EQ(platform::liveStringCount(), 0);
}

TEST(ComVariant, ClearLeavesWhatAReferenceArgumentPointsAt)
{
    BSTR text = SysAllocString(u"kept");
    VARIANT reference{};
    // With VT_BYREF the variant only borrows the string, so clearing it resets the type and the
    // caller still frees the text.
    reference.vt = VT_BYREF | VT_BSTR;
    reference.pbstrVal = &text;
    EXPECT_EQ(VariantClear(&reference), S_OK);
    EXPECT_EQ(reference.vt, VT_EMPTY);
    EXPECT_EQ(platform::liveStringCount(), 1);
    SysFreeString(text);
}

TEST(ComVariant, ClearRefusesUnknownTypes)
{
    VARIANT bad{};
    bad.vt = 0x77;
    EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
    EXPECT_EQ(bad.vt, 0x77);
    // VT_VARIANT is valid only together with VT_BYREF.
    bad.vt = VT_VARIANT;
    EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
    VARIANT fresh;
    VariantInit(&fresh);
    EXPECT_EQ(fresh.vt, VT_EMPTY);
}
