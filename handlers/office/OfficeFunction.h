#pragma once
// Building blocks of the built-in Office handlers: their function records, the value that triggered a
// call, and the window tests of their `match`.

#include "core/AppFunction.h"
#include "handlers/office/OfficeFunctionSpecs.h"
#include "platform/Types.h"

#include <cstdint>
#include <string>

namespace office {

// A function record with its name, code, threshold and rate (as both current and reload count),
// attaching through `registry`.
AppFunction makeFunction(const char* name, void (*handler)(AppFunction*), std::uint32_t threshold, std::uint32_t rate,
                         DispatchRegistry* registry);
AppFunction makeFunction(const FunctionSpec& spec, void (*handler)(AppFunction*), DispatchRegistry* registry);
// The "No Action" record every handler's list starts with.
AppFunction noAction();

// The signed value, after the sign swap, of the axis that triggered the present call.
float triggeringValue(const AppFunction& function);

// Title and class name as the handlers read them: at most 254 characters; empty for no window.
std::string windowTitle(HWND window);
std::string windowClassName(HWND window);
// Case-sensitive substring test.
bool contains(const std::string& text, const char* part);

}
