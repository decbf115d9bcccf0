/*
 * Places the object at an offset from the runner's path point, at once through Snap or gradually
 * through Update. Detach switches Update to a glide that starts at the runner's speed, and Attach
 * or Snap switches it back. The detached flag picks the branch, while placed makes the first
 * follow a jump to the target instead of a blend.
 */
#include "game/gameplay/RunnerFollower.h"

#include "game/gameplay/RunnerState.h"
#include "game/gameplay/RunController.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

constexpr float kGlideBraking = 10.0f;
constexpr float kFollowRate = 50.0f;
constexpr float kTurnRate = 10.0f;

Vector3 FollowTarget(PlayerCharacter& runner, Vector3 offset)
{
    // The offset turns with the runner, but a sidestep or jump does not show here, as the path
    // point carries neither.
    return runner.PathPoint + runner.get_transform()->TransformDirection(offset);
}

// Asked every frame: the controller the scene published, not a search of
// the scene's objects.
bool HasController()
{
    return OrvexEngine::Object::op_Implicit(brisol::Ref<OrvexEngine::Object>(GameController::get_Instance().Get()));
}
} // namespace

BRISOL_REGISTER(RunnerFollower, "Bilm", "Game")
void RunnerFollower::Bind(brisol::ClassBuilder<RunnerFollower>& c)
{
    c.Field("followOffset", &RunnerFollower::followOffset);
    c.Method<&RunnerFollower::Snap>("Snap");
    c.Method<&RunnerFollower::Detach>("Detach");
    c.Method<&RunnerFollower::Attach>("Attach");
}

void RunnerFollower::ctor()
{
    followOffset = Vector3(0.0f, -1.0f, 0.0f);
}

void RunnerFollower::Snap()
{
    if (const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance(); !runner.IsNull())
    {
        const Ref<OrvexEngine::Transform> own = get_transform();
        own->set_position(FollowTarget(*runner, followOffset));
        own->set_rotation(runner->get_transform()->get_rotation());
    }
    detached = false;
}

void RunnerFollower::Detach()
{
    detached = true;
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    // SetSpeed builds Velocity from absolute components, so its length is the speed but its
    // direction is not the heading; the glide uses the object's own facing.
    glideSpeed = runner.IsNull() ? 0.0f : runner->Velocity.get_magnitude();
}

void RunnerFollower::Update()
{
    if (!HasController())
        return;
    const float dt = OrvexEngine::Time::get_deltaTime();
    const Ref<OrvexEngine::Transform> own = get_transform();
    if (detached)
    {
        // A glide begun at 20 units a second ends after 2 seconds.
        glideSpeed = OrvexEngine::Mathf::MoveTowards(glideSpeed, 0.0f, dt * kGlideBraking);
        Vector3 direction = own->get_forward();
        direction.y = 0.0f;
        // Facing straight up or down leaves no level direction to normalise, so the object then
        // stays in place.
        direction = direction.get_magnitude() > 1e-5f ? direction.get_normalized() : Vector3::zero;
        own->set_position(own->get_position() + direction * (glideSpeed * dt));
        return;
    }
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (runner.IsNull() || runner->CurrentPiece == nullptr)
        return;
    const Vector3 target = FollowTarget(*runner, followOffset);
    const OrvexEngine::Quaternion rotation = runner->get_transform()->get_rotation();
    if (placed)
    {
        // At 60 frames a second the blend factors are about 0.83 for position and 0.17 for
        // rotation, so turning lags behind moving.
        own->set_position(Vector3::Lerp(own->get_position(), target, dt * kFollowRate));
        own->set_rotation(OrvexEngine::Quaternion::Slerp(own->get_rotation(), rotation, dt * kTurnRate));
        return;
    }
    own->set_position(target);
    own->set_rotation(rotation);
    placed = true;
}
} // namespace Game
