#include "core/CAppHandler.h"

#include "core/FixedText.h"
#include "platform/com/Apartment.h"
#include "platform/fault/FaultGuard.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

bool equalIgnoringCase(const char* left, const char* right)
{
    for (; *left != '\0' && *right != '\0'; ++left, ++right) {
        if (std::tolower(static_cast<unsigned char>(*left)) != std::tolower(static_cast<unsigned char>(*right)))
            return false;
    }
    return *left == *right;
}

// A function's code is outside code as far as the dispatch is concerned (a plug-in's above all): an
// exception it throws and a fault it causes (a null pointer, a division by zero, a bus error) are the same
// failure to recover from. False when the code threw or faulted.
bool callFunction(AppFunction& function)
{
    auto call = [&function] { function.handler(&function); };
    return platform::callCompletes(call);
}

}

CAppHandler::CAppHandler(AutomationRecovery* automationRecovery) : automationRecovery(automationRecovery)
{
    std::fill(std::begin(axisMap), std::end(axisMap), -1);
    std::fill(std::begin(buttonMap), std::end(buttonMap), -1);
}

void CAppHandler::setName(const char* newName)
{
    core::copyFixedText(name, newName);
}

void CAppHandler::addFunction(const AppFunction& function)
{
    functions.push_back(function);
    functions.back().owner = this;
}

AppFunction* CAppHandler::getFunction(unsigned index)
{
    return index < functions.size() ? &functions[index] : nullptr;
}

const AppFunction* CAppHandler::getFunction(unsigned index) const
{
    return index < functions.size() ? &functions[index] : nullptr;
}

AppFunction* CAppHandler::findFunctionByName(const char* text)
{
    if (text == nullptr)
        return nullptr;
    for (AppFunction& function : functions) {
        if (std::strstr(function.name, text) != nullptr)
            return &function;
    }
    return nullptr;
}

void CAppHandler::resetRates()
{
    for (AppFunction& function : functions)
        function.rate.reloadCurrent();
}

std::int32_t CAppHandler::findFunctionIndexByWholeName(const char* functionName) const
{
    if (functionName == nullptr)
        return -1;
    for (std::size_t index = 0; index < functions.size(); ++index) {
        if (equalIgnoringCase(functions[index].name, functionName))
            return static_cast<std::int32_t>(index);
    }
    return -1;
}

void CAppHandler::assignFunction(std::int32_t& mapEntry, std::size_t functionIndex, const char* text)
{
    functions[functionIndex].setText(text);
    mapEntry = static_cast<std::int32_t>(functionIndex);
}

void CAppHandler::assignButtonByName(unsigned button, const char* functionName, const char* text)
{
    if (button >= buttonCount)
        return;
    const std::int32_t index = findFunctionIndexByWholeName(functionName);
    if (index >= 0)
        assignFunction(buttonMap[button], static_cast<std::size_t>(index), text);
}

void CAppHandler::assignButtonByIndex(unsigned button, unsigned functionIndex, const char* text)
{
    if (button >= buttonCount || functionIndex >= functions.size())
        return;
    assignFunction(buttonMap[button], functionIndex, text);
}

// Callers pass axes 0 to 5; anything else is refused rather than written past the map.
void CAppHandler::assignAxisByName(unsigned axis, const char* functionName, const char* text)
{
    if (axis >= axisCount)
        return;
    const std::int32_t index = findFunctionIndexByWholeName(functionName);
    if (index >= 0)
        assignFunction(axisMap[axis], static_cast<std::size_t>(index), text);
}

void CAppHandler::assignAxisByIndex(unsigned axis, unsigned functionIndex, const char* text)
{
    if (axis >= axisCount || functionIndex >= functions.size())
        return;
    assignFunction(axisMap[axis], functionIndex, text);
}

AxisValues CAppHandler::selectFunctions(const AxisValues& values) const
{
    AxisValues selection;
    for (unsigned axis = 0; axis < axisCount; ++axis) {
        const std::int32_t mapped = axisMap[axis];
        const bool valid = mapped >= 0 && static_cast<std::size_t>(mapped) < functions.size();
        selection[axis] = valid && axisMagnitude(values[axis]) >= functions[mapped].threshold ? mapped : -1;
    }
    return selection;
}

void CAppHandler::processMotion(int x, int y, int z, int a, int b, int c)
{
    const AxisValues values{x, y, z, a, b, c};
    const auto selection = selectFunctions(values);
    for (unsigned axis = 0; axis < axisCount; ++axis) {
        if (selection[axis] < 0)
            continue;
        // Indices, not pointers: a function's code may append functions and move the list.
        const auto index = static_cast<std::size_t>(selection[axis]);
        AppFunction& function = functions[index];
        if (function.handler == nullptr)
            continue;
        function.axis = axis;
        for (unsigned j = 0; j < axisCount; ++j) {
            const auto value = static_cast<float>(values[j]);
            function.motion[j] = function.swapSign ? -value : value;
        }
        if (!callFunction(function))
            recoverFromFailedFunction(index);
    }
}

// A function that failed in the middle of an automation call may leave interfaces held and the
// thread's COM state unusable; start both afresh while keeping start-up's initialisation balanced.
void CAppHandler::recoverFromFailedFunction(std::size_t functionIndex)
{
    if (automationRecovery != nullptr)
        automationRecovery->releaseAll();
    functions[functionIndex].releaseReferences();
    CoUninitialize();
    CoInitialize(nullptr);
}
