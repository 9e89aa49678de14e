#include "desktop/apps/PostedMessageStandIns.h"

#include "desktop/apps/acrobat/AcrobatStandIn.h"
#include "desktop/apps/gsview/GsviewStandIn.h"
#include "desktop/apps/ie5/Ie5StandIn.h"
#include "desktop/apps/navigator/NavigatorStandIn.h"
#include "desktop/apps/netscape-mail/NetscapeMailStandIn.h"
#include "desktop/apps/outlook/OutlookStandIn.h"

namespace desktop {

namespace {

template <typename StandIn> StandInCatalog::Factory factory()
{
    return [](const std::string& variant, Trace& trace) { return std::make_unique<StandIn>(variant, trace); };
}

// Both Outlook kinds share one class. The version is captured by value, because the parameter is
// gone by the time the catalog calls the lambda.
StandInCatalog::Factory outlookFactory(OutlookStandIn::Version version)
{
    return [version](const std::string& variant, Trace& trace) {
        return std::make_unique<OutlookStandIn>(version, variant, trace);
    };
}

}

void addPostedMessageStandIns(StandInCatalog& catalog)
{
    // The catalog refuses a variant that is not listed, so a new one must be added here before its
    // constructor can receive it. The ordinary variant "" needs no entry.
    catalog.add({"navigator", {"no-view"}, factory<NavigatorStandIn>()});
    catalog.add({"gsview", {"no-document", "lowercase-title"}, factory<GsviewStandIn>()});
    catalog.add({"ie5", {"no-page"}, factory<Ie5StandIn>()});
    catalog.add({"acrobat", {"no-document"}, factory<AcrobatStandIn>()});
    catalog.add({"netscape-mail", {"shallow", "newsgroup"}, factory<NetscapeMailStandIn>()});
    catalog.add({"outlook97",
                 {"contacts", "no-toolbar", "short-toolbar", "express"},
                 outlookFactory(OutlookStandIn::Version::Outlook97)});
    catalog.add({"outlook2000",
                 {"contacts", "no-toolbar", "short-toolbar", "express"},
                 outlookFactory(OutlookStandIn::Version::Outlook2000)});
}

}
