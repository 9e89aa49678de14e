#pragma once
// Where the user-interface thread leaves its latest snapshot for the server thread: the page's JSON
// and the PNG pictures of owner-drawn controls. Everything is copied in and out under one lock, and a
// server thread can wait for the next change (server-sent events).

#include "web/snapshot/Snapshot.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace web {

class SnapshotBoard {
public:
    // User-interface thread. Stores the snapshot under the next version, unless nothing in it changed
    // since the last one; wakes the waiting readers when it changed. Returns the version in force.
    std::uint64_t publish(Snapshot snapshot);
    // User-interface thread. Stores a control's picture; true when the bytes differ from the stored
    // ones, and the picture's version then advances.
    bool putPicture(std::uint32_t window, std::string png);
    std::uint64_t pictureVersion(std::uint32_t window) const;

    // Any thread. The latest JSON, and its version (0: nothing published yet).
    std::string latest(std::uint64_t* version = nullptr) const;
    // Any thread. Waits until a version above `seen` is published, the board is closed or the timeout
    // passes; the JSON of the newer version, or none.
    std::optional<std::string> waitForNewer(std::uint64_t seen, std::chrono::milliseconds timeout,
                                            std::uint64_t* version) const;
    std::optional<std::string> picture(std::uint32_t window) const;

    // Wakes every waiter for good: the program is going down.
    void close();
    bool closed() const;

private:
    struct Picture {
        std::string png;
        std::uint64_t version = 0;
    };

    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    std::string contentWithoutVersion_;
    std::string json_;
    std::uint64_t version_ = 0;
    std::map<std::uint32_t, Picture> pictures_;
    bool closed_ = false;
};

}  // namespace web
