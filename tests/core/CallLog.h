#pragma once
// Test doubles shared by the core tests. Function code has only its AppFunction to go on, so the
// functions below write to the log that the running test installs (each test runs in its own process,
// and the fixture installs and removes the log).

#include "core/AppFunction.h"
#include "core/AutomationRecovery.h"
#include "platform/com/Apartment.h"

#include <sstream>
#include <string>
#include <vector>

namespace coretest {

struct CallLog {
    std::vector<std::string> events;
};

inline CallLog* activeLog = nullptr;

inline void logEvent(std::string event)
{
    if (activeLog != nullptr)
        activeLog->events.push_back(std::move(event));
}

// "<name> axis <n> motion <x> <y> <z> <a> <b> <c>"
inline std::string describeCall(const AppFunction& function)
{
    std::ostringstream line;
    line << function.name << " axis " << function.axis << " motion";
    for (float value : function.motion)
        line << ' ' << value;
    return line.str();
}

// A function's code that only records that it was called and what it saw.
inline void recordCall(AppFunction* function)
{
    logEvent(describeCall(*function));
}

class LoggedReference : public HeldReference {
public:
    explicit LoggedReference(std::string label) : label(std::move(label)) {}
    ~LoggedReference() override { logEvent("delete " + label); }
    void release() override
    {
        logEvent("release " + label + " com " + std::to_string(platform::comInitializationDepth()));
    }

private:
    std::string label;
};

class LoggedRecovery : public AutomationRecovery {
public:
    void releaseAll() override { logEvent("releaseAll com " + std::to_string(platform::comInitializationDepth())); }
};

inline AppFunction makeFunction(const char* name, void (*handler)(AppFunction*), std::uint32_t threshold = 0)
{
    AppFunction function;
    function.setName(name);
    function.handler = handler;
    function.threshold = threshold;
    return function;
}

}
