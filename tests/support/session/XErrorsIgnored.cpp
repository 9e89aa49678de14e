/*
 * Swaps Xlib's process-wide error handler for the object's lifetime, syncing before each swap
 * because errors arrive late; nested objects must end in reverse order.
 */
#include "tests/support/session/XErrorsIgnored.h"

#include <X11/Xlib.h>

namespace realtest {

namespace {

int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

}  // namespace

XErrorsIgnored::XErrorsIgnored(Display* display) : display_(display)
{
    XSync(display_, False);
    previousHandler_ = reinterpret_cast<AnyFunction>(XSetErrorHandler(ignoreError));
}

XErrorsIgnored::~XErrorsIgnored()
{
    XSync(display_, False);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(previousHandler_));
}

}  // namespace realtest
