#pragma once
// Writing a file so that it is never left half-written: the new contents go to a fresh file in the same
// folder, reach the disk, and only then take the old file's place by a rename, after which the folder
// itself is synced. A failure at any step removes the fresh file and leaves the old one exactly as it was.
//
// The replacement behaves as opening the file for writing would, only safely:
//   - a file that cannot be opened for writing (read-only, not a regular file) is left alone;
//   - a symbolic link is written through: the file it points to is replaced, the link stays;
//   - the replaced file keeps its permission bits, owner and group. When the owner cannot be kept (the
//     file belongs to someone else who lets us write it), the file is rewritten in place instead, as
//     that is the only write that keeps it theirs;
//   - a file with more than one name (hard links) is rewritten in place, so that every name keeps
//     seeing it; so is a file that lets us write it in a folder that takes no new file from us.
// A rewrite in place is not proof against a crash half-way: it is the one write possible there.
// Fresh files have short names of their own (".orbidesk-<pid>-XXXXXX"), so any name the folder can hold
// can be replaced. Fresh files that a process which has since ended left behind are removed.

#include <filesystem>
#include <string_view>

// Replaces (or creates) the file at `path` with `contents`. Returns false, with the old file untouched,
// when the file cannot be opened for writing, the folder cannot take a new file and there is no file to
// rewrite in place, the write or flush fails, or the rename fails; also when a chain of symbolic links
// does not end. A failed rewrite in place may leave the file cut short.
bool replaceFileContents(const std::filesystem::path& path, std::string_view contents);
