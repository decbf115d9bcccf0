/*
 * Runs the shape module alone, without a scene or a particle system, on buffers filled by hand.
 * Particles go in at the origin with unit speed along +z; Start moves them onto the shape and
 * turns their velocities, and the tests check the result against the geometry of the shape. The
 * random generator is seeded before Start, so a failure repeats from run to run.
 */
#include "Runtime/Particles/Modules/ShapeModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
constexpr size_t kCount = 500;

// kCount particles placed by the shape from the origin with unit speed along z.
ParticleBuffer Place(ShapeModule& shape, const ParticleSystemState& state = ParticleSystemState())
{
    ParticleSystemSettings settings;
    settings.randomSeed = 321;
    // Each call seeds anew with the same number, so the points depend only on the shape and the
    // state passed in, not on the tests or cases that ran before.
    shape.SeedRandom(settings);
    ParticleBuffer buffer;
    buffer.Resize(kCount);
    for (size_t i = 0; i < kCount; ++i)
    {
        buffer.position[i] = Vector3f(0, 0, 0);
        buffer.velocity[i] = Vector3f(0, 0, 1);
    }
    shape.Start(state, buffer, Matrix4x4f(), 0);
    return buffer;
}

TEST(ShapeModuleTest, EveryShapeKeepsItsPointsAndDirectionsInsideItsBounds)
{
    // Each case pairs a change to a default module with a rule for one birth. The rule gets the
    // velocity as its direction d, which works because the speed put in is 1 and is kept.
    struct Case
    {
        const char* what;
        std::function<void(ShapeModule&)> configure;
        std::function<bool(const Vector3f& p, const Vector3f& d)> holds;
    };
    // Absorbs rounding where a point is computed through roots or angles. Exact comparisons stand
    // where the shape should yield the value itself, such as z = 0 in a flat box.
    const float kEps = 1e-4f;
    const Case cases[] = {
        {"a sphere of radius 2 places nothing farther than 2",
         [](ShapeModule& s)
         {
             s.type = kShapeSphereVolume;
             s.radius = 2.0f;
         },
         [&](const Vector3f& p, const Vector3f&) { return Magnitude(p) <= 2.0f + kEps; }},
        {"a sphere surface places on the surface, pointing out",
         [](ShapeModule& s)
         {
             s.type = kShapeSphereSurface;
             s.radius = 2.0f;
         },
         [&](const Vector3f& p, const Vector3f& d)
         { return std::fabs(Magnitude(p) - 2.0f) < kEps && Dot(p, d) > 0.0f; }},
        {"a hemisphere never below z = 0", [](ShapeModule& s) { s.type = kShapeHemisphereVolume; },
         [&](const Vector3f& p, const Vector3f&) { return p.z >= 0.0f; }},
        {"a cone of angle 0 emits along +z",
         [](ShapeModule& s)
         {
             // Only the angle is set, so the limit of 1 on the distance rests on the module's
             // default radius.
             s.type = kShapeConeBase;
             s.angle = 0.0f;
         },
         [&](const Vector3f& p, const Vector3f& d)
         { return std::fabs(d.z - 1.0f) < kEps && p.z == 0.0f && Magnitude(p) <= 1.0f + kEps; }},
        {"a box of depth 0 places in the plane z = 0",
         [](ShapeModule& s)
         {
             // The box size is the full width: boxX = 4 reaches from -2 to 2, hence the limit of 2
             // in the rule.
             s.type = kShapeBoxVolume;
             s.boxZ = 0.0f;
             s.boxX = 4.0f;
         },
         [&](const Vector3f& p, const Vector3f& d)
         { return p.z == 0.0f && std::fabs(p.x) <= 2.0f && d == Vector3f(0, 0, 1); }},
        {"a circle arc of 90 degrees stays in the first quadrant",
         [](ShapeModule& s)
         {
             s.type = kShapeCircleArc;
             s.arc = 90.0f;
         },
         [&](const Vector3f& p, const Vector3f&) { return p.x >= -kEps && p.y >= -kEps && p.z == 0.0f; }},
        {"a circle arc of 0 lies on the +x axis",
         [](ShapeModule& s)
         {
             s.type = kShapeCircleArea;
             s.arc = 0.0f;
         },
         [&](const Vector3f& p, const Vector3f&) { return p.x >= 0.0f && std::fabs(p.y) < kEps; }},
        {"an edge lies on the x axis and emits along +y",
         [](ShapeModule& s)
         {
             s.type = kShapeLineSegment;
             s.radius = 3.0f;
         },
         [&](const Vector3f& p, const Vector3f& d)
         { return std::fabs(p.x) <= 3.0f && p.y == 0.0f && d == Vector3f(0, 1, 0); }},
    };
    for (const Case& c : cases)
    {
        // A new module for each case, so that a setting such as an arc of 0 does not carry over to
        // the next shape.
        ShapeModule shape;
        c.configure(shape);
        const ParticleBuffer buffer = Place(shape);
        // Broken rules are counted and reported once per case, so a wrong shape does not print up
        // to 500 messages.
        int failures = 0;
        for (size_t i = 0; i < kCount; ++i)
        {
            EXPECT_NEAR(Magnitude(buffer.velocity[i]), 1.0f, 1e-4f) << c.what << ": the speed is kept";
            failures += c.holds(buffer.position[i], buffer.velocity[i]) ? 0 : 1;
        }
        EXPECT_EQ(failures, 0) << c.what;
    }
}

TEST(ShapeModuleTest, ShapeScaleStretchesPointsButNotSpeeds)
{
    ShapeModule shape;
    shape.type = kShapeSphereSurface;
    ParticleSystemState state;
    // Only x is stretched. On a sphere of the default radius 1, points then reach 2 along x but
    // still 1 along y.
    state.shapeScale = Vector3f(2, 1, 1);
    const ParticleBuffer buffer = Place(shape, state);
    float widest = 0.0f;
    for (size_t i = 0; i < kCount; ++i)
    {
        widest = std::max(widest, std::fabs(buffer.position[i].x));
        EXPECT_LE(std::fabs(buffer.position[i].y), 1.0f + 1e-4f);
        EXPECT_NEAR(Magnitude(buffer.velocity[i]), 1.0f, 1e-4f);
    }
    // An unscaled sphere cannot get past 1, so 1.5 proves the stretch. With points spread evenly,
    // a quarter of the 500 lie beyond it.
    EXPECT_GT(widest, 1.5f);
}

TEST(ShapeModuleTest, TheAxisOfRotationIsAcrossTheDirectionOrTheOffset)
{
    ShapeModule shape;
    shape.type = kShapeConeBase;
    shape.angle = 0.0f; // every direction is +z, so the offset decides
    ParticleSystemSettings settings;
    shape.SeedRandom(settings);
    ParticleBuffer buffer;
    buffer.Resize(kCount);
    // Switched on before Start, which fills the axes along with the positions and velocities.
    buffer.EnableAxisOfRotation();
    for (size_t i = 0; i < kCount; ++i)
    {
        buffer.position[i] = Vector3f(0, 0, 0);
        buffer.velocity[i] = Vector3f(0, 0, 1);
    }
    shape.Start(ParticleSystemState(), buffer, Matrix4x4f(), 0);
    for (size_t i = 0; i < kCount; ++i)
    {
        const Vector3f& o = buffer.position[i];
        const Vector3f& axis = buffer.axisOfRotation[i];
        // The limit is a squared distance, so it stands for 0.1. Beyond it the axis is +z crossed
        // with the offset, at unit length: the offset (0.6, 0.8) gives (-0.8, 0.6). Nearer the
        // centre the offset is too short to decide, and the fixed axis +y is expected.
        if (o.x * o.x + o.y * o.y > 0.01f)
        {
            EXPECT_NEAR(axis.x, -o.y / std::sqrt(o.x * o.x + o.y * o.y), 1e-4f);
            EXPECT_NEAR(axis.y, o.x / std::sqrt(o.x * o.x + o.y * o.y), 1e-4f);
        }
        else
        {
            EXPECT_EQ(axis, Vector3f(0, 1, 0));
        }
    }
}
} // namespace
