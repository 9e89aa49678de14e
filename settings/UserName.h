#pragma once
// The name of the user running the program. It names the user's settings folder and the file that
// "Save as Setting" suggests, so it must stay a plain folder name.

#include <optional>
#include <string>
#include <string_view>

// The login name of the real user from the password database; nothing when there is no entry.
std::optional<std::string> loginName();

// The folder name for a user: the name cut to 254 characters, or "Default" when there is no name or
// when it would change what the path does (empty, ".", "..", or holding a path separator).
std::string userFolderName(std::optional<std::string_view> name);

// userFolderName(loginName()).
std::string currentUserFolderName();
