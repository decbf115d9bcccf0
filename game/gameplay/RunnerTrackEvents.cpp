// The runner's subscription to the track's junction event: a junction piece
// reached at a node applies the runner's pending turn request there.

#include "game/gameplay/RunnerState.h"
#include "game/track/PieceProgress.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/Delegate.h"

namespace Game
{
namespace
{
Ref<PieceProgressHandler> TurnHandler(PlayerCharacter* runner)
{
    return brisol::MakeDelegate<PieceProgressHandler, &PlayerCharacter::OnTurnEntered>(Ref<PlayerCharacter>(runner));
}
} // namespace

void PlayerCharacter::OnEnable()
{
    PieceProgressEvents::TurnEntered.Add(TurnHandler(this));
}

void PlayerCharacter::OnDisable()
{
    PieceProgressEvents::TurnEntered.Remove(TurnHandler(this));
}

// Only the piece the runner is on concerns it: the event also tells of
// pieces others move through (a preview, a test's walk).
void PlayerCharacter::OnTurnEntered(Ref<TrackPiece> piece, int32_t index)
{
    if (piece && CurrentPiece == &piece->RunnerLink)
        ApplyTurnRequest(CurrentPiece, index);
}
} // namespace Game
