/*
 * Gives the legacy particle collider one particle at a time whose position, velocity or size is
 * NaN or infinite, and checks that it casts no ray and keeps the particle. EverywhereRaycast takes
 * the place of the engine's scene queries while it lives and reports a hit for every single ray,
 * so a ray that got through would be counted and answered. Collider updates are called directly,
 * with no frame loop or animator in between.
 */
#include "Runtime/Modules/IRaycast.h"
#include "tests/Runtime/Particles/Legacy/LegacyParticleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// A scene whose every query hits right at the ray's origin; counts the rays
// and those holding anything that is not a finite number.
class EverywhereRaycast : public IRaycast
{
public:
    // Installs itself globally. The destructor puts back null, not whatever was installed before,
    // so two of these should not overlap.
    EverywhereRaycast() { SetIRaycast(this); }
    ~EverywhereRaycast() override { SetIRaycast(nullptr); }

    int BatchIntersect(const dynamic_array<ParticleRay>&, dynamic_array<ParticleRayHit>&, uint32_t, bool, int,
                       QueryTriggerInteraction, bool) override
    {
        return 0;
    }
    bool Raycast(const Ray& ray, float maxDistance, uint32_t, QueryTriggerInteraction,
                 RaycastHit& hit) override
    {
        ++rays;
        const float values[] = {ray.origin.x,    ray.origin.y,    ray.origin.z, ray.direction.x,
                                ray.direction.y, ray.direction.z, maxDistance};
        for (float value : values)
            if (!std::isfinite(value))
            {
                ++nonFinite;
                // One bad value is enough: nonFinite counts rays, not values.
                break;
            }
        hit = RaycastHit{};
        hit.point = ray.origin;
        hit.normal = Vector3f(0, 1, 0);
        return true;
    }
    void RaycastAll(const Ray&, float, uint32_t, QueryTriggerInteraction, dynamic_array<RaycastHit>&) override
    {
    }
    GameObject* GetHitOwner(const RaycastHit&) override { return nullptr; }

    int rays = 0;
    int nonFinite = 0;
};

using LegacyParticleColliderNonFiniteTest = LegacyParticleTest;

// A particle whose motion or size is not a finite number can be nowhere in
// the scene: nothing of it reaches the scene queries.
TEST_F(LegacyParticleColliderNonFiniteTest, AParticleWithoutFiniteMotionOrSizeCastsNoRay)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each row spoils a single property and leaves the others finite. The size and position rows
    // also fall at 4 a second, so standing still cannot be the reason that no ray is cast.
    const struct
    {
        const char* what;
        Vector3f position;
        Vector3f velocity;
        float size;
    } cases[] = {
        {"velocity NaN", Vector3f(), Vector3f(0, nan, 0), 1.0f},
        {"velocity infinite", Vector3f(), Vector3f(inf, 0, 0), 1.0f},
        {"size NaN", Vector3f(), Vector3f(0, -4, 0), nan},
        {"size infinite", Vector3f(), Vector3f(0, -4, 0), inf},
        {"position infinite", Vector3f(0, -inf, 0), Vector3f(0, -4, 0), 1.0f},
        {"position NaN", Vector3f(nan, 0, 0), Vector3f(0, -4, 0), 1.0f},
    };
    // Shared by all cases: `rays` is reset for each, while nonFinite adds up until the check after
    // the loop.
    EverywhereRaycast raycast;
    for (const auto& c : cases)
    {
        TestEmitter& emitter = MakeEmitter(c.what, 0.0f, 1.0f);
        LegacyParticleCollider& collider = Produce<LegacyParticleCollider>();
        emitter.GetGameObject().AddComponentInternal(&collider);
        ParticleArray particles;
        particles.resize_with_value(1, Particle{});
        particles[0].position = c.position;
        particles[0].velocity = c.velocity;
        particles[0].size = c.size;
        // An energy of 1 is far from used up, so a missing particle would mean that the collider
        // removed it.
        particles[0].energy = particles[0].startEnergy = 1.0f;
        ParticleEmitterState state;
        raycast.rays = 0;
        collider.Update(emitter, particles, state, 0.1f);
        EXPECT_EQ(raycast.rays, 0) << c.what;
        // The collider passes over such a particle but does not kill it.
        EXPECT_EQ(particles.size(), 1u) << c.what;
    }
    EXPECT_EQ(raycast.nonFinite, 0);
}
} // namespace
