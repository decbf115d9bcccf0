#pragma once

// KinematicMover: moves its own transform without the physics engine. Added
// accelerations are integrated into a velocity that may be clamped, the
// transform is translated by it and spun about an axis, or a keyed path is
// played with per-key easing instead. The owner calls Step once a frame.
// Static transform helpers for world objects live beside it.

#include "platform/brisol/List.h"
#include "scriptapi/Bounds.h"
#include "scriptapi/Component.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"

#include <string>

namespace Game
{
using brisol::Ref;

// One key of a mover's path: a world position at a time of the path clock,
// eased in or out at its end of a segment.
class PathKey : public brisol::Object
{
    BRISOL_CLASS(PathKey, brisol::Object)

public:
    std::string ToText() const;

    float Time = 0.0f;
    OrvexEngine::Vector3 Position;
    bool Ease = false;
};

class KinematicMover : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(KinematicMover, OrvexEngine::MonoBehaviour)

public:
    using Vector3 = OrvexEngine::Vector3;
    using KeyList = brisol::List<Ref<PathKey>>;

    void ctor();
    bool Step();
    bool IsMoving() const;
    void AddAcceleration(Vector3 acceleration);
    void ClearAcceleration();
    void ResetMotion();
    void AddKey(Ref<PathKey> key);
    void AddKey(float time, Vector3 position, bool ease);
    void PlayPath();
    void PausePath() { PathPlaying = false; }
    void ClearPath();

    static void SetRenderersEnabled(const Ref<OrvexEngine::Component>& component, bool enabled);
    static void SetX(const Ref<OrvexEngine::Component>& component, float x);
    static void SetY(const Ref<OrvexEngine::Component>& component, float y);
    static void SetZ(const Ref<OrvexEngine::Component>& component, float z);
    static void SetLocalX(const Ref<OrvexEngine::Component>& component, float x);
    static void SetLocalY(const Ref<OrvexEngine::Component>& component, float y);
    static void SetLocalZ(const Ref<OrvexEngine::Component>& component, float z);
    // A renderer reports the bounds.
    static bool IsWithinDistance(const Ref<OrvexEngine::Renderer>& bounds, Vector3 point, float distance);
    static OrvexEngine::Bounds GetBounds(const Ref<OrvexEngine::Component>& component);
    static OrvexEngine::Vector2 GetGroundPosition(const Ref<OrvexEngine::Component>& component);

    float Factor = 1.0f;
    bool AccelerationPending = false;
    Vector3 Acceleration;
    Vector3 Velocity;
    Vector3 RotationAxis{0.0f, 1.0f, 0.0f};
    float RotationSpeed = 0.0f;
    bool ClampVelocity = false;
    float MaxSpeed = -1.0f;
    float MaxSpeedX = -1.0f;
    float MaxSpeedY = -1.0f;
    float MaxSpeedZ = -1.0f;
    bool PathPlaying = false;
    float PathTime = 0.0f;
    Ref<KeyList> PathKeys;
    float Age = 0.0f;

private:
    bool PlaysPath() const;
    // One step along the keys; false once the path time left them.
    void StepPath(float dt);
    void ApplyLimits();
};
} // namespace Game
