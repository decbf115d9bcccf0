#pragma once

// Projectile: a shot fired from above the runner. It flies at its launch
// velocity (its speed along the aimed direction plus the runner's own), may
// be aimed on an intercept course at a moving target, strikes the target
// once when its flight time is over and goes back to its pool once its
// lifetime (1 s) ends.

#include "game/services/ShootableTarget.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector3.h"

namespace Game
{
class Projectile : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Projectile, OrvexEngine::MonoBehaviour)

public:
    using Vector3 = OrvexEngine::Vector3;

    struct Intercept
    {
        // Unit length, or zero when the target cannot be caught.
        Vector3 direction;
        Vector3 hit;
    };

    // An instance of the shooter's projectile prefab from the projectile
    // pool; null without the pool, the shooter or its prefab.
    static brisol::Ref<Projectile> Spawn();
    // The direction from `start` (moving at `shooterVelocity`) at `speed`
    // that meets a target now at `aim` moving at `targetVelocity`.
    static Intercept InterceptDirection(Vector3 start, Vector3 shooterVelocity, float speed, Vector3 aim,
                                        Vector3 targetVelocity);

    void Launch(brisol::Ref<ShootableTarget> aimedAt, Vector3 aim, Vector3 targetVelocity);
    void LaunchAtTarget(brisol::Ref<ShootableTarget> aimedAt);
    void LaunchAt(Vector3 aim, Vector3 targetVelocity) { Launch(nullptr, aim, targetVelocity); }
    void Release();
    void Update();

    Vector3 startPosition;
    Vector3 velocity;
    float flightTime = 0.0f;
    float lifetime = 1.0f;
    float elapsed = 0.0f;
    brisol::Ref<ShootableTarget> target;
    float speed = 500.0f;
    brisol::Ref<OrvexEngine::GameObject> effect;
    brisol::Ref<OrvexEngine::GameObject> effectPrefab;
    // This flight's strike, release and end, each once.
    bool struck = false;
    bool released = false;
    bool ended = false;

private:
    void ReleaseOnce();
};

// The spawn pool the projectiles come from and return to.
inline constexpr char kProjectilePoolName[] = "Projectiles";
} // namespace Game
