#pragma once
// The snapshot as the page reads it: one JSON object. Texts from the desktop are arbitrary bytes
// (window titles, trace lines); anything that is not valid UTF-8 is replaced, never rejected.

#include "web/snapshot/Snapshot.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace web {

// The snapshot's members as JSON texts by name, all but "version" and "trace", and its trace lines as
// JSON texts with their numbers: what the page is sent is made of these, whole or only what changed.
struct SnapshotParts {
    std::map<std::string, std::string> members;
    std::vector<std::pair<std::uint64_t, std::string>> traceLines;
};
SnapshotParts snapshotParts(const Snapshot& snapshot);
// The one object the page reads: the version, the members and the trace lines.
std::string snapshotJson(std::uint64_t version, const std::map<std::string, std::string>& members,
                         const std::vector<std::string>& traceLines);
std::string snapshotToJson(const Snapshot& snapshot);
const char* controlKindName(ControlKind kind);
const char* windowKindName(WindowKind kind);

}  // namespace web
