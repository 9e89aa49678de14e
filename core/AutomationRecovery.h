#pragma once
// The automation client's "release everything you still hold", which the motion dispatch calls after
// a function failed in the middle of an automation call. The client implements it and outlives every
// handler, so handlers never delete it.

class AutomationRecovery {
public:
    virtual void releaseAll() = 0;

protected:
    ~AutomationRecovery() = default;
};
