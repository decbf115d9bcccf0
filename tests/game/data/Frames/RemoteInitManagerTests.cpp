/*
 * Server replies are fed in as JSON text here, and the tests check what they leave in the game's
 * data: the profile models, the restore offer flag, challenge progress and message totals. Replies
 * reach the manager directly, through the account's login documents, or through the static
 * initialisation handler. An accepted profile fills two models that share nothing; the live one is
 * then the source from which the cache takes its counters. Challenge downloads run through the
 * content manager into the cache on the same object.
 */
#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/JsonText.h"
#include "game/data/RemoteInitManager.h"
#include "game/data/ServiceRegistry.h"
#include "game/gameplay/ChallengeTally.h"
#include "game/services/PlayerAccount.h"
#include "tests/game/data/Frames/DownloadFrameFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
using brisol::Ref;
using Game::ChallengeCache;
using Game::ContentManager;
using Game::RemoteInitManager;

// The remote initialisation beside the account, and the challenge cache
// held by a registered content manager.
class RemoteInitManagerTest : public DownloadFrameTest
{
protected:
    void SetUp() override
    {
        DownloadFrameTest::SetUp();
        // No profile is given to the manager here, so both of its models are null when a test
        // begins.
        remote = Make("Remote")->AddComponent<RemoteInitManager>();
        account = Make("Account")->AddComponent<Game::PlayerAccount>();
        account->Start();
        Ref<OrvexEngine::GameObject> root = Make("Content");
        // The cache is added before the content manager and on the same object. The manager ends
        // up with it as its DownloadCache, while a manager on an object of its own has none.
        cache = root->AddComponent<ChallengeCache>();
        content = root->AddComponent<ContentManager>();
        Game::ServiceRegistry::Register("Game.ContentManager", content);
        // Drains what the set-up logged, so that a test which reads messages sees its own.
        m_Log.Take();
    }

    // The text must have an array at its top level, which is the shape the profile and challenge
    // replies take.
    static Ref<Game::JsonList> ListOf(const std::string& json)
    {
        return Game::AsJsonList(Game::JsonText::Deserialize(Text(json).Get()));
    }

    // One goal with a target of 50 and no saved progress, so ServerProgress answers 0 until a
    // counter is applied.
    static Ref<Game::ChallengeDefinition> Challenge(int32_t id)
    {
        return brisol::New<Game::ChallengeDefinition>(
            RecordOf("{\"id\": " + std::to_string(id) + ", \"goals\": [{\"value\": 1, \"target\": 50}]}"));
    }

    // A counter's "progress" lands in savedValue. The goal's count is a separate field, which the
    // progress snapshot reads.
    static int32_t ServerProgress(const Ref<Game::ChallengeDefinition>& challenge)
    {
        return challenge->Goals->get_Item(0)->savedValue;
    }

    Ref<RemoteInitManager> remote;
    Ref<Game::PlayerAccount> account;
    Ref<ChallengeCache> cache;
    Ref<ContentManager> content;
};

// A profile is taken when the list holds exactly one element and the status is exactly 200. Taking
// it also hands its id to the account as the ServerId.
TEST_F(RemoteInitManagerTest, OnlyAOneElementProfileWithStatus200IsTakenAndTheTwoModelsStayApart)
{
    struct Case
    {
        const char* data;
        int32_t status;
    };
    // Each case breaks one condition: two elements, no element, and a single element with 204,
    // which is refused although it is also a success code.
    for (const Case& c : {Case{"[{\"id\": \"p-1\"}, {\"id\": \"p-2\"}]", 200}, Case{"[]", 200},
                          Case{"[{\"id\": \"p-1\"}]", 204}})
    {
        // The offer flag is passed as true, so OfferAllowed staying false shows that a refused
        // reply does not hand it on either.
        EXPECT_FALSE(remote->OnProfileReply(ListOf(c.data), c.status, true)) << c.data;
        EXPECT_TRUE(remote->get_Model().IsNull()) << c.data;
        EXPECT_TRUE(remote->get_ServerProfile().IsNull()) << c.data;
        EXPECT_FALSE(remote->OfferAllowed) << c.data;
    }
    EXPECT_FALSE(remote->OnProfileReply(Ref<Game::JsonList>(), 200, true));

    ASSERT_TRUE(remote->OnProfileReply(ListOf("[{\"id\": \"p-7\", \"level\": 4}]"), 200, true));
    EXPECT_TRUE(remote->OfferAllowed);
    EXPECT_EQ(account->ServerId->ToUTF8(), "p-7");
    ASSERT_NE(remote->get_Model().Get(), remote->get_ServerProfile().Get());
    // Both models come from the same reply. The level and the list are changed in one of them,
    // because a copy that shared its lists would pass the level check and fail on the added entry.
    remote->get_Model()->Level = 9;
    remote->get_Model()->UpgradeLevels->Add(3);
    EXPECT_EQ(remote->get_ServerProfile()->Level, 4);
    EXPECT_EQ(remote->get_ServerProfile()->UpgradeLevels->get_Count(), 0);
}

TEST_F(RemoteInitManagerTest, TheLoginPassesTheProfileWithItsOfferFlagAndTheReloginWithout)
{
    // The flag arrives as text with spaces around it and still counts as true.
    account->ApplyLoginDocument(
        RecordOf("{\"status\": 200, \"restore\": \" true \", \"profile\": [{\"id\": \"p-3\"}]}"));
    ASSERT_FALSE(remote->get_Model().IsNull());
    EXPECT_EQ(remote->get_Model()->Id->ToUTF8(), "p-3");
    EXPECT_TRUE(remote->OfferAllowed);

    // OfferAllowed is true from the login above, so false afterwards means that the relogin
    // cleared it, even though its document also says "restore".
    account->ApplyReloginDocument(
        RecordOf("{\"status\": 200, \"restore\": \"true\", \"profile\": [{\"id\": \"p-4\"}]}"));
    EXPECT_EQ(remote->get_Model()->Id->ToUTF8(), "p-4");
    EXPECT_FALSE(remote->OfferAllowed);

    // Two elements, a null element or no status: the models stay.
    for (const char* document : {"{\"status\": 200, \"profile\": [{\"id\": \"x\"}, {\"id\": \"y\"}]}",
                                 "{\"status\": 200, \"profile\": [null]}", "{\"profile\": [{\"id\": \"x\"}]}"})
    {
        account->ApplyLoginDocument(RecordOf(document));
        EXPECT_EQ(remote->get_Model()->Id->ToUTF8(), "p-4") << document;
    }
}

// The handler is static and finds the manager itself, so its effect is read from the fixture's
// manager.
TEST_F(RemoteInitManagerTest, AnInitialisationReplyNeedsStatus200AndCopiesCountersIntoEventChallenges)
{
    const Ref<brisol::Object> transfer;
    struct Case
    {
        const char* status;
        bool accepted;
    };
    // The status may be a number or numeric text. The data is 5 and not an object, yet a 200 is
    // accepted and leaves a model behind.
    for (const Case& c : {Case{"\"200\"", true}, Case{"200", true}, Case{"\"201\"", false}, Case{"\"x\"", false},
                          Case{"null", false}})
    {
        // Cleared for each case: a model left by an accepted reply would hide that the next one
        // was refused.
        remote->set_Model(nullptr);
        const std::string reply = std::string("{\"status\": ") + c.status + ", \"data\": 5}";
        EXPECT_EQ(RemoteInitManager::OnInitReply(transfer, true, Game::JsonText::Deserialize(Text(reply).Get())),
                  c.accepted)
            << reply;
        EXPECT_EQ(remote->get_Model().IsNull(), !c.accepted) << reply;
    }
    // A transfer reported as failed is refused whatever its document says. A missing document is
    // refused too, and leaves a message in the log.
    EXPECT_FALSE(RemoteInitManager::OnInitReply(transfer, false, RecordOf("{\"status\": 200}")));
    EXPECT_FALSE(RemoteInitManager::OnInitReply(transfer, true, Ref<brisol::Object>()));
    EXPECT_THAT(m_Log.TakeMessages(), testing::Contains(testing::HasSubstr("Initialisation reply without a document")));

    // Every counter meets every event challenge of its id.
    std::string eventList;
    // Id 8 appears twice on purpose. Each challenge runs from yesterday to tomorrow, so the
    // current time lies inside its window.
    for (int32_t id : {8, 9, 8})
        eventList += std::string(eventList.empty() ? "" : ", ") + "{\"id\": " + std::to_string(id) +
                  ", \"event\": true, \"goals\": [{\"value\": 1, \"target\": 5}], \"end\": \"" +
                  Now().AddDays(1).ToString() + "\", \"start\": \"" + Now().AddDays(-1).ToString() + "\"}";
    content->ApplyServerChallenges(ListOf("[" + eventList + "]"), 200);
    ASSERT_GE(ChallengeCache::get_EventCount(), 1);
    const std::string reply = "{\"status\": 200, \"data\": {\"challengeCounters\": "
                              "[{\"challenge\": 8, \"second\": 1, \"progress\": 30}]}}";
    // The counter for 8 carries 30, which reaches the first and third entries; challenge 9 has no
    // counter and stays at 0.
    ASSERT_TRUE(RemoteInitManager::OnInitReply(transfer, true, RecordOf(reply)));
    const Ref<ChallengeCache::ChallengeList>& events = cache->EventChallenges;
    ASSERT_EQ(events->get_Count(), 3);
    EXPECT_EQ(ServerProgress(events->get_Item(0)), 30);
    EXPECT_EQ(ServerProgress(events->get_Item(1)), 0);
    EXPECT_EQ(ServerProgress(events->get_Item(2)), 30);
}

TEST_F(RemoteInitManagerTest, TheCacheTakesTheLiveModelsCountersIntoItsMainChallenges)
{
    cache->MainChallenges->Add(Challenge(4));
    cache->MainChallenges->Add(Challenge(5));
    // No profile has arrived yet, so there is nothing to take and the call must leave the progress
    // alone.
    cache->ApplyServerCounters();
    EXPECT_EQ(ServerProgress(cache->MainChallenges->get_Item(0)), 0);
    // Challenge 5 goes to 12, challenge 4 has no counter and stays at 0, and the counter for 6
    // meets no challenge and is passed over.
    remote->OnProfileReply(ListOf("[{\"challengeCounters\": [{\"challenge\": 5, \"progress\": 12}, "
                                  "{\"challenge\": 6, \"progress\": 40}]}]"),
                           200, false);
    cache->ApplyServerCounters();
    EXPECT_EQ(ServerProgress(cache->MainChallenges->get_Item(0)), 0);
    EXPECT_EQ(ServerProgress(cache->MainChallenges->get_Item(1)), 12);
}

// The "second" values are summed over all messages: challenge 3 gets 4 + 6 = 10, challenge 5 gets
// 1.
TEST_F(RemoteInitManagerTest, TheDistanceMessagesCountersAddUpPerChallenge)
{
    remote->OnProfileReply(ListOf("[{\"distanceMessages\": [{\"id\": \"a\", \"challengeCounters\": "
                                  "[{\"challenge\": 3, \"second\": 4}, {\"challenge\": 5, \"second\": 1}]}, "
                                  "{\"id\": \"b\", \"challengeCounters\": [{\"challenge\": 3, \"second\": 6}]}]}]"),
                           200, false);
    EXPECT_EQ(Game::ChallengeTally::TotalOf(3), 10);
    EXPECT_EQ(Game::ChallengeTally::TotalOf(5), 1);
    // A profile without messages keeps the totals; one with messages replaces them.
    remote->OnProfileReply(ListOf("[{}]"), 200, false);
    EXPECT_EQ(Game::ChallengeTally::TotalOf(3), 10);
    remote->OnProfileReply(ListOf("[{\"distanceMessages\": [{\"id\": \"c\", \"challengeCounters\": "
                                  "[{\"challenge\": 5, \"second\": 2}]}]}]"),
                           200, false);
    // Challenge 3 is absent from the new messages, so its 10 is dropped and not carried over.
    EXPECT_EQ(Game::ChallengeTally::TotalOf(3), 0);
    EXPECT_EQ(Game::ChallengeTally::TotalOf(5), 2);
}

TEST_F(RemoteInitManagerTest, ARunStartShowsDistanceMessagesAgainExceptThoseWithoutADistance)
{
    // Called before there is a model, where it must do nothing.
    RemoteInitManager::ResetDistanceMessages();
    remote->OnProfileReply(ListOf("[{\"distanceMessages\": [{\"id\": \"a\", \"bestTally\": 0}, "
                                  "{\"id\": \"b\", \"bestTally\": 500}]}]"),
                           200, false);
    const Ref<Game::ConfigModel::MessageList>& messages = remote->get_Model()->DistanceMessages;
    // Only the second message is set by hand. The first has a bestTally of 0, so the reset leaves
    // it shown, while the one with 500 becomes unshown again.
    messages->get_Item(1)->Shown = true;
    RemoteInitManager::ResetDistanceMessages();
    EXPECT_TRUE(messages->get_Item(0)->Shown);
    EXPECT_FALSE(messages->get_Item(1)->Shown);
}

TEST_F(RemoteInitManagerTest, TheContentManagerForwardsToItsCacheAndSnapshotsDownloadedProgress)
{
    EXPECT_EQ(content->DownloadCache.Get(), cache.Get());
    content->ApplyServerChallenges(
        ListOf("[{\"id\": 4, \"goals\": [{\"value\": 1, \"target\": 5}], \"end\": \"" +
               Now().AddDays(1).ToString() + "\", \"start\": \"" + Now().AddDays(-1).ToString() + "\"}]"),
        200);
    ASSERT_EQ(content->GetDownloadedChallenges()->get_Count(), 1);
    // The snapshot maps a challenge's id to its goal's count, so challenge 4 answers 3.
    content->GetDownloadedChallenges()->get_Item(0)->Goals->get_Item(0)->count = 3;
    content->SnapshotDownloadedProgress();
    ASSERT_EQ(content->get_ProgressSnapshot()->get_Count(), 1);
    EXPECT_EQ(content->get_ProgressSnapshot()->get_Item(4), 3);

    Ref<ContentManager> alone = Make("Alone")->AddComponent<ContentManager>();
    EXPECT_TRUE(alone->DownloadCache.IsNull());
    // Without a cache, loading throws and does not pass silently as an empty download.
    EXPECT_ANY_THROW(alone->LoadDownloadedChallenges());
}
} // namespace
