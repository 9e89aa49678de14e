#pragma once
// A handler whose application is whichever window the test says it is.

#include "core/CAppHandler.h"

namespace coretest {

class TestHandler : public CAppHandler {
public:
    explicit TestHandler(const char* handlerName = "Test Application", AutomationRecovery* recovery = nullptr)
        : CAppHandler(recovery)
    {
        setName(handlerName);
    }

    void initialize() override {}
    bool match(HWND window) override { return window != nullptr && window == claimedWindow; }

    HWND claimedWindow = nullptr;
};

}
