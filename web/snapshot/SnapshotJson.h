#pragma once
// The snapshot as the page reads it: one JSON object. Texts from the desktop are arbitrary bytes
// (window titles, trace lines); anything that is not valid UTF-8 is replaced, never rejected.

#include "web/snapshot/Snapshot.h"

#include <string>

namespace web {

std::string snapshotToJson(const Snapshot& snapshot);
const char* controlKindName(ControlKind kind);
const char* windowKindName(WindowKind kind);

}  // namespace web
