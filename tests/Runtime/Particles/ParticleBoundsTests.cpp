/*
 * Emits one motionless particle per case, runs a frame and compares the system's bounds with a
 * margin worked out from its start size and the largest scales of the enabled size modules.
 */
#include "Runtime/Particles/ParticleSystem.h"
#include "tests/Runtime/Particles/ParticleSceneFixture.h"

#include <gtest/gtest.h>

namespace
{
using ParticleBoundsTest = ParticleSceneTest;

// Rebuild follows the assignment so that evaluation does not go on using a fast form made from the
// old scalar.
void SetScalar(MinMaxCurve& curve, float value)
{
    curve.scalar = value;
    curve.Rebuild();
}

// One resting particle at the emitter: the box is the size margin alone.
TEST_F(ParticleBoundsTest, TheSizeModulesWidenTheMarginByTheirLargestValue)
{
    struct Case
    {
        const char* what;
        float sizeScale;      // 0: the size module stays off
        float bySpeedScale;   // 0: the size-by-speed module stays off
        float expectedMargin; // start size 2
    };
    // The module scales multiply: with both on, the margin is 2 * 0.71 * 3 * 1.5 = 6.39, against
    // 1.42 for the start size alone.
    const Case cases[] = {
        {"start size alone", 0.0f, 0.0f, 2.0f * 0.71f},
        {"size over lifetime up to 3", 3.0f, 0.0f, 2.0f * 0.71f * 3.0f},
        {"size by speed up to 1.5", 0.0f, 1.5f, 2.0f * 0.71f * 1.5f},
        {"both", 3.0f, 1.5f, 2.0f * 0.71f * 3.0f * 1.5f},
    };
    for (const Case& c : cases)
    {
        // A new system for each case keeps modules enabled by one case out of the next.
        ParticleSystem& system = MakeSystem(c.what);
        // Without a shape offset or speed the particle stays at the origin, so the box must be
        // symmetric on all three axes.
        system.GetShapeModule().SetEnabled(false);
        SetScalar(system.GetInitialModule().startSpeed, 0.0f);
        SetScalar(system.GetInitialModule().startSize, 2.0f);
        if (c.sizeScale > 0.0f)
        {
            system.GetSharedData().size.SetEnabled(true);
            SetScalar(system.GetSharedData().size.curve, c.sizeScale);
        }
        if (c.bySpeedScale > 0.0f)
        {
            system.GetSharedData().sizeBySpeed.SetEnabled(true);
            SetScalar(system.GetSharedData().sizeBySpeed.curve, c.bySpeedScale);
        }
        system.Emit(1);
        Frame(0.02f);
        ASSERT_EQ(system.GetParticleCount(), 1u) << c.what;
        const ParticleSystemState& state = system.GetState();
        for (int a = 0; a < 3; ++a)
        {
            EXPECT_NEAR(state.boundsMax[a], c.expectedMargin, 1e-4f) << c.what << " axis " << a;
            EXPECT_NEAR(state.boundsMin[a], -c.expectedMargin, 1e-4f) << c.what << " axis " << a;
        }
    }
}
} // namespace
