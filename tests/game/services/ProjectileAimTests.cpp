// The aim of a shot: the intercept course of a projectile and the turn of a
// tapped shot.

#include "game/services/Projectile.h"
#include "game/services/TapShooter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Game::Projectile;
using Game::TapShooter;
using OrvexEngine::Vector3;

constexpr float kSpeed = 500.0f;

// A still target is hit where it stands; a target closing or fleeing as
// fast as the shot flies has a linear course: met ahead in time when it
// closes, never when it flees; one faster sideways than the shot is out of
// reach. No course is ever not a number.
TEST(ProjectileAim, TheInterceptCourseMeetsTheTargetOrNone)
{
    struct Case
    {
        const char* what;
        Vector3 targetVelocity;
        Vector3 direction;
        Vector3 hit;
    };
    const Vector3 aim(0.0f, 0.0f, 100.0f);
    const Case cases[] = {
        {"still", Vector3::zero, Vector3(0.0f, 0.0f, 1.0f), aim},
        {"closing at the shot's speed", Vector3(0.0f, 0.0f, -kSpeed), Vector3(0.0f, 0.0f, 1.0f),
         Vector3(0.0f, 0.0f, 50.0f)},
        {"fleeing at the shot's speed", Vector3(0.0f, 0.0f, kSpeed), Vector3::zero, Vector3::zero},
        {"too fast sideways", Vector3(1000.0f, 0.0f, 0.0f), Vector3::zero, Vector3::zero},
    };
    for (const Case& c : cases)
    {
        const Projectile::Intercept course = Projectile::InterceptDirection(Vector3::zero, Vector3::zero, kSpeed, aim,
                                                                           c.targetVelocity);
        EXPECT_TRUE(std::isfinite(course.direction.x) && std::isfinite(course.direction.z)) << c.what;
        EXPECT_LT((course.direction - c.direction).get_magnitude(), 1e-4f) << c.what;
        EXPECT_LT((course.hit - c.hit).get_magnitude(), 1e-3f) << c.what;
    }
}

// An aim point past the float range gives no course, never one that is not
// a number.
TEST(ProjectileAim, AnAimBeyondTheFloatRangeGivesNoCourse)
{
    const Projectile::Intercept course = Projectile::InterceptDirection(
        Vector3::zero, Vector3::zero, kSpeed, Vector3(0.0f, 0.0f, 1e30f), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(course.direction, Vector3::zero);
    EXPECT_TRUE(std::isfinite(course.hit.z));
}

// The shooter's own motion counts: a target moving with it is as still.
TEST(ProjectileAim, TheTargetsMotionCountsRelativeToTheShooter)
{
    const Vector3 both(3.0f, 0.0f, 7.0f);
    const Projectile::Intercept course =
        Projectile::InterceptDirection(Vector3::zero, both, kSpeed, Vector3(0.0f, 0.0f, 40.0f), both);
    EXPECT_LT((course.direction - Vector3(0.0f, 0.0f, 1.0f)).get_magnitude(), 1e-5f);
}

// A tap far to either side turns the heading by exactly 5 degrees; one
// straight ahead (or behind) keeps it.
TEST(ProjectileAim, ATappedShotTurnsAtMostFiveDegrees)
{
    const Vector3 forward(0.0f, 0.0f, 1.0f);
    struct Case
    {
        Vector3 toHit;
        float degrees;
    };
    for (const Case c : {Case{Vector3(10.0f, 0.0f, 1.0f), 5.0f}, Case{Vector3(-10.0f, 0.0f, 1.0f), -5.0f},
                         Case{Vector3(0.0f, 0.0f, 30.0f), 0.0f}, Case{Vector3(0.2f, 0.0f, 30.0f), 0.38197f},
                         Case{Vector3(0.0f, 0.0f, -4.0f), 0.0f}})
    {
        const Vector3 direction = TapShooter::ShotDirection(forward, c.toHit);
        const float turned = std::atan2(direction.x, direction.z) * 57.29578f;
        EXPECT_NEAR(turned, c.degrees, 1e-3f) << c.toHit.x << ", " << c.toHit.z;
        EXPECT_NEAR(direction.get_magnitude(), 1.0f, 1e-5f);
    }
}

// A tap on the sky meets no ground: nothing to fire at.
TEST(ProjectileAim, ASkyTapMeetsNoGround)
{
    const Vector3 eye(0.0f, 5.0f, -10.0f);
    EXPECT_FALSE(TapShooter::GroundHit(eye, eye + Vector3(0.0f, 1.0f, 1.0f), Vector3::zero, Vector3::up));
    EXPECT_FALSE(TapShooter::GroundHit(eye, eye + Vector3(0.0f, 0.0f, 1.0f), Vector3::zero, Vector3::up));
    const std::optional<Vector3> ground = TapShooter::GroundHit(eye, eye + Vector3(0.0f, -1.0f, 1.0f), Vector3::zero,
                                                                Vector3::up);
    ASSERT_TRUE(ground);
    EXPECT_NEAR(ground->z, -5.0f, 1e-4f);
}
} // namespace
