#pragma once
// The factory settings text, a resource of the program: "ID_FACTORYSETTINGS" of type "PDK".

#include <optional>
#include <string_view>

// The resource's bytes exactly as embedded; nothing when the program carries no such resource.
std::optional<std::string_view> factorySettingsResource();
