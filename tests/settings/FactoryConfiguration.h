/*
 * Keeps a constant table of applications and replays it into a TestApplications, so the settings
 * exist in memory without any file being parsed. For each row buildFactoryConfiguration has
 * addBareHandler create and register a handler that knows only its function names, then fills in
 * the axis map and the values of each function. The registry-wide settings come last, because the
 * default handler is looked up by name and has to be registered by then. The path helper at the
 * end stands apart from this and reads nothing.
 */
#pragma once
// The factory settings as handlers in memory: ten applications with their functions, assignments and
// values, switching allowed and "Outlook Express" receiving by default.

#include "tests/settings/TestHandler.h"

#include <array>

struct FactoryFunction {
    const char* name;
    std::uint32_t threshold;
    // Handed to rate.setReload as it stands, so a 0, as in Excel's zoom, is passed on too.
    std::uint32_t rate;
    // Kept apart from axisMap, and the two may differ: PowerPoint's zoom has 0 here while its
    // axisMap places function 1 at axis 1.
    std::uint32_t axis;
    bool swapSign;
};

struct FactoryApplication {
    const char* name;
    // One entry per axis, each a position in functions, where 0 is "No Action" in every row:
    // Excel's 3 in the first slot is "Weak Left/Right ". An entry must stay below the size of
    // functions, and reordering functions changes what the entries mean.
    std::array<std::int32_t, 6> axisMap;
    std::vector<FactoryFunction> functions;
};

inline const std::vector<FactoryApplication>& factoryApplications()
{
    // Built on the first call and shared by reference afterwards. Double and trailing spaces in
    // the names are part of the data and reach setName unchanged.
    static const std::vector<FactoryApplication> applications = {
        {"Microsoft Excel",
         {3, 1, 2, 0, 4, 0},
         {{"No Action", 0, 1, 0, false},
          {"Zoom active Window", 0, 0, 1, false},
          {"Weak Up/Down ", 50, 10, 2, false},
          {"Weak Left/Right ", 50, 10, 0, false},
          {"Strong Up/Down ", 50, 16, 4, true},
          {"Strong  Left/Right ", 50, 2, 0, false}}},
        {"Microsoft PowerPoint",
         {0, 1, 0, 0, 0, 0},
         {{"No Action", 0, 1, 0, false}, {"Zoom active Slide", 0, 10, 0, false}}},
        {"Microsoft Word",
         {0, 1, 3, 0, 2, 0},
         {{"No Action", 0, 1, 0, false},
          {"Zoom active Document", 0, 4, 1, false},
          {"Browse through Document", 50, 10, 4, true},
          {"Move through Document", 50, 5, 2, false}}},
        {"Netscape Navigator",
         {4, 0, 2, 0, 1, 0},
         {{"No Action", 0, 1, 0, false},
          {"Browse", 50, 16, 4, false},
          {"Move Up/Down ", 50, 0, 2, false},
          {"Move Left/Right", 50, 4, 0, false},
          {"History Back/Forward", 180, 19, 0, false}}},
        {"CubicEye",
         {0, 0, 3, 2, 1, 0},
         {{"No Action", 0, 0, 0, false},
          {"Turn left/right", 250, 6, 0, false},
          {"Turn up/down", 150, 10, 0, false},
          {"Zoom in/out", 150, 10, 0, false}}},
        {"Ghostview",
         {3, 0, 1, 0, 2, 0},
         {{"No Action", 0, 0, 0, false},
          {"Weak Up/ Down", 250, 4, 0, false},
          {"Strong Up/ Down", 150, 10, 0, false},
          {"Left / Right", 150, 10, 0, false}}},
        {"Internet Explorer 5.0",
         {4, 2, 2, 0, 1, 0},
         {{"No Action", 0, 0, 0, false},
          {"Browse", 250, 5, 0, false},
          {"Move Up / Down", 150, 3, 0, false},
          {"Move Left / Right", 150, 3, 0, false},
          {"History back / forward", 150, 3, 0, false}}},
        {"Netscape[EN] Mail 4.75",
         {0, 3, 1, 0, 5, 0},
         {{"No Action", 0, 0, 0, false},
          {"Next/ Previous Message", 250, 10, 0, false},
          {"Next/ Previous Unread", 150, 10, 0, false},
          {"Reply Message", 250, 18, 0, false},
          {"Zoom Message", 250, 15, 0, false},
          {"Weak move in Message ", 250, 3, 0, false},
          {"Strong move in Message ", 250, 15, 0, false}}},
        {"Microsoft Outlook",
         {3, 0, 1, 0, 2, 0},
         {{"No Action", 0, 0, 0, false},
          {"Up/Down Weak", 250, 10, 2, false},
          {"Up/Down Strong", 180, 9, 4, true},
          {"Left/Right", 250, 10, 0, false}}},
        {"Outlook Express",
         {0, 2, 1, 0, 3, 0},
         {{"No Action", 0, 0, 0, false},
          {"Next/ Previous Message", 120, 4, 2, true},
          {"Reply", 100, 2, 1, false},
          {"Move Up/Down Message", 150, 2, 4, true}}},
    };
    return applications;
}

// A handler for `application` with all its functions, unassigned and at constructor values.
inline TestHandler& addBareHandler(TestApplications& applications, const FactoryApplication& application)
{
    // Starts without names because the loop below adds them in table order, which
    // buildFactoryConfiguration relies on when it pairs functions by index.
    TestHandler& handler = applications.add(application.name, {});
    for (const FactoryFunction& factoryFunction : application.functions) {
        AppFunction function;
        function.setName(factoryFunction.name);
        handler.addFunction(function);
    }
    return handler;
}

// The registered handlers as the factory settings configure them.
inline void buildFactoryConfiguration(TestApplications& applications)
{
    for (const FactoryApplication& application : factoryApplications()) {
        TestHandler& handler = addBareHandler(applications, application);
        for (std::size_t axis = 0; axis < 6; ++axis)
            handler.axisMap[axis] = application.axisMap[axis];
        for (std::size_t index = 0; index < application.functions.size(); ++index) {
            const FactoryFunction& values = application.functions[index];
            setFunction(handler.functions[index], values.threshold, values.rate, values.axis, values.swapSign);
        }
    }
    applications.registry.setAllowAppSwitch(true);
    applications.registry.setDefaultHandler(applications.registry.findHandlerByName("Outlook Express"));
}

// Built from the ORBIDESK_SOURCE_DIR macro, which the build has to define as a string; whether the
// file exists is not checked here.
inline std::filesystem::path factorySettingsSource()
{
    return std::filesystem::path(ORBIDESK_SOURCE_DIR) / "ui" / "resources" / "factory.pdk";
}
