#pragma once
// What the three stand-in Office applications share, on top of the stand-in base: an installed class
// under the application's ProgID, an application object entered in the running-object table for as
// long as the application runs (the stand-in exists), and the reference counts of every object of its
// model, so a test can see that a client gave back every reference it took.

#include "desktop/apps/StandInApp.h"
#include "desktop/apps/office/OfficeObject.h"
#include "platform/com/Guid.h"

#include <map>
#include <string>
#include <vector>

namespace desktop {

class OfficeStandIn : public StandInApp {
public:
    // Leaves the running-object table; clients can no longer attach.
    ~OfficeStandIn() override;

    // Opens or closes the document (workbook, document, presentation) whose window the model's
    // ActiveWindow designates; with none open, ActiveWindow reads as an empty object.
    virtual void setDocumentOpen(bool open) = 0;

    OfficeObject& application() { return applicationObject; }

    // Makes the next call of `member` (a property or method name, without regard to case) on the first
    // object of the model that has it fail: with an error status, or by raising an exception out of the
    // call when `raise` is set. False when no object of the model has that member.
    bool failNextCall(std::u16string_view member, bool raise);

    // References that clients hold on each object of the model, by path ("Application" for the
    // application object, "ActiveWindow.View" ...). The running-object table's own reference on the
    // application object is not counted.
    std::map<std::string, long> referenceCounts() const;

protected:
    // Shows the main window and enters the application object in the running-object table, which
    // holds one reference on it.
    OfficeStandIn(Trace& trace, std::string name, const char16_t* progId, const CLSID& clsid,
                  const WindowTreeLayout& mainWindow);

    // Makes an object of the model known to referenceCounts.
    void addObject(OfficeObject& object);

private:
    OfficeObject applicationObject;
    std::vector<OfficeObject*> objects;
    DWORD registration = 0;
};

}
