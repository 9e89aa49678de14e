/*
 * Posts two kinds of notice, each guarded by its own flag, so that one kind does not silence the
 * other. The flags are never cleared, so an object posts each kind at most once, with the text
 * that fits its first call. Separate functions build the texts from their arguments alone.
 */
#include "handlers/libreoffice/LibreOfficeNotices.h"

void LibreOfficeNotices::keysInstead(bool setUp)
{
    if (toldKeys)
        return;
    // Set before posting, so a further call adds no second notice while the first still waits to
    // be shown.
    toldKeys = true;
    notice.post(keysInsteadText(setUp), caption, MB_ICONINFORMATION);
}

void LibreOfficeNotices::notAnswered(std::chrono::milliseconds bound)
{
    if (toldNotAnswered)
        return;
    toldNotAnswered = true;
    notice.post(notAnsweredText(bound), caption);
}

std::string LibreOfficeNotices::keysInsteadText(bool setUp)
{
    if (!setUp)
        return "LibreOffice is not set up for Orbidesk, so its keys are used (no zoom, no fine scrolling).\n"
               "To enable automation: close LibreOffice, run \"orbidesk --setup-libreoffice\", start LibreOffice.";
    return "LibreOffice does not answer on Orbidesk's pipe, so its keys are used (no zoom, no fine scrolling).\n"
           "It was set up while it ran: close LibreOffice and start it again.";
}

std::string LibreOfficeNotices::notAnsweredText(std::chrono::milliseconds bound)
{
    return "LibreOffice did not answer within " + std::to_string(bound.count()) +
           " ms; what it was asked was skipped.\n"
           "Orbidesk goes on without waiting for it (said once).";
}
