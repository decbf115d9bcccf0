#include "platform/sdk/sharing/Sharing.h"

#include "platform/foundation/EngineHooks.h"
#include "tests/platform/sdk/StandInHooks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
std::atomic<int> g_Pauses{0};
std::atomic<int> g_Resumes{0};
std::atomic<int> g_Cancelled{0};

// The sheet's answers and pauses come from two threads here, so they are
// counted rather than recorded in order.
class SharingThreadTest : public StandInHooksTest
{
protected:
    void SetUp() override
    {
        StandInHooksTest::SetUp();
        sharing::Reset();
        g_Pauses = 0;
        g_Resumes = 0;
        g_Cancelled = 0;
        foundation::EngineHooks hooks;
        hooks.sendMessage = [](const char*, const char*, const char*) { ++g_Cancelled; };
        hooks.setPaused = [](bool paused) { ++(paused ? g_Pauses : g_Resumes); };
        foundation::SetEngineHooks(hooks);
    }
    void TearDown() override
    {
        sharing::Reset();
        StandInHooksTest::TearDown();
    }
};

// A worker cancels every sheet the moment it is up, as a test driving the
// control from its own thread does: each sheet's pause is ended by its
// cancel, never begun after it and left on.
TEST_F(SharingThreadTest, SheetsCancelledFromAnotherThreadAsTheyOpenEachResumeThePlayer)
{
    UseSystemVersion("6.0");
    constexpr int kSheets = 20000;
    std::atomic<bool> done{false};
    std::thread canceller(
        [&]
        {
            while (!done)
                foundation::DriveStandIn(sharing::kControlName, "cancel", "");
        });
    for (int sheet = 0; sheet < kSheets; ++sheet)
    {
        SharingShareItems("[\"text\"]", nullptr);
        while (sharing::GetShownSheet())
            std::this_thread::yield();
    }
    done = true;
    canceller.join();
    EXPECT_EQ(g_Cancelled, kSheets);
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
    EXPECT_EQ(g_Pauses, g_Resumes);
}
} // namespace
