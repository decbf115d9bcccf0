/*
 * Handles the runner's step from one track piece to the next: the new piece decides whether the
 * power-up button is offered, and the one left behind is counted in the statistics.
 */
#include "game/gameplay/RunController.h"

#include "game/data/StatTracker.h"
#include "game/gameplay/RunnerTrackPiece.h"
#include "game/gameplay/TrackSetUp.h"
#include "game/track/PieceTraits.h"

namespace Game
{
void GameController::OnPieceChanged(RunnerTrackPiece* previous, RunnerTrackPiece* current)
{
    refreshPieceNext = true;
    // Without a current piece the id is passed as -1 and the blocking flag as false.
    if (links.hud)
        links.hud->SetPowerUpButtonAvailable(TrackSetUp::PowerUpButtonAvailable(
            current != nullptr, current != nullptr && current->IsActionBlocking(),
            current != nullptr ? current->Id() : -1));
    // The run's first piece has none before it: nothing is passed yet.
    if (previous == nullptr)
        return;
    TrackSetUp::PassedPiece passed;
    passed.definitionId = previous->Id();
    passed.jumpGap = previous->HasTrait(kTraitJumpGap);
    passed.slide = previous->HasTrait(kTraitSlide);
    passed.pillars = previous->HasTrait(kTraitPillars);
    passed.jumpedPillars = previous->HasTrait(kTraitJumpedPillars);
    passed.junction = previous->IsTwoWayTurn();
    // Read as the piece is left, so a stumble that ended earlier on it does not count.
    const bool stumbling = links.runner && links.runner->IsStumbling();
    for (const int32_t statistic : TrackSetUp::PassedPieceStatistics(passed, stumbling))
        StatTracker::AddStat(statistic, 1.0f);
}
} // namespace Game
