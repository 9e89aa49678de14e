#pragma once
// The fixed texts of a settings file. Markers are recognised by their byte sum, not by their characters
// (see SettingsMarker.h), so what matters here is what the writer puts down.

#include <string_view>

namespace settings_format {

inline constexpr std::string_view lineEnd = "\r\n";
inline constexpr std::string_view fileMark = "Planodeck";
inline constexpr std::string_view headerLine = "Planodeck app settings";
inline constexpr std::string_view allowSwitchLabel = "[Allow Application switch]";
inline constexpr std::string_view defaultApplicationLabel = "[Default Receiving Application ]";
inline constexpr std::string_view noDefaultApplication = "__NONE__";
inline constexpr std::string_view applicationMarker = "[APPLICATION]";
inline constexpr std::string_view endApplicationMarker = "[ENDAPPLICATION]";
inline constexpr std::string_view functionMarker = "[FUNCTION]";

}  // namespace settings_format
