#pragma once

// TrackPieceListener: the base of components on a piece that react when the
// runner reaches or leaves their piece, or when it comes within a few pieces
// of the runner. On each piece change it finds where its own piece stands
// relative to the runner's new and previous pieces and calls one hook per
// match; the hooks do nothing here.

#include "game/data/GameLogger.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class TrackPiece;

class TrackPieceListener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TrackPieceListener, OrvexEngine::MonoBehaviour)

public:
    static GameLogger& Logger();

    void EnsureLogger();
    // The runner's piece change, previous then current.
    void HandlePieceChanged(Ref<TrackPiece> previous, Ref<TrackPiece> current);

    virtual void OnPieceEntered() {}
    virtual void OnPieceIsNext() {}
    virtual void OnPieceIsSecondNext() {}
    virtual void OnPieceLeft() {}
    virtual void OnPieceIsSecondBehind() {}
    virtual void OnPieceAhead(int32_t steps) { (void)steps; }

    // Pieces ahead of the new one that get OnPieceAhead: -1 none, 0 the new
    // piece itself.
    int32_t LookAhead = -1;

private:
    bool IsUnder(const Ref<TrackPiece>& piece);
};

} // namespace Game
