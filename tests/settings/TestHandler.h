#pragma once
// A handler with a name and a list of function names, nothing more: enough to read and write settings.

#include "core/AppRegistry.h"
#include "core/CAppHandler.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class TestHandler : public CAppHandler {
public:
    TestHandler(const char* handlerName, std::initializer_list<const char*> functionNames)
    {
        setName(handlerName);
        for (const char* functionName : functionNames) {
            AppFunction function;
            function.setName(functionName);
            addFunction(function);
        }
    }
    void initialize() override {}
    bool match(HWND) override { return false; }
};

// Owns test handlers and registers them in the order they are added.
class TestApplications {
public:
    TestHandler& add(const char* handlerName, std::initializer_list<const char*> functionNames)
    {
        handlers_.push_back(std::make_unique<TestHandler>(handlerName, functionNames));
        registry.registerHandler(handlers_.back().get());
        return *handlers_.back();
    }

    AppRegistry registry;

private:
    std::vector<std::unique_ptr<TestHandler>> handlers_;
};

inline void setFunction(AppFunction& function, std::uint32_t threshold, std::uint32_t rate, std::uint32_t axis,
                        bool swapSign, const char* text = "")
{
    function.threshold = threshold;
    function.rate.setReload(rate);
    function.axis = axis;
    function.swapSign = swapSign;
    function.setText(text);
}

inline void setAxes(CAppHandler& handler, std::initializer_list<std::int32_t> entries)
{
    std::size_t axis = 0;
    for (std::int32_t entry : entries)
        handler.axisMap[axis++] = entry;
}
