/*
 * Loads challenge tables into shared definition lists and answers which objectives can be taken
 * next and which achievements watch a statistic. After a load, the achievement index is rebuilt
 * and saved progress is copied in, provided the registry already holds the player record. The
 * index points to the same definitions as the achievement list, so progress written on a goal
 * shows through both. Selection works on the objective list and the player's record and leaves
 * both unchanged.
 */
#include "game/data/ContentManager.h"

#include "game/common/GameIds.h"
#include "game/common/GameNames.h"
#include "game/data/StateRecord.h"
#include "game/data/TableRows.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/ClassStatics.h"

#include <algorithm>

namespace Game
{
namespace
{
using AchievementIndex = std::vector<Ref<ContentManager::ChallengeList>>;

// The unary plus turns the lambda into a plain function pointer for the initializer.
brisol::ClassStatic<Ref<ContentManager::ChallengeList>> s_Objectives(+[]() {
    return brisol::New<ContentManager::ChallengeList>();
});
brisol::ClassStatic<Ref<ContentManager::ChallengeList>> s_Achievements(+[]() {
    return brisol::New<ContentManager::ChallengeList>();
});
brisol::ClassStatic<AchievementIndex> s_AchievementsByStat(+[]() { return AchievementIndex(); });

// Gives a challenge without goals the same NullReference as one whose goal list is null, instead
// of an index error from the list.
Ref<ObjectiveDefinition> FirstGoal(const Ref<ChallengeDefinition>& challenge)
{
    if (challenge->Goals.IsNull() || challenge->Goals->get_Count() == 0)
        brisol::RaiseNullReferenceOnAccess();
    return challenge->Goals->get_Item(0);
}
} // namespace

BRISOL_REGISTER(ContentManager, "Bilm", "Game")
void ContentManager::Bind(brisol::ClassBuilder<ContentManager>&) {}

GameLogger& ContentManager::Logger()
{
    static GameLogger logger("ContentManager");
    return logger;
}

const Ref<ContentManager::ChallengeList>& ContentManager::Objectives()
{
    return *s_Objectives;
}

const Ref<ContentManager::ChallengeList>& ContentManager::Achievements()
{
    return *s_Achievements;
}

bool ContentManager::LoadChallengeFile(const Ref<ChallengeList>& target, const char* resourceName)
{
    // Cleared before the resource is looked up, so a missing one leaves an empty list rather than
    // the old content.
    target->Clear();
    Ref<brisol::String> text = LoadTableText(Logger(), "Challenge", resourceName);
    return !text.IsNull() && LoadChallengeText(target, text);
}

bool ContentManager::LoadChallengeText(const Ref<ChallengeList>& target, const Ref<brisol::String>& text)
{
    target->Clear();
    Ref<JsonList> rows = VerifiedTableRows(text);
    // By now the target is empty, and returning here also skips the index rebuild and the progress
    // copy.
    if (rows.IsNull())
        return false;
    for (int32_t index = 0; index < rows->get_Count(); ++index)
        target->Add(brisol::New<ChallengeDefinition>(AsJsonObject(rows->get_Item(index))));
    // Only a player record the registry already holds: asking for one here
    // would load the save while the save's own reading loads these lists.
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    if (const Ref<StateRecord> player = registry ? registry->FindRecord(1) : nullptr)
    {
        // Runs after any list is loaded, not just the achievements; with no achievements loaded
        // yet, it merely builds an index of null entries.
        BuildAchievementIndex(player);
        ApplyObjectiveProgress(player);
    }
    return true;
}

void ContentManager::BuildAchievementIndex(const Ref<StateRecord>& record)
{
    AchievementIndex& index = *s_AchievementsByStat;
    // Statistic numbers are used directly as positions, hence last + 1 entries: if last were 10,
    // there would be 11, for 0 to 10. Assigning also drops the lists of an earlier build.
    index.assign(static_cast<size_t>(kStatistics.last + 1), nullptr);
    for (int32_t position = 0; position < Achievements()->get_Count(); ++position)
    {
        Ref<ChallengeDefinition> achievement = Achievements()->get_Item(position);
        // The cast to an unsigned type turns a negative kind into a huge number, so the single
        // comparison below rejects both ends of the range.
        const auto statistic = static_cast<size_t>(FirstGoal(achievement)->kind);
        if (statistic >= index.size())
            brisol::RaiseIndexOutOfRange();
        if (index[statistic].IsNull())
            index[statistic] = brisol::New<ChallengeList>();
        // The record is consulted only while building, so an achievement gained later stays in its
        // list until the next build. The list is created before this test, so a statistic whose
        // achievements are all achieved has an empty list, not null.
        if (!record->AchievedRewards->Contains(achievement->ChallengeId))
            index[statistic]->Add(achievement);
    }
}

// Callers must expect null as well as an empty list. Null comes back for a number out of range,
// for a statistic that no achievement's first goal uses, and for every statistic before the index
// is first built.
Ref<ContentManager::ChallengeList> ContentManager::AchievementsWatching(int32_t statistic)
{
    const AchievementIndex& index = *s_AchievementsByStat;
    if (statistic < 0 || static_cast<size_t>(statistic) >= index.size())
        return nullptr;
    return index[static_cast<size_t>(statistic)];
}

void ContentManager::ApplyObjectiveProgress(const Ref<StateRecord>& record)
{
    for (int32_t position = 0; position < Achievements()->get_Count(); ++position)
    {
        Ref<ChallengeDefinition> achievement = Achievements()->get_Item(position);
        int32_t progress = 0;
        // An achievement without a saved entry keeps the count it already has.
        if (record->ObjectiveProgress->TryGetValue(achievement->ChallengeId, progress))
            FirstGoal(achievement)->count = progress;
    }
}

// Searches in list order, so the first entry wins if an id is repeated; null means no match.
Ref<ChallengeDefinition> ContentManager::FindObjective(int32_t id)
{
    for (int32_t position = 0; position < Objectives()->get_Count(); ++position)
    {
        if (Objectives()->get_Item(position)->ChallengeId == id)
            return Objectives()->get_Item(position);
    }
    return nullptr;
}

Ref<ContentManager::ChallengeList> ContentManager::SelectObjectives(int32_t level,
                                                                    const Ref<ChallengeDefinition>& excludedA,
                                                                    const Ref<ChallengeDefinition>& excludedB,
                                                                    const Ref<ChallengeDefinition>& excludedC,
                                                                    bool exact)
{
    Ref<StateRegistry> registry = StateRegistry::Instance();
    if (registry.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    // Unlike loading, selection needs the player record, so it asks the registry for it and raises
    // when there is no registry.
    Ref<StateRecord> player = registry->GetPlayerRecord();
    const Ref<StateRecord::SlotList>& slots = player->ChallengeSlots;
    // A null exclusion becomes -2, so the caller can pass fewer than three without a dereference
    // here.
    const auto categoryOf = [](const Ref<ChallengeDefinition>& excluded)
    { return excluded.IsNull() ? -2 : static_cast<int32_t>(excluded->Category); };
    const int32_t excludedCategories[] = {categoryOf(excludedA), categoryOf(excludedB),
                                          categoryOf(excludedC)};
    const auto slotHolds = [&](int32_t slot, int32_t id)
    {
        Ref<ChallengeDefinition> held = slots->get_Item(slot);
        return !held.IsNull() && held->ChallengeId == id;
    };
    Ref<ChallengeList> candidates = brisol::New<ChallengeList>();
    for (int32_t position = 0; position < Objectives()->get_Count(); ++position)
    {
        Ref<ChallengeDefinition> objective = Objectives()->get_Item(position);
        const int32_t id = objective->ChallengeId;
        const int32_t category = static_cast<int32_t>(objective->Category);
        const int32_t minLevel = static_cast<int32_t>(objective->MinLevel);
        // Contains looks for the objective in the slots, while the test after it compares ids,
        // which also finds a slot holding another definition object with the same id, as a reload
        // creates new ones.
        if (player->CompletedObjectives->Contains(id) || slots->Contains(objective))
            continue;
        // The count is tested first because slots 0 to 2 are read without further checks.
        if (slots->get_Count() > 2 && (slotHolds(0, id) || slotHolds(1, id) || slotHolds(2, id)))
            continue;
        if (std::find(std::begin(excludedCategories), std::end(excludedCategories), category) !=
            std::end(excludedCategories))
            continue;
        // With level 5 and a MinLevel of 3, the exact search skips the objective and the other
        // keeps it; a MinLevel of 6 is skipped by both.
        if (exact ? minLevel != level : level < minLevel)
            continue;
        // The limit is inclusive: if the count were 4, key 4 would stay and key 5 would be
        // skipped.
        if (kEnvironmentCount < objective->EnvironmentKey)
            continue;
        candidates->Add(objective);
    }
    return candidates;
}

// Sorts a copy and writes it back into the same list object, so every holder of the list sees the
// new order. Equal levels keep their order: 3, 1, 3, 2 becomes 1, 2, then the two 3s as they
// stood.
void ContentManager::SortByLevel(const Ref<ChallengeList>& list)
{
    std::vector<Ref<ChallengeDefinition>> sorted;
    for (int32_t position = 0; position < list->get_Count(); ++position)
        sorted.push_back(list->get_Item(position));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b)
                     { return static_cast<int32_t>(a->MinLevel) < static_cast<int32_t>(b->MinLevel); });
    for (int32_t position = 0; position < list->get_Count(); ++position)
        list->set_Item(position, sorted[static_cast<size_t>(position)]);
}

// Builds one dictionary per definition in list order, so sorting beforehand determines the order
// of the rows.
void ContentManager::SaveChallengeFile(const Ref<ChallengeList>& list, const char* fileName)
{
    Ref<JsonList> rows = NewJsonList();
    for (int32_t position = 0; position < list->get_Count(); ++position)
        rows->Add(list->get_Item(position)->ToDictionary());
    WriteTableToDataPath(Logger(), "Challenge", fileName, rows);
}
} // namespace Game
