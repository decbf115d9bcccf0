// A new player's objectives and achievement progress, saved and found again
// by the next start of the game: the save is read when the state registry
// wakes, before anything else of the game has loaded the challenge tables.

#include "game/data/ContentManager.h"
#include "game/services/StateRegistry.h"
#include "platform/foundation/Bundle.h"
#include "tests/support/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;

// Gives the challenge ids in slot order, with 0 for an empty slot, so two results are equal only
// when each slot holds the same challenge in both starts.
std::vector<int32_t> SlotIds(const Ref<Game::StateRecord>& record)
{
    std::vector<int32_t> ids;
    for (int32_t slot = 0; slot < record->ChallengeSlots->get_Count(); ++slot)
    {
        const Ref<Game::ChallengeDefinition> held = record->ChallengeSlots->get_Item(slot);
        ids.push_back(held.IsNull() ? 0 : held->ChallengeId);
    }
    return ids;
}

// The goal returned is the one the challenge holds, so a count written through it changes the
// challenge itself. The challenge must have at least one goal.
Ref<Game::ObjectiveDefinition> FirstGoal(const Ref<Game::ChallengeDefinition>& challenge)
{
    return challenge->Goals->get_Item(0);
}

TEST(ProgressRestart, ANewPlayersObjectivesAndAchievementProgressComeBackAtTheNextStart)
{
    const std::string bundle = ORVEX_BUILT_BUNDLE;
    const char* arguments[] = {"test", "--bundle", bundle.c_str()};
    foundation::SetProcessArguments(3, arguments);
    // Called before the first start and after the last, but not between them: the second start has
    // to find what the first one saved.
    GameScene::ForgetEarlierStarts();
    // Plain values rather than Refs, since they are compared after the first scene and its objects
    // are gone.
    std::vector<int32_t> slots;
    int32_t achievementId = 0;
    int32_t achievementProgress = 0;
    int32_t slotProgress = 0;
    {
        GameScene scene(bundle + "/Data");
        ASSERT_TRUE(scene.Loaded()) << scene.Failure();
        scene.Step(10);
        const Ref<Game::StateRegistry> registry = Game::StateRegistry::Instance();
        const Ref<Game::StateRecord> player = registry->GetPlayerRecord();
        slots = SlotIds(player);
        ASSERT_EQ(slots.size(), 3u);
        EXPECT_EQ(std::count(slots.begin(), slots.end(), 0), 0) << "three shipped objectives on offer";
        // Sorted as a copy, because slots must keep its order for the comparison after the
        // restart. Ids 7, 3, 7 would sort to 3, 7, 7, and unique would then return an iterator
        // before the end.
        std::vector<int32_t> distinct = slots;
        std::sort(distinct.begin(), distinct.end());
        EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
        // Progress short of each target, as a run leaves it.
        const Ref<Game::ObjectiveDefinition> slotGoal = FirstGoal(player->ChallengeSlots->get_Item(0));
        // One below the target: a target of 5 gives a count of 4.
        slotProgress = slotGoal->targetId - 1;
        slotGoal->count = slotProgress;
        ASSERT_GT(Game::ContentManager::Achievements()->get_Count(), 0);
        const Ref<Game::ChallengeDefinition> achievement = Game::ContentManager::Achievements()->get_Item(0);
        achievementId = achievement->ChallengeId;
        achievementProgress = FirstGoal(achievement)->targetId - 1;
        FirstGoal(achievement)->count = achievementProgress;
        // Both counts must be set before this call, and the scene must still be alive.
        registry->Save();
    }
    {
        GameScene scene(bundle + "/Data");
        ASSERT_TRUE(scene.Loaded()) << scene.Failure();
        scene.Step(10);
        const Ref<Game::StateRecord> player = Game::StateRegistry::Instance()->GetPlayerRecord();
        EXPECT_EQ(SlotIds(player), slots);
        EXPECT_EQ(FirstGoal(player->ChallengeSlots->get_Item(0))->count, slotProgress);
        int32_t saved = -1;
        // Progress is checked twice: in the player's record, keyed by the achievement's challenge
        // id, and below in the achievement's own goal, which the new start has to fill again.
        EXPECT_TRUE(player->ObjectiveProgress->TryGetValue(achievementId, saved));
        EXPECT_EQ(saved, achievementProgress);
        const Ref<Game::ChallengeDefinition> achievement = Game::ContentManager::Achievements()->get_Item(0);
        EXPECT_EQ(FirstGoal(achievement)->count, achievementProgress);
    }
    GameScene::ForgetEarlierStarts();
    const char* plain[] = {"test"};
    foundation::SetProcessArguments(1, plain);
}
} // namespace
