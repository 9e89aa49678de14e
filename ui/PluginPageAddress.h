#pragma once
// The address of the maker's plug-in page, which "Get More!" asks the shell to open. The host is a
// setting; only the page's path is fixed.

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view defaultPluginSiteHost = "www.pelvane.com";
inline constexpr std::string_view pluginPagePath = "/software/win/office/plugins.html";

// "http://<host>/software/win/office/plugins.html". Nothing when `host` is not a plain host name
// (letters, digits, dots, hyphens, an optional ":port"): the shell's open verb runs whatever it is
// given, so a setting must not be able to turn the web page into a program or a local file.
std::optional<std::string> pluginPageAddress(std::string_view host);
