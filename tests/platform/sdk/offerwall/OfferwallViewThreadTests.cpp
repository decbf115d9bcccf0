#include "tests/platform/sdk/offerwall/OfferwallPluginFixture.h"

#include <atomic>
#include <thread>

namespace
{
using OfferwallViewThreadTest = OfferwallPluginTest;

// A worker dismisses every wall the moment it is up, as a test or replay
// driving the control from its own thread does: each wall's pause is ended
// by its dismissal, never begun after it and left on with no wall open.
TEST_F(OfferwallViewThreadTest, WallsDismissedFromAnotherThreadAsTheyOpenEachResumeThePlayer)
{
    Connect();
    constexpr int kWalls = 20000;
    std::atomic<bool> done{false};
    std::thread dismisser(
        [&]
        {
            while (!done)
                Drive("dismiss");
        });
    for (int wall = 0; wall < kWalls; ++wall)
    {
        OfferwallShowOffers();
        while (!offerwall::GetPluginState().openViews.empty())
            std::this_thread::yield();
    }
    done = true;
    dismisser.join();
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
    // A wall dismissed before its opening got to pause the player needs no
    // pause: the player is told pause and resume in turn, resumed last.
    std::vector<std::string> pauses;
    for (const std::string& line : Take())
        if (line.starts_with("pause "))
            pauses.push_back(line);
    ASSERT_FALSE(pauses.empty());
    EXPECT_EQ(pauses.back(), "pause 0");
    for (size_t index = 0; index < pauses.size(); ++index)
        ASSERT_EQ(pauses[index], index % 2 == 0 ? "pause 1" : "pause 0") << "at " << index;
}
} // namespace
