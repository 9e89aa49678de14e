#include "settings/FileReplacement.h"

#include "platform/files/UniqueFd.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view freshFilePrefix = ".orbidesk-";
// As the kernel follows links when it opens a file.
constexpr int mostLinksFollowed = 40;

// The file that opening `path` for writing would reach; none when the links do not end.
std::optional<fs::path> followLinks(fs::path path)
{
    for (int hop = 0; hop <= mostLinksFollowed; ++hop) {
        struct stat information {};
        if (::lstat(path.c_str(), &information) != 0 || !S_ISLNK(information.st_mode))
            return path;
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            return std::nullopt;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

// The pid in a fresh file's name ".orbidesk-<pid>-XXXXXX"; none for any other name.
std::optional<pid_t> creatorOf(std::string_view name)
{
    if (!name.starts_with(freshFilePrefix))
        return std::nullopt;
    name.remove_prefix(freshFilePrefix.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || name.size() - dash - 1 != 6)
        return std::nullopt;
    pid_t pid = 0;
    for (char digit : name.substr(0, dash)) {
        if (digit < '0' || digit > '9' || pid > 1'000'000'000)
            return std::nullopt;
        pid = pid * 10 + (digit - '0');
    }
    return pid;
}

// Removes the fresh files of processes that have ended: a crash between creating and renaming one.
void removeLeftovers(const fs::path& folder)
{
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::optional<pid_t> creator = creatorOf(entry->path().filename().native());
        if (!creator || *creator == ::getpid())
            continue;
        std::error_code typeError;
        if (::kill(*creator, 0) != 0 && errno == ESRCH && entry->is_regular_file(typeError))
            ::unlink(entry->path().c_str());
    }
}

// Created as open(O_CREAT) creates, so a new file gets the mode the user's umask allows; O_EXCL makes
// sure it is a file of our own and never one (or a link) that was already there.
platform::UniqueFd createFreshFile(const fs::path& folder, fs::path& created)
{
    static unsigned serial = 0;
    const std::string base = std::string(freshFilePrefix) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix = std::to_string(1'000'000 + serial++ % 1'000'000).substr(1);
        fs::path candidate = folder / (base + suffix);
        platform::UniqueFd descriptor(
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (descriptor.valid()) {
            created = std::move(candidate);
            return descriptor;
        }
        if (errno != EEXIST)
            break;
    }
    return platform::UniqueFd();
}

bool writeAll(int descriptor, std::string_view contents)
{
    while (!contents.empty()) {
        ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Gives the fresh file what the old one had; false when the owner cannot be kept.
bool takeOver(int fresh, const struct stat& old)
{
    if (::fchmod(fresh, old.st_mode & 07777) != 0)
        return false;
    struct stat created {};
    if (::fstat(fresh, &created) != 0)
        return false;
    if (created.st_uid == old.st_uid && created.st_gid == old.st_gid)
        return true;
    // Changing the owner clears set-id bits on some systems: put the mode back afterwards.
    return ::fchown(fresh, old.st_uid, old.st_gid) == 0 && ::fchmod(fresh, old.st_mode & 07777) == 0;
}

void syncFolder(const fs::path& folder)
{
    platform::UniqueFd directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot sync a folder; the rename is done by then, so there is nothing to undo.
    if (directory.valid())
        ::fsync(directory.get());
}

bool rewriteInPlace(int descriptor, std::string_view contents)
{
    return ::ftruncate(descriptor, 0) == 0 && writeAll(descriptor, contents) && ::fsync(descriptor) == 0;
}

}  // namespace

bool replaceFileContents(const fs::path& path, std::string_view contents)
{
    const std::optional<fs::path> target = followLinks(path);
    if (!target)
        return false;

    // Opening is the test that decides: it sees permission bits, read-only mounts and access lists as
    // the save itself would. O_NONBLOCK so that a pipe with that name fails instead of waiting.
    platform::UniqueFd old(::open(target->c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat oldInformation {};
    if (old.valid()) {
        if (::fstat(old.get(), &oldInformation) != 0 || !S_ISREG(oldInformation.st_mode))
            return false;
    } else if (errno != ENOENT) {
        return false;
    }

    // A rename gives the name a new file and leaves the file's other names on the old contents.
    if (old.valid() && oldInformation.st_nlink > 1)
        return rewriteInPlace(old.get(), contents);

    const fs::path folder = target->has_parent_path() ? target->parent_path() : fs::path(".");
    removeLeftovers(folder);
    fs::path freshFile;
    platform::UniqueFd fresh = createFreshFile(folder, freshFile);
    // The folder takes no new file (it is not ours to write), yet the file itself lets us write it.
    if (!fresh.valid())
        return old.valid() && rewriteInPlace(old.get(), contents);
    if (old.valid() && !takeOver(fresh.get(), oldInformation)) {
        fresh.close();
        ::unlink(freshFile.c_str());
        return rewriteInPlace(old.get(), contents);
    }
    const bool written = writeAll(fresh.get(), contents) && ::fsync(fresh.get()) == 0;
    if (fresh.close() && written && ::rename(freshFile.c_str(), target->c_str()) == 0) {
        syncFolder(folder);
        return true;
    }
    ::unlink(freshFile.c_str());
    return false;
}
