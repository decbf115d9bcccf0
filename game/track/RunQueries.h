#pragma once

// What the track asks of the run's runner and controller, which live in the
// gameplay code: found by class name ("PlayerCharacter", "GameController")
// and asked by member name, so that the track needs no link to them. The
// scripted-track component whose ids replace the drawn ones is the track's
// own.

#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
using brisol::Ref;
class TrackPiece;

struct RunnerState
{
    bool HasDistanceMultiplier = false;
    bool IsBoosted = false;
    bool IsLongBoost = false;
    Ref<TrackPiece> CurrentPiece;
};

namespace RunQueries
{
// The runner's flags and current piece; null when no runner exists.
bool ReadRunner(RunnerState& state);
// The controller's tier test; false without a controller.
bool IsLowTierDevice();
} // namespace RunQueries

class ScriptedTrack : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ScriptedTrack, OrvexEngine::MonoBehaviour)

public:
    Ref<brisol::List<int32_t>> PieceIds;
};

} // namespace Game
