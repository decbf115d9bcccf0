/*
 * Tells a component placed under a track piece how the runner's position relates to that piece.
 * While enabled it holds at most one subscription to the player's piece changes, numbered by
 * m_Handler, with -1 for none. HandlePieceChanged then checks which of the pieces around the
 * runner it lies under and calls the matching hooks.
 */
#include "game/track/TrackPieceListener.h"

#include "game/gameplay/Environment.h"
#include "game/gameplay/RunnerState.h"
#include "game/track/TrackPieceRunnerLink.h"
#include "platform/brisol/Exception.h"
#include "game/track/TrackPiece.h"
#include "scriptapi/Transform.h"

namespace Game
{

BRISOL_REGISTER(TrackPieceListener, "Bilm", "Game")
void TrackPieceListener::Bind(brisol::ClassBuilder<TrackPieceListener>& c)
{
    c.Field("LookAhead", &TrackPieceListener::LookAhead);
    c.Method<&TrackPieceListener::HandlePieceChanged>("HandlePieceChanged");
    c.Method<&TrackPieceListener::OnEnable>("OnEnable");
    c.Method<&TrackPieceListener::OnDisable>("OnDisable");
    c.Method<&TrackPieceListener::Detach>("Detach");
}

GameLogger& TrackPieceListener::Logger()
{
    static GameLogger logger("TrackPieceListener");
    return logger;
}

void TrackPieceListener::EnsureLogger()
{
    Logger();
}

void TrackPieceListener::OnEnable()
{
    // A second enable keeps the subscription already held; without a player none is made until a
    // later enable.
    if (m_Handler >= 0 || !IsPresent(PlayerCharacter::get_Instance()))
        return;
    const Ref<TrackPieceListener> self(this);
    m_Handler = PlayerCharacter::AddPieceChanged(
        [self](RunnerTrackPiece* previous, RunnerTrackPiece* current)
        {
            // A listener destroyed while it followed the runner leaves now.
            if (!IsPresent(self))
            {
                self->Unsubscribe();
                return;
            }
            self->HandlePieceChanged(Ref<TrackPiece>(TrackPieceRunnerLink::PieceOf(previous)),
                                     Ref<TrackPiece>(TrackPieceRunnerLink::PieceOf(current)));
        });
}

void TrackPieceListener::OnDisable()
{
    if (IsPresent(PlayerCharacter::get_Instance()))
        Unsubscribe();
}

void TrackPieceListener::Detach()
{
    OnDisable();
}

// Unlike in OnDisable, a missing player raises here, and Unsubscribe is not reached.
void TrackPieceListener::Teardown()
{
    if (!IsPresent(PlayerCharacter::get_Instance()))
        brisol::RaiseNullReference();
    Unsubscribe();
}

void TrackPieceListener::Unsubscribe()
{
    if (m_Handler < 0)
        return;
    PlayerCharacter::RemovePieceChanged(m_Handler);
    m_Handler = -1;
}

bool TrackPieceListener::IsUnder(const Ref<TrackPiece>& piece)
{
    // A hook may destroy its own listener (a prop that removes itself when
    // reached): from then on it lies under nothing, and hears nothing more.
    return IsPresent(Ref<TrackPieceListener>(this)) && IsPresent(piece) &&
           get_transform()->IsChildOf(piece->get_transform());
}

// Several hooks can answer one change: under the second piece ahead with LookAhead 2,
// OnPieceIsSecondNext comes first and OnPieceAhead(2) after it. IsUnder is asked again before each
// hook because an earlier one may have destroyed this listener.
void TrackPieceListener::HandlePieceChanged(Ref<TrackPiece> previous, Ref<TrackPiece> current)
{
    if (!IsPresent(current) || !IsPresent(previous))
    {
        Logger().Warning("A piece change without both pieces reaches no listener hook");
        return;
    }
    if (IsUnder(current))
        OnPieceEntered();
    const Ref<TrackPiece> next = current->Next;
    if (IsPresent(next) && IsUnder(next))
        OnPieceIsNext();
    if (IsPresent(next) && IsPresent(next->Next) && IsUnder(next->Next))
        OnPieceIsSecondNext();
    if (IsUnder(previous))
        OnPieceLeft();
    if (IsPresent(previous->Previous) && IsUnder(previous->Previous))
        OnPieceIsSecondBehind();
    Ref<TrackPiece> ahead = current;
    // The current piece is step 0, so LookAhead 2 covers up to three pieces and a negative value
    // none. The walk follows Next and does not look into Branch.
    for (int32_t steps = 0; IsPresent(ahead) && steps <= LookAhead; ++steps)
    {
        if (IsUnder(ahead))
            OnPieceAhead(steps);
        ahead = ahead->Next;
    }
}

} // namespace Game
