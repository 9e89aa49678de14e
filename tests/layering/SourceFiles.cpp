/*
 * Finds the C and C++ files of a source tree and reads the includes out of them. topFoldersOf
 * picks the folders to enter, sourceFilesBelow walks them and returns paths relative to the root,
 * and topFolderOf reduces such a path to its first folder. Both lists are sorted, because the file
 * system gives its entries in no fixed order.
 */
#include "SourceFiles.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace layering {

namespace fs = std::filesystem;

namespace {

// Names that begin with "build" are passed over at the top only; deeper down such a folder is
// searched.
bool isPassedOver(const fs::path& folder, bool atTop)
{
    const std::string name = folder.filename().string();
    return name.empty() || name.front() == '.' || name == "node_modules" || (atTop && name.rfind("build", 0) == 0);
}

}  // namespace

bool isSourceFile(const fs::path& file)
{
    const std::string extension = file.extension().string();
    return extension == ".c" || extension == ".cpp" || extension == ".h" || extension == ".hpp";
}

std::vector<std::string> topFoldersOf(const fs::path& root)
{
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        if (entry.is_directory() && !isPassedOver(entry.path(), true))
            folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    return folders;
}

std::vector<fs::path> sourceFilesBelow(const fs::path& root)
{
    std::vector<fs::path> files;
    for (const std::string& folder : topFoldersOf(root)) {
        for (auto entry = fs::recursive_directory_iterator(root / folder); entry != fs::recursive_directory_iterator();
             ++entry) {
            if (entry->is_directory() && isPassedOver(entry->path(), false)) {
                // Without this the walk would skip the folder's own entry but still go down into
                // it.
                entry.disable_recursion_pending();
                continue;
            }
            if (entry->is_regular_file() && isSourceFile(entry->path()))
                files.push_back(fs::relative(entry->path(), root));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Looks at single lines, without regard to conditionals or block comments. A file that cannot be
// opened gives an empty list.
std::vector<std::string> includesOf(const fs::path& file)
{
    static const std::regex includeLine(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<std::string> includes;
    std::ifstream in(file);
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
        if (std::regex_search(line, match, includeLine))
            includes.push_back(match[1]);
    return includes;
}

// "core/../ui/Page.h" gives "ui"; a bare "Page.h" has fewer than two parts and gives an empty
// name.
std::string topFolderOf(const fs::path& relative)
{
    const fs::path normal = relative.lexically_normal();
    if (std::distance(normal.begin(), normal.end()) < 2)
        return {};
    return normal.begin()->string();
}

}  // namespace layering
