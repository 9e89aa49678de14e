#pragma once
// One selectable function of an application: its display name, the code that performs it and the
// per-function settings the user edits. The field order is the record's documented layout.
//
// Call protocol every function's code follows: release its references, step `rate`; when the rate is
// no longer pending, act on `motion[axis]` and reload the rate (also when the action could not be
// performed); release its references again.

#include "core/HeldReference.h"
#include "core/RateDivider.h"

#include <cstdint>
#include <vector>

class CAppHandler;
class DispatchRegistry;

struct AppFunction {
    // Axis (0 to 5, X Y Z A B C) that triggered the present call; the dispatch sets it before each call.
    std::uint32_t axis = 0;
    // Negate all six values given to the function.
    bool swapSign = false;
    // References acquired during one call, owned by this record. Copies share the pointers; only
    // releaseReferences() frees them, so the list is empty between calls.
    std::vector<HeldReference*> automationRefs;
    // Smallest absolute axis value at which the function fires.
    std::uint32_t threshold = 0;
    char name[64] = {};
    char text[255] = {};
    // X, Y, Z, A, B, C of the present event, after the sign rule.
    float motion[6] = {};
    RateDivider rate;
    // Null means the function does nothing and is never called.
    void (*handler)(AppFunction*) = nullptr;
    // A plug-in's entry for this function, called by the plug-in trampoline; null for built-ins.
    std::int32_t (*pluginHandler)(std::int32_t) = nullptr;
    // The automation registry a built-in Office function attaches through, set by the handler that adds
    // the function (its code is a plain function and has no other way to reach it); null for others.
    DispatchRegistry* dispatchRegistry = nullptr;
    // The handler whose list holds the function, set when the handler adds it, so that a function's
    // code can reach the state of its handler (a recognised window, say) without any global.
    CAppHandler* owner = nullptr;

    // Copies a text into `name` / `text`, cut to fit and terminated; null leaves the field as it is.
    void setName(const char* newName);
    void setText(const char* newText);

    // Releases and deletes every held reference in order, then empties the list.
    void releaseReferences();
};
