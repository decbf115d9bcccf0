/*
 * Checks the process-wide engine hooks, the count of open modal views and the registered controls
 * by installing hooks that write to g_Sent and g_Paused. Sending a message or opening and closing
 * a modal view calls the installed hook, and the tests compare the logs. The fixture saves the
 * hooks found at the start, clears the logs, and restores the hooks at the end.
 */
#include "platform/foundation/EngineHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
std::vector<std::string> g_Sent;
std::vector<bool> g_Paused;

// Builds strings straight from the pointers, so a null must already be turned into an empty text
// by SendEngineMessage. That is why three nulls are expected to log ".()".
void RecordMessage(const char* gameObject, const char* method, const char* message)
{
    g_Sent.push_back(std::string(gameObject) + "." + method + "(" + message + ")");
}

void RecordPause(bool paused) { g_Paused.push_back(paused); }

class EngineHooksTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = foundation::GetEngineHooks();
        g_Sent.clear();
        g_Paused.clear();
        foundation::EngineHooks hooks;
        hooks.sendMessage = RecordMessage;
        hooks.setPaused = RecordPause;
        foundation::SetEngineHooks(hooks);
    }
    void TearDown() override
    {
        // Views left open by a failed test are closed while the recording hooks are still
        // installed, so the resume doesn't reach the saved ones.
        while (foundation::GetOpenModalCount() > 0)
            foundation::EndModalPause();
        foundation::SetEngineHooks(m_Saved);
    }

private:
    foundation::EngineHooks m_Saved;
};

TEST_F(EngineHooksTest, MessagesReachTheSinkWithNullTextsReadAsEmptyAndAreDroppedWithoutOne)
{
    foundation::SendEngineMessage("RavixManager", "interstitialDidLoadAd", "u1");
    foundation::SendEngineMessage(nullptr, nullptr, nullptr);
    foundation::SetEngineHooks(foundation::EngineHooks());
    foundation::SendEngineMessage("RavixManager", "dropped", "x");
    foundation::BeginModalPause();
    foundation::EndModalPause();
    EXPECT_EQ(g_Sent, (std::vector<std::string>{"RavixManager.interstitialDidLoadAd(u1)", ".()"}));
    EXPECT_TRUE(g_Paused.empty());
}

// Two sheets over each other: the player stays paused until the last one
// closes, and a close nobody opened cannot unpause what another view holds.
TEST_F(EngineHooksTest, NestedModalViewsPauseOnceAndResumeWhenTheLastCloses)
{
    // Nothing is open here, so the count must stay at 0. If it fell to -1, the two opens would
    // only bring it to 1 and the first close would already resume the player.
    foundation::EndModalPause();
    foundation::BeginModalPause();
    foundation::BeginModalPause();
    foundation::EndModalPause();
    EXPECT_EQ(g_Paused, std::vector<bool>{true});
    foundation::EndModalPause();
    foundation::EndModalPause();
    EXPECT_EQ(g_Paused, (std::vector<bool>{true, false}));
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
}

// A control may remove or replace itself while it runs (a sheet that closes
// unregisters its buttons); the running handler is a copy and finishes.
TEST_F(EngineHooksTest, AControlThatRemovesItselfWhileDrivenFinishesAndIsGone)
{
    int calls = 0;
    foundation::RegisterStandInControl("sheet",
                                       [&](std::string_view verb, std::string_view arguments)
                                       {
                                           ++calls;
                                           foundation::RegisterStandInControl("sheet", nullptr);
                                           return verb == "close" && arguments == "now";
                                       });
    EXPECT_TRUE(foundation::DriveStandIn("sheet", "close", "now"));
    EXPECT_FALSE(foundation::DriveStandIn("sheet", "close", "now"));
    EXPECT_FALSE(foundation::DriveStandIn("nobody", "press", ""));
    // The second drive's false could also come from a handler that refuses; one call in all proves
    // that the control was gone.
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineHooksTest, WorkersPostingWhileTheHooksAreRefilledNeverSeeHalfAHookSet)
{
    foundation::SetEngineHooks(foundation::EngineHooks());
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back(
            []
            {
                for (int n = 0; n < 2000; ++n)
                    foundation::SendEngineMessage("A", "b", "c");
            });
    // Neither this set nor the default one has a message sink, so however the threads interleave,
    // no worker should reach RecordMessage. g_Sent has no lock and is read only after the joins.
    foundation::EngineHooks hooks;
    hooks.setPaused = RecordPause;
    for (int n = 0; n < 2000; ++n)
        foundation::SetEngineHooks(hooks);
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_TRUE(g_Sent.empty());
}
} // namespace
