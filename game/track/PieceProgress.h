#pragma once

// The runner's progress through a piece, told to whoever listens: every
// change, the entry into a turn, and the marks of the scripted piece.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/Ref.h"

namespace Game
{
class TrackPiece;

class PieceProgressHandler : public brisol::DelegateType<void, brisol::Ref<TrackPiece>, int32_t>
{
    BRISOL_CLASS(PieceProgressHandler, brisol::MulticastDelegate)
};

struct PieceProgressEvents
{
    static inline brisol::StaticEvent<PieceProgressHandler> ProgressChanged;
    static inline brisol::StaticEvent<PieceProgressHandler> TurnEntered;
    static inline brisol::StaticEvent<PieceProgressHandler> ScriptedProgress2;
    static inline brisol::StaticEvent<PieceProgressHandler> ScriptedProgress3;
    static inline brisol::StaticEvent<PieceProgressHandler> ScriptedProgress33;
    static inline brisol::StaticEvent<PieceProgressHandler> ScriptedProgress8;
};

} // namespace Game
