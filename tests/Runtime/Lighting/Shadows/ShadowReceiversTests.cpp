/*
 * Checks how shadow receiver state reaches shaders, as keywords in a set and as builtin vectors
 * and matrices on a recording device. The fixture makes the device current, puts fresh graphics
 * settings in the manager table and installs a quality source that reads a static the tests can
 * alter. The keyword test sets capabilities, settings and quality first and then calls the keyword
 * functions, which get just the light's own values as arguments. The cascade test passes hand-made
 * matrices, splits and spheres and reads the results back by parameter name.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/GraphicsSettings.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Lighting/Shadows/ShadowReceivers.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The quality source below is a lambda without captures, so the quality it hands out has to live
// in a static that tests write and the callback copies.
ShadowQuality& TestQuality()
{
    static ShadowQuality quality;
    return quality;
}

class ShadowReceiversTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterEngineClassOf<GraphicsSettings>(); }
    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        SetGfxDevice(&device);
        settings = Make<GraphicsSettings>();
        settings->Reset();
        SetManagerInTable(kGraphicsSettings, settings);
        // The static outlives a test, so a projection set by an earlier one has to be wiped here.
        TestQuality() = ShadowQuality();
        SetShadowQualitySource(
            [](ShadowQuality& quality)
            {
                quality = TestQuality();
                return true;
            });
    }
    void TearDown() override
    {
        // The source and the table entry go before the base teardown, so neither outlasts this
        // test's settings; the device stays current until that teardown has run.
        SetShadowQualitySource(nullptr);
        SetManagerInTable(kGraphicsSettings, nullptr);
        ObjectTablesFixture::TearDown();
        SetGfxDevice(nullptr);
    }

    // The shadow keywords enabled, in index order.
    static std::string Enabled(const ShaderKeywordSet& set)
    {
        // The order of this table fixes the order of the joined names, so an expected string must
        // follow it: SHADOWS_SCREEN stands before SHADOWS_SOFT, and SHADOWS_SOFT before
        // SHADOWS_SPLIT_SPHERES.
        static const char* const kNames[] = {
            "SHADOWS_OFF",  "SHADOWS_DEPTH",         "SHADOWS_SCREEN", "SHADOWS_CUBE",
            "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE", "SHADOWS_SINGLE_CASCADE"};
        std::string names;
        for (const char* name : kNames)
            if (set.IsEnabled(ShaderKeywords::GetIndex(name)))
                names += names.empty() ? name : std::string(" ") + name;
        return names;
    }

    const float* Vector(const char* name)
    {
        // The name must be that of a builtin parameter, as its index goes into the array
        // unchecked.
        return device.GetBuiltinParamValues().vectors[FastPropertyName(name).BuiltinIndex()];
    }

    RecordingGfxDevice device;
    ScopedGraphicsCaps caps;
    GraphicsSettings* settings = nullptr;
};

TEST_F(ShadowReceiversTest, KeywordsFollowTheLightTheProjectionAndWhereTheShadowIsSampled)
{
    struct Case
    {
        const char* what;
        int32_t lightType;
        int32_t shadowType;
        bool screenSpace;
        bool soft;
        bool nativeMaps;
        bool screenSpaceSetting;
        int32_t projection;
        const char* keywords;
    };
    // Neighbouring rows differ in the input that decides a keyword. SHADOWS_NATIVE needs native
    // maps, yet is absent for point lights and for shadows collected with the setting on.
    // SHADOWS_SOFT needs shadow type 2 as well as the soft flag, and projection 1 adds split
    // spheres to the directional row but not to the spot row.
    const Case cases[] = {
        {"collected with the setting on", kLightDirectional, 1, true, false, true, true, 0, "SHADOWS_SCREEN"},
        {"collected without the setting", kLightDirectional, 1, true, false, true, false, 0,
         "SHADOWS_SCREEN SHADOWS_NATIVE"},
        {"sampled from a native map", kLightSpot, 1, false, false, true, false, 0,
         "SHADOWS_DEPTH SHADOWS_NATIVE"},
        {"sampled from a depth map", kLightSpot, 1, false, false, false, false, 0, "SHADOWS_DEPTH"},
        {"point light", kLightPoint, 1, false, false, true, false, 0, "SHADOWS_CUBE"},
        {"soft point light", kLightPoint, 2, false, true, true, false, 0, "SHADOWS_CUBE SHADOWS_SOFT"},
        {"soft asked of hard shadows", kLightSpot, 1, false, true, false, false, 0, "SHADOWS_DEPTH"},
        {"stable fit, directional", kLightDirectional, 2, true, true, true, true, 1,
         "SHADOWS_SCREEN SHADOWS_SOFT SHADOWS_SPLIT_SPHERES"},
        {"stable fit, spot", kLightSpot, 1, false, false, false, false, 1, "SHADOWS_DEPTH"},
    };
    for (const Case& c : cases)
    {
        caps->hasNativeShadowMap = c.nativeMaps;
        settings->m_ShaderSettings.useScreenSpaceShadows = c.screenSpaceSetting;
        TestQuality().shadowProjection = c.projection;
        ShaderKeywordSet set;
        // Clearing turns SHADOWS_OFF on, and no expected string holds it, so setting the keywords
        // has to turn it off again.
        ClearShadowKeywords(set);
        SetShadowKeywords(set, c.lightType, c.shadowType, c.screenSpace, c.soft);
        EXPECT_EQ(Enabled(set), c.keywords) << c.what;
    }
}

TEST_F(ShadowReceiversTest, ClearingLeavesOnlyShadowsOffAndOtherKeywordsAlone)
{
    ShaderKeywordSet set;
    // Neither 3 nor 40 may be the index of a shadow keyword, since both are expected to survive
    // the clear.
    set.Enable(3);
    set.Enable(40);
    SetShadowKeywords(set, kLightSpot, 2, false, true);
    set.Enable(ShaderKeywords::GetIndex("SHADOWS_SINGLE_CASCADE"));
    ClearShadowKeywords(set);
    EXPECT_EQ(Enabled(set), "SHADOWS_OFF");
    EXPECT_TRUE(set.IsEnabled(3));
    EXPECT_TRUE(set.IsEnabled(40));
}

TEST_F(ShadowReceiversTest, CascadeValuesCarrySplitsSpheresAndScaleRatios)
{
    // The x scales are 1, 1/2, 1/4 and 1/8, so the first cascade's scale divided by the others
    // gives the ratios 1, 2, 4 and 8.
    Matrix4x4f matrices[4];
    for (int i = 0; i < 4; ++i)
        matrices[i].SetScale(Vector3f(1.0f / static_cast<float>(1 << i), 1.0f, 1.0f));
    // Four cascades have five boundaries: the near vector takes entries 0 to 3 and the far vector
    // 1 to 4, so 14 ends the third cascade and starts the fourth.
    const float splits[5] = {0.3f, 2.0f, 6.0f, 14.0f, 40.0f};
    // The w values arrive in the squared radii vector unchanged (4 stays 4, 25 stays 25), so they
    // are squares already.
    const Vector4f spheres[4] = {{1, 2, 3, 4}, {5, 6, 7, 9}, {0, 0, 0, 16}, {0, 0, 0, 25}};
    CascadeReceiverValues values{matrices, 4, splits, spheres};
    ShaderKeywordSet set;
    // Enabled beforehand, so that the call with four cascades must switch it off and not merely
    // leave it alone.
    set.Enable(ShaderKeywords::GetIndex("SHADOWS_SINGLE_CASCADE"));
    SetReceiverShadowParams(device, values, set);

    const float* near = Vector("_LightSplitsNear");
    const float* far = Vector("_LightSplitsFar");
    EXPECT_FLOAT_EQ(near[0], 0.3f);
    EXPECT_FLOAT_EQ(near[3], 14.0f);
    EXPECT_FLOAT_EQ(far[0], 2.0f);
    EXPECT_FLOAT_EQ(far[3], 40.0f);
    EXPECT_FLOAT_EQ(Vector("orvex_ShadowSplitSpheres1")[3], 9.0f);
    const float* radii = Vector("orvex_ShadowSplitSqRadii");
    EXPECT_FLOAT_EQ(radii[0], 4.0f);
    EXPECT_FLOAT_EQ(radii[3], 25.0f);
    const float* scales = Vector("orvex_ShadowCascadeScales");
    EXPECT_FLOAT_EQ(scales[0], 1.0f);
    EXPECT_NEAR(scales[1], 2.0f, 1e-5f);
    EXPECT_NEAR(scales[3], 8.0f, 1e-4f);
    const float* third =
        device.GetBuiltinParamValues().matrices[FastPropertyName("_World2Shadow3").BuiltinIndex()];
    // The matrix names count from 0, so _World2Shadow3 is the fourth matrix, with x scale 1/8.
    EXPECT_FLOAT_EQ(third[0], 0.125f);
    EXPECT_FALSE(set.IsEnabled(ShaderKeywords::GetIndex("SHADOWS_SINGLE_CASCADE")));

    values.cascadeCount = 1;
    SetReceiverShadowParams(device, values, set);
    EXPECT_TRUE(set.IsEnabled(ShaderKeywords::GetIndex("SHADOWS_SINGLE_CASCADE")));
}
} // namespace
