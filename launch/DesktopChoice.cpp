#include "launch/DesktopChoice.h"

#include <cstdlib>

namespace {

using Kind = LaunchOptions::DesktopKind;

// What a user of a compositor without the protocols can do today.
constexpr char lackingAdvice[] = " (GNOME and KDE offer neither protocol; there, the programs that run through "
                                 "XWayland can be driven with --desktop x11)";

std::string environment(const char* name)
{
    // getenv gives null for an unset variable, which must not reach a std::string; unset and empty
    // therefore look the same to the callers.
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string capitalized(std::string line)
{
    if (!line.empty() && line.front() >= 'a' && line.front() <= 'z')
        line.front() = static_cast<char>(line.front() - 'a' + 'A');
    return line;
}

DesktopChoice chooseAutomatically()
{
    std::string why;
    bool lacksProtocols = false;
    if (auto wayland = RealDesktop::openWayland(why, lacksProtocols)) {
        const std::string display = environment("WAYLAND_DISPLAY");
        return {Kind::Wayland, std::move(wayland),
                "Using the Wayland compositor " + display +
                    ": it offers the foreign-toplevel and virtual-keyboard protocols"};
    }
    const std::string x11Display = environment("DISPLAY");
    // Without a display name X11 is not tried at all, and the notice says so after the Wayland
    // reason.
    if (x11Display.empty())
        return {Kind::StandIn, nullptr, capitalized(why + "; DISPLAY is not set either: using the stand-in desktop")};
    std::string x11Error;
    if (auto x11 = RealDesktop::open(x11Error)) {
        // A Wayland session is present although its compositor could not be used, so this X server
        // is taken for XWayland and the notice warns of its limits.
        const bool throughXWayland = !environment("WAYLAND_DISPLAY").empty();
        return {Kind::X11, std::move(x11),
                capitalized(why + "; using X11 " + x11Display +
                            (throughXWayland ? " (XWayland): only XWayland programs can be driven" : ""))};
    }
    return {Kind::StandIn, nullptr, capitalized(why + "; " + x11Error + ": using the stand-in desktop")};
}

}  // namespace

std::optional<DesktopChoice> chooseDesktop(Kind wanted, std::string& error)
{
    DesktopChoice choice;
    choice.kind = wanted;
    bool lacksProtocols = false;
    switch (wanted) {
    case Kind::StandIn:
        // Returns before the null check below, because here a null `realDesktop` is the proper
        // result and not a failure.
        return choice;
    case Kind::Auto:
        return chooseAutomatically();
    case Kind::X11:
        choice.realDesktop = RealDesktop::open(error);
        break;
    case Kind::Wayland:
        choice.realDesktop = RealDesktop::openWayland(error, lacksProtocols);
        // Appended only when missing protocols are the cause; for other failures the advice would
        // mislead.
        if (lacksProtocols)
            error += lackingAdvice;
        break;
    }
    if (!choice.realDesktop)
        return std::nullopt;
    return choice;
}
