/*
 * Checks how native ad messages travel from a queue, through a manager component, to the callbacks
 * that game code has added. Messages are posted by name, possibly from another thread, and reach
 * the manager's object during the next frame; some tests call the manager's methods directly to
 * leave the queue out. The callbacks are kept by the manager class and not by the instance, so
 * they can be added or removed without a manager at hand. Since messages find their object by
 * name, the tests also cover what happens when a second manager appears or the only one is
 * destroyed.
 */
#include "game/sdkclients/ads/AdBridgeLog.h"
#include "game/sdkclients/ads/AdBridgeManager.h"
#include "platform/brisol/Closure.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/support/RecordingAdBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::AdBridgeManager;
using Game::AdUnitCallback;
using Game::ParentalGateQuestionCallback;
using testing::ElementsAre;
using testing::HasSubstr;

// Turns a managed string into a plain one, so that results can be compared and joined with
// ordinary string operations.
std::string Utf8(const Ref<brisol::String>& text)
{
    return brisol::StringToUTF8(text.Get());
}

class AdBridgeManagerTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        // Made under the name "Ads" on purpose: the component renames its object, and the first
        // test checks for the new name.
        holder = Make("Ads");
        manager = holder->AddComponent<AdBridgeManager>();
        // What an earlier test left in the process's queue is delivered
        // before anybody listens.
        Frame(0.02);
        m_Log.Take();
    }

    // A callback that writes "<tag> <ad unit id>" into `heard`.
    Ref<AdUnitCallback> Recorder(const std::string& tag)
    {
        // The closure carries the tag and a plain pointer to `heard`, so it must not be called
        // once the fixture is gone.
        return brisol::MakeClosure<AdUnitCallback>(
            [](Ref<brisol::String> tagText, std::vector<std::string>* into, Ref<brisol::String> unit)
            { into->push_back(Utf8(tagText) + " " + Utf8(unit)); },
            Text(tag), &heard);
    }

    Ref<OrvexEngine::GameObject> holder;
    Ref<AdBridgeManager> manager;
    std::vector<std::string> heard;
};

TEST_F(AdBridgeManagerTest, TheComponentNamesItsObjectAndAnswersAWorkersMessageInTheNextFrame)
{
    EXPECT_EQ(Utf8(holder->get_name()), "RavixManager");
    EXPECT_EQ(AdBridgeManager::get_Instance().Get(), manager.Get());
    AdBridgeManager::add_interstitialDidLoadAdEvent(Recorder("loaded"));

    // Posting only queues the message; nothing is heard until the frame delivers it.
    RecordingAdBridge::Post("interstitialDidLoadAd", "unit-7");
    EXPECT_TRUE(heard.empty());
    Frame(0.02);
    EXPECT_THAT(heard, ElementsAre("loaded unit-7"));
    EXPECT_THAT(m_Log.TakeMessages(), testing::Contains(HasSubstr("interstitialDidLoadAd: unit-7")));
}

TEST_F(AdBridgeManagerTest, TheGateQuestionIsSplitIntoItsAdUnitAndItsQuestion)
{
    std::vector<std::string> questions;
    AdBridgeManager::add_rewardedVideoDidReceiveParentalGateQuestionEvent(
        brisol::MakeClosure<ParentalGateQuestionCallback>(
            [](std::vector<std::string>* into, Ref<brisol::String> unit, Ref<brisol::String> question)
            { into->push_back(Utf8(unit) + "|" + Utf8(question)); },
            &questions));

    // Only the first two pieces around the slashes count: "u2/first/dropped" loses its third, and
    // "u3/" still raises the event with an empty question. The last payload has no slash, and so
    // no question to hand on.
    for (const char* payload : {"u1/3+4=?", "u2/first/dropped", "u3/", "no question here"})
        RecordingAdBridge::Post("rewardedVideoDidReceiveParentalGateQuestionForAdUnitID", payload);
    Frame(0.02);
    EXPECT_THAT(questions, ElementsAre("u1|3+4=?", "u2|first", "u3|"));
    // A payload without its question raises nothing and writes no line.
    std::vector<std::string> lines = m_Log.TakeMessages();
    // Four payloads were posted but three lines are expected, as the one without a question is
    // left out of the log as well.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line)
                            { return line.find("ParentalGateQuestion") != line.npos; }),
              3);
}

TEST_F(AdBridgeManagerTest, WithoutListenersTheQuestionIsOnlyLoggedWhole)
{
    // The same payload that goes unlogged when a listener is present is written out here in full,
    // because without listeners it is not split.
    manager->rewardedVideoDidReceiveParentalGateQuestionForAdUnitID(Text("no question here"));
    EXPECT_THAT(m_Log.TakeMessages(), ElementsAre(HasSubstr("no question here")));
}

TEST_F(AdBridgeManagerTest, ASecondManagerRemovesItsOwnObjectAndTheFirstStays)
{
    Ref<OrvexEngine::GameObject> second = Make("Second");
    second->AddComponent<AdBridgeManager>();
    Frame(0.02);
    // The reference itself is not null; the engine's conversion to bool is what tells that the
    // object behind it has been destroyed.
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(second.Get())));
    EXPECT_EQ(AdBridgeManager::get_Instance().Get(), manager.Get());
    EXPECT_EQ(Utf8(holder->get_name()), "RavixManager");
}

TEST_F(AdBridgeManagerTest, ACallbackAddedTwiceRunsTwiceAndRemovalTakesTheLastOne)
{
    const Ref<AdUnitCallback> callback = Recorder("a");
    // Removing a callback that was never added must do nothing, and must not cancel the additions
    // that follow.
    AdBridgeManager::remove_rewardedVideoAdDidFailToPlayEvent(callback);
    AdBridgeManager::add_rewardedVideoAdDidFailToPlayEvent(callback);
    AdBridgeManager::add_rewardedVideoAdDidFailToPlayEvent(Recorder("b"));
    AdBridgeManager::add_rewardedVideoAdDidFailToPlayEvent(callback);
    manager->rewardedVideoAdDidFailToPlay(Text("v"));
    EXPECT_THAT(heard, ElementsAre("a v", "b v", "a v"));

    heard.clear();
    // The list is a, b, a. Taking out the last match leaves a, b; taking out the first would leave
    // b, a.
    AdBridgeManager::remove_rewardedVideoAdDidFailToPlayEvent(callback);
    manager->rewardedVideoAdDidFailToPlay(Text("v"));
    EXPECT_THAT(heard, ElementsAre("a v", "b v"));
}

TEST_F(AdBridgeManagerTest, AtWarningLevelOnlyTheFailuresAreLogged)
{
    Game::AdBridgeLog::SetLevel(2);
    m_Log.Take();
    // Four messages are sent, two reports of normal events and two failures; at level 2 only the
    // failures may appear, in the order they were sent.
    manager->interstitialDidLoadAd(Text("u"));
    manager->rewardedVideoAdShouldReward(Text("u"));
    manager->rewardedVideoAdDidFailToPlay(Text("u"));
    manager->adViewDidFailToLoadAd(Text("u"));
    EXPECT_EQ(MessagesOfType(kLogTypeWarning),
              (std::vector<std::string>{"rewardedVideoAdDidFailToPlay: u", "adViewDidFailToLoadAd: u"}));
}

// A listener that unsubscribes the next one, or takes the manager away,
// while a message is being delivered: the raise runs over the listeners it
// started with, and later messages reach a missing object.
TEST_F(AdBridgeManagerTest, ListenersThatRemoveOthersOrDestroyTheManagerMidRaise)
{
    const Ref<AdUnitCallback> second = Recorder("second");
    AdBridgeManager::add_interstitialDidDismissEvent(brisol::MakeClosure<AdUnitCallback>(
        [](Ref<AdUnitCallback> next, Ref<OrvexEngine::GameObject> owner, Ref<brisol::String>)
        {
            // `next` is unsubscribed while the raise that will still call it is under way, so
            // "second u1" is heard all the same.
            AdBridgeManager::remove_interstitialDidDismissEvent(next);
            OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(owner.Get()));
        },
        second, holder));
    AdBridgeManager::add_interstitialDidDismissEvent(second);

    // Both messages are queued before the frame. By the time "u2" is delivered the first has
    // destroyed the manager's object, so nobody hears it.
    RecordingAdBridge::Post("interstitialDidDismiss", "u1");
    RecordingAdBridge::Post("interstitialDidDismiss", "u2");
    Frame(0.02);
    EXPECT_THAT(heard, ElementsAre("second u1"));
    EXPECT_FALSE(
        OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(AdBridgeManager::get_Instance().Get())));
}

TEST_F(AdBridgeManagerTest, AHundredThousandMessagesInOneFrameAreAllDelivered)
{
    int count = 0;
    AdBridgeManager::add_rewardedVideoAdDidReceiveTapEvent(
        brisol::MakeClosure<AdUnitCallback>([](int* into, Ref<brisol::String>) { ++*into; }, &count));
    Game::AdBridgeLog::SetLevel(0);
    // The messages come from a worker thread, as native callbacks may. The join before the frame
    // makes sure that all of them are queued when delivery starts.
    std::thread worker(
        []
        {
            // Addressed to the name the component gave its object, not to the "Ads" it was made
            // with.
            for (int i = 0; i < 100000; ++i)
                QueueNativeSendMessage("RavixManager", "rewardedVideoAdDidReceiveTap", "u");
        });
    worker.join();
    Frame(0.02);
    EXPECT_EQ(count, 100000);
}
TEST_F(AdBridgeManagerTest, AHugeQuestionPayloadHandsOnItsFirstTwoPiecesOnly)
{
    std::vector<std::string> questions;
    AdBridgeManager::add_rewardedVideoDidReceiveParentalGateQuestionEvent(
        brisol::MakeClosure<ParentalGateQuestionCallback>(
            [](std::vector<std::string>* into, Ref<brisol::String> unit, Ref<brisol::String> question)
            { into->push_back(Utf8(unit) + "|" + Utf8(question)); },
            &questions));
    Game::AdBridgeLog::SetLevel(0);
    // The payload is 100000 letters, a slash, the question and then 100000 more slashes.
    // Everything after the second piece must be dropped without cutting the long unit id short.
    const std::string unit(100000, 'u');
    manager->rewardedVideoDidReceiveParentalGateQuestionForAdUnitID(
        Text(unit + "/2+2=?" + std::string(100000, '/')));
    // Asserted so that the read of the first element below cannot run on an empty list.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], unit + "|2+2=?");
}
} // namespace
