#include "web/snapshot/SnapshotBoard.h"

#include "web/snapshot/SnapshotJson.h"

namespace web {

std::uint64_t SnapshotBoard::publish(Snapshot snapshot)
{
    snapshot.version = 0;
    {
        std::lock_guard guard(lock_);
        if (lastContent_ && *lastContent_ == snapshot)
            return version_;
        lastContent_ = snapshot;
        snapshot.version = ++version_;
        json_ = snapshotToJson(snapshot);
    }
    std::lock_guard guard(listenerLock_);
    if (listener_)
        listener_();
    return snapshot.version;
}

bool SnapshotBoard::putPicture(std::uint32_t window, std::string png)
{
    std::lock_guard guard(lock_);
    Picture& stored = pictures_[window];
    if (stored.version != 0 && stored.png == png)
        return false;
    stored.png = std::move(png);
    ++stored.version;
    return true;
}

std::uint64_t SnapshotBoard::pictureVersion(std::uint32_t window) const
{
    std::lock_guard guard(lock_);
    const auto found = pictures_.find(window);
    return found == pictures_.end() ? 0 : found->second.version;
}

std::string SnapshotBoard::latest(std::uint64_t* version) const
{
    std::lock_guard guard(lock_);
    if (version)
        *version = version_;
    return json_;
}

std::optional<std::string> SnapshotBoard::picture(std::uint32_t window) const
{
    std::lock_guard guard(lock_);
    const auto found = pictures_.find(window);
    if (found == pictures_.end())
        return std::nullopt;
    return found->second.png;
}

void SnapshotBoard::onPublish(std::function<void()> listener)
{
    std::lock_guard guard(listenerLock_);
    listener_ = std::move(listener);
}

}  // namespace web
