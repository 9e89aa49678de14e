#pragma once
// Which device axis, and with which sign, feeds each of the driver link's axes X, Y, Z, A, B, C. Written
// as six comma-separated device axes in that order, each "x", "y", "z", "rx", "ry" or "rz", with "-" in
// front to turn its direction round: the standard mapping is "x,y,z,rx,ry,rz".

#include "platform/errors/Expected.h"

#include <array>
#include <string>

namespace drivers {

struct AxisMapping {
    struct Source {
        int axis = 0;  // device axis: 0 X, 1 Y, 2 Z, 3 RX, 4 RY, 5 RZ
        bool negated = false;
    };

    std::array<Source, 6> sources{};  // for X, Y, Z, A, B, C

    // Each axis straight through: X from X ... C from RZ, no sign turned.
    static AxisMapping standard();
    // The mapping `text` gives; a failure saying why unless it names six different device axes.
    static platform::Expected<AxisMapping> parse(const std::string& text);
    std::string text() const;

    bool operator==(const AxisMapping&) const = default;
};

}  // namespace drivers
