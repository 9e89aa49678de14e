#pragma once
// Where the user-interface thread leaves its latest snapshot for the server thread: the page's JSON
// and the PNG pictures of owner-drawn controls. Everything is copied in and out under one lock, and a
// listener (the server) hears of every new version.

#include "web/snapshot/Snapshot.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace web {

class SnapshotBoard {
public:
    // User-interface thread. Stores the snapshot under the next version, unless nothing in it changed
    // since the last one; tells the listener when it changed. Returns the version in force. Only a
    // changed snapshot is turned into JSON.
    std::uint64_t publish(Snapshot snapshot);
    // User-interface thread. Stores a control's picture; true when the bytes differ from the stored
    // ones, and the picture's version then advances.
    bool putPicture(std::uint32_t window, std::string png);
    std::uint64_t pictureVersion(std::uint32_t window) const;
    // User-interface thread. Forgets the pictures of controls not in `shown`, so that a board over a
    // long run holds only what is on the screen.
    template <typename Contains> void keepPicturesOf(const Contains& shown)
    {
        std::lock_guard guard(lock_);
        std::erase_if(pictures_, [&](const auto& entry) { return !shown(entry.first); });
    }

    // Any thread. The latest JSON, and its version (0: nothing published yet).
    std::string latest(std::uint64_t* version = nullptr) const;
    std::optional<std::string> picture(std::uint32_t window) const;

    // Called after each new version, on the publishing thread; none to stop. Any thread.
    void onPublish(std::function<void()> listener);

private:
    struct Picture {
        std::string png;
        std::uint64_t version = 0;
    };

    mutable std::mutex lock_;
    std::optional<Snapshot> lastContent_;
    std::string json_;
    std::uint64_t version_ = 0;
    std::map<std::uint32_t, Picture> pictures_;
    // A listener is never called after onPublish has replaced it.
    std::mutex listenerLock_;
    std::function<void()> listener_;
};

}  // namespace web
