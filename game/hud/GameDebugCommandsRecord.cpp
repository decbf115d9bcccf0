/*
 * Commands that edit the player's record in place, through the lists and fields the registry hands
 * out. The objective commands change the list of completed ids, the mission commands the first
 * goal of each slot's definition. Apart from the reset, nothing here calls Save, so these
 * functions alone do not write the change out.
 */
#include "game/common/DebugCommandNames.h"
#include "game/data/ChallengeDefinition.h"
#include "game/data/ContentManager.h"
#include "game/data/StateRecord.h"
#include "game/hud/DebugConsoleLine.h"
#include "game/hud/GameDebugCommands.h"
#include "game/hud/GameDebugConsole.h"
#include "game/screens/StatusBar.h"
#include "game/screens/UIManager.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Object.h"

#include <initializer_list>

namespace Game::DebugCommands
{
namespace
{
using brisol::Ref;

constexpr int32_t kRichCoins = 1000000;
constexpr int32_t kRichGems = 500;

Ref<StateRecord> Player()
{
    return StateRegistry::Instance()->GetPlayerRecord();
}

// Marks done every objective of the table whose kind is one of `kinds`.
bool AddObjectivesOfKinds(std::initializer_list<int32_t> kinds)
{
    // Ids already in the list stay and are not added twice, so running the command again, or after
    // one for other kinds, only fills in what is missing. A null table adds nothing, yet the
    // message is still written.
    const Ref<StateRecord::IntList> done = Player()->CompletedObjectives;
    const Ref<ContentManager::ChallengeList>& objectives = ContentManager::Objectives();
    for (int32_t k = 0; objectives && k < objectives->get_Count(); ++k)
    {
        const Ref<ChallengeDefinition> objective = objectives->get_Item(k);
        const int32_t kind = static_cast<int32_t>(objective->Category);
        for (const int32_t wanted : kinds)
        {
            if (kind == wanted && !done->Contains(objective->ChallengeId))
                done->Add(objective->ChallengeId);
        }
    }
    GameDebugConsole::SetText(DebugText::kObjectivesAdded);
    return true;
}

// Completes the goal by raising its count to the value in targetId: a goal at 3 with a targetId of
// 10 ends at 10. Empty slots and missions without goals are passed over, and goals after the first
// keep their counts.
void FinishFirstGoal(const Ref<ChallengeDefinition>& mission)
{
    if (!mission || !mission->Goals || mission->Goals->get_Count() == 0)
        return;
    const Ref<ObjectiveDefinition> goal = mission->Goals->get_Item(0);
    goal->count = goal->targetId;
}
} // namespace

bool Rich(Ref<brisol::String>)
{
    GameDebugConsole::SetText(DebugText::kRich);
    const Ref<StateRecord> player = Player();
    player->Coins = kRichCoins;
    player->Gems = kRichGems;
    // The record is changed before the refresh, so counters that read it show the new amounts. The
    // UI manager and its status bar must exist by now.
    const Ref<UIManager> manager = *UIManager::Instance;
    manager->statusBar->RefreshCounters();
    return true;
}

bool Poor(Ref<brisol::String>)
{
    GameDebugConsole::SetText(DebugText::kPoor);
    const Ref<StateRecord> player = Player();
    player->Coins = 0;
    player->Gems = 0;
    return true;
}

bool ResetSave(Ref<brisol::String>)
{
    // Searches the loaded objects instead of asking for the instance, so the absence of a registry
    // can be reported.
    const Ref<StateRegistry> registry = OrvexEngine::Object::FindObjectOfType<StateRegistry>();
    if (!registry)
    {
        GameDebugConsole::SetText(DebugText::kNoRegistry);
        return false;
    }
    // The order matters: the registry found becomes the instance before it is reset, and Save
    // comes last so that it stores the reset state with the character collection already emptied.
    registry->BecomeInstance();
    registry->ResetAll();
    registry->Characters->Clear();
    registry->Save();
    GameDebugConsole::SetText(DebugText::kSaveReset);
    return true;
}

bool AllObjectives(Ref<brisol::String>)
{
    const Ref<StateRecord::IntList> done = Player()->CompletedObjectives;
    // Clearing first means the loop can add each id without a Contains check. If the table is null
    // the list stays empty.
    done->Clear();
    const Ref<ContentManager::ChallengeList>& objectives = ContentManager::Objectives();
    for (int32_t k = 0; objectives && k < objectives->get_Count(); ++k)
        done->Add(objectives->get_Item(k)->ChallengeId);
    GameDebugConsole::SetText(DebugText::kAllObjectives);
    return true;
}

bool NoObjectives(Ref<brisol::String>)
{
    Player()->CompletedObjectives->Clear();
    GameDebugConsole::SetText(DebugText::kNoObjectives);
    return true;
}

bool ObjectivesA(Ref<brisol::String>)
{
    // The three groups split kinds 1 to 7 without overlap, so running all of them covers each of
    // those kinds once.
    return AddObjectivesOfKinds({1, 2, 3});
}
bool ObjectivesB(Ref<brisol::String>)
{
    return AddObjectivesOfKinds({4, 5});
}
bool ObjectivesC(Ref<brisol::String>)
{
    return AddObjectivesOfKinds({6, 7});
}

bool FinishMissions(Ref<brisol::String>)
{
    const Ref<StateRecord::SlotList> missions = Player()->ChallengeSlots;
    // Slots may be empty; FinishFirstGoal skips them, so the loop needs no check.
    for (int32_t k = 0; k < missions->get_Count(); ++k)
        FinishFirstGoal(missions->get_Item(k));
    GameDebugConsole::SetText(DebugText::kMissionsFinished);
    return true;
}

bool FinishMission(Ref<brisol::String> line)
{
    const DebugConsoleLine words(line.Get());
    if (words.Count() < 2)
        return false;
    // Slots count from zero, so "finishmission 2" means the third one. A word that is not a number
    // becomes 0 and finishes the first slot.
    const int32_t index = DebugConsoleLine::ParseInt(words.Word(1).Get()).value_or(0);
    const Ref<StateRecord::SlotList> missions = Player()->ChallengeSlots;
    // The range check keeps a negative or too large index from reaching get_Item; it fails without
    // a message.
    if (index < 0 || index >= missions->get_Count())
        return false;
    FinishFirstGoal(missions->get_Item(index));
    GameDebugConsole::SetText(DebugText::kMissionPrefix + std::to_string(index) + DebugText::kMissionSuffix);
    return true;
}

bool Token(Ref<brisol::String>)
{
    Player()->IncrementPickupCounters();
    return true;
}
} // namespace Game::DebugCommands
