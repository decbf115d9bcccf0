/*
 * Renders small scenes through the pre-pass lighting path and compares the journal of draws,
 * clears, quads and events with the order expected. A test adds renderers and lights to the
 * fixture, changes the camera, the settings or the device, calls RenderPrePass, then reads the
 * journal and the textures the loop still holds in its slots. The table-driven tests reuse one
 * loop and one scene, so a round replaces what the last one set and releases the temporaries once
 * they have been checked.
 */
#include "Runtime/Textures/RenderTexture.h"
#include "tests/Runtime/Camera/RenderLoops/DeferredLoopFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;

class LightPrePassLoopTest : public DeferredLoopTest
{
protected:
    void RenderPrePass() { Render(2); }
};

TEST_F(LightPrePassLoopTest, AnObjectWithoutABaseSubShaderIsDrawnForwardAndNotByTheFinalPass)
{
    AddRenderer("lit", Vector3f(0, 0, -5), m_PrePass);
    AddRenderer("forward", Vector3f(0, 0, -6), m_Forward);

    RenderPrePass();

    // ElementsAre lists the whole sequence of draws, so a final-pass draw of the forward object
    // would show up as one entry too many.
    EXPECT_THAT(Entries("draw "), ElementsAre("draw lit 0 with prebase-vp", "draw lit 0 with prefinal-vp",
                                              "draw forward 0 with forward-vp"));
    // The list above says nothing about events. This one places the forward draw after Event 9 and
    // before the skybox, behind both draws of the lit object.
    EXPECT_TRUE(AppearsInOrder(m_Journal, {"Event 4", "draw lit 0 with prebase-vp", "Event 5", "Event 6",
                                           "Event 7", "Event 8", "draw lit 0 with prefinal-vp", "Event 9",
                                           "draw forward 0 with forward-vp", "Skybox"}));
}

// The light buffer starts at "no light": 1 where lighting is multiplied in,
// 0 where HDR adds it; without any light drawn a small buffer of that value
// stands in.
TEST_F(LightPrePassLoopTest, TheLightBufferStartsAtNoLightAndStandsInSmallWithoutLights)
{
    struct Case
    {
        bool hdr;
        bool withLight;
        const char* clear;
        // Null means no light quad is expected, which also moves the expected clear from before
        // Event 7 to after it.
        const char* lightQuad;
        int size;
    } cases[] = {
        {false, false, "clear 1 red 1", nullptr, 16},
        {true, false, "clear 1 red 0", nullptr, 16},
        {false, true, "clear 1 red 1", "quad with prelight-vp ref 128", 640},
        {true, true, "clear 1 red 0", "quad with prelighthdr-vp ref 128", 640},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "hdr " << test.hdr << ", light " << test.withLight);
        m_Camera->hdr = test.hdr;
        // The cases share one scene: without this the light added for the third case would still
        // be there in the fourth.
        m_Lighting.lights.visibleLights.Clear();
        m_Results.lighting = nullptr;
        if (test.withLight)
            AddLight(kLightDirectional, 10.0f);

        RenderPrePass();

        std::vector<std::string> expected = {"Event 6"};
        if (test.lightQuad != nullptr)
            expected.insert(expected.end(), {test.clear, test.lightQuad, "Event 7"});
        else
            expected.insert(expected.end(), {"Event 7", test.clear});
        expected.push_back("Event 8");
        EXPECT_TRUE(AppearsInOrder(m_Journal, expected));
        RenderTexture* lightBuffer = m_Loop->GetSlotTexture(8);
        ASSERT_NE(lightBuffer, nullptr);
        EXPECT_EQ(lightBuffer->GetDataWidth(), test.size);
        // Released after the width check, which still reads the buffer the loop holds.
        m_Loop->ReleaseTemporaries();
    }
}

TEST_F(LightPrePassLoopTest, WithoutThePrePassShaderNoLightBufferIsMadeAndTheFinalPassStillDraws)
{
    m_Settings->m_LegacyDeferred.m_Shader = PPtr<GraphicsSettingsShader>();
    AddRenderer("lit", Vector3f(0, 0, -5), m_PrePass);
    AddLight(kLightDirectional, 10.0f);

    RenderPrePass();

    EXPECT_TRUE(Entries("Event 6").empty());
    EXPECT_EQ(m_Loop->GetSlotTexture(8), nullptr);
    EXPECT_THAT(Entries("draw "), ElementsAre("draw lit 0 with prebase-vp", "draw lit 0 with prefinal-vp"));
}
TEST_F(LightPrePassLoopTest, AnHDRLightBufferTheDeviceCannotRenderDrawsNoLightAndTheStandInTakesItsPlace)
{
    GetGraphicsCaps().supportsRenderTextureFormat[GetGfxDevice().GetDefaultHDRRTFormat()] = false;
    m_Camera->hdr = true;
    AddLight(kLightDirectional, 10.0f);

    RenderPrePass();

    // This text matches both prelight-vp and prelighthdr-vp, so falling back to the other quad
    // would fail too.
    EXPECT_TRUE(Entries("quad with prelight").empty());
    RenderTexture* lightBuffer = m_Loop->GetSlotTexture(8);
    ASSERT_NE(lightBuffer, nullptr);
    EXPECT_EQ(lightBuffer->GetDataWidth(), 16);
    EXPECT_TRUE(AppearsInOrder(m_Journal, {"Event 7", "clear 1 red 0", "Event 8"}));
}
// OpenGL ES 2 copies no depth buffer: the base passes draw again into a
// depth target of their own, which serves as the depth texture; OpenGL ES 3
// copies the camera's instead.
TEST_F(LightPrePassLoopTest, TheDepthTextureIsTheBasePassesDrawnAgainOnOpenGLES2AndACopyOnOpenGLES3)
{
    AddRenderer("lit", Vector3f(0, 0, -5), m_PrePass);
    struct Case
    {
        // 8 is OpenGL ES 2 and 11 is OpenGL ES 3.
        int32_t renderer;
        size_t basePasses;
        bool ownDepth;
        size_t copies;
    } cases[] = {{8, 2, true, 0}, {11, 1, false, 1}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.renderer);
        m_Tracking.SetRendererForTest(test.renderer);

        RenderPrePass();

        // The counts are for one render: 2 and then 1 hold only if the journal starts empty each
        // time, since otherwise the second case would find 3.
        EXPECT_EQ(Entries("draw lit 0 with prebase-vp").size(), test.basePasses);
        EXPECT_EQ(m_Loop->GetSlotTexture(6) != nullptr, test.ownDepth);
        EXPECT_EQ(Entries("copy depth").size(), test.copies);
        m_Loop->ReleaseTemporaries();
    }
}

// The main light's shadows are collected from the depth the loop leaves: an
// object drawn forward after it is in that depth when the sun casts shadows,
// or it would receive none; only the receivers with a caster pass unless the
// camera asked for a depth texture of everything.
TEST_F(LightPrePassLoopTest, ForwardObjectsJoinTheDepthWhenTheMainLightCastsShadowsOrTheCameraAsks)
{
    // Builds a shader with a forward pass and a caster pass but no pre-pass. The caster's program
    // has a name of its own, so the journal tells a depth draw from a colour draw: "ground" gives
    // ground-vp and groundcaster-vp.
    auto forwardCaster = [this](const std::string& name)
    {
        return MakeShader("Shader \"Test/" + name +
                          "\" { SubShader { Pass { Tags { \"LightMode\"=\"ForwardBase\" } " + Programs(name) +
                          "} Pass { Tags { \"LightMode\"=\"ShadowCaster\" } " + Programs(name + "caster") +
                          "} } }");
    };
    AddRenderer("lit", Vector3f(0, 0, -5), m_PrePass);
    AddRenderer("ground", Vector3f(0, 0, -6), forwardCaster("ground"));
    // This object has a caster pass but receives no shadows, so it separates the two reasons for a
    // depth draw: the sun's shadows must skip it, the camera's depth texture must include it.
    static_cast<LayerRenderer&>(AddRenderer("unshadowed", Vector3f(0, 0, -7), forwardCaster("unshadowed")))
        .SetReceiveShadows(false);
    struct Case
    {
        bool sunShadows;
        uint32_t depthTextureMode;
        std::vector<std::string> depthDraws;
    } cases[] = {
        {false, 0, {}},
        {true, 0, {"draw ground 0 with groundcaster-vp"}},
        {false, 1, {"draw ground 0 with groundcaster-vp", "draw unshadowed 0 with unshadowedcaster-vp"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "sun shadows " << test.sunShadows << ", mode " << test.depthTextureMode);
        m_Lighting.lights.visibleLights.Clear();
        VisibleLight& sun = AddLight(kLightDirectional, 10.0f);
        m_Lighting.lights.visibleLights.hasMainLight = true;
        sun.castsShadows = test.sunShadows;
        // Set in all three cases, so castsShadows alone makes the difference between them.
        sun.lightData->m_Shadows.m_Type = 1;
        m_Camera->depthTextureMode = test.depthTextureMode;

        RenderPrePass();

        // Collection stops at Event 6 because both objects are also drawn forward later, and those
        // draws would match the same prefixes.
        std::vector<std::string> beforeLights;
        for (const std::string& entry : m_Journal)
        {
            if (entry == "Event 6")
                break;
            // rfind with position 0 can match at the start of the entry alone, which makes it a
            // prefix test.
            if (entry.rfind("draw ground", 0) == 0 || entry.rfind("draw unshadowed", 0) == 0)
                beforeLights.push_back(entry);
        }
        EXPECT_THAT(beforeLights, ::testing::UnorderedElementsAreArray(test.depthDraws));
        m_Loop->ReleaseTemporaries();
    }
    m_Camera->depthTextureMode = 0;
}
} // namespace
