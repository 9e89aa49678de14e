/*
 * Resetting goes straight to the desktop object, which rebuilds itself.
 */
#include "platform/desktop/Desktop.h"

namespace platform {

void resetDesktop()
{
    detail::Desktop::rebuild();
}

}  // namespace platform
