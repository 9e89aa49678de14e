#pragma once
// Attachment to the running copy of an application, found by its ProgID. It never starts the
// application: when none runs, attach fails and the caller does nothing. A function's code makes one
// attachment per action and lets it go when the action ends (the destructor detaches too, so an
// early return or an exception leaves nothing held).

#include "handlers/automation/AutomationHolder.h"
#include "platform/com/Guid.h"

class AutomationClient final : public AutomationHolder {
public:
    explicit AutomationClient(DispatchRegistry& registry);
    ~AutomationClient();

    // True when the application of `progId` runs and offers a dispatch interface, which the registry
    // then owns. An earlier attachment is let go first.
    bool attach(const OLECHAR* progId);
    // Gives the application's pointer back through the registry; nothing when not attached.
    void detach();

    const CLSID& clsid() const { return classId; }

private:
    CLSID classId = GUID_NULL;
};
