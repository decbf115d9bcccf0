#pragma once

// TrackPiece: a piece of the running track as the next-piece selection reads
// it: its id and definition, the side of a fork it lies on, the track length
// counters carried from piece to piece, the value a switch fork hands on,
// and its neighbours in the chain.

#include "game/track/PieceDefinition.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{

class TrackPiece : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TrackPiece, OrvexEngine::MonoBehaviour)

public:
    int32_t PieceId = kNoPieceId;
    Ref<PieceDefinition> Definition;
    // +1 the main successor of a fork, -1 its branch, 0 elsewhere.
    int32_t Side = 0;
    float DistanceSinceTurn = 0.0f;
    float DistanceSinceHazard = 0.0f;
    int32_t HazardRunLength = 0;
    float DistanceSinceZoneChange = 0.0f;
    float DistanceSinceSpecial = 0.0f;
    float SegmentDistance = 0.0f;
    // The environment a switch fork's exit leads to; -1 for none.
    int32_t CarriedValue = -1;
    Ref<TrackPiece> Next;
    Ref<TrackPiece> Previous;
};

} // namespace Game
