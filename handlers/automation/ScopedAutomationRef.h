#pragma once
// A reference that its function releases and deletes as soon as it is done with it. Declared in the
// order of the path walked, they go innermost first, also when a call raises.

#include "handlers/automation/AutomationRef.h"

#include <memory>

struct AutomationRefReleaser {
    void operator()(AutomationRef* reference) const
    {
        reference->release();
        delete reference;
    }
};

using ScopedAutomationRef = std::unique_ptr<AutomationRef, AutomationRefReleaser>;

inline ScopedAutomationRef scoped(std::unique_ptr<AutomationRef> reference)
{
    return ScopedAutomationRef(reference.release());
}
