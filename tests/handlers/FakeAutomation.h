/*
 * Imitates a running automation server inside the test process. Each member is a name bound to a
 * lambda that works on public fields of its object, so a test can set up what a client will read
 * and inspect what it sent. RunningApplication puts the parts in order: it registers the program's
 * name, publishes the object, and withdraws it at the end of its scope.
 */
#pragma once
// Small automation objects for the client's tests: an application published under "Fake.Application"
// with a window object, members that fail in each way a client meets, and a method that records
// exactly what it was called with.

#include "platform/com/DispatchObject.h"
#include "platform/com/RunningObjects.h"

#include <string>
#include <vector>

namespace fake {

inline constexpr CLSID applicationClass{0x0fa4e001, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};

// One argument as the callee saw it.
struct SeenArgument {
    VARTYPE type;
    // A shallow copy: a string or object pointer in it still belongs to the caller and may be
    // invalid after the call. `text` holds the characters for later comparison.
    VARIANT value;
    std::u16string text;
};

struct SeenCall {
    std::vector<SeenArgument> arguments;  // in array order: rgvarg[0] first
    UINT namedCount = 0;
    bool resultRequested = false;
};

class Window : public platform::DispatchObject {
public:
    Window()
    {
        addProperty(u"Width", [this](VARIANT& result) {
            result.vt = VT_I4;
            result.lVal = width;
            return S_OK;
        });
    }
    LONG width = 640;
};

class Application : public platform::DispatchObject {
public:
    Application()
    {
        addProperty(u"Window", [this](VARIANT& result) {
            // The window is a member and lives as long as the application, whatever references a
            // client holds.
            returnObject(result, window);
            return S_OK;
        });
        addProperty(u"Self", [this](VARIANT& result) {
            returnObject(result, *this);
            return S_OK;
        });
        // Succeeds with a null object, so a client has to check the pointer as well as the result
        // code.
        addProperty(u"Nothing", [](VARIANT& result) {
            result.vt = VT_DISPATCH;
            result.pdispVal = nullptr;
            return S_OK;
        });
        addProperty(u"Broken", [](VARIANT&) { return E_FAIL; });
        addProperty(
            u"Count",
            [this](VARIANT& result) {
                result.vt = VT_I4;
                result.lVal = count;
                return S_OK;
            },
            [this](const VARIANT& value) {
                seenPut = value;
                // A value that numberOf cannot convert leaves -1 here.
                count = numberOf(value).value_or(-1);
                if (value.vt == VT_BSTR)
                    putText = value.bstrVal;
                return S_OK;
            });
        addProperty(u"Small", [](VARIANT& result) {
            result.vt = VT_I2;
            // Fills only the 16-bit field, so a client must go by `vt` and not read lVal.
            result.iVal = 300;
            return S_OK;
        });
        addMethod(u"Record", [this](const DISPPARAMS& arguments, VARIANT* result) {
            SeenCall call;
            call.namedCount = arguments.cNamedArgs;
            call.resultRequested = result != nullptr;
            // Automation passes positional arguments last first: Record(1, 2) arrives with 2 at
            // index 0.
            for (UINT i = 0; i < arguments.cArgs; ++i) {
                const VARIANT& value = arguments.rgvarg[i];
                call.arguments.push_back({value.vt, value, value.vt == VT_BSTR && value.bstrVal ? value.bstrVal : u""});
            }
            calls.push_back(call);
            return S_OK;
        });
        addMethod(u"OpenWindow", [this](const DISPPARAMS&, VARIANT* result) {
            // Without a place for the result, no reference may be handed out, as nobody would
            // release it.
            if (result != nullptr)
                returnObject(*result, window);
            return S_OK;
        });
    }

    // A weak registration does not keep the object alive, so quit() has to run before the
    // application is destroyed.
    void start() { RegisterActiveObject(this, applicationClass, ACTIVEOBJECT_WEAK, &registration); }
    void quit() { RevokeActiveObject(registration, nullptr); }

    Window window;
    LONG count = 7;
    VARIANT seenPut{};
    std::u16string putText;
    std::vector<SeenCall> calls;
    DWORD registration = 0;
};

// Installs the class and runs the application for the length of a test.
class RunningApplication {
public:
    RunningApplication()
    {
        platform::registerProgId(u"Fake.Application", applicationClass);
        application.start();
    }
    // The body of a destructor runs before members are destroyed, so the entry is revoked while
    // the object still exists.
    ~RunningApplication() { application.quit(); }
    Application application;
};

}
