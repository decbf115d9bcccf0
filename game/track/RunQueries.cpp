/*
 * Talks to the runner and the controller by member name and hands out the camera rig's transform.
 * Controller and CameraRigTransform each keep their component in a FoundComponent, which Find
 * refreshes, while the runner is fetched anew for each question. Values to write are boxed and go
 * through WriteObject, which passes an exception from the called member on to the caller.
 */
#include "game/track/RunQueries.h"

#include "game/gameplay/RunnerState.h"
#include "game/services/GameplayQueries.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Invoke.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"

namespace Game
{
namespace
{
// A component of the run found by class name, kept while it lives; while
// the scene has none it is searched again at most once a frame, since the
// pieces ask every frame.
struct FoundComponent
{
    Ref<OrvexEngine::MonoBehaviour> component;
    int32_t searchedFrame = -1;
};
brisol::ClassStatic<FoundComponent> s_Controller;
brisol::ClassStatic<FoundComponent> s_CameraRig;
constexpr char kCameraRigClass[] = "CameraRig";

// Each slot must be asked for one class name only, since a live component is returned without
// comparing names.
Ref<OrvexEngine::MonoBehaviour> Find(FoundComponent& found, const char* className)
{
    if (OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(found.component.Get())))
        return found.component;
    // One that died is looked for again at once; one never found, once a
    // frame.
    const int32_t frame = OrvexEngine::Time::get_frameCount();
    // A destroyed component leaves a reference that is not null but fails op_Implicit, which sets
    // it apart from one never found. With nothing found in frame 100, later calls in that frame
    // answer null without a search, and frame 101 searches again.
    if (!found.component.IsNull() || found.searchedFrame != frame)
    {
        found.searchedFrame = frame;
        found.component = GameplayQueries::FindComponent(className);
    }
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(found.component.Get())) ? found.component
                                                                                             : nullptr;
}

// The run's runner, as it published itself when it woke; null when it is
// gone.
Ref<OrvexEngine::MonoBehaviour> FindRunner()
{
    const Ref<OrvexEngine::MonoBehaviour> runner(PlayerCharacter::get_Instance());
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(runner.Get())) ? runner : nullptr;
}

// The member is called with a single argument, so the name has to be that of a setter or a
// one-parameter method. Without a controller the value is dropped.
void WriteObject(const char* member, const Ref<brisol::Object>& argument)
{
    const Ref<OrvexEngine::MonoBehaviour> controller = RunQueries::Controller();
    if (controller.IsNull())
        return;
    const Ref<brisol::Object> arguments[] = {argument};
    Ref<brisol::Exception> raised;
    brisol::InvokeByName(controller.Get(), member, arguments, 1, &raised);
    // InvokeByName hands the exception back through its last argument; raising it again keeps a
    // failed write from passing unnoticed.
    if (raised)
        brisol::Raise(raised);
}

template <typename T>
void Write(const char* member, T value)
{
    WriteObject(member, brisol::Box(value));
}

// The callers test the target for null first. The result's class is tested before the cast, so a
// missing result or one of an unrelated class gives null.
Ref<TrackPiece> PieceMember(const Ref<OrvexEngine::MonoBehaviour>& target, const char* member)
{
    Ref<brisol::Exception> raised;
    const Ref<brisol::Object> result = brisol::InvokeByName(target.Get(), member, nullptr, 0, &raised);
    if (raised)
        brisol::Raise(raised);
    if (result.IsNull() || !result->GetClass()->IsSubclassOf(brisol::ClassOf<TrackPiece>()))
        return nullptr;
    return Ref<TrackPiece>::FromObject(result.Get());
}
} // namespace

// On false the state is left untouched, so it still holds whatever the caller had in it.
bool RunQueries::ReadRunner(RunnerState& state)
{
    const Ref<OrvexEngine::MonoBehaviour> runner = FindRunner();
    if (runner.IsNull())
        return false;
    state.HasDistanceMultiplier = GameplayQueries::Bool(runner, "get_HasDistanceMultiplier");
    state.IsBoosted = GameplayQueries::Bool(runner, "get_IsBoosted");
    state.IsLongBoost = GameplayQueries::Bool(runner, "get_IsLongBoost");
    state.CurrentPiece = PieceMember(runner, "get_CurrentPiece");
    return true;
}

bool RunQueries::IsLowTierDevice()
{
    // Searches on each call and neither uses nor fills the slot behind Controller().
    const Ref<OrvexEngine::MonoBehaviour> controller =
        GameplayQueries::FindComponent(GameplayQueries::kGameControllerClass);
    return !controller.IsNull() && GameplayQueries::Bool(controller, "IsSimpleTrackDevice");
}

Ref<OrvexEngine::MonoBehaviour> RunQueries::Controller()
{
    return Find(*s_Controller, GameplayQueries::kGameControllerClass);
}

int32_t RunQueries::SpecialSequenceCount()
{
    const Ref<OrvexEngine::MonoBehaviour> runner = FindRunner();
    return runner.IsNull() ? 0 : GameplayQueries::Int(runner, "get_SpecialSequenceCount");
}

// The three flags in the state stay as the caller had them.
bool RunQueries::ReadRunnerPiece(RunnerState& state)
{
    const Ref<OrvexEngine::MonoBehaviour> runner = FindRunner();
    if (runner.IsNull())
        return false;
    state.CurrentPiece = PieceMember(runner, "get_CurrentPiece");
    return true;
}

Ref<OrvexEngine::Transform> RunQueries::CameraRigTransform()
{
    const Ref<OrvexEngine::MonoBehaviour> rig = Find(*s_CameraRig, kCameraRigClass);
    return rig.IsNull() ? nullptr : rig->get_transform();
}

bool RunQueries::ControllerBool(const char* member)
{
    const Ref<OrvexEngine::MonoBehaviour> controller = Controller();
    return !controller.IsNull() && GameplayQueries::Bool(controller, member);
}

// A 0 can be the member's own value or mean that there is no controller; Controller() tells the
// two apart.
int32_t RunQueries::ControllerInt(const char* member)
{
    const Ref<OrvexEngine::MonoBehaviour> controller = Controller();
    return controller.IsNull() ? 0 : GameplayQueries::Int(controller, member);
}

float RunQueries::ControllerFloat(const char* member)
{
    const Ref<OrvexEngine::MonoBehaviour> controller = Controller();
    return controller.IsNull() ? 0.0f : GameplayQueries::Float(controller, member);
}

// The overload decides the boxed type: true is boxed as a bool, 1 as an int32_t. The named member
// has to accept that type.
void RunQueries::SetController(const char* member, bool value)
{
    Write(member, value);
}

void RunQueries::SetController(const char* member, int32_t value)
{
    Write(member, value);
}

void RunQueries::SetController(const char* member, Ref<brisol::Object> value)
{
    // A null value is not filtered out: it goes to the member as a null argument.
    WriteObject(member, value);
}

BRISOL_REGISTER(ScriptedTrack, "Bilm", "Game")
void ScriptedTrack::Bind(brisol::ClassBuilder<ScriptedTrack>& c)
{
    c.Field("PieceIds", &ScriptedTrack::PieceIds);
}

} // namespace Game
