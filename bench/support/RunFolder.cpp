#include "bench/support/RunFolder.h"

#include "launch/RunDirectory.h"

#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace bench {

RunFolder::RunFolder(const char* purpose)
    : previous(fs::current_path()),
      folder(fs::temp_directory_path() / ("orbidesk-bench-" + std::to_string(getpid()) + "-" + purpose))
{
    fs::remove_all(folder);
    std::string error;
    if (!prepareRunDirectory(folder, ORBIDESK_PLUGIN_BUILD_DIR, LaunchOptions::OutlookBuild::Outlook2000, error))
        throw std::runtime_error(error);
    fs::current_path(folder);
}

RunFolder::~RunFolder()
{
    std::error_code ignored;
    fs::current_path(previous, ignored);
    fs::remove_all(folder, ignored);
}

}
