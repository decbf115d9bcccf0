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
// request the runner keeps to the piece's path: setting it back a node, as
// the request's absence would, makes the path walk reach the same junction
// node again in the same frame, and the walk never ends.
void GameController::OnTurnEntered(Ref<TrackPiece> piece, int32_t index)
{
    PlayerCharacter* runner = runnerLink.Runner();
    if (!piece || runner == nullptr || runner->CurrentPiece != &piece->RunnerLink)
        return;
    if (runner->TurnLeftRequested || runner->TurnRightRequested)
        runner->ApplyTurnRequest(runner->CurrentPiece, index);
}
} // namespace Game
