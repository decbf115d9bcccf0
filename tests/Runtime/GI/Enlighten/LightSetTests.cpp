/*
 * Drives a light set against a live scene, checking which lights it holds and how it follows them
 * from one Update to the next. Tests create or alter scene lights, call Update to bring the set in
 * line with the light manager, then look at the held records by instance ID and key. A light's key
 * decides whether it counts as changed, so moves too small to alter the key leave its record as it
 * is.
 */
#include "Runtime/GI/Enlighten/GILightHash.h"
#include "Runtime/GI/Enlighten/GILightSet.h"
#include "Runtime/Lighting/LightManager.h"
#include "platform/gikit/UpdateManager.h"
#include "tests/Runtime/Lighting/LightingSceneFixture.h"

#include <gtest/gtest.h>

namespace
{
class GILightSetTest : public LightingSceneTest
{
protected:
    // The kit manager is flushed before the base class takes the scene down.
    void TearDown() override
    {
        manager.Flush();
        LightingSceneTest::TearDown();
    }

    // The instance ids of the lights the set holds.
    std::vector<int32_t> HeldLights()
    {
        std::vector<int32_t> held;
        for (const GILightRecord& record : lights.Lights())
            held.push_back(record.instanceID);
        // The set has its own order, so the IDs are sorted to make comparisons independent of it.
        std::sort(held.begin(), held.end());
        return held;
    }
    // Gives a default hash unless exactly one light is held, so it suits tests with a single
    // light.
    Hash128 HeldKey() { return lights.Lights().size() == 1 ? lights.Lights().begin()->lightHash : Hash128(); }
    void Update() { lights.Update(GetLightManager(), manager, &falloff); }

    gikit::MultithreadCpuUpdateManager manager{gikit::UpdateManagerProperties{}};
    gikit::LightFalloffTable falloff;
    GILightSet lights;
};
} // namespace

TEST_F(GILightSetTest, OnlyEnabledActiveSceneLightsLitInRealTimeAreHeld)
{
    // This light keeps its defaults and is the one expected in the set; each light after it breaks
    // a condition through its lightmapping, type, enabled state, active state or persistence.
    Light& realtime = MakeLight(kLightPoint, Vector3f(0, 1, 0));
    Light& mixed = MakeLight(kLightPoint, Vector3f(1, 1, 0));
    mixed.SetLightmapping(1);
    Light& baked = MakeLight(kLightSpot, Vector3f(2, 1, 0));
    baked.SetLightmapping(2);
    Light& area = MakeLight(kLightAreaBaked, Vector3f(3, 1, 0));
    area.SetLightmapping(4);
    Light& disabled = MakeLight(kLightDirectional, Vector3f());
    disabled.SetEnabled(false);
    Light& inactive = MakeLight(kLightSpot, Vector3f(4, 1, 0));
    inactive.GetGameObject().SetActive(false);
    Light& persistent = MakeLight(kLightPoint, Vector3f(5, 1, 0));
    Object::SetIsPersistent(&persistent, true);

    for (Light* light : {&realtime, &mixed, &baked, &area, &disabled, &inactive, &persistent})
        EXPECT_EQ(IsRealtimeGILight(*light), light == &realtime) << light->GetInstanceID();
    Update();
    EXPECT_EQ(HeldLights(), std::vector<int32_t>{realtime.GetInstanceID()});
    // Persistence is undone before the fixture takes the scene down.
    Object::SetIsPersistent(&persistent, false);
}

TEST_F(GILightSetTest, AChangedLightIsSentAgainUnderItsNewKeyAndADisabledOneLeaves)
{
    Light& light = MakeLight(kLightPoint, Vector3f(0, 1, 0));
    Update();
    const Hash128 first = HeldKey();
    EXPECT_EQ(first, ComputeGILightHash(light.GetSharedLightData(), light.GetBounceIntensity()));

    // Scaled to thousandths with the half added, these are 0.6 and 1000.7, which truncate to 0 and
    // 1000 just as the starting position does.
    light.GetGameObject().GetTransform().SetPosition(Vector3f(0.0001f, 1.0002f, 0));
    Update();
    EXPECT_EQ(HeldKey(), first) << "a move below a thousandth is no change";

    light.GetGameObject().GetTransform().SetPosition(Vector3f(0.5f, 1, 0));
    Update();
    EXPECT_EQ(HeldLights(), std::vector<int32_t>{light.GetInstanceID()}) << "held once, under its new key";
    EXPECT_NE(HeldKey(), first);

    // Disabling drops the record at the next Update, and enabling brings it back although the
    // light itself has not changed.
    light.SetEnabled(false);
    Update();
    EXPECT_TRUE(HeldLights().empty());
    light.SetEnabled(true);
    Update();
    EXPECT_EQ(HeldLights(), std::vector<int32_t>{light.GetInstanceID()});

    // A new kit holds no light: after Clear every light is sent again.
    lights.Clear();
    Update();
    EXPECT_EQ(HeldLights(), std::vector<int32_t>{light.GetInstanceID()});
}
