#include "web/snapshot/SnapshotBoard.h"

#include "web/snapshot/SnapshotJson.h"

namespace web {

std::uint64_t SnapshotBoard::publish(Snapshot snapshot)
{
    snapshot.version = 0;
    std::string content = snapshotToJson(snapshot);
    std::lock_guard guard(lock_);
    if (version_ != 0 && content == contentWithoutVersion_)
        return version_;
    snapshot.version = ++version_;
    json_ = snapshotToJson(snapshot);
    contentWithoutVersion_ = std::move(content);
    changed_.notify_all();
    return version_;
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

std::optional<std::string> SnapshotBoard::waitForNewer(std::uint64_t seen, std::chrono::milliseconds timeout,
                                                       std::uint64_t* version) const
{
    std::unique_lock guard(lock_);
    if (!changed_.wait_for(guard, timeout, [&] { return closed_ || version_ > seen; }) || version_ <= seen)
        return std::nullopt;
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

void SnapshotBoard::close()
{
    std::lock_guard guard(lock_);
    closed_ = true;
    changed_.notify_all();
}

bool SnapshotBoard::closed() const
{
    std::lock_guard guard(lock_);
    return closed_;
}

}  // namespace web
