/*
 * Keeps the statistics of the current run in memory and the persistent ones also in the player
 * record. AddStat and SetStat both end in Record, which changes the run value, then the saved
 * overall row for the lower indices, and then lets CheckChallenges look for completions. The
 * getters read the same shared stores and cut the floats to whole numbers on the way out. ResetRun
 * must come between two runs, since nothing else here clears the run values.
 */
#include "game/data/StatTracker.h"

#include "game/common/GameIds.h"
#include "game/data/ContentManager.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/StateRecord.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"

#include <cmath>
#include <limits>
#include <vector>

namespace Game
{
namespace
{
using StatValues = std::array<float, StatTracker::StatCount>;

// The state shared by the static methods. Row numbers index the environments directly, so the
// extra row makes kEnvironmentCount itself a valid row number.
struct Stores
{
    StatValues run{};
    std::array<bool, StatTracker::StatCount> recorded{};
    std::vector<StatValues> environments = std::vector<StatValues>(kEnvironmentCount + 1);
    bool rowsPrepared = false;
};

brisol::ClassStatic<Stores> s_Stores;
brisol::ClassStatic<std::vector<std::string>> s_AchievementIds;

void CheckIndex(int32_t index, int32_t count)
{
    if (index < 0 || index >= count)
        brisol::Raise<brisol::IndexOutOfRangeException>("Index was outside the bounds of the array.");
}

// Truncates toward zero: 3.9 gives 3 and -3.9 gives -3.
int32_t Whole(float value)
{
    // A value past the int range has no whole number of its own: the
    // nearest bound stands in for it. A row read from a damaged file may
    // hold one that is not a number.
    constexpr float kIntRangeEnd = 2147483648.0f;
    if (std::isnan(value))
        return 0;
    // The largest int, 2147483647, has no exact float, so the test is against 2 to the power 31
    // and includes it. The lower bound is exact and still fits, so that test is strict.
    if (value >= kIntRangeEnd)
        return std::numeric_limits<int32_t>::max();
    if (value < -kIntRangeEnd)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(value));
}

// The run value and the saved row change by the same rule. With a run value of 5 and an overall
// value of 40, adding 3 gives 8 and 43, while setting 3 gives 3 in both.
void Apply(float& value, float amount, bool set)
{
    value = set ? amount : value + amount;
}

// A tutorial run's travel and pickups are the lesson's: they count from
// its runner's death on. A tutorial without a runner has nobody to die.
bool TutorialHoldsAdditionsBack()
{
    const Ref<GameController> controller = GameController::get_Instance();
    if (controller.IsNull() || !controller->get_IsTutorial())
        return false;
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    return runner.IsNull() || !runner->get_IsDead();
}

Ref<StateRecord> PlayerRecord()
{
    Ref<StateRegistry> registry = StateRegistry::Instance();
    if (registry.IsNull())
        return nullptr;
    Ref<StateRecord> player = registry->GetPlayerRecord();
    // StatRowOf adds a row just where one is missing, so totals loaded from a save are kept.
    if (!s_Stores->rowsPrepared)
    {
        for (int32_t key = -1; key <= kEnvironmentCount; ++key)
            player->StatRowOf(key);
        s_Stores->rowsPrepared = true;
    }
    return player;
}
} // namespace

void StatTracker::AddStat(int32_t index, float amount)
{
    if (!TutorialHoldsAdditionsBack())
        Record(index, amount, false);
}

// Unlike AddStat, this takes effect during a tutorial run too.
void StatTracker::SetStat(int32_t index, float value)
{
    Record(index, value, true);
}

void StatTracker::Record(int32_t index, float amount, bool set)
{
    // The index is checked before the amount, so a bad index raises even when the amount would
    // have been ignored.
    CheckIndex(index, StatCount);
    if (!std::isfinite(amount))
        return;
    Apply(s_Stores->run[static_cast<size_t>(index)], amount, set);
    s_Stores->recorded[static_cast<size_t>(index)] = true;
    if (Ref<StateRecord> player = PlayerRecord(); !player.IsNull() && index < PersistentCount)
    {
        Ref<StateRecord::StatRow> overall = player->StatRowOf(-1);
        float value = overall->get_Item(index);
        Apply(value, amount, set);
        overall->set_Item(index, value);
    }
    // Comes last, so the challenges are checked against values that already include this change.
    CheckChallenges(index);
}

int32_t StatTracker::GetStat(int32_t index, int32_t row)
{
    // These two are taken from the length of lists in the player record, whatever the row; without
    // a state registry they raise a null reference instead of reading 0.
    if (index == 26 || index == 28)
    {
        Ref<StateRecord> player = PlayerRecord();
        if (player.IsNull())
            brisol::RaiseNullReferenceOnAccess();
        return index == 26 ? player->OwnedPowerUps->get_Count() : player->ConsumableCounts->get_Count();
    }
    if (index == 38 || index == 45)
        return 0;
    return GetRunOrEnvironmentStat(index, row);
}

int32_t StatTracker::GetRunOrEnvironmentStat(int32_t index, int32_t row)
{
    if (row < 0)
        return GetRunStat(index);
    CheckIndex(row, static_cast<int32_t>(s_Stores->environments.size()));
    CheckIndex(index, StatCount);
    return Whole(s_Stores->environments[static_cast<size_t>(row)][static_cast<size_t>(index)]);
}

int32_t StatTracker::GetRunStat(int32_t index)
{
    CheckIndex(index, StatCount);
    return Whole(s_Stores->run[static_cast<size_t>(index)]);
}

// Tells a value that was set to 0 from one never touched, which GetRunStat reads as 0 alike.
bool StatTracker::IsRecorded(int32_t index)
{
    return index >= 0 && index < StatCount && s_Stores->recorded[static_cast<size_t>(index)];
}

int32_t StatTracker::GetRecordStat(int32_t index, int32_t key)
{
    // Index 25 gives -1 even without a player record, while index 24 without a record or row gives
    // 0.
    if (index >= PersistentCount)
        return -1;
    Ref<StateRecord> player = PlayerRecord();
    if (player.IsNull() || player->StatTable.IsNull())
        return 0;
    Ref<StateRecord::StatRow> row;
    if (!player->StatTable->TryGetValue(key, row))
        return 0;
    return Whole(row->get_Item(index));
}

void StatTracker::ResetRun()
{
    // The baselines are taken and the downloaded challenges saved while the run values still
    // stand; clearing first would leave them a run of zeros.
    if (Ref<StateRecord> player = PlayerRecord(); !player.IsNull())
        player->SnapshotChallengeBaselines();
    if (const Ref<ContentManager> content = ServiceRegistry::Find<ContentManager>();
        !content.IsNull() && !content->DownloadCache.IsNull())
        content->SaveDownloadedChallenges();
    s_Stores->run.fill(0.0f);
    s_Stores->recorded.fill(false);
    for (size_t row = 1; row < s_Stores->environments.size(); ++row)
        s_Stores->environments[row].fill(0.0f);
}

// Hands out the shared list itself, so callers append to it directly. ResetRun leaves it alone,
// and it grows across runs.
std::vector<std::string>& StatTracker::AchievementIds()
{
    return *s_AchievementIds;
}
} // namespace Game
