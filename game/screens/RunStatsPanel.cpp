/*
 * Writes a snapshot of the current run into children of runPanel found by name, then leaves the
 * bests and totals panels to StatLabels. The values stand still while the panel stays open, unless
 * Refresh is called again.
 */
#include "game/screens/RunStatsPanel.h"

#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/screens/RunTally.h"
#include "game/screens/StatLabels.h"
#include "game/services/StateRegistry.h"

namespace Game
{
BRISOL_REGISTER(RunStatsPanel, "Bilm", "Game")
void RunStatsPanel::Bind(brisol::ClassBuilder<RunStatsPanel>& c)
{
    c.Field("runPanel", &RunStatsPanel::runPanel);
    c.Field("bestsPanel", &RunStatsPanel::bestsPanel);
    c.Field("totalsPanel", &RunStatsPanel::totalsPanel);
    c.Method<&RunStatsPanel::OnEnable>("OnEnable");
    c.Method<&RunStatsPanel::Refresh>("Refresh");
}

void RunStatsPanel::Refresh()
{
    // The multiplier shown comes from the level rewards alone.
    const int32_t multiplier = StateRegistry::Instance()->GetLevelRewards();
    StatLabels::Write(runPanel, kMultiplierChild, StatLabels::Number(multiplier) + StatLabels::kMultiplierSuffix);
    // Outside a run the controller or the runner may be absent; distance and score then read as 0.
    const brisol::Ref<GameController> controller = GameController::get_Instance();
    StatLabels::Write(runPanel, kDistanceChild, RunTally::Whole(controller ? controller->get_Distance() : 0.0f));
    const brisol::Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    StatLabels::Write(runPanel, kScoreChild, StatLabels::Number(runner ? runner->get_Score() : 0));
    StatLabels::WriteBests(bestsPanel);
    StatLabels::WriteTotals(totalsPanel);
}
} // namespace Game
