/*
 * Checks what TwitterSampleListener writes to the log. Messages are queued to the object
 * "TwitterManager" under its receivers' names, delivered with Deliver, and the plain log lines
 * that result are compared. The fixture keeps the listener's object in m_Holder, so that a test
 * can switch it off.
 */
#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "game/pluginbridges/social/TwitterManager.h"
#include "game/pluginbridges/social/TwitterSampleListener.h"
#include "platform/sdk/social/SocialPosting.h"
#include "tests/game/pluginbridges/PluginBridgeFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::TwitterManager;

class TwitterSampleListenerTest : public PluginBridgeFrameTest
{
protected:
    void SetUp() override
    {
        PluginBridgeFrameTest::SetUp();
        social::Reset();
        m_Holder = Make("Watch");
        // Adding the component is enough to subscribe it, and the first subscription also makes
        // the "TwitterManager" object that LinesFor sends to.
        m_Holder->AddComponent<Game::TwitterSampleListener>();
        m_Log.Take();
    }
    void TearDown() override
    {
        social::Reset();
        PluginBridgeFrameTest::TearDown();
    }

    // Returns only what this one message caused, as the log is emptied first. Errors are left out,
    // so the one logged for an undecodable answer does not count.
    std::vector<std::string> LinesFor(const char* method, const char* text)
    {
        m_Log.Take();
        QueueNativeSendMessage("TwitterManager", method, text);
        Deliver();
        return MessagesOfType(kLogTypeLog);
    }

    brisol::Ref<OrvexEngine::GameObject> m_Holder;
};

// A null answer is logged as the fixed text alone; a decoded one with its
// type, then its contents.
TEST_F(TwitterSampleListenerTest, AFinishedRequestIsLoggedWithItsTypeOrAloneForNull)
{
    const std::vector<std::string> none = LinesFor("twitterRequestDidFinish", "not json at all");
    ASSERT_FALSE(none.empty());
    // The whole line is compared, so a type name after the fixed text would fail here.
    EXPECT_EQ(none.back(), "twitter request finished");

    const std::vector<std::string> decoded = LinesFor("twitterRequestDidFinish", R"({"id":7})");
    // One line for the type and at least one for the contents; how many the contents take is left
    // open.
    ASSERT_GE(decoded.size(), 2u);
    EXPECT_NE(decoded[0].find("twitter request finished with a "), std::string::npos) << decoded[0];
    EXPECT_GT(decoded[0].size(), std::string("twitter request finished with a ").size()) << "names the type";
}

// The listener logs in every build, and each event once.
TEST_F(TwitterSampleListenerTest, EachEventIsLoggedOnceWhileEnabledAndNotAfter)
{
    const std::pair<const char*, const char*> answers[] = {
        {"twitterLoginSucceeded", ""},        {"twitterLoginDidFail", "cancelled"},
        {"twitterPostSucceeded", ""},         {"twitterPostDidFail", "User is not logged in"},
        {"twitterRequestDidFail", "timeout"},
    };
    for (const auto& [method, text] : answers)
    {
        const std::vector<std::string> lines = LinesFor(method, text);
        ASSERT_EQ(lines.size(), 1u) << method;
        // For events without a text this looks for "", which is found in any line, so there only
        // the count above tells something.
        EXPECT_NE(lines[0].find(text), std::string::npos) << method;
    }
    EXPECT_EQ(LinesFor("tweetSheetCompleted", "1"), std::vector<std::string>{"tweet sheet completed: True"});
    EXPECT_EQ(LinesFor("tweetSheetCompleted", "0"), std::vector<std::string>{"tweet sheet completed: False"});
    // Switching the object off takes the listener's handlers back. The same messages are still
    // sent, but no line may come of them.
    m_Holder->SetActive(false);
    for (const auto& [method, text] : answers)
        EXPECT_TRUE(LinesFor(method, text).empty()) << method;
}
} // namespace
