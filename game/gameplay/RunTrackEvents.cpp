// The track's junction event, heard by the run controller for its runner: a
// junction node the runner reaches on its current piece applies the runner's
// pending turn request there. The controller listens rather than the runner
// itself so that the runner's code stays clear of the track's pieces.

#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/track/PieceProgress.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/Delegate.h"

namespace Game
{
namespace
{
Ref<PieceProgressHandler> TurnHandler(GameController* controller)
{
    return brisol::MakeDelegate<PieceProgressHandler, &GameController::OnTurnEntered>(
        brisol::Ref<GameController>(controller));
}
} // namespace

void GameController::ListenForJunctions(bool listen)
{
    if (listen)
        PieceProgressEvents::TurnEntered.Add(TurnHandler(this));
    else
        PieceProgressEvents::TurnEntered.Remove(TurnHandler(this));
}

// Only the piece the runner is on concerns it: the event also tells of
// pieces others move through (a preview, a test's walk). Without a turn
// request the runner is set back a node and goes on straight past the
// junction (its path walk stops there for the frame, so it does not reach
// the same node again and again).
void GameController::OnTurnEntered(Ref<TrackPiece> piece, int32_t index)
{
    PlayerCharacter* runner = runnerLink.Runner();
    if (!piece || runner == nullptr || runner->CurrentPiece != &piece->RunnerLink)
        return;
    runner->ApplyTurnRequest(runner->CurrentPiece, index);
}
} // namespace Game
