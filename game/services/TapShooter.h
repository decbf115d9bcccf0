#pragma once

// TapShooter: a touch of the screen fires a projectile. The touched point is
// projected onto the runner's ground plane; the runner's heading, turned
// toward it by at most 5 degrees, is the shot's direction, and a pooled
// projectile is launched from above the runner that way.

#include "game/services/Projectile.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector3.h"

#include <optional>

namespace Game
{
class TapShooter : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TapShooter, OrvexEngine::MonoBehaviour)

public:
    using Vector3 = OrvexEngine::Vector3;

    static brisol::Ref<TapShooter> get_Instance();
    // The heading `forward` turned about the world's up axis toward
    // `toHit` (both on the ground plane), by at most 5 degrees.
    static Vector3 ShotDirection(Vector3 forward, Vector3 toHit);
    // Where a ray from `origin` through `point` meets the runner's ground
    // plane, when it does ahead of the origin.
    static std::optional<Vector3> GroundHit(Vector3 origin, Vector3 point, Vector3 runnerPosition, Vector3 runnerUp);

    void Awake();
    void OnTap(float x, float y);
    void NotifyA(brisol::Ref<brisol::Object>) {}
    void NotifyB(brisol::Ref<brisol::Object>) {}
    brisol::Ref<Projectile> get_ProjectilePrefab() const { return projectilePrefab; }

    brisol::Ref<Projectile> projectilePrefab;
};
} // namespace Game
