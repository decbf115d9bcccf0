/*
 * Renders shadowed lights through the deferred loop and checks the journal for when each map is
 * drawn, with which shadow type, and what state it leaves for the light's own passes. A shadow
 * double writes its keyword, map, collect and cache steps into the same journal as the tracking
 * device's quads, so their relative order can be compared. The quality level comes from a variable
 * that the installed quality source reads at each call. The last test checks the receiver bounds
 * handed to the shadow preparation.
 */
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Textures/RenderTexture.h"
#include "tests/Runtime/Camera/RenderLoops/DeferredLoopFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Kept at file level because the quality source is a lambda without captures. A test can change it
// between renders without installing the source again.
int32_t s_QualityShadows = 0;

// The shadow double, also journaling the shadow type each keyword set asks
// for.
class TypedShadowKeywords : public ForwardShadowServicesDouble
{
public:
    TypedShadowKeywords(RenderLoopJournal& journal) : ForwardShadowServicesDouble(journal), m_Journal(journal)
    {
    }
    void SetShadowKeywords(GlobalShaderState& context, int32_t lightType, int32_t shadowType,
                           bool screenSpace, bool soft) override
    {
        m_Journal.push_back("keywords type " + std::to_string(shadowType) +
                            (screenSpace ? " on screen" : ""));
        ForwardShadowServicesDouble::SetShadowKeywords(context, lightType, shadowType, screenSpace, soft);
    }
    // Rendering a map draws the casters with the light's own projection.
    ShadowMapRecord RenderShadowMap(JobData& job, GlobalShaderState& context) override
    {
        // A cotangent of 3 differs on purpose from the 1.5 the projection test gives its camera: a
        // loop that fails to restore the camera's projection after the map is caught by the light
        // pass's recorded matrix.
        Matrix4x4f lightProjection;
        lightProjection.SetPerspectiveCotan(3.0f, 0.1f, 10.0f);
        GetGfxDevice().SetProjectionMatrix(lightProjection.GetPtr());
        return ForwardShadowServicesDouble::RenderShadowMap(job, context);
    }

private:
    RenderLoopJournal& m_Journal;
};

class DeferredLightShadowsTest : public DeferredLoopTest
{
protected:
    void SetUp() override
    {
        DeferredLoopTest::SetUp();
        m_ShadowMap = Make<RenderTexture>();
        m_ShadowMap->SetWidth(1024);
        m_ShadowMap->SetHeight(1024);
        m_Shadows.shadowMap = m_ShadowMap;
        // One texture stands in for both the light's map and the collected screen-space result;
        // the tests look at the steps, not at the contents.
        m_Shadows.screenSpaceTexture = m_ShadowMap;
        SetShadowQualitySource(
            [](ShadowQuality& quality)
            {
                quality.shadows = s_QualityShadows;
                return true;
            });
        // The surface every test here renders. Its box is centred at z = -5 with half size 0.5,
        // which the receiver bounds in the last test are derived from.
        AddRenderer("surface", Vector3f(0, 0, -5), m_Surfaces);
    }
    void TearDown() override
    {
        // The source is global and would otherwise go on answering for later tests.
        SetShadowQualitySource(nullptr);
        DeferredLoopTest::TearDown();
    }
    // The type is what the light itself asks for, 1 for hard and 2 for soft. The quality level can
    // still lower it or switch the shadow off.
    VisibleLight& AddShadowedLight(int32_t type, int32_t shadowType)
    {
        VisibleLight& light = AddLight(type, 10.0f);
        light.castsShadows = true;
        light.lightData->m_Shadows.m_Type = shadowType;
        return light;
    }
    // Keeps the shadow steps and the light quads in journal order and drops the rest, such as
    // surface draws and stencil changes.
    std::vector<std::string> ShadowSteps() const
    {
        std::vector<std::string> steps;
        for (const std::string& entry : m_Journal)
            if (entry.rfind("keywords", 0) == 0 || entry.rfind("Render shadow", 0) == 0 ||
                entry.rfind("Collect", 0) == 0 || entry.rfind("Cache", 0) == 0 ||
                entry.rfind("quad with lights", 0) == 0)
                steps.push_back(entry);
        return steps;
    }

    TypedShadowKeywords m_Shadows{m_Journal};
    RenderTexture* m_ShadowMap = nullptr;
};

// The expected type is the lower of the light's and the level's: a soft light (2) at level 1 gives
// type 1, and at level 0 no map is drawn at all. A directional light sets its keywords a second
// time to collect the shadow on screen; a point light goes straight from its map to its quad.
TEST_F(DeferredLightShadowsTest, EachShadowedLightRendersItsMapJustBeforeItsPassesAtTheQualityLevelsType)
{
    struct Case
    {
        const char* what;
        int32_t quality;
        int32_t type;
        std::vector<std::string> steps;
    } cases[] = {
        {"soft directional light",
         2,
         kLightDirectional,
         {"keywords type 2", "Render shadow map", "keywords type 2 on screen", "Collect screen-space shadows",
          "Cache store", "quad with lights-vp ref 128"}},
        {"soft directional light at a hard-only quality level",
         1,
         kLightDirectional,
         {"keywords type 1", "Render shadow map", "keywords type 1 on screen", "Collect screen-space shadows",
          "Cache store", "quad with lights-vp ref 128"}},
        {"soft point light",
         2,
         kLightPoint,
         {"keywords type 2", "Render shadow map", "Cache store", "quad with lights-vp ref 128"}},
        {"shadows off in the quality level", 0, kLightDirectional, {"quad with lights-vp ref 128"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        s_QualityShadows = test.quality;
        m_Lighting.lights.visibleLights.Clear();
        m_Shadows.cache.clear();
        // The count runs on across the cases, so only the difference belongs to this one.
        const int releasedBefore = m_Shadows.released;
        AddShadowedLight(test.type, 2);

        Render();

        EXPECT_EQ(ShadowSteps(), test.steps);
        EXPECT_EQ(m_Shadows.released - releasedBefore, test.quality != 0 ? 1 : 0) << "every job given back";
        m_Loop->ReleaseTemporaries();
    }
}

// A light's volume is drawn into the camera's view: the map rendered just
// before it must not leave its projection behind.
TEST_F(DeferredLightShadowsTest, ALightsPassesAreAppliedUnderTheCamerasProjectionAfterItsMap)
{
    s_QualityShadows = 2;
    Matrix4x4f cameraProjection;
    cameraProjection.SetPerspectiveCotan(1.5f, 0.3f, 100.0f);
    for (const int32_t type : {kLightPoint, kLightSpot})
    {
        SCOPED_TRACE(type);
        m_Lighting.lights.visibleLights.Clear();
        m_Shadows.cache.clear();
        m_Tracking.projectionAtApply.clear();
        VisibleLight& light = AddShadowedLight(type, 1);
        // AddLight sets both crossings, which would give a full-screen quad; without them the
        // light is drawn as a volume, whose place on the screen depends on the projection.
        light.nearPlaneCrossing = false;
        light.farPlaneCrossing = false;
        m_Tracking.SetProjectionMatrix(cameraProjection.GetPtr());

        Render();

        ASSERT_EQ(Entries("Render shadow map").size(), 1u);
        ASSERT_EQ(m_Tracking.projectionAtApply.count("gbuffer-vp"), 1u);
        ASSERT_EQ(m_Tracking.projectionAtApply.count("lights-vp"), 1u);
        // Both draw into textures, which the device flips upside down.
        EXPECT_EQ(m_Tracking.projectionAtApply["gbuffer-vp"][0], cameraProjection.Get(0, 0));
        // The horizontal scale, entry 0, is untouched by a vertical flip and so can be compared
        // with the camera's matrix directly. The whole matrices are compared only with each other,
        // as both carry the same flip.
        EXPECT_EQ(m_Tracking.projectionAtApply["lights-vp"], m_Tracking.projectionAtApply["gbuffer-vp"]);
        m_Loop->ReleaseTemporaries();
    }
}

TEST_F(DeferredLightShadowsTest, CastersAreCulledAgainstTheSurfacesThatReceiveShadowsGrownByAHundredth)
{
    s_QualityShadows = 2;
    AddShadowedLight(kLightDirectional, 1);

    Render();

    ASSERT_EQ(m_Shadows.prepared.size(), 1u);
    // The surface's box spans -0.5 to 0.5 in x and -5.5 to -4.5 in z. Grown by 0.01 on each side,
    // its lowest x is -0.51 and its highest z is -4.49.
    const MinMaxAABB& receivers = m_Shadows.prepared[0];
    EXPECT_NEAR(receivers.m_Min.x, -0.51f, 1e-5f);
    EXPECT_NEAR(receivers.m_Max.z, -4.49f, 1e-5f);
}
} // namespace
