// The depth of what a deferred loop leaves to the forward loop joins the
// loop's own depth, from which the sun's shadow is collected. The loop's
// targets are the camera's size and start at their corner wherever the
// camera sits on the screen: a draw placed where the camera sits on the back
// buffer lands off them, and the objects then receive no sun shadow.
#include "Runtime/Textures/RenderTexture.h"
#include "tests/Runtime/Camera/RenderLoops/DeferredLoopFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
using Viewport = std::array<int, 4>;

// The back buffer's viewport of a 640 x 480 camera on the lower half of a
// 640 x 960 screen.
bool LowerHalfOfTheScreen(int rect[4])
{
    rect[0] = 0;
    rect[1] = 480;
    rect[2] = 640;
    rect[3] = 480;
    return true;
}

// A forward receiver with a caster pass that notes the viewport of each of
// its draws.
class ViewportRenderer : public JournalRenderer
{
public:
    ViewportRenderer(RenderLoopJournal& journal, const PassTrackingDevice& device)
        : JournalRenderer("ground", journal, device)
    {
    }
    void Render(int32_t subMesh, const BindingSlotSet& channels) override
    {
        const int* rect = GetGfxDevice().GetViewport();
        viewports.push_back({rect[0], rect[1], rect[2], rect[3]});
        JournalRenderer::Render(subMesh, channels);
    }
    std::vector<Viewport> viewports;
};

class DeferredForwardDepthTest : public DeferredLoopTest
{
protected:
    void SetUp() override
    {
        DeferredLoopTest::SetUp();
        RenderTextureCameraHooks hooks;
        hooks.backBufferViewport = &LowerHalfOfTheScreen;
        SetRenderTextureCameraHooks(hooks);
    }

    ViewportRenderer& AddGround()
    {
        Shader* shader = MakeShader("Shader \"Test/Ground\" { SubShader { "
                                    "Pass { Tags { \"LightMode\"=\"ForwardBase\" } " +
                                    Programs("ground") +
                                    "} Pass { Tags { \"LightMode\"=\"ShadowCaster\" } " +
                                    Programs("groundcaster") + "} } }");
        auto renderer = std::make_unique<ViewportRenderer>(m_Journal, m_Tracking);
        renderer->materials.push_back(Material::CreateMaterial(shader, 0)->GetInstanceID());
        VisibleNode node;
        node.renderer = renderer.get();
        node.worldAABB = AABB(Vector3f(0, 0, -6), Vector3f(0.5f, 0.5f, 0.5f));
        node.worldMatrix.SetTranslate(Vector3f(0, 0, -6));
        m_Results.visibleNodes.push_back(node);
        ViewportRenderer& ground = *renderer;
        m_Renderers.push_back(std::move(renderer));
        return ground;
    }
};

TEST_F(DeferredForwardDepthTest, TheForwardObjectsDepthCoversTheLoopsTargetFromItsCorner)
{
    struct Case
    {
        const char* what;
        int32_t path;
        Shader* surfaces;
    };
    const Case cases[] = {
        {"deferred shading", 3, m_Surfaces},
        {"light pre-pass", 2, m_PrePass},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        m_Results.visibleNodes.clear();
        m_Renderers.clear();
        m_Lighting.lights.visibleLights.Clear();
        AddRenderer("cube", Vector3f(0, 0, -5), test.surfaces);
        ViewportRenderer& ground = AddGround();
        VisibleLight& sun = AddLight(kLightDirectional, 10.0f);
        m_Lighting.lights.visibleLights.hasMainLight = true;
        sun.castsShadows = true;
        sun.lightData->m_Shadows.m_Type = 1;

        Render(test.path);

        // The depth draw comes first, the forward draw after the loop.
        const std::vector<std::string> draws = Entries("draw ground");
        ASSERT_EQ(draws.size(), ground.viewports.size());
        ASSERT_FALSE(draws.empty());
        ASSERT_EQ(draws.front(), "draw ground 0 with groundcaster-vp");
        EXPECT_EQ(ground.viewports.front(), (Viewport{0, 0, 640, 480}));
        m_Loop->ReleaseTemporaries();
    }
}
} // namespace
