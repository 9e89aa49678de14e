#pragma once
// Base of every application handler: recognises its application's windows, carries the functions the
// application offers and the user's assignment of those functions to the six axes and five buttons,
// and turns one motion event into calls of the assigned functions (processMotion).
//
// The fields are public: the settings reader and writer and the dialogs read and edit them in place.

#include "core/AppFunction.h"
#include "core/AutomationRecovery.h"
#include "core/AxisValues.h"
#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CAppHandler {
public:
    static constexpr unsigned axisCount = 6;
    static constexpr unsigned buttonCount = 5;

    // `automationRecovery` is told to release everything after a function failed; null when the
    // handler's functions hold no automation references.
    explicit CAppHandler(AutomationRecovery* automationRecovery = nullptr);
    CAppHandler(const CAppHandler&) = delete;
    CAppHandler& operator=(const CAppHandler&) = delete;

    // Fills the handler (name, functions with "No Action" first) and, for a built-in, registers it.
    virtual void initialize() = 0;
    // True when the given top-level window belongs to this handler's application.
    virtual bool match(HWND window) = 0;
    // Assignments. An out-of-range button or axis, a null or unknown name or an out-of-range index
    // changes nothing. A non-null `text` replaces the assigned function's text.
    virtual void assignButtonByName(unsigned button, const char* functionName, const char* text);
    virtual void assignButtonByIndex(unsigned button, unsigned functionIndex, const char* text);
    virtual void assignAxisByName(unsigned axis, const char* functionName, const char* text);
    virtual void assignAxisByIndex(unsigned axis, unsigned functionIndex, const char* text);
    // Calls the function assigned to each axis whose value passes the function's threshold, in axis
    // order. A function that throws or faults (a null pointer, a division by zero...) is recovered from
    // and the next axis is served.
    virtual void processMotion(int x, int y, int z, int a, int b, int c);
    // Plug-in handlers are deleted through the base when plug-ins are unloaded.
    virtual ~CAppHandler() = default;

    const char* getName() const { return name; }
    // Cut to fit and terminated; null leaves the name as it is.
    void setName(const char* newName);

    // Appends a copy of the function, owned by this handler.
    void addFunction(const AppFunction& function);
    std::size_t functionCount() const { return functions.size(); }
    // Null when the index is not below the count.
    AppFunction* getFunction(unsigned index);
    const AppFunction* getFunction(unsigned index) const;
    // First function whose name contains `text` (case-sensitive); an empty text finds the first
    // function, a null text none.
    AppFunction* findFunctionByName(const char* text);

    // Restarts every function's rate count.
    void resetRates();

    // Per axis, the index of the assigned function whose threshold the axis value reaches, or -1.
    // Changes nothing.
    AxisValues selectFunctions(const AxisValues& values) const;

    char name[255] = {};
    std::vector<AppFunction> functions;
    // Index into `functions` per axis X, Y, Z, A, B, C, or -1 for none.
    std::int32_t axisMap[axisCount];
    // Index into `functions` per controller button 0 to 4, or -1 for none.
    std::int32_t buttonMap[buttonCount];

private:
    std::int32_t findFunctionIndexByWholeName(const char* functionName) const;
    void assignFunction(std::int32_t& mapEntry, std::size_t functionIndex, const char* text);
    void recoverFromFailedFunction(std::size_t functionIndex);

    AutomationRecovery* automationRecovery;
};
