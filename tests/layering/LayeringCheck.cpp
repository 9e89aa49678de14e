/*
 * Compares what the source tree includes, links and names its files with what the layer rules
 * allow, and turns each deviation into a line of text. Files are reduced to their top-level
 * folder, and the rules are asked about pairs of folders. The include check goes file by file; the
 * link check goes target by target, gathers the target's own files, and sets the folders they
 * include against the folders it links. The checks share no state and read the tree anew on each
 * call, so the root must exist and be readable.
 */
#include "LayeringCheck.h"

#include "SourceFiles.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

namespace layering {

namespace fs = std::filesystem;

namespace {

// The repository folder an #include names, or empty for a local or outside header.
std::string folderNamedBy(const std::string& included, const std::set<std::string>& repositoryFolders)
{
    // "linux/input.h" gives "linux", which is no folder of the repository, and "LayerRules.h" has
    // no folder at all; both come out empty.
    const std::string folder = topFolderOf(included);
    return repositoryFolders.count(folder) ? folder : std::string();
}

// The file relative to the root when it lies below it; empty otherwise (generated files).
fs::path insideRoot(const fs::path& root, const fs::path& file)
{
    // Works on the path text alone, so the file need not exist. A result that starts with ".."
    // lies outside the root.
    const fs::path relative = file.lexically_normal().lexically_relative(root.lexically_normal());
    if (relative.empty() || *relative.begin() == "..")
        return {};
    return relative;
}

// A target's own files: its sources in the tree, the headers in the folders of those sources, and the
// headers of its own top-level folder that those include (the shared test helpers, for a test program).
std::set<fs::path> ownFilesOf(const fs::path& root, const Target& target, const std::string& folder)
{
    std::set<fs::path> files;
    std::set<fs::path> folders;
    for (const fs::path& source : target.sources) {
        const fs::path relative = insideRoot(root, source);
        // Generated sources outside the tree and files that are not C or C++ do not count as the
        // target's own.
        if (relative.empty() || !isSourceFile(relative))
            continue;
        files.insert(relative);
        folders.insert(relative.parent_path());
    }
    // Looks at the folder itself and not at its subfolders.
    for (const fs::path& sourceFolder : folders)
        for (const fs::directory_entry& entry : fs::directory_iterator(root / sourceFolder))
            if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".hpp"))
                files.insert(sourceFolder / entry.path().filename());
    // A work list: a header is queued only when the insertion below finds it new, so it is read
    // once and headers that include each other do not loop forever.
    std::vector<fs::path> toRead(files.begin(), files.end());
    while (!toRead.empty()) {
        const fs::path file = toRead.back();
        toRead.pop_back();
        for (const std::string& included : includesOf(root / file)) {
            const fs::path header = fs::path(included).lexically_normal();
            // Includes are resolved against the root, so a header named without its folder is not
            // followed here; those beside the sources are in the set already.
            if (topFolderOf(header) == folder && fs::is_regular_file(root / header) && files.insert(header).second)
                toRead.push_back(header);
        }
    }
    return files;
}

// The top-level folder whose CMakeLists made the target; empty for one made outside the tree.
std::string folderOf(const fs::path& root, const Target& target)
{
    // With the file name added, a target made in core/ gives "core/CMakeLists.txt" and so "core".
    // One made in the root itself gives a bare file name and so an empty folder.
    return topFolderOf(insideRoot(root, target.folder / "CMakeLists.txt"));
}

std::string joined(const std::set<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

// Asks the rules about each include that names a repository folder; local and outside headers are
// passed over.
std::vector<std::string> includeFaults(const fs::path& root, const LayerRules& rules)
{
    const std::vector<std::string> topFolders = topFoldersOf(root);
    const std::set<std::string> repositoryFolders(topFolders.begin(), topFolders.end());
    std::vector<std::string> faults;
    std::set<std::string> unplacedFolders;
    for (const fs::path& file : sourceFilesBelow(root)) {
        const std::string folder = topFolderOf(file);
        if (!rules.knows(folder)) {
            // A folder without a place is reported once, with the first of its files in sorted
            // order, and its includes are not checked.
            if (unplacedFolders.insert(folder).second)
                faults.push_back(folder + "/ has no place in the layers (" + file.generic_string() + ")");
            continue;
        }
        for (const std::string& included : includesOf(root / file)) {
            const std::string usedFolder = folderNamedBy(included, repositoryFolders);
            if (!usedFolder.empty() && !rules.mayInclude(folder, usedFolder, included))
                faults.push_back(file.generic_string() + " includes \"" + included + "\": " + folder +
                                 "/ may not use " + usedFolder + "/");
        }
    }
    return faults;
}

// A test helper written wholly in its header needs no library of the tests to be linked.
static bool isHeaderOnlyTestHelper(const fs::path& root, const std::string& included)
{
    // "tests/support/A.h" needs no link when there is no "tests/support/A.cpp" beside it.
    return included.starts_with("tests/") && !fs::exists(root / fs::path(included).replace_extension(".cpp"));
}

// Makes two checks per target: whether the rules allow its links, and whether the folders it links
// are the folders it includes. The second compares folders, so two libraries of one folder are not
// told apart.
std::vector<std::string> linkFaults(const fs::path& root, const std::vector<Target>& targets, const LayerRules& rules)
{
    const std::vector<std::string> topFolders = topFoldersOf(root);
    const std::set<std::string> repositoryFolders(topFolders.begin(), topFolders.end());
    // The pointers lead into `targets`, which stays unchanged during the call.
    std::map<std::string, const Target*> byName;
    for (const Target& target : targets)
        byName[target.name] = &target;

    // Only a folder that offers something to link can be missing from a target's links; includes
    // of other folders are left out below.
    std::set<std::string> libraryFolders;
    for (const Target& target : targets)
        if (target.isLinkable())
            libraryFolders.insert(folderOf(root, target));

    std::vector<std::string> faults;
    for (const Target& target : targets) {
        const std::string folder = folderOf(root, target);
        if (folder.empty())
            continue;

        std::set<std::string> linkedFolders;
        for (const std::string& link : target.links) {
            const auto linked = byName.find(link);
            // A link that is not one of the given targets, such as a system library, has no folder
            // to judge.
            if (linked == byName.end())
                continue;
            const std::string linkedFolder = folderOf(root, *linked->second);
            if (!rules.mayLink(folder, linkedFolder))
                faults.push_back(target.name + " (" + folder + "/) links " + link + ": " + folder + "/ may not use " +
                                 linkedFolder + "/");
            // Links within the target's own folder are left out here, as its includes are below,
            // so that neither shows up as a difference.
            if (linkedFolder != folder)
                linkedFolders.insert(linkedFolder);
        }

        std::set<std::string> usedFolders;
        for (const fs::path& file : ownFilesOf(root, target, folder))
            for (const std::string& included : includesOf(root / file)) {
                const std::string usedFolder = folderNamedBy(included, repositoryFolders);
                if (!usedFolder.empty() && usedFolder != folder && libraryFolders.count(usedFolder) &&
                    !LayerRules::isHeaderOnly(included) && !isHeaderOnlyTestHelper(root, included))
                    usedFolders.insert(usedFolder);
            }

        // set_difference needs sorted input, which the sets give. With {core, platform} included
        // and {core, ui} linked, `unlinked` becomes {platform} and `unused` becomes {ui}.
        std::set<std::string> unlinked, unused;
        std::set_difference(usedFolders.begin(), usedFolders.end(), linkedFolders.begin(), linkedFolders.end(),
                            std::inserter(unlinked, unlinked.end()));
        std::set_difference(linkedFolders.begin(), linkedFolders.end(), usedFolders.begin(), usedFolders.end(),
                            std::inserter(unused, unused.end()));
        if (!unlinked.empty())
            faults.push_back(target.name + " includes " + joined(unlinked) + " without linking it");
        if (!unused.empty())
            faults.push_back(target.name + " links " + joined(unused) + " but includes nothing of it");
    }
    return faults;
}

std::vector<std::string> fileNameFaults(const fs::path& root)
{
    static const std::regex pascalCase("[A-Z][A-Za-z0-9]*");
    static const std::regex testProgramSource("[a-z][a-z0-9_]*_test");
    static const std::regex fuzzTarget("[a-z][a-z0-9_]*");
    std::vector<std::string> faults;
    for (const fs::path& file : sourceFilesBelow(root)) {
        const std::string stem = file.stem().string();
        const std::string folder = topFolderOf(file);
        const bool isCpp = file.extension() == ".cpp";
        const bool named = std::regex_match(stem, pascalCase) || (isCpp && stem == "main") ||
                           (isCpp && folder == "tests" && std::regex_match(stem, testProgramSource)) ||
                           (isCpp && folder == "fuzz" && std::regex_match(stem, fuzzTarget));
        if (!named)
            faults.push_back(file.generic_string() + " is not named by the naming rule");
    }
    return faults;
}

}  // namespace layering
