/*
 * Checks that a watch on a device folder turns changes there into a readable descriptor, and that
 * drain both reports the news and quiets the descriptor again.
 */
#include "TempFolder.h"

#include "platform/gamepad/HotplugWatch.h"

#include <gtest/gtest.h>

#include <poll.h>

using platform::HotplugSources;
using platform::HotplugWatch;

namespace {

bool readable(int fd)
{
    // A timeout of 0 makes poll answer at once, so a quiet descriptor gives false instead of
    // blocking.
    pollfd watched { fd, POLLIN, 0 };
    return poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN);
}

TEST(HotplugWatch, WithNothingToHearHasNoDescriptor)
{
    TempFolder folder;
    // The folder "input" is never created, and the second source names none, so neither leaves
    // anything to watch.
    for (const HotplugSources& sources : { HotplugSources { false, folder.path() / "input" }, HotplugSources { false, {} } }) {
        HotplugWatch watch(sources);
        EXPECT_EQ(watch.fd(), -1) << sources.folder;
        EXPECT_FALSE(watch.drain());
    }
}

TEST(HotplugWatch, ADeviceNodeComingOrGoingWakesItUntilDrained)
{
    TempFolder folder;
    HotplugWatch watch({ false, folder.path() });
    ASSERT_GE(watch.fd(), 0);
    EXPECT_FALSE(readable(watch.fd()));

    // The relative name lands in the watched folder because TempFolder has made it the working
    // directory.
    writeBytes("event7", "");
    EXPECT_TRUE(readable(watch.fd()));
    EXPECT_TRUE(watch.drain());
    EXPECT_FALSE(readable(watch.fd()));
    EXPECT_FALSE(watch.drain());

    std::filesystem::remove("event7");
    EXPECT_TRUE(readable(watch.fd()));
    EXPECT_TRUE(watch.drain());
    EXPECT_FALSE(readable(watch.fd()));
}

} // namespace
