/*
 * Runs whole frames of the deferred loop and checks the order of its events, draws and full-screen
 * quads, along with the stencil values, depth copies and combined textures it produces. Each test
 * sets up renderers, lights, camera flags or a device failure, calls Render, and reads the result
 * from the fixture's journal, log and texture slots. Numbered events mark the stages, so an
 * entry's place between two events shows which stage made it. Tests that render more than once
 * release the loop's temporaries between frames.
 */
#include "Runtime/Textures/RenderTexture.h"
#include "tests/Runtime/Camera/RenderLoops/DeferredLoopFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
using ::testing::ElementsAre;

using DeferredShadingLoopTest = DeferredLoopTest;

TEST_F(DeferredShadingLoopTest,
       AnObjectWithoutADeferredPassIsDrawnByTheForwardLoopAfterTheLightBufferIsComposed)
{
    // The two objects differ in material list and depth. The forward one has no G-buffer draw and
    // appears only after the final quad, between event 9 and the skybox.
    AddRenderer("surface", Vector3f(0, 0, -5), m_Surfaces);
    AddRenderer("forward", Vector3f(0, 0, -6), m_Forward);

    Render();

    EXPECT_THAT(Entries("draw "),
                ElementsAre("draw surface 0 with gbuffer-vp", "draw forward 0 with forward-vp"));
    EXPECT_TRUE(AppearsInOrder(m_Journal, {"Event 4", "draw surface 0 with gbuffer-vp", "Event 5", "Event 6",
                                           "Event 7", "Event 8", "quad with final-vp ref 0", "Event 9",
                                           "draw forward 0 with forward-vp", "Skybox"}));
}

TEST_F(DeferredShadingLoopTest, AnEmptyOpaqueListStillClearsRunsItsEventsLightsAndTheFinalPass)
{
    AddLight(kLightDirectional, 10.0f);

    Render();

    EXPECT_TRUE(AppearsInOrder(m_Journal,
                               {"Event 4", "Event 5", "Event 6", "quad with lights-vp ref 128", "Event 7",
                                "Clear colour", "Event 8", "quad with final-vp ref 0", "Event 9", "Skybox"}));
    EXPECT_EQ(DeviceCalls("Clear(7, 1, 0)"), 1) << "colour, depth and stencil of the G-buffer";
    EXPECT_TRUE(Entries("draw ").empty());
}

TEST_F(DeferredShadingLoopTest, AnHDRCameraLightsInPlaceAndFiresTheFinalPassEventsWithoutDrawingIt)
{
    m_Camera->hdr = true;
    AddLight(kLightDirectional, 10.0f);

    Render();

    EXPECT_TRUE(AppearsInOrder(
        m_Journal, {"Event 6", "quad with lights-vp ref 128", "Event 7", "Event 8", "Event 9", "Skybox"}));
    // The same light without HDR gives a final-vp quad between events 8 and 9, as the test above
    // shows; here both events fire with nothing between them to draw.
    EXPECT_TRUE(Entries("quad with final-vp").empty());
}

TEST_F(DeferredShadingLoopTest, ARangeZeroPointLightDrawsNothingBesideAFullScreenLight)
{
    // The empty light is added first, so it would show up as an extra quad ahead of the
    // directional one if it were not dropped.
    AddLight(kLightPoint, 0.0f);
    AddLight(kLightDirectional, 10.0f);

    Render();

    EXPECT_THAT(Entries("quad with lights"), ElementsAre("quad with lights-vp ref 128"));
}

// Each object's stencil reference: geometry, no baked lighting, beyond the
// shadow distance (15 by default), and the bit of a layer a light excludes.
TEST_F(DeferredShadingLoopTest, EachSurfaceWritesTheStencilBitsTheLightsTest)
{
    // The mask has all bits set but bit 3, so this light reaches every layer except layer 3, where
    // the "excluded" object is placed.
    AddLight(kLightDirectional, 10.0f, ~(1u << 3));
    AddRenderer("near", Vector3f(0, 0, -5), m_Surfaces);
    AddRenderer("far", Vector3f(0, 0, -60), m_Surfaces);
    AddRenderer("excluded", Vector3f(0, 0, -5), m_Surfaces, 3);

    Render();

    // All three share 128 + 64 = 192. The excluded object adds 1 << 3 = 8 for its layer, giving
    // 200. The far one, at depth 60 against a distance of 15, adds 32, giving 224. Each draw is
    // looked up by itself, so the order of this list does not matter.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"draw near 0 with gbuffer-vp", "stencil 192"},
        {"draw excluded 0 with gbuffer-vp", "stencil 200"},
        {"draw far 0 with gbuffer-vp", "stencil 224"},
    };
    for (const auto& [draw, stencil] : expected)
    {
        const auto at = std::find(m_Journal.begin(), m_Journal.end(), draw);
        ASSERT_NE(at, m_Journal.end()) << draw;
        // The reverse search starts at the entry just before the draw and walks back, so it finds
        // the stencil value in force at the draw even when other entries lie between.
        const auto set =
            std::find_if(std::make_reverse_iterator(at), m_Journal.rend(),
                         [](const std::string& entry) { return entry.rfind("stencil ", 0) == 0; });
        ASSERT_NE(set, m_Journal.rend()) << draw;
        EXPECT_EQ(*set, stencil) << draw;
    }
}

TEST_F(DeferredShadingLoopTest, WithoutTheDeferredShadingShaderNothingOpaqueIsDrawn)
{
    // With a null shader even the forward object is left out, since the whole opaque part of the
    // frame is skipped; only the skybox is still expected.
    m_Settings->m_Deferred.m_Shader = PPtr<GraphicsSettingsShader>();
    AddRenderer("surface", Vector3f(0, 0, -5), m_Surfaces);
    AddRenderer("forward", Vector3f(0, 0, -6), m_Forward);

    Render();

    EXPECT_TRUE(Entries("draw ").empty());
    EXPECT_TRUE(Entries("Event 4").empty());
    EXPECT_TRUE(AppearsInOrder(m_Journal, {"Skybox"}));
}

TEST_F(DeferredShadingLoopTest, AGBufferTargetThatCannotBeMadeStopsTheRenderWithAnError)
{
    // Set before the render, so the first surfaces the loop asks for already fail and event 4 is
    // never reached.
    m_Tracking.failSurfacePlatform = true;
    AddRenderer("surface", Vector3f(0, 0, -5), m_Surfaces);
    m_Log.Take();

    Render();

    EXPECT_TRUE(Entries("draw ").empty());
    EXPECT_TRUE(Entries("Event 4").empty());
    bool reported = false;
    for (const auto& entry : m_Log.Take())
        reported = reported || entry.message.find("G-buffer") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(DeferredShadingLoopTest, TheDepthBufferIsCopiedOnOpenGLES3Only)
{
    struct Case
    {
        int32_t renderer;
        // The copying case comes first, so an entry or a slot left over from it would fail the two
        // cases after it.
        size_t copies;
    } cases[] = {{11, 1}, {8, 0}, {16, 0}};
    for (const Case& test : cases)
    {
        m_Tracking.SetRendererForTest(test.renderer);
        Render();
        EXPECT_EQ(Entries("copy depth").size(), test.copies) << "renderer " << test.renderer;
        // Slot 5 must be filled exactly when a copy was made.
        EXPECT_EQ(m_Loop->GetSlotTexture(5) != nullptr, test.copies == 1) << "renderer " << test.renderer;
        m_Loop->ReleaseTemporaries();
    }
}
// The depth-normals texture is combined from the loop's depth and normals
// when the camera asks for it and the combine shader exists.
TEST_F(DeferredShadingLoopTest, ADepthNormalsCameraGetsTheCombinedTextureWhenTheCombineShaderExists)
{
    m_Camera->depthTextureMode = 2;
    AddRenderer("surface", Vector3f(0, 0, -5), m_Surfaces);
    Render();
    EXPECT_EQ(m_Loop->GetSlotTexture(4), nullptr) << "no combine shader";
    m_Loop->ReleaseTemporaries();

    // The shader appears only after a frame has run without it. A loop that remembered the failed
    // lookup would leave slot 4 null in the next frame.
    MakeShader("Shader \"Hidden/Internal-CombineDepthNormals\" { SubShader { Pass { " + Programs("combine") +
               "} } }");
    Render();
    RenderTexture* depthNormals = m_Loop->GetSlotTexture(4);
    ASSERT_NE(depthNormals, nullptr);
    EXPECT_EQ(depthNormals->GetColorFormat(), 0);
    EXPECT_TRUE(
        AppearsInOrder(m_Journal, {"Event 9", "clear 1 red 0.5", "quad with combine-vp ref 0", "Skybox"}));
    m_Loop->ReleaseTemporaries();

    // The combine shader still exists here, so the camera's mode alone decides that no texture is
    // made.
    m_Camera->depthTextureMode = 0;
    Render();
    EXPECT_EQ(m_Loop->GetSlotTexture(4), nullptr) << "not asked for";
}
} // namespace
