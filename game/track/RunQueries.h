#pragma once

// What the track asks of the run's runner and controller, which live in the
// gameplay code: the runner the run published (PlayerCharacter's instance),
// the controller found by class name, both asked by member name. The
// scripted-track component whose ids replace the drawn ones is the track's
// own.

#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"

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

// The run controller, kept while it lives; null without one.
Ref<OrvexEngine::MonoBehaviour> Controller();
// The special sequences the runner completed; 0 without a runner.
int32_t SpecialSequenceCount();
// Only the runner's current piece; false when no runner exists.
bool ReadRunnerPiece(RunnerState& state);
// The camera rig's transform; null without a rig.
Ref<OrvexEngine::Transform> CameraRigTransform();
// The controller's members of these names; without a controller the reads
// answer false or 0 and the writes do nothing.
bool ControllerBool(const char* member);
int32_t ControllerInt(const char* member);
float ControllerFloat(const char* member);
void SetController(const char* member, bool value);
void SetController(const char* member, int32_t value);
void SetController(const char* member, Ref<brisol::Object> value);
} // namespace RunQueries

class ScriptedTrack : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ScriptedTrack, OrvexEngine::MonoBehaviour)

public:
    Ref<brisol::List<int32_t>> PieceIds;
};

} // namespace Game
