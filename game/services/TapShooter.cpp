/*
 * Turns a tap into a projectile launch. OnTap builds a ray from the camera rig through the touched
 * point, GroundHit intersects it with the runner's plane, and ShotDirection limits how far the
 * shot may turn from the runner's heading. The two helpers are static and work on their arguments
 * alone. Awake stores the instance that get_Instance answers.
 */
#include "game/services/TapShooter.h"

#include "game/data/GeometryMath.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/Camera.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Screen.h"
#include "scriptapi/Transform.h"

#include <cmath>
#include <string>

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

constexpr float kMaximumTurn = 5.0f;
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
// At the full 5 degree turn the aim point lies about 13 units to the side (150 times sin 5°).
constexpr float kAimDistance = 150.0f;
constexpr float kAimHeight = 10.0f;
constexpr int32_t kShotSound = 2;

brisol::ClassStatic<brisol::Ref<TapShooter>> s_Instance;

void LogLine(const std::string& text)
{
    OrvexEngine::Debug::Log(brisol::Ref<brisol::Object>(brisol::NewStringFromUTF8(text.c_str()).Get()));
}
} // namespace

BRISOL_REGISTER(TapShooter, "Bilm", "Game")
void TapShooter::Bind(brisol::ClassBuilder<TapShooter>& c)
{
    c.Field("projectilePrefab", &TapShooter::projectilePrefab);
    c.Method<&TapShooter::OnTap>("OnTap");
    c.Method<&TapShooter::NotifyA>("NotifyA");
    c.Method<&TapShooter::NotifyB>("NotifyB");
}

brisol::Ref<TapShooter> TapShooter::get_Instance()
{
    return *s_Instance;
}

void TapShooter::Awake()
{
    // The component that woke last is the one answered.
    s_Instance = brisol::Ref<TapShooter>(this);
}

Vector3 TapShooter::ShotDirection(Vector3 forward, Vector3 toHit)
{
    // Angle gives no sign, so the vertical part of the cross product supplies it: negative when
    // the hit lies on the other side of the heading than +x lies of +z.
    float angle = Vector3::Angle(toHit, forward);
    if (Vector3::Cross(forward, toHit).y < 0.0f)
        angle = -angle;
    // A hit behind the runner is mirrored to the front on its own side: 120 becomes 60, and -120
    // becomes 300, which the remainder below turns into -60. Without that step 300 would clamp to
    // +5, the wrong side.
    if (Vector3::Dot(toHit, forward) < 0.0f)
        angle = 180.0f - angle;
    angle = std::remainder(angle, 360.0f);
    angle = OrvexEngine::Mathf::Clamp(angle, -kMaximumTurn, kMaximumTurn);
    // About the world's up axis, positive angles turning +z toward +x.
    const float radians = angle * kRadiansPerDegree;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The height part is kept, so a heading on a slope keeps its climb.
    return Vector3(forward.x * c + forward.z * s, forward.y, forward.z * c - forward.x * s);
}

std::optional<Vector3> TapShooter::GroundHit(Vector3 origin, Vector3 point, Vector3 runnerPosition, Vector3 runnerUp)
{
    Vector3 hit;
    // `hit` is meaningful only when the intersection succeeds; otherwise the empty result tells
    // OnTap not to shoot.
    if (!GeometryMath::RayPlaneIntersection(origin, point - origin, runnerPosition, runnerUp, hit))
        return std::nullopt;
    return hit;
}

void TapShooter::OnTap(float x, float y)
{
    const int side = static_cast<int>(std::floor(x / (static_cast<float>(OrvexEngine::Screen::get_width()) * 0.5f)));
    const brisol::Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    const brisol::Ref<CameraRig> rig = CameraRig::get_Instance();
    const brisol::Ref<OrvexEngine::Camera> camera = OrvexEngine::Camera::get_main();
    if (!runner.IsNull() && !rig.IsNull() && !camera.IsNull())
    {
        const Vector3 origin = rig->get_transform()->get_position();
        // The depth of 1 sets the point apart from the camera, so that a direction can be taken
        // through it.
        const Vector3 point = camera->ScreenToWorldPoint(Vector3(x, y, 1.0f));
        const brisol::Ref<OrvexEngine::Transform> body = runner->get_transform();
        // The plane passes through the runner's position with the runner's own up as its normal,
        // so it tilts with the runner.
        if (const std::optional<Vector3> hit = GroundHit(origin, point, body->get_position(), body->get_up()))
        {
            const Vector3 direction = ShotDirection(body->get_forward(), *hit - body->get_position());
            // Without a projectile only the launch is skipped; the log line and the sound still
            // follow.
            if (const brisol::Ref<Projectile> shot = Projectile::Spawn(); !shot.IsNull())
                shot->LaunchAt(body->get_position() + direction * kAimDistance + Vector3::up * kAimHeight, Vector3::zero);
            const Vector3 v = runner->Velocity;
            LogLine("TapShooter: shot with runner velocity (" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " +
                    std::to_string(v.z) + ")");
            if (const brisol::Ref<GameAudio> audio = GameAudio::get_Instance(); !audio.IsNull())
                audio->PlaySound(kShotSound, 1.0f, 1.0f);
        }
    }
    // Logged for every tap, also when nothing was fired.
    LogLine("TapShooter: tap side " + std::to_string(side - 1) + " at " + std::to_string(x) + ", " + std::to_string(y));
}
} // namespace Game
