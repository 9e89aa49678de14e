#pragma once
// Where the user-interface thread leaves its latest snapshot for the server thread: the page's JSON
// and the PNG pictures of owner-drawn controls. Everything is copied in and out under one lock, and a
// listener (the server) hears of every new version. For a page that has seen one of the last versions,
// it also tells only what changed since: the members that differ and the new trace lines.

#include "web/snapshot/Snapshot.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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
    // What a page that has seen version `seen` needs to be up to date: none when it is; the latest JSON
    // whole (`whole`) when it has seen nothing or a version too old to be kept; otherwise
    //     {"version":N,"changed":{<each member that differs>},"trace":[<lines after its last one>]}
    // `version` becomes the version it is then up to. Any thread.
    struct Update {
        std::string json;
        bool whole = false;
        std::uint64_t version = 0;
    };
    std::optional<Update> changesSince(std::uint64_t seen) const;
    // How many versions back a page can be told only the changes.
    static constexpr std::size_t versionsKept = 16;
    std::optional<std::string> picture(std::uint32_t window) const;

    // Called after each new version, on the publishing thread; none to stop. Any thread.
    void onPublish(std::function<void()> listener);

private:
    struct Picture {
        std::string png;
        std::uint64_t version = 0;
    };

    // A published version's members (shared with the versions where they are the same) and the number
    // of its last trace line.
    using Members = std::map<std::string, std::shared_ptr<const std::string>>;
    struct Version {
        std::uint64_t number = 0;
        Members members;
        std::uint64_t lastTraceLine = 0;
    };

    mutable std::mutex lock_;
    std::optional<Snapshot> lastContent_;
    std::string json_;
    std::uint64_t version_ = 0;
    std::deque<Version> versions_;                                   // the latest last
    std::vector<std::pair<std::uint64_t, std::string>> traceLines_;  // the latest version's
    std::map<std::uint32_t, Picture> pictures_;
    // A listener is never called after onPublish has replaced it.
    std::mutex listenerLock_;
    std::function<void()> listener_;
};

}  // namespace web
