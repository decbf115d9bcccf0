// The difficulty stages: the current environment's settings list stages by
// difficulty progress; entering one copies its values into the run's tuning
// and the track generator.

#include "game/common/EnvironmentNames.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunSpeed.h"
#include "game/gameplay/RunTuning.h"
#include "game/services/EnvironmentSettings.h"
#include "game/track/TrackGenerator.h"

#include <vector>

namespace Game
{
namespace
{
namespace Names = StageValueNames;

// Each value is taken only when the stage has it, so a stage may change a
// few values and leave the rest as they are.
class StageReader
{
public:
    // Keeps only a reference, so the stage has to outlive the reader; UpdateDifficultyStage holds
    // it in a local Ref meanwhile.
    explicit StageReader(SettingStage& stage) : m_Stage(stage) {}

    void Flag(const char* name, bool& target) const
    {
        // A value of type 1 is read as a bool; any other type counts as true when its number is
        // not zero, so 0.5 switches the flag on.
        if (const Ref<SettingValue> value = Find(name))
            target = value->ValueType == 1 ? value->BoolValue : value->FloatValue != 0.0f;
    }
    template <typename T>
    void Number(const char* name, T& target) const
    {
        // Reads the number whatever the value's type is. The cast drops the fraction for an
        // integer target, so 2.9 becomes 2.
        if (const Ref<SettingValue> value = Find(name))
            target = static_cast<T>(value->FloatValue);
    }

private:
    Ref<SettingValue> Find(const char* name) const
    {
        const Ref<brisol::String> key = brisol::NewStringFromUTF8(name);
        // Null stands for a value the stage lacks, and both readers then leave their target alone.
        return m_Stage.Contains(key) ? m_Stage.Get(key) : nullptr;
    }

    SettingStage& m_Stage;
};

void CopyIntoTuning(const StageReader& stage, RunTuning& tuning)
{
    stage.Flag(Names::kStageFlag, tuning.RingsEnabled);
    // Count A is the upper bound and count B the lower one; they are copied independently, so a
    // stage that gives only one is combined with the other already in the tuning.
    stage.Number(Names::kStageCountA, tuning.RingCountMax);
    stage.Number(Names::kStageCountB, tuning.RingCountMin);
    stage.Number(Names::kStageDistance, tuning.RingGap);
}

void CopyIntoGenerator(const StageReader& stage, TrackGenerator& generator)
{
    stage.Flag(Names::kTurnsEnabled, generator.TurnsEnabled);
    stage.Flag(Names::kHazardsEnabled, generator.HazardsEnabled);
    stage.Number(Names::kMinTurnSpacing, generator.MinTurnSpacing);
    stage.Number(Names::kTurnDueDistance, generator.TurnDueDistance);
    stage.Number(Names::kHazardCloseDistance, generator.HazardCloseDistance);
    stage.Number(Names::kHazardDueDistance, generator.HazardDueDistance);
    stage.Number(Names::kHazardAfterTurnDistance, generator.HazardAfterTurnDistance);
    stage.Number(Names::kSequenceChance, generator.SequenceChance);
    stage.Number(Names::kLevel, generator.Level);
    stage.Number(Names::kMaxHazardRun, generator.MaxHazardRun);
    stage.Number(Names::kCloseHazardChance, generator.CloseHazardChance);
    stage.Flag(Names::kTurnAfterHazard, generator.TurnAfterHazard);
}
} // namespace

// Without a current environment there is no table, and nothing changes.
void GameController::UpdateDifficultyStage()
{
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    if (manager.IsNull() || manager->current.IsNull())
        return;
    const Ref<EnvironmentSettings> settings = EnvironmentSettings::GetForCurrentEnvironment();
    const Ref<EnvironmentSettings::StageList> stages = settings->Stages;
    // Built in list order, one entry per stage, so that the row chosen from the thresholds is also
    // the index into the stage list.
    std::vector<float> thresholds;
    for (int32_t i = 0; i < stages->get_Count(); ++i)
        thresholds.push_back(stages->get_Item(i)->Threshold);
    const std::optional<int32_t> row = RunSpeed::SelectStageRow(thresholds, difficultyProgress);
    // With no row selected, the stage entered before and its values stay in force.
    if (!row)
        return;
    const Ref<SettingStage> stage = stages->get_Item(*row);
    // Compares the objects, not their contents. While progress stays within one stage nothing is
    // copied again, so changes made to the tuning or the generator since it was entered are not
    // overwritten.
    if (stage.Get() == difficultyStage.Get())
        return;
    difficultyStage = stage;
    const StageReader reader(*stage);
    if (const Ref<RunTuning> tuning = RunTuning::get_instance())
        CopyIntoTuning(reader, *tuning);
    // Handled apart from the tuning, so either one can be absent without keeping the other from
    // its values.
    if (const Ref<TrackGenerator> generator = TrackGenerator::Instance())
        CopyIntoGenerator(reader, *generator);
}
} // namespace Game
