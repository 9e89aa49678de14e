#include "web/actions/RunDirectoryPath.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace web {

namespace {

bool isInside(const fs::path& path, const fs::path& folder)
{
    const auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folderEnd == folder.end() && pathAt != path.end();
}

}  // namespace

std::optional<fs::path> pathInsideRunDirectory(const fs::path& runDirectory, std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return std::nullopt;
    const fs::path relative{std::string(name)};
    if (relative.is_absolute() || relative.has_root_name())
        return std::nullopt;
    for (const fs::path& step : relative)
        if (step.empty() || step == "." || step == "..")
            return std::nullopt;

    std::error_code failure;
    const fs::path root = fs::canonical(runDirectory, failure);
    if (failure)
        return std::nullopt;
    // Resolves the symbolic links of the part that exists; a new file's name is taken as it is.
    const fs::path resolved = fs::weakly_canonical(root / relative, failure);
    if (failure || !isInside(resolved, root))
        return std::nullopt;
    return resolved;
}

}  // namespace web
