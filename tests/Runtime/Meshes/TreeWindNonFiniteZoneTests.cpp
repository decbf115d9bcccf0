/*
 * Feeds a shared tree wind one frame of unusable zone strength and checks that its shader outputs
 * recover once the zone is sane. The fixture replaces the delayed-call clock with g_GameTime;
 * FrameAt sets that time, marks the wind as requested and runs the player loop's WindUpdate slot.
 * Settling a wind takes two frames far enough apart: the first starts the change, the second lands
 * past its end.
 */
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/TreeWindManager.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Transform/WindZones.h"
#include "tests/support/HierarchyTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// A wind zone whose strength is not a number, infinite, or so large that the
// wind's length overflows, for one frame: the trees it reached must come back
// to the wind of the zones once they are sane again.
namespace
{
double g_GameTime = 0.0;

DelayedCallClock ReadGameTime()
{
    DelayedCallClock clock;
    clock.activeTime = g_GameTime;
    return clock;
}

TreeWindParameters PlainParameters()
{
    TreeWindParameters p;
    p.strengthChangeTime = 2.0f;
    p.directionChangeTime = 4.0f;
    // With these curves flat at 1, their samples do not depend on the strength.
    for (TreeWindCurve& curve : p.frequencies)
        curve.fill(1.0f);
    p.global.fill(1.0f);
    return p;
}

class TreeWindNonFiniteZone : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override { RegisterMeshClasses(); }
    void SetUp() override
    {
        HierarchyTest::SetUp();
        SetDelayedCallClockReader(&ReadGameTime);
        g_GameTime = 0.0;
    }
    void TearDown() override
    {
        // The entries hold raw Transform pointers, so they go before the base class tears down.
        GetWindZones().clear();
        SetDelayedCallClockReader(nullptr);
        HierarchyTest::TearDown();
    }

    static void FrameAt(double time, SharedTreeWind& wind)
    {
        g_GameTime = time;
        wind.updateRequested = true;
        GetPlayerLoopHookTable().WindUpdate();
    }
};

TEST_F(TreeWindNonFiniteZone, AFrameOfBadWindLeavesNoTraceOnceTheZoneIsSaneAgain)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // 1e30 is itself finite, but its square, 1e60, is past the float maximum of about 3.4e38.
    const float badStrengths[] = {std::numeric_limits<float>::quiet_NaN(), kInfinity, -kInfinity, 1e30f};
    Transform& zone = MakeObject("zone", Listener::kNone).GetTransform();
    for (const float bad : badStrengths)
    {
        SCOPED_TRACE(bad);
        GetWindZones().clear();
        GetWindZones().push_back(WindZoneEntry{&zone, 0, 0.0f, 0.5f, 0.0f, 0.0f});
        SharedTreeWind& wind = GetTreeWindManager()->AddSharedWind(PlainParameters());
        FrameAt(1.0, wind);
        FrameAt(10.0, wind);

        GetWindZones()[0].windMain = bad;
        FrameAt(11.0, wind);
        GetWindZones()[0].windMain = 0.5f;
        FrameAt(12.0, wind);
        // 18 s after the sane frame at 12, beyond both change times (2 s and 4 s), so the wind
        // must have settled.
        FrameAt(30.0, wind);

        // All four components of every output are looked at, because a NaN added into a running
        // phase would stay there for good.
        int nonFinite = 0;
        for (const Vector4f& output : wind.state.GetOutputs())
        {
            for (const float value : {output.x, output.y, output.z, output.w})
                nonFinite += std::isfinite(value) ? 0 : 1;
        }
        EXPECT_EQ(nonFinite, 0);
        EXPECT_FLOAT_EQ(wind.state.GetOutputs()[kTreeWindVector].z, 1.0f);
        EXPECT_FLOAT_EQ(wind.state.GetOutputs()[kTreeWindVector].w, 0.5f);
        GetTreeWindManager()->RemoveSharedWind(wind);
    }
}

TEST_F(TreeWindNonFiniteZone, ANegativeStrengthBlowsTheOtherWay)
{
    Transform& zone = MakeObject("zone", Listener::kNone).GetTransform();
    GetWindZones().push_back(WindZoneEntry{&zone, 0, 0.0f, -0.5f, 0.0f, 0.0f});
    SharedTreeWind& wind = GetTreeWindManager()->AddSharedWind(PlainParameters());
    FrameAt(1.0, wind);
    FrameAt(10.0, wind);

    const Vector4f& vector = wind.state.GetOutputs()[kTreeWindVector];
    // The sign goes into the direction, which turns from +z to -z, and the strength keeps the
    // magnitude 0.5.
    EXPECT_FLOAT_EQ(vector.z, -1.0f);
    EXPECT_FLOAT_EQ(vector.w, 0.5f);
}
} // namespace
