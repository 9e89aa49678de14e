/*
 * Looks up the login name and turns it into a folder name that stays a single path component,
 * falling back to a fixed name otherwise.
 */
#include "settings/UserName.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t maxUserNameLength = 254;
constexpr std::string_view fallbackUserName = "Default";

}  // namespace

std::optional<std::string> loginName()
{
    // sysconf() gives -1 when the system states no size, hence the fallback of 16384 bytes.
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_name == nullptr)
        return std::nullopt;
    // pw_name points into the local buffer, so it must be copied before returning.
    return std::string(found->pw_name);
}

std::string userFolderName(std::optional<std::string_view> name)
{
    if (!name)
        return std::string(fallbackUserName);
    // The cut comes before the checks, so a slash beyond character 254 does not lead to the
    // fallback.
    std::string_view folder = name->substr(0, maxUserNameLength);
    if (folder.empty() || folder == "." || folder == ".." || folder.find('/') != std::string_view::npos)
        return std::string(fallbackUserName);
    return std::string(folder);
}

std::string currentUserFolderName()
{
    return userFolderName(loginName());
}
