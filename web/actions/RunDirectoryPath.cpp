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
    // The folders on the way may be links that stay inside; the name itself must not be a link at all, as
    // writing through one, dangling or not, would reach whatever it names.
    const fs::path folder = fs::weakly_canonical(root / relative.parent_path(), failure);
    if (failure)
        return std::nullopt;
    const fs::path resolved = folder / relative.filename();
    if (!isInside(resolved, root) || fs::symlink_status(resolved, failure).type() == fs::file_type::symlink)
        return std::nullopt;
    return resolved;
}

}  // namespace web
