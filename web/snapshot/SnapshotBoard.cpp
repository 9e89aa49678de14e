/*
 * Keeps the newest snapshot as finished JSON, along with the members of recent versions, and works
 * out from them what a reader is missing. publish() does the conversion once per changed snapshot;
 * latest() merely copies the result, and changesSince() compares the reader's version with the
 * newest. Versions, JSON and pictures share `lock_`. The listener has a lock of its own and is
 * called after `lock_` is released, so it may read the board.
 */
#include "web/snapshot/SnapshotBoard.h"

#include "web/snapshot/SnapshotJson.h"

#include <algorithm>

namespace web {

std::uint64_t SnapshotBoard::publish(Snapshot snapshot)
{
    // The caller's number must not take part in the comparison below, or equal contents would pass
    // for a change.
    snapshot.version = 0;
    {
        std::lock_guard guard(lock_);
        if (lastContent_ && *lastContent_ == snapshot)
            return version_;
        lastContent_ = snapshot;
        SnapshotParts parts = snapshotParts(snapshot);
        Version version{++version_, {}, parts.traceLines.empty() ? 0 : parts.traceLines.back().first};
        std::map<std::string, std::string> texts;
        for (auto& [name, text] : parts.members) {
            // What did not change is shared with the version before, so comparing it later is cheap.
            const Members* before = versions_.empty() ? nullptr : &versions_.back().members;
            const auto kept = before ? before->find(name) : Members::const_iterator();
            if (before && kept != before->end() && *kept->second == text)
                version.members.emplace(name, kept->second);
            else
                version.members.emplace(name, std::make_shared<const std::string>(text));
            // Moved only here, because both branches above still read `text`.
            texts.emplace(name, std::move(text));
        }
        std::vector<std::string> lines;
        for (const auto& [number, line] : parts.traceLines)
            lines.push_back(line);
        json_ = snapshotJson(version.number, texts, lines);
        traceLines_ = std::move(parts.traceLines);
        versions_.push_back(std::move(version));
        // With 16 kept, the board at version 20 holds 5 to 20: a reader at 5 gets a patch, one at
        // 4 the whole JSON.
        if (versions_.size() > versionsKept)
            versions_.pop_front();
        snapshot.version = version_;
    }
    // The listener must not call onPublish() itself, since that would wait for the lock held here.
    std::lock_guard guard(listenerLock_);
    if (listener_)
        listener_();
    return snapshot.version;
}

bool SnapshotBoard::putPicture(std::uint32_t window, std::string png)
{
    std::lock_guard guard(lock_);
    Picture& stored = pictures_[window];
    // Version 0 marks an entry the look-up has just created, so a first picture counts as new
    // whatever its bytes.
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

std::optional<SnapshotBoard::Update> SnapshotBoard::changesSince(std::uint64_t seen) const
{
    std::lock_guard guard(lock_);
    if (version_ == 0 || seen >= version_)
        return std::nullopt;
    const auto before = std::find_if(versions_.begin(), versions_.end(),
                                     [seen](const Version& version) { return version.number == seen; });
    // A reader that has seen nothing passes 0, which matches no version because numbering starts
    // at 1, so it ends up here too.
    if (before == versions_.end())
        return Update{json_, true, version_};
    const Version& latest = versions_.back();
    std::string changed;
    for (const auto& [name, text] : latest.members) {
        const auto old = before->members.find(name);
        // Shared texts are settled by their pointers. Comparing the characters catches a member
        // that changed and changed back, which has a new pointer but the old text.
        if (old != before->members.end() && (old->second == text || *old->second == *text))
            continue;
        changed.append(changed.empty() ? "\"" : ",\"").append(name).append("\":").append(*text);
    }
    std::string trace;
    // Only lines the newest snapshot still holds can be sent: if it holds 45 to 60, a reader whose
    // last line was 40 gets 45 onwards.
    for (const auto& [number, line] : traceLines_)
        if (number > before->lastTraceLine)
            trace.append(trace.empty() ? "" : ",").append(line);
    return Update{"{\"version\":" + std::to_string(version_) + ",\"changed\":{" + changed + "},\"trace\":[" + trace +
                      "]}",
                  false, version_};
}

std::optional<std::string> SnapshotBoard::picture(std::uint32_t window) const
{
    std::lock_guard guard(lock_);
    const auto found = pictures_.find(window);
    if (found == pictures_.end())
        return std::nullopt;
    return found->second.png;
}

// Waits for a listener that is running, so the old one is finished when this returns.
void SnapshotBoard::onPublish(std::function<void()> listener)
{
    std::lock_guard guard(listenerLock_);
    listener_ = std::move(listener);
}

}  // namespace web
