#pragma once

// The player's records as the run controller reaches them: the statistics
// go to the stat tracker, the run count and the seed to the state
// registry's player record, the upgrade-driven values and the speed
// controller's tuning words come from the registry, and the account
// refresh goes to the player account. Nothing is kept here but the counts
// of ended runs (all of them, and those not yet reported), which the
// registry does not hold.
//
// A scene without a registry still counts its statistics (the tracker
// needs none); it answers the base of every registry value, no run count,
// and no acceleration of the controller's own.

#include "game/gameplay/RunControllerLinks.h"

#include <cstdint>
#include <string>

namespace Game
{
class RunRecords final : public RunRecordsLink
{
public:
    int32_t AddRunCounter() override;
    int32_t TakeUnreportedRuns() override;
    std::string EnvironmentCharacterKey() override;
    void ResetRunStatistics() override;
    void AddStatistic(int32_t kind, float amount) override;
    // The tracker's run value, as it was recorded (the tracker's own read
    // gives 0 for some kinds); `unset` before the run recorded it.
    float GetStatistic(int32_t kind, float unset) override;
    void SetStatistic(int32_t kind, float value) override;
    float GetRegistryStat(int32_t kind, float base) override;
    void SetRandomSeed(int32_t seed) override;
    int32_t GetRunCount() override;
    void SetRunCount(int32_t count) override;
    void RefreshAccount() override;
    float Acceleration(int32_t index) override;
    float SpeedFactor() override;

private:
    int32_t endedRuns = 0;
    int32_t unreportedRuns = 0;
};
} // namespace Game
