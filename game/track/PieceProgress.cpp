/*
 * Stores how far the runner is in a piece and raises the matching events. Listeners to specific
 * marks are told before those of the general change event.
 */
#include "game/track/PieceProgress.h"

#include "game/track/TrackPiece.h"

namespace Game
{

BRISOL_REGISTER(PieceProgressHandler, "Bilm", "Game")
void PieceProgressHandler::Bind(brisol::ClassBuilder<PieceProgressHandler>&) {}

void TrackPiece::SetProgressQuiet(int32_t index)
{
    ProgressIndex = index;
}

// The old index is not compared, so setting the same value again raises the events again.
void TrackPiece::SetProgress(int32_t index)
{
    ProgressIndex = index;
    NotifyProgress();
}

void TrackPiece::NotifyProgress()
{
    const Ref<TrackPiece> self(this);
    if (HasAnyOfThreeTraits() && ProgressIndex == 1 && PieceProgressEvents::TurnEntered.HasHandlers())
        PieceProgressEvents::TurnEntered.Invoke(self, ProgressIndex);
    if (IsScriptedPiece)
    {
        // Only these four values have an event of their own: 8 raises ScriptedProgress8 and then
        // ProgressChanged, while 4 raises just ProgressChanged.
        brisol::StaticEvent<PieceProgressHandler>* mark =
            ProgressIndex == 2    ? &PieceProgressEvents::ScriptedProgress2
            : ProgressIndex == 3  ? &PieceProgressEvents::ScriptedProgress3
            : ProgressIndex == 8  ? &PieceProgressEvents::ScriptedProgress8
            : ProgressIndex == 33 ? &PieceProgressEvents::ScriptedProgress33
                                  : nullptr;
        if (mark != nullptr && mark->HasHandlers())
            mark->Invoke(self, ProgressIndex);
    }
    if (PieceProgressEvents::ProgressChanged.HasHandlers())
        PieceProgressEvents::ProgressChanged.Invoke(self, ProgressIndex);
}

} // namespace Game
