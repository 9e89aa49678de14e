#include "desktop/apps/office/OfficeStandIns.h"

#include "desktop/apps/office/ExcelStandIn.h"
#include "desktop/apps/office/PowerPointStandIn.h"
#include "desktop/apps/office/WordStandIn.h"

#include <memory>
#include <type_traits>

namespace desktop {

namespace {
template <typename StandIn> std::unique_ptr<StandInApp> createOffice(const std::string& variant, Trace& trace)
{
    auto standIn = std::make_unique<StandIn>(trace);
    standIn->setDocumentOpen(variant != "no-document");
    // Decided at compile time, because the Excel and Word types have no startSlideShow to call.
    if constexpr (std::is_same_v<StandIn, PowerPointStandIn>) {
        if (variant == "slideshow")
            standIn->startSlideShow();
    }
    return standIn;
}
}

void addOfficeStandIns(StandInCatalog& catalog)
{
    catalog.add({"excel", {"no-document"}, createOffice<ExcelStandIn>});
    catalog.add({"word", {"no-document"}, createOffice<WordStandIn>});
    catalog.add({"powerpoint", {"no-document", "slideshow"}, createOffice<PowerPointStandIn>});
}

}
