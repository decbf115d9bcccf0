/*
 * Forwards reads and writes of run data to shared instances, looking each one up again on every
 * call instead of holding a reference. Where the registry, player record or account is null, a
 * write is dropped and a read falls back to a fixed or caller-given value. The two run counters
 * are the only state, and they last as long as this object.
 */
#include "game/gameplay/RunRecords.h"

#include "game/data/StatTracker.h"
#include "game/data/StateRecord.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/services/PlayerAccount.h"
#include "game/services/StateRegistry.h"

namespace Game
{
namespace
{
// Null when there is no registry, so callers must test the result before using it.
Ref<StateRecord> PlayerRecord()
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    return registry.IsNull() ? Ref<StateRecord>() : registry->GetPlayerRecord();
}
} // namespace

int32_t RunRecords::AddRunCounter()
{
    // Both counts rise together, but only this one is cleared by TakeUnreportedRuns.
    ++unreportedRuns;
    return ++endedRuns;
}

int32_t RunRecords::TakeUnreportedRuns()
{
    // Reading also clears: after three ended runs the first call returns 3 and the next returns 0,
    // so no run is handed out twice.
    const int32_t taken = unreportedRuns;
    unreportedRuns = 0;
    return taken;
}

std::string RunRecords::EnvironmentCharacterKey()
{
    // The registry raises without a current environment; such a scene's
    // events go out without the key rather than not at all.
    if (const Ref<EnvironmentManager> environments = EnvironmentManager::Instance();
        environments.IsNull() || environments->current.IsNull() || StateRegistry::Instance().IsNull())
        return std::string();
    return StateRegistry::GetEnvironmentCharacterKey();
}

void RunRecords::ResetRunStatistics()
{
    StatTracker::ResetRun();
}

void RunRecords::AddStatistic(int32_t kind, float amount)
{
    StatTracker::AddStat(kind, amount);
}

float RunRecords::GetStatistic(int32_t kind, float unset)
{
    // Presence is asked for separately from the value, so a recorded 0 is not mistaken for unset.
    return StatTracker::IsRecorded(kind) ? static_cast<float>(StatTracker::GetRunStat(kind)) : unset;
}

void RunRecords::SetStatistic(int32_t kind, float value)
{
    StatTracker::SetStat(kind, value);
}

float RunRecords::GetRegistryStat(int32_t kind, float base)
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    return registry.IsNull() ? base : registry->GetStat(kind, base);
}

void RunRecords::SetRandomSeed(int32_t seed)
{
    if (const Ref<StateRecord> player = PlayerRecord(); !player.IsNull())
        player->RandomSeed = seed;
}

int32_t RunRecords::GetRunCount()
{
    const Ref<StateRecord> player = PlayerRecord();
    return player.IsNull() ? 0 : player->RunsStarted;
}

void RunRecords::SetRunCount(int32_t count)
{
    // Without a player record the count is lost, and GetRunCount goes on returning 0.
    if (const Ref<StateRecord> player = PlayerRecord(); !player.IsNull())
        player->RunsStarted = count;
}

void RunRecords::RefreshAccount()
{
    if (const Ref<PlayerAccount> account = PlayerAccount::Instance(); !account.IsNull())
        account->Refresh();
}

float RunRecords::Acceleration(int32_t index)
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    if (registry.IsNull())
        return 0.0f;
    // Four words for the bands of normal running, then the same four bands
    // in the runner's fixed-speed sections.
    const float words[8] = {registry->Tuning12, registry->Tuning13, registry->Tuning14, registry->Tuning15,
                            registry->Tuning16, registry->Tuning17, registry->Tuning18, registry->Tuning19};
    // Index 5, for example, is the second fixed-speed band and reads Tuning17; an index outside 0
    // to 7 gives 0.
    return index >= 0 && index < 8 ? words[index] : 0.0f;
}

float RunRecords::SpeedFactor()
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    return registry.IsNull() ? 0.0f : registry->GetStatKind17();
}
} // namespace Game
