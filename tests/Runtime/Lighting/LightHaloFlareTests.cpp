/*
 * Checks that a light registers a halo and a flare while it is shown, keeps them in step with its
 * own changes, and removes them when it is hidden. The entries live in two managers, and the light
 * holds only a handle to each. Halos come and go with the render manager while flares have a
 * manager of their own, so the tests also destroy and recreate both underneath living lights.
 */
#include "LightingSceneFixture.h"

#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Math/ColorSpace.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class LightHaloFlareTest : public LightingSceneTest
{
protected:
    // The flare manager goes last, after the base fixture has torn down its scene. Removing it
    // gives each test a fresh one, which the tests expecting flare handle 0 rely on.
    void TearDown() override
    {
        LightingSceneTest::TearDown();
        DestroyFlareManager();
    }
};

TEST_F(LightHaloFlareTest, AShownLightKeepsItsHaloUpToDateAndDropsItWhenHidden)
{
    Light& light = MakeLight(kLightPoint, Vector3f(1, 2, 3));
    // Halo handles start at 1 and 0 means none, whereas flare handles start at 0 and -1 means
    // none.
    EXPECT_EQ(light.GetHaloHandle(), 0);
    light.SetDrawHalo(true);
    ASSERT_EQ(light.GetHaloHandle(), 1);
    const HaloEntry& halo = GetHaloManager().GetHalos()[0];
    // Strength 0.5 of range 10; the colour scaled by the strength's gamma value.
    EXPECT_EQ(halo.size, 5.0f);
    const uint8_t expected = static_cast<uint8_t>(std::round(LinearToGammaSpace(0.5f) * 255.0f));
    EXPECT_EQ(halo.color.r, expected);
    EXPECT_EQ(halo.color.a, expected);
    EXPECT_EQ(halo.position.z, 3.0f);
    EXPECT_EQ(halo.layerBit, 1u);

    light.GetGameObject().GetTransform().SetPosition(Vector3f(4, 5, 6));
    EXPECT_EQ(GetHaloManager().GetHalos()[0].position.x, 4.0f) << "moves with the light";

    light.SetEnabled(false);
    EXPECT_EQ(light.GetHaloHandle(), 0);
    EXPECT_TRUE(GetHaloManager().GetHalos().empty());
    light.SetEnabled(true);
    EXPECT_EQ(light.GetHaloHandle(), 1);
    light.SetDrawHalo(false);
    EXPECT_TRUE(GetHaloManager().GetHalos().empty());
}

TEST_F(LightHaloFlareTest, WithoutARenderManagerALightKeepsNoHalo)
{
    Light& light = MakeLight(kLightPoint, Vector3f(1, 2, 3));
    DestroyRenderManager();
    light.SetDrawHalo(true);
    EXPECT_EQ(light.GetHaloHandle(), 0);
    EXPECT_EQ(GetHaloManagerPtr(), nullptr) << "the light does not make one";
    CreateRenderManager();
    // Any change that refreshes the light registers the halo again; the range is merely a
    // convenient one.
    light.SetRange(4.0f);
    EXPECT_EQ(light.GetHaloHandle(), 1) << "the next change finds the new manager";
}

TEST_F(LightHaloFlareTest, HandlesOfAManagerThatHasGoneAreNotUsedInTheNextOne)
{
    Light& old = MakeLight(kLightPoint, Vector3f(1, 0, 0));
    old.SetDrawHalo(true);
    old.SetFlare(old.GetGameObject().GetInstanceID());
    ASSERT_EQ(old.GetHaloHandle(), 1);
    ASSERT_EQ(old.GetFlareHandle(), 0);
    // The render manager (and with it the halos) and the flares start again.
    DestroyRenderManager();
    DestroyFlareManager();
    CreateRenderManager();

    Light& fresh = MakeLight(kLightPoint, Vector3f(2, 0, 0));
    fresh.SetDrawHalo(true);
    fresh.SetFlare(fresh.GetGameObject().GetInstanceID());
    // The new light gets the same handle values the old one still remembers, so the numbers alone
    // cannot tell whose entry is meant. The old light has to notice that its managers were
    // replaced.
    ASSERT_EQ(fresh.GetHaloHandle(), 1);
    ASSERT_EQ(fresh.GetFlareHandle(), 0);
    // Moving the old light makes it update its entries. With stale handles it would write x = 9
    // over the new light's halo and flare; instead it registers entries of its own.
    old.GetGameObject().GetTransform().SetPosition(Vector3f(9, 0, 0));
    EXPECT_EQ(GetHaloManager().GetHalos()[0].position.x, 2.0f) << "the new light's halo stays its own";
    EXPECT_EQ(GetFlareManager().GetFlares()[0].position.x, 2.0f) << "and its flare";
    ASSERT_EQ(GetHaloManager().GetHalos().size(), 2u) << "the old light has a halo in the new manager";
    EXPECT_EQ(GetHaloManager().GetHalos()[1].position.x, 9.0f);
    EXPECT_EQ(GetFlareManager().GetFlares()[static_cast<size_t>(old.GetFlareHandle())].position.x, 9.0f);

    old.SetEnabled(false);
    // Removing a halo shortens the list, while a released flare keeps its slot and is only marked
    // unused.
    EXPECT_EQ(GetHaloManager().GetHalos().size(), 1u);
    EXPECT_EQ(GetHaloManager().GetHalos()[0].position.x, 2.0f) << "hiding the old light leaves the new one's halo";
    EXPECT_TRUE(GetFlareManager().GetFlares()[0].used);
}

TEST_F(LightHaloFlareTest, ALightWithAFlareKeepsAFlareEntryWhileItIsShown)
{
    Light& light = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    light.SetIntensity(2.0f);
    // Any live object stands in for the flare asset here.
    light.SetFlare(light.GetGameObject().GetInstanceID());
    ASSERT_EQ(light.GetFlareHandle(), 0);
    const FlareEntry& flare = GetFlareManager().GetFlares()[0];
    EXPECT_TRUE(flare.directional);
    // For a directional light the position field holds a direction, and an unrotated light faces
    // along +z.
    EXPECT_EQ(flare.position.z, 1.0f) << "a directional light's forward axis";
    // The flare colour is scaled by intensity, so it can go above 1.
    EXPECT_EQ(flare.color.r, 2.0f);
    EXPECT_EQ(flare.ignoreLayers, 6u);
    EXPECT_EQ(flare.fadeSpeed, 3.0f);

    light.SetEnabled(false);
    EXPECT_EQ(light.GetFlareHandle(), -1);
    EXPECT_FALSE(GetFlareManager().GetFlares()[0].used);
    light.SetFlare(0);
    light.SetEnabled(true);
    EXPECT_EQ(light.GetFlareHandle(), -1) << "no asset, no flare";
}
} // namespace
