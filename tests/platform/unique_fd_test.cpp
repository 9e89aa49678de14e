// A descriptor has exactly one owner: moving hands it on without closing it, the last owner closes it
// once, and a failed close is reported instead of being lost.

#include "platform/files/UniqueFd.h"
#include "platform/files/UniqueHandle.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

using platform::UniqueFd;

bool isOpen(int descriptor)
{
    return fcntl(descriptor, F_GETFD) != -1;
}

int pipeEnd(std::vector<UniqueFd>& keep)
{
    int ends[2];
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    keep.emplace_back(ends[1]);
    return ends[0];
}

TEST(UniqueFd, MovingHandsTheDescriptorOnAndTheLastOwnerClosesIt)
{
    std::vector<UniqueFd> writeEnds;
    const int raw = pipeEnd(writeEnds);
    {
        UniqueFd first(raw);
        UniqueFd second(std::move(first));
        EXPECT_FALSE(first.valid());
        EXPECT_EQ(second.get(), raw);
        UniqueFd third;
        third = std::move(second);
        EXPECT_TRUE(isOpen(raw));
        EXPECT_EQ(third.get(), raw);
    }
    EXPECT_FALSE(isOpen(raw));
}

TEST(UniqueFd, AssigningOrResettingClosesWhatWasOwnedAndReleaseClosesNothing)
{
    std::vector<UniqueFd> writeEnds;
    const int old = pipeEnd(writeEnds);
    const int fresh = pipeEnd(writeEnds);
    UniqueFd owner(old);
    owner = UniqueFd(fresh);
    EXPECT_FALSE(isOpen(old));
    EXPECT_EQ(owner.release(), fresh);
    EXPECT_FALSE(owner.valid());
    EXPECT_TRUE(isOpen(fresh));
    owner.reset(fresh);
    owner.reset();
    EXPECT_FALSE(isOpen(fresh));
}

TEST(UniqueFd, CloseSaysWhetherTheKernelClosedIt)
{
    std::vector<UniqueFd> writeEnds;
    const int raw = pipeEnd(writeEnds);
    UniqueFd owner(raw);
    EXPECT_TRUE(owner.close());
    EXPECT_FALSE(owner.valid());
    EXPECT_TRUE(owner.close()) << "nothing owned, nothing to fail";

    // A descriptor someone else closed behind the owner's back: the kernel says so, and so does close().
    UniqueFd stale(pipeEnd(writeEnds));
    ::close(stale.get());
    errno = 0;
    EXPECT_FALSE(stale.close());
    EXPECT_EQ(errno, EBADF);
}

int released = 0;
void countRelease(int*)
{
    ++released;
}

TEST(UniqueHandle, ReleasesItsObjectOnceAndNeverANullOne)
{
    released = 0;
    int object = 0;
    {
        platform::UniqueHandle<int, countRelease> owner(&object);
        platform::UniqueHandle<int, countRelease> none;
        platform::UniqueHandle<int, countRelease> moved(std::move(owner));
    }
    EXPECT_EQ(released, 1);
}

}  // namespace
