#pragma once
// A LibreOffice that the handler tests control: whether it can be reached, what each call answers, and a
// record of what it was asked (the zoom it was given back for a zoom it had).

#include "handlers/libreoffice/LibreOfficeAutomation.h"

#include <string>
#include <vector>

namespace lotest {

struct Asked {
    std::string what;  // "zoom", "scroll", "page", "line", "slide"
    std::string title;
    long value = 0;  // the new zoom, or the direction
    int rows = 0;
    int columns = 0;
    ScrollUnit unit = ScrollUnit::Cells;
};

class FakeAutomation : public LibreOfficeAutomation {
public:
    bool reachable() override { return isReachable; }
    bool setUp() const override { return isSetUp; }
    std::chrono::milliseconds bound() const override { return std::chrono::milliseconds(200); }

    AutomationOutcome zoomView(const std::string& title, const std::function<long(long)>& newZoom) override
    {
        asked.push_back({"zoom", title, newZoom(zoom)});
        return answer;
    }
    AutomationOutcome scrollSheet(const std::string& title, int rows, int columns, ScrollUnit unit) override
    {
        asked.push_back({"scroll", title, 0, rows, columns, unit});
        return answer;
    }
    AutomationOutcome stepPage(const std::string& title, int direction) override
    {
        return record("page", title, direction);
    }
    AutomationOutcome moveLine(const std::string& title, int direction) override
    {
        return record("line", title, direction);
    }
    AutomationOutcome stepSlide(const std::string& title, int direction) override
    {
        return record("slide", title, direction);
    }

    bool isReachable = true;
    bool isSetUp = true;
    long zoom = 100;  // what the view has when asked
    AutomationOutcome answer = AutomationOutcome::Done;
    std::vector<Asked> asked;

private:
    AutomationOutcome record(const char* what, const std::string& title, int direction)
    {
        asked.push_back({what, title, direction});
        return answer;
    }
};

}  // namespace lotest
