/*
 * Tests the cache of challenges through its whole cycle: filling, saving, loading in a second
 * cache, merging a server reply, granting rewards, reporting progress and dropping what has ended.
 * Main and event challenges are kept in separate lists with their own lists of granted or
 * completed ids, and several tests check that a step touches one side only. A second
 * ChallengeCache component stands for the next run of the game and gets its data from the file the
 * first one saved. Counts and the expiry flag are static and so are asked without an instance.
 */
#include "game/data/ChallengeCache.h"
#include "game/data/JsonText.h"
#include "tests/game/data/Frames/DownloadFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
using brisol::Ref;
using Game::ChallengeCache;
using Game::ChallengeDefinition;
using Game::ObjectiveDefinition;
using testing::HasSubstr;

// Short form of one goal of a challenge, turned into an ObjectiveDefinition by Challenge().
struct Goal
{
    int32_t id;
    int32_t target;
    int32_t progress;
    // Progress already known to the server. It is added to the local progress when completion is
    // decided.
    int32_t server;
};

class ChallengeCacheTest : public DownloadFrameTest
{
protected:
    void SetUp() override
    {
        DownloadFrameTest::SetUp();
        cache = Make("Content")->AddComponent<ChallengeCache>();
        // Messages logged while the component was being added are discarded, so tests see only
        // their own.
        m_Log.Take();
    }

    // A challenge running from a day ago to a day ahead unless told.
    Ref<ChallengeDefinition> Challenge(int32_t id, const std::vector<Goal>& goals,
                                       Game::ChallengeReward reward = Game::ChallengeReward::Coins,
                                       int32_t amount = 50)
    {
        Ref<ChallengeDefinition> challenge = brisol::New<ChallengeDefinition>(Ref<Game::JsonObject>());
        challenge->ChallengeId = id;
        challenge->Name = Text("challenge" + std::to_string(id));
        challenge->RewardKind = reward;
        challenge->RewardAmount = amount;
        challenge->StartDate = Now().AddDays(-1);
        challenge->EndDate = Now().AddDays(1);
        for (const Goal& goal : goals)
        {
            Ref<ObjectiveDefinition> objective = brisol::New<ObjectiveDefinition>();
            // The objective's field names differ from those of Goal: value holds the goal's id,
            // targetId the amount to reach, count the local progress and savedValue the server's
            // part.
            objective->value = goal.id;
            objective->targetId = goal.target;
            objective->count = goal.progress;
            objective->savedValue = goal.server;
            challenge->Goals->Add(objective);
        }
        return challenge;
    }

    // A fresh cache reading the file, as the next run of the game does.
    Ref<ChallengeCache> Reloaded()
    {
        // A separate object is used so that nothing held by the first cache can hide a value that
        // was not saved.
        Ref<ChallengeCache> next = Make("NextContent")->AddComponent<ChallengeCache>();
        next->Load();
        return next;
    }

    // The list as a reply brings it: JSON text read back.
    static Ref<Game::JsonList> ListOf(const std::vector<Ref<ChallengeDefinition>>& challenges)
    {
        Ref<Game::JsonList> list = Game::NewJsonList();
        for (const Ref<ChallengeDefinition>& challenge : challenges)
            list->Add(Ref<brisol::Object>(challenge->ToDictionaryFor(1).Get()));
        // Passing through text leaves only the types the parser produces, as in a real reply,
        // instead of the values ToDictionaryFor put in.
        return Game::AsJsonList(
            Game::JsonText::Deserialize(Game::JsonText::Serialize(Ref<brisol::Object>(list.Get())).Get()));
    }

    Ref<ChallengeCache> cache;
};

TEST_F(ChallengeCacheTest, AFileOfExactlyTwoMebibytesIsReadOneByteMoreIsNot)
{
    cache->MainChallenges->Add(Challenge(7, {{1, 10, 0, 0}}));
    cache->Save();
    const std::string saved = ReadFile(ChallengeCache::FilePath());
    // What follows the JSON value is never read, so spaces pad the file.
    WriteFile(ChallengeCache::FilePath(),
              saved + std::string(ChallengeCache::kMaxFileBytes - saved.size(), ' '));
    EXPECT_EQ(Reloaded()->MainChallenges->get_Count(), 1);

    // One space more makes 2097153 bytes, the number the warning has to contain. The JSON itself
    // is unchanged, so only the size can be the reason for the empty list.
    WriteFile(ChallengeCache::FilePath(),
              saved + std::string(ChallengeCache::kMaxFileBytes + 1 - saved.size(), ' '));
    m_Log.Take();
    EXPECT_EQ(Reloaded()->MainChallenges->get_Count(), 0);
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), testing::Contains(HasSubstr("2097153")));
}

TEST_F(ChallengeCacheTest, AGrantedListOfTenThousandAndFiveIdsYieldsAtMostTenThousandAndOne)
{
    for (int32_t id = 1; id <= 10005; ++id)
        cache->GrantedMainIds->Add(id);
    cache->Save();
    // Of the 10005 ids, 10001 are left after saving and loading: one more than ten thousand, not
    // exactly ten thousand.
    EXPECT_EQ(Reloaded()->GrantedMainIds->get_Count(), 10001);
}

TEST_F(ChallengeCacheTest, LoadingDropsChallengesWithoutAGoalIdOrAlreadyCachedAndKeepsEvents)
{
    // Only this challenge survives. Number 2 has a goal id of 0, number 3 has no goals, and the
    // last one repeats id 1.
    cache->MainChallenges->Add(Challenge(1, {{5, 10, 3, 0}}));
    cache->MainChallenges->Add(Challenge(2, {{0, 10, 0, 0}}));
    cache->MainChallenges->Add(Challenge(3, {}));
    cache->MainChallenges->Add(Challenge(1, {{6, 10, 0, 0}}));
    Ref<ChallengeDefinition> event = Challenge(9, {{2, 4, 1, 3}});
    event->EventFlag = true;
    cache->EventChallenges->Add(event);
    cache->CompletedEventIds->Add(9);
    cache->Save();

    Ref<ChallengeCache> next = Reloaded();
    ASSERT_EQ(next->MainChallenges->get_Count(), 1);
    // A count of 3 shows that the first challenge with id 1 was kept; the repeated one has 0.
    EXPECT_EQ(next->MainChallenges->get_Item(0)->Goals->get_Item(0)->count, 3);
    ASSERT_EQ(next->EventChallenges->get_Count(), 1);
    EXPECT_EQ(next->EventChallenges->get_Item(0)->Goals->get_Item(0)->savedValue, 3);
    EXPECT_EQ(next->CompletedEventIds->get_Count(), 1);
    // A second load does not add the cached main challenge twice.
    next->Load();
    EXPECT_EQ(next->MainChallenges->get_Count(), 1);
}

TEST_F(ChallengeCacheTest, ACompleteTwoGoalChallengeIsGrantedOnce)
{
    // The starting amount is remembered because only the increase matters.
    const int32_t coins = registry->GetPlayerRecord()->Coins;
    // Both goals are complete when local and server progress are added: 6 + 4 = 10 and 3 + 2 = 5.
    // Challenge 5 below reaches only 6 + 3 = 9 of 10, so its 7 gems are not paid.
    cache->MainChallenges->Add(Challenge(4, {{1, 10, 6, 4}, {2, 5, 3, 2}}));
    cache->MainChallenges->Add(Challenge(5, {{1, 10, 6, 3}}, Game::ChallengeReward::Gems, 7));
    cache->GrantCompleted();
    // The second call must pay nothing, as the id is already in GrantedMainIds.
    cache->GrantCompleted();
    EXPECT_EQ(registry->GetPlayerRecord()->Coins, coins + 50);
    EXPECT_EQ(registry->GetPlayerRecord()->Gems, 0);
    EXPECT_EQ(cache->GrantedMainIds->get_Count(), 1);
}

TEST_F(ChallengeCacheTest, Status204EmptiesTheMainListAndGrantedIdsNotTheEventsAndWritesTheFile)
{
    cache->MainChallenges->Add(Challenge(1, {{1, 10, 0, 0}}));
    cache->GrantedMainIds->Add(1);
    Ref<ChallengeDefinition> event = Challenge(9, {{1, 4, 0, 0}});
    event->EventFlag = true;
    cache->EventChallenges->Add(event);
    cache->Save();
    // No Load is called on this cache, so the event found in it after the reply must have come
    // from the file.
    Ref<ChallengeCache> next = Make("NextContent")->AddComponent<ChallengeCache>();
    // Status 204 is handled without a list; a null one is passed.
    next->ApplyServerChallenges(Ref<Game::JsonList>(), 204);
    EXPECT_EQ(next->MainChallenges->get_Count(), 0);
    EXPECT_EQ(next->GrantedMainIds->get_Count(), 0);
    EXPECT_EQ(next->EventChallenges->get_Count(), 1);
    // Another reader confirms that the emptied main list was also written to disk.
    Ref<ChallengeCache> after = Reloaded();
    EXPECT_EQ(after->MainChallenges->get_Count(), 0);
    EXPECT_EQ(after->EventChallenges->get_Count(), 1);
    EXPECT_EQ(ChallengeCache::get_MainCount(), 0);
    EXPECT_EQ(ChallengeCache::get_EventCount(), 1);
}

TEST_F(ChallengeCacheTest, Status200SplitsMergesProgressAndKeepsOnlyCompletedIdsOfKnownEvents)
{
    // The cached goals are 11 with progress 6 and 12 with progress 2. The reply brings 12 and 13,
    // so 12 moves to the first place.
    cache->MainChallenges->Add(Challenge(1, {{11, 10, 6, 0}, {12, 10, 2, 0}}));
    Ref<ChallengeDefinition> known = Challenge(8, {{1, 4, 0, 0}});
    known->EventFlag = true;
    cache->EventChallenges->Add(known);
    cache->CompletedEventIds->Add(8);
    // Event 9 is marked as completed although the cache does not hold it yet.
    cache->CompletedEventIds->Add(9);
    cache->Save();

    Ref<ChallengeDefinition> main = Challenge(1, {{12, 10, 0, 0}, {13, 10, 0, 0}});
    Ref<ChallengeDefinition> brought = Challenge(9, {{1, 4, 0, 0}});
    brought->EventFlag = true;
    Ref<ChallengeDefinition> ended = Challenge(2, {{1, 4, 0, 0}});
    // An end equal to the current time already counts as ended, so this challenge is dropped from
    // the reply.
    ended->EndDate = Now();
    Ref<ChallengeCache> next = Make("NextContent")->AddComponent<ChallengeCache>();
    next->ApplyServerChallenges(ListOf({main, brought, ended, known}), 200);

    ASSERT_EQ(next->MainChallenges->get_Count(), 1);
    Ref<ChallengeDefinition> merged = next->MainChallenges->get_Item(0);
    // Progress follows the goal's id and not its position: matching by position would give 6 here.
    // Goal 13 has no cached progress and stays at 0.
    EXPECT_EQ(merged->Goals->get_Item(0)->count, 2);
    EXPECT_EQ(merged->Goals->get_Item(1)->count, 0);
    EXPECT_EQ(next->EventChallenges->get_Count(), 2);
    ASSERT_EQ(next->CompletedEventIds->get_Count(), 1);
    // Id 9 is dropped although the same reply brings event 9; what counts is whether the event was
    // known before.
    EXPECT_EQ(next->CompletedEventIds->get_Item(0), 8);
    EXPECT_EQ(ChallengeCache::get_MainCount(), 1);
    EXPECT_EQ(ChallengeCache::get_EventCount(), 2);
}

TEST_F(ChallengeCacheTest, AnUpdateRebuildsTheBonusFromGrantedUnclaimedMultiplierChallenges)
{
    // The amounts are 10, 20 and 30. Challenge 3 is not granted and challenge 2 is already
    // claimed, so only the 10 of challenge 1 counts.
    for (int32_t id : {1, 2, 3})
        cache->MainChallenges->Add(
            Challenge(id, {{1, 10, 0, 0}}, Game::ChallengeReward::Multiplier, id * 10));
    cache->GrantedMainIds->Add(1);
    cache->GrantedMainIds->Add(2);
    registry->GetPlayerRecord()->ClaimedRewards->Add(2);
    cache->Save();
    // A leftover value shows that the bonus is built anew; adding to it would give 109.
    registry->BonusMultiplier = 99;
    Ref<ChallengeCache> next = Make("NextContent")->AddComponent<ChallengeCache>();
    // The reply repeats the three ids with the helper's default reward of 50 coins, so the 10
    // expected below can only stem from the cached multiplier reward.
    next->ApplyServerChallenges(
        ListOf({Challenge(1, {{1, 10, 0, 0}}), Challenge(2, {{1, 10, 0, 0}}), Challenge(3, {{1, 10, 0, 0}})}),
        200);
    EXPECT_EQ(registry->BonusMultiplier, 10);
}

TEST_F(ChallengeCacheTest, PruningKeepsOnlyRunningChallenges)
{
    Ref<ChallengeDefinition> running = Challenge(1, {{1, 10, 0, 0}});
    Ref<ChallengeDefinition> notStarted = Challenge(2, {{1, 10, 0, 0}});
    // One second ahead is enough to count as not started.
    notStarted->StartDate = Now().AddSeconds(1);
    Ref<ChallengeDefinition> ended = Challenge(3, {{1, 10, 0, 0}});
    // The end is exclusive: a challenge whose end equals the current time is no longer running.
    ended->EndDate = Now();
    for (const Ref<ChallengeDefinition>& challenge : {running, notStarted, ended})
        cache->MainChallenges->Add(challenge);
    cache->PruneByDates();
    ASSERT_EQ(cache->MainChallenges->get_Count(), 1);
    EXPECT_EQ(cache->MainChallenges->get_Item(0)->ChallengeId, 1);
}

TEST_F(ChallengeCacheTest, ProgressReportsKeepTheBestOrAddAndStopAtTheTarget)
{
    struct Case
    {
        Game::GoalKind kind;
        int32_t progress;
        int32_t amount;
        int32_t expected;
    };
    // A single-run goal keeps the better value: 30 does not lower 40, and 70 is cut to the target
    // of 50. A cumulative goal adds: 45 + 10 = 55, again cut to 50.
    for (const Case& c :
         {Case{Game::GoalKind::SingleRun, 40, 30, 40}, Case{Game::GoalKind::SingleRun, 40, 70, 50},
          Case{Game::GoalKind::Cumulative, 45, 10, 50}})
    {
        // The list is emptied for each case because the cases share challenge id 1.
        cache->MainChallenges->Clear();
        cache->MainChallenges->Add(Challenge(1, {{1, 50, c.progress, 0}}));
        Ref<ObjectiveDefinition> goal = cache->MainChallenges->get_Item(0)->Goals->get_Item(0);
        goal->flag = c.kind;
        // The report repeats the goal's own kind, flag and subject, so it is sure to match and
        // only the amount decides the result.
        cache->ReportProgress(static_cast<int32_t>(goal->kind), static_cast<int32_t>(c.kind),
                              static_cast<int32_t>(goal->subject), c.amount);
        EXPECT_EQ(goal->count, c.expected) << c.progress << " + " << c.amount;
    }
}

TEST_F(ChallengeCacheTest, AnEndedMainChallengeMarksExpiryWhateverTheEventsSay)
{
    cache->MainChallenges->Add(Challenge(1, {{1, 10, 0, 0}}));
    cache->EventChallenges->Add(Challenge(9, {{1, 10, 0, 0}}));
    cache->UpdateExpiredFlag();
    EXPECT_FALSE(ChallengeCache::get_HasExpired());
    // Only the main challenge ends; the event goes on running and must not hold the flag back.
    cache->MainChallenges->get_Item(0)->EndDate = Now().AddSeconds(-1);
    cache->UpdateExpiredFlag();
    EXPECT_TRUE(ChallengeCache::get_HasExpired());
    cache->MainChallenges->Clear();
    // An empty main list also counts as expired.
    EXPECT_TRUE(cache->AnyMainExpired());
}
} // namespace
