#include "platform/foundation/EngineHooks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
// The state the player was last told, and the close another thread makes
// while the player is still being told to pause.
std::atomic<bool> g_PlayerPaused{false};
std::thread g_Closer;
std::mutex g_CloserMutex;
std::condition_variable g_CloserDone;
bool g_Closed = false;

void PauseWhileAnotherThreadCloses(bool paused)
{
    if (paused)
    {
        g_Closer = std::thread(
            []
            {
                foundation::EndModalPause();
                std::lock_guard<std::mutex> lock(g_CloserMutex);
                g_Closed = true;
                g_CloserDone.notify_all();
            });
        // The close may run now; if it waits for this pause to be told, it
        // is never done within the wait, which only bounds the test's time.
        std::unique_lock<std::mutex> lock(g_CloserMutex);
        g_CloserDone.wait_for(lock, std::chrono::milliseconds(200), [] { return g_Closed; });
    }
    g_PlayerPaused = paused;
}

class EngineHooksModalThreadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = foundation::GetEngineHooks();
        g_PlayerPaused = false;
        g_Closed = false;
        foundation::EngineHooks hooks;
        hooks.setPaused = PauseWhileAnotherThreadCloses;
        foundation::SetEngineHooks(hooks);
    }
    void TearDown() override
    {
        if (g_Closer.joinable())
            g_Closer.join();
        while (foundation::GetOpenModalCount() > 0)
            foundation::EndModalPause();
        foundation::SetEngineHooks(m_Saved);
    }

private:
    foundation::EngineHooks m_Saved;
};

// A sheet cancelled from a worker the moment it opens: the player ends as the
// open count says (running), not paused with no view left to resume it.
TEST_F(EngineHooksModalThreadTest, AViewClosedOnAnotherThreadWhileItsPauseIsToldLeavesThePlayerRunning)
{
    foundation::BeginModalPause();
    g_Closer.join();
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
    EXPECT_FALSE(g_PlayerPaused);
}
} // namespace
