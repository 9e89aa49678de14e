#include "bench/support/RunFolder.h"

#include "launch/RunDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace bench {

namespace {

// A fresh folder under a name nobody can predict, so that no other run or user shares it.
fs::path makeUniqueFolder(const char* purpose)
{
    // mkdtemp replaces the six X characters in place, so the pattern itself becomes the folder's
    // name.
    std::string pattern = (fs::temp_directory_path() / ("orbidesk-bench-" + std::string(purpose) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder in the temporary directory: " +
                                 std::string(std::strerror(errno)));
    return pattern;
}

}  // namespace

RunFolder::RunFolder(const char* purpose) : folder(makeUniqueFolder(purpose))
{
    std::error_code failure;
    const auto prepared =
        prepareRunDirectory(folder, ORBIDESK_PLUGIN_BUILD_DIR, LaunchOptions::OutlookBuild::Outlook2000);
    std::string error = prepared ? std::string() : prepared.error();
    if (prepared) {
        restoreWorkingDirectory.emplace();
        fs::current_path(folder, failure);
        if (!failure)
            return;
        restoreWorkingDirectory.reset();
        error = "cannot enter " + folder.string() + ": " + failure.message();
    }
    fs::remove_all(folder, failure);
    throw std::runtime_error(error);
}

RunFolder::~RunFolder()
{
    // Leaves the folder before deleting it; the error code keeps the removal from throwing out of
    // the destructor.
    restoreWorkingDirectory.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}
