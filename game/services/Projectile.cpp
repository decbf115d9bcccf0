/*
 * Fires pooled shots that meet a moving target while the shooter itself is moving. Spawn only
 * fetches an instance; Launch must follow, as it solves the course, places the shot and clears the
 * state left by an earlier flight. The course is worked out relative to the runner, whose velocity
 * is then added back for the flight. Update moves the shot and compares the elapsed time with the
 * flight time for the strike and with the lifetime for the end, both of which release through one
 * guarded path.
 */
#include "game/services/Projectile.h"

#include "game/gameplay/PooledObject.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/GameTime.h"
#include "game/services/TapShooter.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Transform.h"

#include <cmath>
#include <limits>

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

const Vector3 kLaunchHeight(0.0f, 4.0f, 0.0f);
// The shot first appears this far along its heading from the launch point, not at the runner.
constexpr float kLaunchLead = 20.0f;
constexpr float kLifetime = 1.0f;

struct Shooter
{
    Vector3 position;
    Vector3 velocity;
};

Shooter RunnerNow()
{
    const brisol::Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (runner.IsNull())
        return {};
    return {runner->get_transform()->get_position(), runner->Velocity};
}
} // namespace

BRISOL_REGISTER(Projectile, "Bilm", "Game")
void Projectile::Bind(brisol::ClassBuilder<Projectile>& c)
{
    c.Field("speed", &Projectile::speed);
    c.Field("effectPrefab", &Projectile::effectPrefab);
}

brisol::Ref<Projectile> Projectile::Spawn()
{
    const brisol::Ref<TapShooter> shooter = TapShooter::get_Instance();
    const brisol::Ref<ScriptLibs::SpawnPool> pool = FindSpawnPool(kProjectilePoolName);
    if (shooter.IsNull() || shooter->projectilePrefab.IsNull() || pool.IsNull())
        return nullptr;
    const brisol::Ref<OrvexEngine::Transform> instance = pool->Spawn(shooter->projectilePrefab->get_transform(), false);
    // The result is also null when the spawned instance carries no Projectile component.
    return instance.IsNull() ? nullptr : instance->GetComponent<Projectile>();
}

Projectile::Intercept Projectile::InterceptDirection(Vector3 start, Vector3 shooterVelocity, float speed, Vector3 aim,
                                                     Vector3 targetVelocity)
{
    const Vector3 w = aim - start;
    // Taking the shooter's velocity off the target's leaves a problem with a shooter at rest: find
    // t where the length of w + r * t equals speed * t.
    const Vector3 r = targetVelocity - shooterVelocity;
    const float q = r.get_sqrMagnitude();
    // With no relative motion the target keeps its place as seen from the shooter, so the shot
    // goes straight at it.
    if (q == 0.0f)
        return {w.get_normalized(), aim};
    const float c = 2.0f * Vector3::Dot(r, w);
    // Squaring that condition gives a * t * t + c * t + |w|^2 = 0, where a is negative when the
    // shot is faster than the relative motion.
    const float a = q - speed * speed;
    float t = 0.0f;
    if (a == 0.0f)
    {
        // The target moves away as fast as the shot flies: the quadratic
        // is linear, and only a meeting ahead in time counts.
        if (c == 0.0f)
            return {};
        // A target 100 ahead closing at 500 against a shot of speed 500 gives c = -100000 and t =
        // 10000 / 100000 = 0.1, so they meet at 50.
        t = -w.get_sqrMagnitude() / c;
        if (!(t > 0.0f))
            return {};
    }
    else
    {
        const float disc = c * c - 4.0f * a * w.get_sqrMagnitude();
        // No real root means the target outruns the shot at every moment.
        if (disc < 0.0f)
            return {};
        const float root = std::sqrt(disc);
        const float t1 = (root - c) / (2.0f * a);
        const float t2 = (-c - root) / (2.0f * a);
        // For a target 100 ahead, closing at 20, and speed 500, t1 is about -0.208 and t2 about
        // 0.192, so t2 is taken and the hit lies about 96.2 ahead. Whenever a is negative, t1 is
        // not above 0 and t2 is used.
        t = t1 > 0.0f && t1 < t2 ? t1 : t2;
    }
    const Vector3 hit = aim + r * t;
    const Vector3 direction = (hit - start).get_normalized();
    // Distances past the float range overflow the quadratic: no course
    // rather than one that is not a number.
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z) ||
        !std::isfinite(hit.x) || !std::isfinite(hit.y) || !std::isfinite(hit.z))
        return {};
    return {direction, hit};
}

void Projectile::Launch(brisol::Ref<ShootableTarget> aimedAt, Vector3 aim, Vector3 targetVelocity)
{
    target = aimedAt;
    const Shooter runner = RunnerNow();
    const Vector3 start = runner.position + kLaunchHeight;
    startPosition = start;
    const Intercept course = InterceptDirection(start, runner.velocity, speed, aim, targetVelocity);
    // The course holds in the runner's frame, so the runner's velocity is added to get the world
    // velocity. Without a course the direction is zero and the shot just drifts along with the
    // runner.
    velocity = course.direction * speed + runner.velocity;
    const Vector3 heading = velocity.get_normalized();
    const brisol::Ref<OrvexEngine::Transform> own = get_transform();
    // A zero heading has no direction to face, so the old orientation stays.
    if (heading != Vector3::zero)
        own->set_forward(heading);
    own->set_position(start + heading * kLaunchLead);
    lifetime = kLifetime;
    elapsed = 0.0f;
    // Pooled instances are reused, so flags left from the last flight would block this one's
    // strike and release.
    struck = released = ended = false;
    // A shot without speed never arrives: it only ends with its lifetime.
    flightTime = speed > 0.0f ? (course.hit - start).get_magnitude() / speed : std::numeric_limits<float>::infinity();
    if (!effectPrefab.IsNull())
    {
        // Each launch makes its own effect, which this shot owns until Release destroys it.
        effect = OrvexEngine::Object::Instantiate(effectPrefab);
        const brisol::Ref<OrvexEngine::Transform> effectTransform = effect->get_transform();
        effectTransform->set_parent(own);
        effectTransform->set_localPosition(Vector3::zero);
        effectTransform->set_localRotation(OrvexEngine::Quaternion::identity);
    }
    if (!target.IsNull())
        target->targeted = true;
}

void Projectile::LaunchAtTarget(brisol::Ref<ShootableTarget> aimedAt)
{
    if (aimedAt.IsNull())
        return;
    // The target counts as standing still, but the runner's own motion is still allowed for in the
    // course.
    Launch(aimedAt, aimedAt->AimPoint(), Vector3::zero);
}

// This sets no flag itself; Update goes through ReleaseOnce to keep to one release per flight.
void Projectile::Release()
{
    if (const brisol::Ref<ScriptLibs::SpawnPool> pool = FindSpawnPool(kProjectilePoolName); !pool.IsNull())
        pool->Despawn(get_transform());
    if (!effect.IsNull())
    {
        OrvexEngine::Object::Destroy(effect);
        effect = nullptr;
    }
}

// A flight strikes its target once and goes back to the pool once, whether
// the strike or the end of its lifetime comes first: released twice, the
// pool would hand the one instance out twice.
void Projectile::Update()
{
    const float d = GameTime::GetSmoothDelta(true);
    const brisol::Ref<OrvexEngine::Transform> own = get_transform();
    own->set_position(own->get_position() + velocity * d);
    elapsed += GameTime::GetSmoothDelta(true);
    if (!struck && !target.IsNull() && elapsed >= flightTime)
    {
        struck = true;
        ReleaseOnce();
        target->Hit();
    }
    // This is not an else branch: a long frame can pass both the flight time and the lifetime, and
    // the strike is then handled first.
    if (!ended && elapsed >= lifetime)
    {
        ended = true;
        ReleaseOnce();
        if (!target.IsNull())
            target->targeted = false;
    }
}

void Projectile::ReleaseOnce()
{
    if (released)
        return;
    // The flag is set before the release, so a nested call during it returns at once.
    released = true;
    Release();
}
} // namespace Game
