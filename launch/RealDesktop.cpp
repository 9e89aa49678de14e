#include "launch/RealDesktop.h"

#include "desktop/PostLine.h"
#include "platform/time/Timer.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "platform/x11/X11Desktop.h"

namespace {

constexpr char watchClass[] = "OrbideskX11Watch";
constexpr UINT_PTR watchTimer = 1;
constexpr UINT watchPeriod = 250;  // milliseconds

}  // namespace

std::unique_ptr<RealDesktop> RealDesktop::open(std::string& error)
{
    auto source = platform::x11::X11Desktop::open(nullptr, error);
    if (!source)
        return nullptr;
    return std::unique_ptr<RealDesktop>(new RealDesktop(std::move(source)));
}

RealDesktop::RealDesktop(std::unique_ptr<platform::x11::X11Desktop> x11) : source(std::move(x11))
{
    source->connection().onGone([this] {
        if (gone)
            return;
        gone = true;
        PostQuitMessage(0);
    });
    platform::installForeignWindows(source.get());

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = watchProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = watchClass;
    RegisterClassA(&windowClass);
    watchWindow = CreateWindowExA(0, watchClass, "", 0, 0, 0, 0, 0, nullptr, nullptr, windowClass.hInstance, nullptr);
    SetWindowLongPtrA(watchWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(watchWindow, watchTimer, watchPeriod, nullptr);
}

RealDesktop::~RealDesktop()
{
    if (watchWindow)
        DestroyWindow(watchWindow);
    platform::installForeignWindows(nullptr);
    source->releaseHeldKeys();
}

LRESULT CALLBACK RealDesktop::watchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_TIMER)
        return DefWindowProcA(window, message, wParam, lParam);
    if (auto* owner = reinterpret_cast<RealDesktop*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
        owner->source->connection().poll();
    return 0;
}

void RealDesktop::traceInto(desktop::Trace& trace)
{
    using Delivery = platform::ForeignWindows::Delivery;
    source->observePosts([&trace](HWND window, UINT message, WPARAM wParam, LPARAM lParam, Delivery delivery) {
        std::string line = desktop::postTraceLine("x11", window, message, wParam, lParam);
        if (delivery == Delivery::NotDelivered)
            line += " not delivered";
        else if (delivery == Delivery::WindowGone)
            line += " not delivered (the window is gone)";
        trace.write(std::move(line));
    });
}

void RealDesktop::stopTracing()
{
    source->observePosts(nullptr);
}

std::string RealDesktop::goneMessage() const
{
    return "the X server at \"" + source->connection().name() + "\" went away";
}
