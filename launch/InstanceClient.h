#pragma once
// A second start's side of the conversation with the running program (see InstanceServer).

#include "platform/errors/Expected.h"

#include <filesystem>
#include <string>

// Asks the program whose socket is in `folder` for a fresh one-time address of its page. It may still be
// starting (it holds the lock but does not listen yet): then this waits for it, a few seconds at most.
// A failure saying why when no answer comes.
platform::Expected<std::string> askForAddress(const std::filesystem::path& folder);

// Asks the program to end the orderly way and waits until it has (its settings saved), a minute at
// most. A failure saying why when it cannot be asked or does not end in that time.
platform::Expected<void> askToQuit(const std::filesystem::path& folder);
