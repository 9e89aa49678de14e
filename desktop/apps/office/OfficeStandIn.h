#pragma once
// What the three stand-in Office applications share: an installed class under the application's
// ProgID, an application object entered in the running-object table while the application runs, and
// the reference counts of every object of its model, so a test can see that a client gave back every
// reference it took. While it runs, its main window is on the desktop with the class and title the
// handlers recognise.

#include "desktop/Trace.h"
#include "desktop/apps/office/OfficeObject.h"
#include "platform/com/guid.h"
#include "platform/types.h"

#include <map>
#include <string>
#include <vector>

namespace desktop {

class OfficeStandIn {
public:
    OfficeStandIn(const OfficeStandIn&) = delete;
    OfficeStandIn& operator=(const OfficeStandIn&) = delete;
    virtual ~OfficeStandIn();

    // Opens the main window and enters the application object in the running-object table; clients
    // can then attach. The table's entry holds one reference on the application object while the
    // application runs.
    void start();
    // Removes the entry (clients can no longer attach) and closes the application's windows.
    void quit();
    bool running() const { return registration != 0; }
    // Null while the application does not run.
    HWND mainWindow() const { return mainWindowHandle; }

    // Opens or closes the document (workbook, document, presentation) whose window the model's
    // ActiveWindow designates; with none open, ActiveWindow reads as an empty object.
    virtual void setDocumentOpen(bool open) = 0;

    const std::string& name() const { return applicationName; }
    OfficeObject& application() { return applicationObject; }

    // References that clients hold on each object of the model, by path ("Application" for the
    // application object, "ActiveWindow.View" ...). The running-object table's own reference on the
    // application object is not counted.
    std::map<std::string, long> referenceCounts() const;

protected:
    struct WindowLook {
        const char* className;
        const char* title;
    };

    OfficeStandIn(Trace& trace, std::string name, const char16_t* progId, const CLSID& clsid, WindowLook mainLook);

    // A further top-level window of the application, closed when it quits. Null when it cannot be made.
    HWND openWindow(WindowLook look);
    // Called when the application quits, before the main window closes.
    virtual void closeOtherWindows() { }

    // Makes an object of the model known to referenceCounts.
    void addObject(OfficeObject& object);

    Trace& trace;

private:
    std::string applicationName;
    CLSID classId;
    OfficeObject applicationObject;
    std::vector<OfficeObject*> objects;
    DWORD registration = 0;
    WindowLook mainLook;
    HWND mainWindowHandle = nullptr;
};

}
