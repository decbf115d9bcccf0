/*
 * Advances a transform by hand, once per Step call, in one of two modes: along timed keys while a
 * path plays, otherwise by velocity and spin. Added accelerations collect until the next Step
 * turns them into velocity, in both modes, so velocity gained during a path takes effect after it.
 * The keys outlive playback and ResetMotion, which lets PlayPath run the same path again. The
 * static helpers share none of this state and work on whatever component they are given.
 */
#include "game/objects/KinematicMover.h"

#include "game/common/EnginePresence.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"

#include <cmath>
#include <sstream>

namespace Game
{
namespace
{
using OrvexEngine::Mathf;
using OrvexEngine::Vector3;

// Maps the linear fraction of a segment to an eased one, with 0 and 1 kept in place. At t = 0.5,
// easing only the start gives 0.125 and only the end 0.875. With both, two cubic halves meet at
// 0.5: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
float Shape(float t, bool easeA, bool easeB)
{
    if (easeA && easeB)
    {
        const float u = 2.0f * t;
        if (t < 0.5f)
            return u * u * u / 2.0f;
        const float v = u - 2.0f;
        return (v * v * v + 2.0f) / 2.0f;
    }
    if (easeA)
        return t * t * t;
    if (easeB)
    {
        const float v = t - 1.0f;
        return v * v * v + 1.0f;
    }
    return t;
}

// A negative limit means none, and 0 pins the axis. The sign survives: -7 with limit 5 becomes -5.
float Limited(float component, float limit)
{
    if (limit >= 0.0f && limit < std::fabs(component))
        return std::copysign(limit, component);
    return component;
}

Ref<OrvexEngine::Transform> TransformOf(const Ref<OrvexEngine::Component>& component)
{
    return component->get_transform();
}
} // namespace

BRISOL_REGISTER(PathKey, "Bilm", "Game")
void PathKey::Bind(brisol::ClassBuilder<PathKey>& c)
{
    c.Field("Time", &PathKey::Time);
    c.Field("Position", &PathKey::Position);
    c.Field("Ease", &PathKey::Ease);
}

std::string PathKey::ToText() const
{
    std::ostringstream text;
    text << "PathKey(time " << Time << ", position (" << Position.x << ", " << Position.y << ", " << Position.z
         << "), ease " << (Ease ? "on" : "off") << ")";
    return text.str();
}

BRISOL_REGISTER(KinematicMover, "Bilm", "Game")
void KinematicMover::Bind(brisol::ClassBuilder<KinematicMover>& c)
{
    c.Field("Factor", &KinematicMover::Factor);
    c.Field("Velocity", &KinematicMover::Velocity);
    c.Field("RotationAxis", &KinematicMover::RotationAxis);
    c.Field("RotationSpeed", &KinematicMover::RotationSpeed);
    c.Field("ClampVelocity", &KinematicMover::ClampVelocity);
    c.Field("MaxSpeed", &KinematicMover::MaxSpeed);
    c.Field("MaxSpeedX", &KinematicMover::MaxSpeedX);
    c.Field("MaxSpeedY", &KinematicMover::MaxSpeedY);
    c.Field("MaxSpeedZ", &KinematicMover::MaxSpeedZ);
}

void KinematicMover::ctor()
{
    Factor = 1.0f;
    RotationAxis = Vector3(0.0f, 1.0f, 0.0f);
    // -1 switches a limit off; the limits are consulted only while ClampVelocity is set.
    MaxSpeed = MaxSpeedX = MaxSpeedY = MaxSpeedZ = -1.0f;
}

// A segment needs two keys. With fewer, a path marked as playing is passed over and velocity
// drives the mover.
bool KinematicMover::PlaysPath() const
{
    return PathPlaying && !PathKeys.IsNull() && PathKeys->get_Count() >= 2;
}

bool KinematicMover::IsMoving() const
{
    // Exactly zero: a velocity too small to translate by still counts.
    return PlaysPath() || Velocity.x != 0.0f || Velocity.y != 0.0f || Velocity.z != 0.0f || RotationSpeed != 0.0f;
}

// Returns whether there was anything to move this frame; the step that finishes a path still
// returns true.
bool KinematicMover::Step()
{
    const float dt = OrvexEngine::Time::get_deltaTime();
    // Age also grows while the mover stands still, because it is advanced before the early return.
    Age += dt;
    if (AccelerationPending)
    {
        Velocity = Velocity + Acceleration * dt;
        // An acceleration lasts for one step, so a lasting push has to be added every frame: 10 at
        // a frame time of 0.02 adds 0.2 to the velocity.
        ClearAcceleration();
    }
    if (!IsMoving())
        return false;
    if (PlaysPath())
    {
        StepPath(dt);
        return true;
    }
    // The clamped value is stored back into Velocity, so the excess is lost and does not return
    // when the limit is lifted.
    if (ClampVelocity)
        ApplyLimits();
    const Ref<OrvexEngine::Transform> transform = get_transform();
    if (Velocity != Vector3::zero)
        transform->Translate(Velocity * dt, OrvexEngine::Space::World);
    if (RotationSpeed != 0.0f)
        transform->RotateAround(RotationAxis, RotationSpeed * dt);
    return true;
}

// Finds the segment holding the path time by scanning from the first key. Keys have to be in
// ascending time order, since nothing here sorts them; a time that falls exactly on a shared key
// belongs to the earlier segment.
void KinematicMover::StepPath(float dt)
{
    PathTime += dt;
    const Ref<OrvexEngine::Transform> transform = get_transform();
    const int32_t count = PathKeys->get_Count();
    for (int32_t index = 0; index + 1 < count; ++index)
    {
        const PathKey& a = *PathKeys->get_Item(index);
        const PathKey& b = *PathKeys->get_Item(index + 1);
        if (a.Time <= PathTime && PathTime <= b.Time)
        {
            // Two keys at the same time would divide by zero, so the mover goes straight to the
            // second. Otherwise keys at 1 and 3 with a path time of 1.5 give t = 0.25.
            float t = b.Time == a.Time ? 1.0f : (PathTime - a.Time) / (b.Time - a.Time);
            t = Shape(t, a.Ease, b.Ease);
            transform->set_position(a.Position + (b.Position - a.Position) * t);
            return;
        }
    }
    // Outside every segment the mover is placed on the first key if the clock is before it, else
    // on the last, and playback ends either way.
    const PathKey& first = *PathKeys->get_Item(0);
    transform->set_position(PathTime < first.Time ? first.Position : PathKeys->get_Item(count - 1)->Position);
    PathPlaying = false;
}

void KinematicMover::ApplyLimits()
{
    // The overall limit comes first and keeps the direction; the axis limits then may bend it. For
    // (6, 0, 8), MaxSpeed 5 gives (3, 0, 4), and MaxSpeedX 2 then gives (2, 0, 4).
    if (MaxSpeed >= 0.0f && Velocity.get_magnitude() > MaxSpeed)
        Velocity = Velocity.get_normalized() * MaxSpeed;
    Velocity = Vector3(Limited(Velocity.x, MaxSpeedX), Limited(Velocity.y, MaxSpeedY), Limited(Velocity.z, MaxSpeedZ));
}

void KinematicMover::AddAcceleration(Vector3 acceleration)
{
    // Several calls before one Step add up.
    Acceleration = Acceleration + acceleration;
    AccelerationPending = true;
}

void KinematicMover::ClearAcceleration()
{
    Acceleration = Vector3::zero;
    AccelerationPending = false;
}

// Keys and speed limits are kept; only the motion itself and the clocks go back to zero.
void KinematicMover::ResetMotion()
{
    PathTime = 0.0f;
    PathPlaying = false;
    ClearAcceleration();
    Velocity = Vector3::zero;
    RotationSpeed = 0.0f;
    Age = 0.0f;
}

void KinematicMover::AddKey(Ref<PathKey> key)
{
    if (PathKeys.IsNull())
        PathKeys = brisol::New<KeyList>();
    // Appended at the end, so callers add keys in time order. The list shares the key object, and
    // later changes to it alter the path.
    PathKeys->Add(key);
}

void KinematicMover::AddKey(float time, Vector3 position, bool ease)
{
    Ref<PathKey> key = brisol::New<PathKey>();
    key->Time = time;
    key->Position = position;
    key->Ease = ease;
    AddKey(key);
}

void KinematicMover::PlayPath()
{
    // Starts from the beginning even after PausePath, which leaves the path time where it was.
    PathTime = 0.0f;
    PathPlaying = true;
}

void KinematicMover::ClearPath()
{
    PathPlaying = false;
    if (!PathKeys.IsNull())
        PathKeys->Clear();
}

// Earlier states are not remembered: enabling also turns on renderers that had been switched off
// one by one.
void KinematicMover::SetRenderersEnabled(const Ref<OrvexEngine::Component>& component, bool enabled)
{
    Ref<brisol::List<Ref<OrvexEngine::Renderer>>> renderers = brisol::New<brisol::List<Ref<OrvexEngine::Renderer>>>();
    component->GetComponentsInChildren<OrvexEngine::Renderer>(true, renderers);
    for (int32_t index = 0; index < renderers->get_Count(); ++index)
        renderers->get_Item(index)->set_enabled(enabled);
}

// SetX, SetY and SetZ change one world coordinate; the SetLocal variants below do the same
// relative to the parent.
void KinematicMover::SetX(const Ref<OrvexEngine::Component>& component, float x)
{
    const Ref<OrvexEngine::Transform> t = TransformOf(component);
    const Vector3 p = t->get_position();
    t->set_position(Vector3(x, p.y, p.z));
}

void KinematicMover::SetY(const Ref<OrvexEngine::Component>& component, float y)
{
    const Ref<OrvexEngine::Transform> t = TransformOf(component);
    const Vector3 p = t->get_position();
    t->set_position(Vector3(p.x, y, p.z));
}

void KinematicMover::SetZ(const Ref<OrvexEngine::Component>& component, float z)
{
    const Ref<OrvexEngine::Transform> t = TransformOf(component);
    const Vector3 p = t->get_position();
    t->set_position(Vector3(p.x, p.y, z));
}

void KinematicMover::SetLocalX(const Ref<OrvexEngine::Component>& component, float x)
{
    const Ref<OrvexEngine::Transform> t = TransformOf(component);
    const Vector3 p = t->get_localPosition();
    t->set_localPosition(Vector3(x, p.y, p.z));
}

void KinematicMover::SetLocalY(const Ref<OrvexEngine::Component>& component, float y)
{
    const Ref<OrvexEngine::Transform> t = TransformOf(component);
    const Vector3 p = t->get_localPosition();
    t->set_localPosition(Vector3(p.x, y, p.z));
}

void KinematicMover::SetLocalZ(const Ref<OrvexEngine::Component>& component, float z)
{
    const Ref<OrvexEngine::Transform> t = TransformOf(component);
    const Vector3 p = t->get_localPosition();
    t->set_localPosition(Vector3(p.x, p.y, z));
}

// Comparing squares saves a square root. A point exactly at the distance counts as within: a
// squared distance of 25 passes for 5.
bool KinematicMover::IsWithinDistance(const Ref<OrvexEngine::Renderer>& bounds, Vector3 point, float distance)
{
    return bounds->get_bounds().SqrDistance(point) <= distance * distance;
}

// Without a renderer the result is a default Bounds, not an error, so callers cannot tell the two
// apart by a failure.
OrvexEngine::Bounds KinematicMover::GetBounds(const Ref<OrvexEngine::Component>& component)
{
    const Ref<OrvexEngine::Renderer> renderer = component->GetComponentInChildren<OrvexEngine::Renderer>();
    return IsPresent(renderer) ? renderer->get_bounds() : OrvexEngine::Bounds();
}

// World z ends up in the y of the returned vector: (3, 9, 5) gives (3, 5).
OrvexEngine::Vector2 KinematicMover::GetGroundPosition(const Ref<OrvexEngine::Component>& component)
{
    const Vector3 p = TransformOf(component)->get_position();
    return OrvexEngine::Vector2(p.x, p.z);
}
} // namespace Game
