#include "desktop/apps/office/OfficeStandIns.h"

#include "desktop/apps/office/ExcelStandIn.h"
#include "desktop/apps/office/PowerPointStandIn.h"
#include "desktop/apps/office/WordStandIn.h"

namespace desktop {

namespace {
bool knownVariant(const std::string& name, const std::string& variant)
{
    return variant.empty() || variant == "no-document" || (name == "powerpoint" && variant == "slideshow");
}
}

std::unique_ptr<OfficeStandIn> makeOfficeStandIn(const std::string& name, const std::string& variant, Trace& trace)
{
    if (!knownVariant(name, variant))
        return nullptr;
    if (name == "excel")
        return std::make_unique<ExcelStandIn>(trace);
    if (name == "word")
        return std::make_unique<WordStandIn>(trace);
    if (name == "powerpoint")
        return std::make_unique<PowerPointStandIn>(trace);
    return nullptr;
}

void startOfficeStandIn(OfficeStandIn& standIn, const std::string& variant)
{
    if (!knownVariant(standIn.name(), variant))
        return;
    standIn.setDocumentOpen(variant != "no-document");
    standIn.start();
    auto* powerPoint = dynamic_cast<PowerPointStandIn*>(&standIn);
    if (powerPoint != nullptr && variant == "slideshow")
        powerPoint->startSlideShow();
}

}
