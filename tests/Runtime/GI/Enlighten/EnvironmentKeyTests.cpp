/*
 * Checks the hash that identifies a scene's environment lighting, and the ambient colours scaled
 * by their intensity. The tests edit the shared render settings and skybox material in place, take
 * a hash through Key, change one input and compare. An input has to change the hash when the
 * ambient mode lights with it and leave it alone otherwise. Restore brings back the starting
 * colours and material, but not the ambient mode, which a test sets itself.
 */
#include "Runtime/GI/Enlighten/GIEnvironmentKey.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "tests/Runtime/Lighting/LightingTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
class GIEnvironmentKeyTest : public LightingTest
{
protected:
    // Adds the shader classes to those of the base fixture, because the tests here also create a
    // Material.
    void RegisterTestClasses() override
    {
        LightingTest::RegisterTestClasses();
        RegisterShaderClasses();
    }
    void SetUp() override
    {
        LightingTest::SetUp();
        // Has to precede Restore, which writes through this pointer.
        settings = MakeActiveRenderSettings();
        Restore();
    }

    // The starting ambient colours and a fresh skybox material.
    void Restore()
    {
        settings->m_AmbientIntensity = 1.0f;
        settings->m_AmbientSkyColor = ColorRGBAf(0.5f, 0.25f, 0.125f, 1);
        settings->m_AmbientEquatorColor = ColorRGBAf(0.1f, 0.2f, 0.3f, 1);
        settings->m_AmbientGroundColor = ColorRGBAf(0.3f, 0.2f, 0.1f, 1);
        // A new material rather than the old one reset, so keywords or properties set by an
        // earlier change cannot carry over.
        skybox = Make<Material>();
        skybox->GetSavedProperties().m_Floats[FastPropertyName("_Exposure")] = 1.0f;
        skybox->GetSavedProperties().m_Colors[FastPropertyName("_Tint")] = ColorRGBAf(0.5f, 0.5f, 0.5f, 1);
    }

    // By default there is no sun, the colour space is gamma and the skybox material is used. Each
    // test names just the argument it varies.
    Hash128 Key(const Quaternionf* sun = nullptr, bool linear = false, bool withSkybox = true)
    {
        return ComputeGIEnvironmentHash(*settings, withSkybox ? skybox : nullptr, sun, linear);
    }

    RenderSettings* settings = nullptr;
    Material* skybox = nullptr;
};
} // namespace

TEST_F(GIEnvironmentKeyTest, NoAmbientLightMeansNoEnvironmentInEveryMode)
{
    for (int32_t mode : {kAmbientSkybox, kAmbientTrilight, kAmbientFlat})
        for (float intensity : {0.0f, -1.0f})
        {
            settings->m_AmbientMode = mode;
            settings->m_AmbientIntensity = intensity;
            // The default hash stands for no environment. A negative intensity has to give it just
            // as zero does.
            EXPECT_EQ(Key(), Hash128()) << "mode " << mode << ", intensity " << intensity;
        }
    settings->m_AmbientMode = kAmbientFlat;
    // The loop leaves the intensity at -1, which would give the empty hash whatever the colour.
    settings->m_AmbientIntensity = 1.0f;
    settings->m_AmbientSkyColor = ColorRGBAf(0, 0, 0, 1);
    EXPECT_NE(Key(), Hash128()) << "a black sky still is an environment";
}

TEST_F(GIEnvironmentKeyTest, EachModeChangesWithWhatItLightsWithAndOnlyWithThat)
{
    // One edit to the settings or the material, and whether the hash must differ afterwards.
    struct Change
    {
        const char* what;
        int32_t mode;
        std::function<void(RenderSettings&, Material&)> apply;
        bool changesKey;
    };
    // The rows that expect no change matter as much as the others: flat lights with the sky colour
    // alone, and a skybox with its material, so the remaining colours must not alter the hash.
    const Change changes[] = {
        {"trilight equator", kAmbientTrilight,
         [](RenderSettings& s, Material&) { s.m_AmbientEquatorColor.g = 0.9f; }, true},
        {"trilight ground", kAmbientTrilight,
         [](RenderSettings& s, Material&) { s.m_AmbientGroundColor.b = 0.9f; }, true},
        {"trilight intensity", kAmbientTrilight,
         [](RenderSettings& s, Material&) { s.m_AmbientIntensity = 1.5f; }, true},
        {"flat sky", kAmbientFlat, [](RenderSettings& s, Material&) { s.m_AmbientSkyColor.r = 0.9f; }, true},
        {"flat equator", kAmbientFlat, [](RenderSettings& s, Material&) { s.m_AmbientEquatorColor.g = 0.9f; },
         false},
        {"skybox float", kAmbientSkybox,
         [](RenderSettings&, Material& m)
         { m.GetSavedProperties().m_Floats[FastPropertyName("_Exposure")] = 2.0f; },
         true},
        {"skybox keywords", kAmbientSkybox,
         [](RenderSettings&, Material& m) { m.SetShaderKeywords("_SUNDISK"); }, true},
        {"skybox ignores the sky colour", kAmbientSkybox,
         [](RenderSettings& s, Material&) { s.m_AmbientSkyColor.r = 0.9f; }, false},
    };
    for (const Change& change : changes)
    {
        // Without this the last row would prove nothing: the flat sky row has already set the red
        // to 0.9, so setting it again would change no input.
        Restore();
        settings->m_AmbientMode = change.mode;
        // Taken after the mode is set, so that the comparison covers the edit and not the switch
        // of mode.
        const Hash128 before = Key();
        change.apply(*settings, *skybox);
        EXPECT_EQ(Key() != before, change.changesKey) << change.what;
    }
}

TEST_F(GIEnvironmentKeyTest, TheSunTurnsTheSkyboxKeyOnlyBeyondAThousandth)
{
    settings->m_AmbientMode = kAmbientSkybox;
    const Quaternionf identity;
    const Hash128 noSun = Key();
    EXPECT_EQ(Key(&identity), noSun) << "no sun shines along -Z, as the unrotated sun does";

    // A turn by an angle around X is the quaternion (sin(angle / 2), 0, 0, cos(angle / 2)).
    // Turning by 0.0001 radians moves the sun's direction by about 0.0001, below the threshold,
    // while 0.3 moves it by about 0.3.
    const float tiny = 0.0001f;
    const Quaternionf nudged(std::sin(tiny / 2), 0, 0, std::cos(tiny / 2));
    EXPECT_EQ(Key(&nudged), noSun);
    const float turn = 0.3f;
    const Quaternionf turned(std::sin(turn / 2), 0, 0, std::cos(turn / 2));
    EXPECT_NE(Key(&turned), noSun);
    EXPECT_NE(Key(nullptr, true), noSun) << "the colour space counts";
    EXPECT_NE(Key(nullptr, false, false), noSun) << "without a skybox material the sky colour lights";
}

TEST_F(GIEnvironmentKeyTest, AmbientColoursAreScaledByTheIntensityAndLinearisedWithoutAlpha)
{
    settings->m_AmbientSkyColor = ColorRGBAf(0.25f, 0.5f, 1.0f, 0.5f);
    settings->m_AmbientIntensity = 2.0f;
    // Scaling comes first and the values stay in gamma: 0.25 * 2 = 0.5.
    const GIAmbientColours gamma = GetGIAmbientColours(*settings);
    EXPECT_EQ(gamma.sky.r, 0.5f);
    EXPECT_EQ(gamma.sky.a, 1.0f);
    // The curve is applied to the scaled colours: 0.5 becomes 0.214, 1 stays 1, and the blue of 2
    // is not clamped but follows the power 2.2 to about 4.59.
    const GIAmbientColours linear = GetLinearGIAmbientColours(*settings);
    EXPECT_NEAR(linear.sky.r, 0.2140411f, 1e-6f);
    EXPECT_EQ(linear.sky.g, 1.0f);
    EXPECT_NEAR(linear.sky.b, std::pow(2.0f, 2.2f), 1e-5f);
    EXPECT_EQ(linear.sky.a, 1.0f);
}
