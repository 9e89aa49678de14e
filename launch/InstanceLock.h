#pragma once
// The running program's claim on its instance folder: a lock on the file "lock" there, held for as long
// as the program runs. The kernel lets go of it when the program ends in any way, a kill included, so
// a lock that cannot be had means a program that runs (or is starting) right now, and a socket left
// behind by a killed one is simply taken over.

#include "platform/errors/Expected.h"
#include "platform/files/UniqueFd.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

class InstanceLock {
public:
    // The lock in `folder`; none when another program holds it, or a failure saying why when the lock file
    // cannot be opened.
    static platform::Expected<std::optional<InstanceLock>> take(const std::filesystem::path& folder);

private:
    explicit InstanceLock(platform::UniqueFd descriptor) : descriptor(std::move(descriptor)) {}
    platform::UniqueFd descriptor;
};
