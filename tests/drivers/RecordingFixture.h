#pragma once
// The recordings of tests/fixtures/recordings, by name.

#include <string>

namespace drivertest {

inline std::string fixture(const std::string& name)
{
    return std::string(ORBIDESK_SOURCE_DIR) + "/tests/fixtures/recordings/" + name;
}

}  // namespace drivertest
