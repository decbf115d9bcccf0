#include "platform/foundation/EngineHooks.h"
#include "platform/sdk/gamecentre/GameCenterPlugin.h"
#include "tests/platform/sdk/gamecentre/GameCentreStandInFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
using GameCentreViewThreadTest = GameCentreStandInTest;

// A worker closes every view the moment it is up, as a test driving the
// control from its own thread does: each view's pause is ended by its close,
// never begun after it and left on with no view to close.
TEST_F(GameCentreViewThreadTest, ViewsClosedFromAnotherThreadAsTheyOpenEachResumeThePlayer)
{
    MakeAvailable();
    constexpr int kViews = 20000;
    std::atomic<bool> done{false};
    std::thread closer(
        [&]
        {
            while (!done)
                gamecentre::Control("close", "");
        });
    for (int view = 0; view < kViews; ++view)
    {
        GameCenterPluginShowAchievements();
        while (gamecentre::OpenViewCount() > 0)
            std::this_thread::yield();
    }
    done = true;
    closer.join();
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
    // A view closed before its opening got to pause the player needs no
    // pause: the player is told pause and resume in turn, resumed last.
    std::lock_guard<std::mutex> lock(Mutex());
    const std::vector<bool>& pauses = Pauses();
    ASSERT_FALSE(pauses.empty());
    EXPECT_FALSE(pauses.back());
    for (size_t index = 0; index < pauses.size(); ++index)
        ASSERT_EQ(pauses[index], index % 2 == 0) << "at " << index;
}
} // namespace
