// What the run's camera sees: each frame the pieces ahead of the runner's
// piece that have come within the view distance are brought into view (the
// walk itself is the track's), and a new run starts the run camera from its
// defaults, snapped behind the runner.

#include "game/gameplay/RunController.h"

#include "game/common/EnginePresence.h"
#include "game/gameplay/RunnerState.h"
#include "game/objects/RunCameraRig.h"
#include "game/track/TrackPiece.h"

namespace Game
{
void GameController::RevealPiecesAhead()
{
    PlayerCharacter* runner = runnerLink.Runner();
    if (runner == nullptr)
        return;
    if (const brisol::Ref<TrackPiece> piece = runner->get_CurrentPiece(); IsPresent(piece))
        piece->UpdateVisibility(true, true, 0, false, 0);
}

void GameController::ResetRunCamera()
{
    if (const brisol::Ref<RunCameraRig> rig = RunCameraRig::get_Instance(); IsPresent(rig))
        rig->ResetForRun();
}
} // namespace Game
