#pragma once
// A second start's side of the conversation with the running program (see InstanceServer).

#include <filesystem>
#include <optional>
#include <string>

// Asks the program whose socket is in `folder` for a fresh one-time address of its page. It may still be
// starting (it holds the lock but does not listen yet): then this waits for it, a few seconds at most.
// None with `error` set when no answer comes.
std::optional<std::string> askForAddress(const std::filesystem::path& folder, std::string& error);

// Asks the program to end the orderly way and waits until it has (its settings saved), a minute at
// most. False with `error` set when it cannot be asked or does not end in that time.
bool askToQuit(const std::filesystem::path& folder, std::string& error);
