#include "game/track/TrackPieceListener.h"

#include "game/gameplay/Environment.h"
#include "game/track/TrackPiece.h"
#include "scriptapi/Transform.h"

namespace Game
{

BRISOL_REGISTER(TrackPieceListener, "Bilm", "Game")
void TrackPieceListener::Bind(brisol::ClassBuilder<TrackPieceListener>& c)
{
    c.Field("LookAhead", &TrackPieceListener::LookAhead);
    c.Method<&TrackPieceListener::HandlePieceChanged>("HandlePieceChanged");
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

bool TrackPieceListener::IsUnder(const Ref<TrackPiece>& piece)
{
    return IsPresent(piece) && get_transform()->IsChildOf(piece->get_transform());
}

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
    for (int32_t steps = 0; IsPresent(ahead) && steps <= LookAhead; ++steps)
    {
        if (IsUnder(ahead))
            OnPieceAhead(steps);
        ahead = ahead->Next;
    }
}

} // namespace Game
