#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/GraphicsSettings.h"
#include "Runtime/Lighting/CullResultsLighting.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/Runtime/Camera/RenderLoops/RenderLoopFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;

// The tracking device that also journals the deferred loops' own draws:
// full-screen and light quads with the stencil reference they test, and
// depth copies.
class DeferredTrackingDevice : public PassTrackingDevice
{
public:
    explicit DeferredTrackingDevice(RenderLoopJournal& journal) : m_Journal(journal) {}
    void ImmediateBegin(GfxPrimitiveType topology, const BindingSlotSet* channels) override
    {
        m_Journal.push_back("quad with " + BoundVertexSource() + " ref " + std::to_string(m_StencilRef));
        PassTrackingDevice::ImmediateBegin(topology, channels);
    }
    void SetStencilState(const DeviceStencilState* state, int reference) override
    {
        m_Journal.push_back("stencil " + std::to_string(reference));
        PassTrackingDevice::SetStencilState(state, reference);
    }
    void ResolveDepthIntoTexture(RenderSurfaceBase*, RenderSurfaceBase*) override
    {
        m_Journal.push_back("copy depth");
    }
    void SetRendererForTest(int32_t renderer) { m_Renderer = renderer; }

private:
    RenderLoopJournal& m_Journal;
};

class DeferredShadingLoopTest : public ShaderAssetTest
{
protected:
    void RegisterTestClasses() override
    {
        ShaderAssetTest::RegisterTestClasses();
        RegisterTextureClasses();
        RegisterEngineClassOf<GraphicsSettings>();
    }
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        GetGraphicsCaps().maxRenderTextureSize = 1024;
        GetGraphicsCaps().npotRenderTextureSupport = 2;
        GetGraphicsCaps().supportsDeferredShading = true;
        GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGB32] = true;
        GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatDepth] = true;
        CreateRenderManager();
        CreateTemporaryRenderTexturePool();
        auto camera = std::make_unique<RenderLoopCameraDouble>(m_Journal);
        m_Camera = camera.get();
        m_Loop = std::make_unique<RenderLoop>(std::move(camera));
        m_Settings = Make<GraphicsSettings>();
        SetManagerInTable(kGraphicsSettings, m_Settings);
        Shader* lights = MakeShader("Shader \"Hidden/Test Deferred Shading\" { SubShader { Pass { " +
                                    Programs("lights") + "} Pass { " + Programs("final") + "} } }");
        m_Settings->m_Deferred.m_Shader = PPtr<GraphicsSettingsShader>(lights->GetInstanceID());
        m_Surfaces = MakeShader("Shader \"Test/Surfaces\" { SubShader { "
                                "Pass { Tags { \"LightMode\"=\"Deferred\" } " +
                                Programs("gbuffer") +
                                "} } SubShader { Pass { Tags { \"LightMode\"=\"ForwardBase\" } " +
                                Programs("base") + "} } }");
        m_Forward = MakeShader("Shader \"Test/Forward\" { SubShader { "
                               "Pass { Tags { \"LightMode\"=\"ForwardBase\" } " +
                               Programs("forward") + "} } }");
    }
    void TearDown() override
    {
        m_Results.lighting = nullptr;
        m_Loop.reset();
        SetManagerInTable(kGraphicsSettings, nullptr);
        GetTemporaryRenderTexturePool()->Cleanup();
        DestroyTemporaryRenderTexturePool();
        DestroyRenderManager();
        ShaderAssetTest::TearDown();
    }

    JournalRenderer& AddRenderer(const std::string& name, const Vector3f& at, Shader* shader,
                                 int32_t layer = 0)
    {
        auto renderer = std::make_unique<LayerRenderer>(name, m_Journal, m_Tracking, layer);
        renderer->materials.push_back(Material::CreateMaterial(shader, 0)->GetInstanceID());
        VisibleNode node;
        node.renderer = renderer.get();
        node.worldAABB = AABB(at, Vector3f(0.5f, 0.5f, 0.5f));
        node.worldMatrix.SetTranslate(at);
        m_Results.visibleNodes.push_back(node);
        m_Renderers.push_back(std::move(renderer));
        return *m_Renderers.back();
    }
    VisibleLight& AddLight(int32_t type, float range, uint32_t cullingMask = 0xFFFFFFFFu)
    {
        SharedLightData* data = SharedLightData::Create();
        data->m_Type = type;
        data->m_Range = range;
        data->m_CullingMask.m_Bits = cullingMask;
        VisibleLight& light = m_Lighting.lights.visibleLights.Append(*data);
        data->Release();
        light.type = type;
        light.range = range;
        light.cullingMask = cullingMask;
        light.onScreen = true;
        light.nearPlaneCrossing = true;
        light.farPlaneCrossing = true;
        light.screenRect = Rectf{0, 0, 1, 1};
        m_Results.lighting = &m_Lighting;
        return light;
    }
    void Render(int32_t path = 3)
    {
        m_Journal.clear();
        m_Loop->Render(path, m_Results, nullptr, false, GetGlobalShaderState());
    }
    std::vector<std::string> Entries(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& entry : m_Journal)
            if (entry.rfind(prefix, 0) == 0)
                found.push_back(entry);
        return found;
    }

    int DeviceCalls(const std::string& call) const
    {
        return static_cast<int>(std::count(m_Tracking.calls.begin(), m_Tracking.calls.end(), call));
    }

    class LayerRenderer : public JournalRenderer
    {
    public:
        LayerRenderer(std::string name, RenderLoopJournal& journal, const PassTrackingDevice& device,
                      int32_t layer)
            : JournalRenderer(std::move(name), journal, device), m_Layer(layer)
        {
        }
        int32_t GetLayer() const override { return m_Layer; }

    private:
        int32_t m_Layer;
    };

    RenderLoopJournal m_Journal;
    DeferredTrackingDevice m_Tracking{m_Journal};
    RenderLoopCameraDouble* m_Camera = nullptr;
    std::unique_ptr<RenderLoop> m_Loop;
    CullResults m_Results;
    CullResultsLighting m_Lighting;
    std::vector<std::unique_ptr<JournalRenderer>> m_Renderers;
    GraphicsSettings* m_Settings = nullptr;
    Shader* m_Surfaces = nullptr;
    Shader* m_Forward = nullptr;
};

TEST_F(DeferredShadingLoopTest,
       AnObjectWithoutADeferredPassIsDrawnByTheForwardLoopAfterTheLightBufferIsComposed)
{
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
    EXPECT_TRUE(Entries("quad with final-vp").empty());
}

TEST_F(DeferredShadingLoopTest, ARangeZeroPointLightDrawsNothingBesideAFullScreenLight)
{
    AddLight(kLightPoint, 0.0f);
    AddLight(kLightDirectional, 10.0f);

    Render();

    EXPECT_THAT(Entries("quad with lights"), ElementsAre("quad with lights-vp ref 128"));
}

// Each object's stencil reference: geometry, no baked lighting, beyond the
// shadow distance (15 by default), and the bit of a layer a light excludes.
TEST_F(DeferredShadingLoopTest, EachSurfaceWritesTheStencilBitsTheLightsTest)
{
    AddLight(kLightDirectional, 10.0f, ~(1u << 3));
    AddRenderer("near", Vector3f(0, 0, -5), m_Surfaces);
    AddRenderer("far", Vector3f(0, 0, -60), m_Surfaces);
    AddRenderer("excluded", Vector3f(0, 0, -5), m_Surfaces, 3);

    Render();

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"draw near 0 with gbuffer-vp", "stencil 192"},
        {"draw excluded 0 with gbuffer-vp", "stencil 200"},
        {"draw far 0 with gbuffer-vp", "stencil 224"},
    };
    for (const auto& [draw, stencil] : expected)
    {
        const auto at = std::find(m_Journal.begin(), m_Journal.end(), draw);
        ASSERT_NE(at, m_Journal.end()) << draw;
        const auto set =
            std::find_if(std::make_reverse_iterator(at), m_Journal.rend(),
                         [](const std::string& entry) { return entry.rfind("stencil ", 0) == 0; });
        ASSERT_NE(set, m_Journal.rend()) << draw;
        EXPECT_EQ(*set, stencil) << draw;
    }
}

TEST_F(DeferredShadingLoopTest, WithoutTheDeferredShadingShaderNothingOpaqueIsDrawn)
{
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
        size_t copies;
    } cases[] = {{11, 1}, {8, 0}, {16, 0}};
    for (const Case& test : cases)
    {
        m_Tracking.SetRendererForTest(test.renderer);
        Render();
        EXPECT_EQ(Entries("copy depth").size(), test.copies) << "renderer " << test.renderer;
        EXPECT_EQ(m_Loop->GetSlotTexture(5) != nullptr, test.copies == 1) << "renderer " << test.renderer;
        m_Loop->ReleaseTemporaries();
    }
}
} // namespace
