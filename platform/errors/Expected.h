#pragma once
// What a call that can fail gives back: its value, or the message that says why it failed, written to
// be shown to the user as it stands. Callers test it as a bool and read either side:
//
//     const Expected<Recording> recording = readRecording(path);
//     if (!recording)
//         report(recording.error());
//
// Code fails with `return failure("cannot read " + path);`.

#include <tl/expected.hpp>

#include <string>
#include <utility>

namespace platform {

template <typename T> using Expected = tl::expected<T, std::string>;

inline tl::unexpected<std::string> failure(std::string message)
{
    return tl::unexpected<std::string>(std::move(message));
}

}  // namespace platform
