#include "launch/DesktopChoice.h"

#include <cstdlib>

namespace {

using Kind = LaunchOptions::DesktopKind;

// What a user of a compositor without the protocols can do today.
constexpr char lackingAdvice[] = " (GNOME and KDE offer neither protocol; there, the programs that run through "
                                 "XWayland can be driven with --desktop x11)";

// An unset variable and one set to nothing both give an empty string; a null from getenv must not
// reach std::string.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Changes an ASCII lower-case letter only, so a line starting with a digit or a capital stays as
// it is. front() needs the check for empty.
std::string capitalized(std::string line)
{
    if (!line.empty() && line.front() >= 'a' && line.front() <= 'z')
        line.front() = static_cast<char>(line.front() - 'a' + 'A');
    return line;
}

// A compositor that answered but lacks what we need, rather than one that is not there.
bool lacksProtocols(const RealDesktop::WaylandFailure& failure)
{
    using Failure = platform::wayland::WaylandDesktop::Failure;
    return failure.kind == Failure::LacksForeignToplevel || failure.kind == Failure::LacksVirtualKeyboard ||
           failure.kind == Failure::NoSeat;
}

// Gives a choice on every path: a desktop that cannot be opened only adds its cause to the notice.
DesktopChoice chooseAutomatically()
{
    auto wayland = RealDesktop::openWayland();
    if (wayland) {
        const std::string display = environment("WAYLAND_DISPLAY");
        return {Kind::Wayland, std::move(*wayland),
                "Using the Wayland compositor " + display +
                    ": it offers the foreign-toplevel and virtual-keyboard protocols"};
    }
    const std::string why = wayland.error().message;
    const std::string x11Display = environment("DISPLAY");
    if (x11Display.empty())
        return {Kind::StandIn, nullptr, capitalized(why + "; DISPLAY is not set either: using the stand-in desktop")};
    auto x11 = RealDesktop::open();
    if (x11) {
        // Wayland could not be used, yet WAYLAND_DISPLAY is set: that is taken as the sign that
        // this X server is XWayland.
        const bool throughXWayland = !environment("WAYLAND_DISPLAY").empty();
        return {Kind::X11, std::move(*x11),
                capitalized(why + "; using X11 " + x11Display +
                            (throughXWayland ? " (XWayland): only XWayland programs can be driven" : ""))};
    }
    return {Kind::StandIn, nullptr, capitalized(why + "; " + x11.error() + ": using the stand-in desktop")};
}

}  // namespace

platform::Expected<DesktopChoice> chooseDesktop(Kind wanted)
{
    DesktopChoice choice;
    choice.kind = wanted;
    switch (wanted) {
    case Kind::StandIn:
        return choice;
    case Kind::Auto:
        return chooseAutomatically();
    case Kind::X11: {
        auto x11 = RealDesktop::open();
        if (!x11)
            return platform::failure(std::move(x11.error()));
        choice.realDesktop = std::move(*x11);
        return choice;
    }
    case Kind::Wayland: {
        auto wayland = RealDesktop::openWayland();
        // The advice is added only for a compositor that answered without what is needed; for
        // other failures, the cause stands alone.
        if (!wayland)
            return platform::failure(wayland.error().message + (lacksProtocols(wayland.error()) ? lackingAdvice : ""));
        choice.realDesktop = std::move(*wayland);
        return choice;
    }
    }
    return choice;
}
