/*
 * Keeps the objective slots filled, replacing completed objectives with random picks suited to the
 * player level. UpdateChallengeSlots goes through the slots in rising order and records a
 * completed objective before calling FillChallengeSlot, because the pick depends on how many are
 * completed. The fill widens its search step by step and stores its result even when that is null.
 * It needs ChallengeSlots to exist, which UpdateChallengeSlots sees to.
 */
#include "game/data/ContentManager.h"
#include "game/data/LevelTable.h"
#include "game/data/StateRecord.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/Random.h"

namespace Game
{
namespace
{
// Progress equal to the target already counts as complete. A challenge without goals raises
// instead of returning false.
bool GoalReached(const Ref<ChallengeDefinition>& challenge)
{
    if (challenge->Goals.IsNull() || challenge->Goals->get_Count() == 0)
        brisol::RaiseNullReferenceOnAccess();
    const Ref<ObjectiveDefinition> goal = challenge->Goals->get_Item(0);
    return goal->count >= goal->targetId;
}
} // namespace

Ref<ChallengeDefinition> StateRecord::GetChallengeSlot(int32_t slot) const
{
    if (ChallengeSlots.IsNull() || slot < 0 || slot >= ChallengeSlots->get_Count())
        return nullptr;
    return ChallengeSlots->get_Item(slot);
}

bool StateRecord::IsChallengeComplete(int32_t slot) const
{
    const Ref<ChallengeDefinition> challenge = GetChallengeSlot(slot);
    return !challenge.IsNull() && GoalReached(challenge);
}

Ref<ChallengeDefinition> StateRecord::FillChallengeSlot(int32_t slot)
{
    const int32_t completed = CompletedObjectives->get_Count();
    // The first objective ever is an easy one; later ones follow the level
    // table's mix for the player level and the place within it.
    int32_t level = completed == 0 ? 1 : LevelTable::PickObjectiveLevel(GetLevel(), completed % EntriesPerLevel);
    if (level < 0)
        level = 0;
    // The slot being refilled is read too, so its outgoing objective still takes part in the first
    // searches.
    const Ref<ChallengeDefinition> a = GetChallengeSlot(0);
    const Ref<ChallengeDefinition> b = GetChallengeSlot(1);
    const Ref<ChallengeDefinition> c = GetChallengeSlot(2);
    const Ref<ChallengeDefinition> none;
    // Fewer categories kept apart, then any objective up to the level, then
    // higher levels, until one is found.
    Ref<ContentManager::ChallengeList> candidates = ContentManager::SelectObjectives(level, a, b, c, true);
    if (candidates->get_Count() == 0)
        candidates = ContentManager::SelectObjectives(level, a, b, none, true);
    if (candidates->get_Count() == 0)
        candidates = ContentManager::SelectObjectives(level, a, none, none, true);
    if (candidates->get_Count() == 0)
        candidates = ContentManager::SelectObjectives(level, none, none, none, true);
    if (candidates->get_Count() == 0)
        candidates = ContentManager::SelectObjectives(level, none, none, none, false);
    // The level rises before each search, so a start at 1 tries 2 next and kObjectiveLevels itself
    // is the last one tried.
    while (candidates->get_Count() == 0 && level < LevelRow::kObjectiveLevels)
        candidates = ContentManager::SelectObjectives(++level, none, none, none, false);
    Ref<ChallengeDefinition> chosen;
    if (candidates->get_Count() > 0)
        chosen = candidates->get_Item(OrvexEngine::Random::Range(0, candidates->get_Count()));
    // An append lands at the end of the list, whatever slot was asked for. Filling an empty list
    // in the order 0, 1, 2 is what puts each objective at its own index.
    if (slot < 0 || slot >= ChallengeSlots->get_Count())
        ChallengeSlots->Add(chosen);
    else
        ChallengeSlots->set_Item(slot, chosen);
    return chosen;
}

void StateRecord::UpdateChallengeSlots()
{
    const Ref<ContentManager::ChallengeList>& objectives = ContentManager::Objectives();
    if (objectives.IsNull() || objectives->get_Count() == 0)
        return;
    if (ChallengeSlots.IsNull())
        ChallengeSlots = brisol::New<SlotList>();
    for (int32_t slot = 0; slot < SlotCount; ++slot)
    {
        const Ref<ChallengeDefinition> held = GetChallengeSlot(slot);
        if (held.IsNull())
        {
            FillChallengeSlot(slot);
        }
        else if (GoalReached(held))
        {
            // Each id is kept once, since the length of this list steers the next pick: with 7
            // completed and 3 entries per level, the place within the level is 7 % 3 = 1.
            if (!CompletedObjectives->Contains(held->ChallengeId))
                CompletedObjectives->Add(held->ChallengeId);
            FillChallengeSlot(slot);
        }
        // A slot left null is tried again at the next update.
        if (GetChallengeSlot(slot).IsNull())
            Logger().WarningFormat("No objective is left for slot {0}", brisol::Box(slot));
    }
}
} // namespace Game
