#pragma once
// While it lives, X protocol errors on any connection of the test are ignored instead of ending the
// process (Xlib's default): a test that looks at other programs' windows meets windows that go away
// between two requests, and such a request then simply finds nothing.

typedef struct _XDisplay Display;

namespace realtest {

class XErrorsIgnored {
public:
    // Sends what is queued on `display` first, so that earlier requests' errors stay their own.
    explicit XErrorsIgnored(Display* display);
    // Waits for the replies to the requests made meanwhile, then puts the previous handler back.
    ~XErrorsIgnored();
    XErrorsIgnored(const XErrorsIgnored&) = delete;
    XErrorsIgnored& operator=(const XErrorsIgnored&) = delete;

private:
    // Xlib's handler type names a struct that cannot be declared here; the pointer is kept as any
    // function pointer and converted back, which keeps its value.
    using AnyFunction = void (*)();
    Display* display_;
    AnyFunction previousHandler_;
};

}  // namespace realtest
