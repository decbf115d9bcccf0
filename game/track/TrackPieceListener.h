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
    // Follows the runner's piece changes while enabled, when there is a
    // runner; Detach is the same as disabling.
    void OnEnable();
    void OnDisable();
    void Detach();
    // Stops following unconditionally: without a runner that is a scene
    // fault (a null-reference failure). Sets that own spawned objects also
    // give them back.
    virtual void Teardown();
    bool IsSubscribed() const { return m_Handler >= 0; }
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
    void Unsubscribe();

    // The runner's id of this listener's handler; -1 while not subscribed.
    int m_Handler = -1;
};

} // namespace Game
