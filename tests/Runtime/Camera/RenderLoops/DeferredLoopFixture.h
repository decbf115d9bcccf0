/*
 * Runs the deferred loops on a device that records instead of drawing, so that tests can compare
 * the order of passes, clears, stencil changes and light quads as text. The fixture, the device,
 * the camera double and the renderers write into one shared journal, which each render empties
 * first. Tests add renderers and lights to the cull results, call Render with a path number, and
 * then read entries back by prefix. Set-up builds managers, pool, loop and shaders in dependency
 * order, and tear-down takes them apart before the base fixture goes.
 */
#pragma once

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

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The tracking device that also journals the deferred loops' own draws:
// full-screen and light quads with the stencil reference they test, the
// stencil references set, colour clears with their red value, and depth
// copies.
class DeferredTrackingDevice : public PassTrackingDevice
{
public:
    explicit DeferredTrackingDevice(RenderLoopJournal& journal) : m_Journal(journal) {}
    void ImmediateBegin(GfxPrimitiveType topology, const BindingSlotSet* channels) override
    {
        // Written before the base call, with the program and reference in force when the quad
        // begins, as in "quad with lights-vp ref 128".
        m_Journal.push_back("quad with " + BoundVertexSource() + " ref " + std::to_string(m_StencilRef));
        PassTrackingDevice::ImmediateBegin(topology, channels);
    }
    void SetStencilState(const DeviceStencilState* state, int reference) override
    {
        m_Journal.push_back("stencil " + std::to_string(reference));
        PassTrackingDevice::SetStencilState(state, reference);
    }
    void Clear(uint32_t flags, const float* color, float depth, int stencil) override
    {
        std::ostringstream entry;
        // Reads the first colour component whatever the flags say, so a clear of depth alone must
        // still pass a colour.
        entry << "clear " << flags << " red " << color[0];
        m_Journal.push_back(entry.str());
        PassTrackingDevice::Clear(flags, color, depth, stencil);
    }
    // Leaves out the base call on purpose: only the moment of the copy is noted and no depth is
    // moved.
    void ResolveDepthIntoTexture(RenderSurfaceBase*, RenderSurfaceBase*) override
    {
        m_Journal.push_back("copy depth");
    }
    void SetShadersThreadable(GpuProgram* const programs[kShaderStageCount],
                              const GpuProgramParameters* const parameters[kShaderStageCount],
                              const uint8_t* const values[kShaderStageCount]) override
    {
        // The base call has to come first, as it binds the program whose name is the key below.
        PassTrackingDevice::SetShadersThreadable(programs, parameters, values);
        const float* projection = GetProjectionMatrix();
        // Copies the 16 floats, since the device's matrix changes later. A program applied again
        // overwrites its entry.
        projectionAtApply[BoundVertexSource()] = std::vector<float>(projection, projection + 16);
    }
    void SetRendererForTest(int32_t renderer) { m_Renderer = renderer; }

    // The projection each vertex program was last applied under.
    std::map<std::string, std::vector<float>> projectionAtApply;

private:
    RenderLoopJournal& m_Journal;
};

// Both deferred loops over hand-made cull results on the tracking device,
// with the two render-path shaders in the graphics settings.
class DeferredLoopTest : public ShaderAssetTest
{
protected:
    // Adds the classes that the set-up and the tests create objects of, such as GraphicsSettings
    // and RenderTexture.
    void RegisterTestClasses() override
    {
        ShaderAssetTest::RegisterTestClasses();
        RegisterTextureClasses();
        RegisterEngineClassOf<GraphicsSettings>();
    }
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        // The capabilities are set before the loop is created and name what both paths need:
        // targets up to 1024, free sizes, and the colour, depth and HDR formats.
        GetGraphicsCaps().maxRenderTextureSize = 1024;
        GetGraphicsCaps().npotRenderTextureSupport = 2;
        GetGraphicsCaps().supportsDeferredShading = true;
        GetGraphicsCaps().supportsDeferredLighting = true;
        GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGB32] = true;
        GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatDepth] = true;
        GetGraphicsCaps().supportsRenderTextureFormat[GetGfxDevice().GetDefaultHDRRTFormat()] = true;
        CreateRenderManager();
        CreateTemporaryRenderTexturePool();
        auto camera = std::make_unique<RenderLoopCameraDouble>(m_Journal);
        // The loop takes ownership of the camera. This plain pointer lets tests change the
        // viewport and is valid only until the loop is reset.
        m_Camera = camera.get();
        m_Loop = std::make_unique<RenderLoop>(std::move(camera));
        m_Settings = Make<GraphicsSettings>();
        SetManagerInTable(kGraphicsSettings, m_Settings);
        // Pass 0 lights and pass 1 finishes, so journal entries with "lights-vp" come from the
        // first. The settings hold the shader by instance ID.
        Shader* lights = MakeShader("Shader \"Hidden/Test Deferred Shading\" { SubShader { Pass { " +
                                    Programs("lights") + "} Pass { " + Programs("final") + "} } }");
        m_Settings->m_Deferred.m_Shader = PPtr<GraphicsSettingsShader>(lights->GetInstanceID());
        // Offers the deferred pass in its first sub-shader and a forward pass in a second one, so
        // the journal tells by "gbuffer" or "base" which was chosen.
        m_Surfaces = MakeShader("Shader \"Test/Surfaces\" { SubShader { "
                                "Pass { Tags { \"LightMode\"=\"Deferred\" } " +
                                Programs("gbuffer") +
                                "} } SubShader { Pass { Tags { \"LightMode\"=\"ForwardBase\" } " +
                                Programs("base") + "} } }");
        Shader* prePassLights =
            MakeShader("Shader \"Hidden/Test Light Pre-Pass\" { SubShader { Pass { " + Programs("prelight") +
                       "} Pass { " + Programs("prelighthdr") + "} } }");
        m_Settings->m_LegacyDeferred.m_Shader = PPtr<GraphicsSettingsShader>(prePassLights->GetInstanceID());
        m_PrePass = MakeShader("Shader \"Test/PrePass\" { SubShader { "
                               "Pass { Tags { \"LightMode\"=\"PrePassBase\" } " +
                               Programs("prebase") + "} Pass { Tags { \"LightMode\"=\"PrePassFinal\" } " +
                               Programs("prefinal") + "} } }");
        // Has no deferred or pre-pass pass, so an object with it is left to the forward loop on
        // either path.
        m_Forward = MakeShader("Shader \"Test/Forward\" { SubShader { "
                               "Pass { Tags { \"LightMode\"=\"ForwardBase\" } " +
                               Programs("forward") + "} } }");
    }
    void TearDown() override
    {
        // The loop goes before the settings, the texture pool and the render manager it was
        // created on top of, and the pool is emptied before it is destroyed.
        m_Results.lighting = nullptr;
        m_Loop.reset();
        SetManagerInTable(kGraphicsSettings, nullptr);
        GetTemporaryRenderTexturePool()->Cleanup();
        DestroyTemporaryRenderTexturePool();
        DestroyRenderManager();
        ShaderAssetTest::TearDown();
    }

    // Adds a visible object whose box reaches half a unit to each side of the point. The node
    // keeps a plain pointer, while the list owns the renderer; moving the owning pointer does not
    // move the object, so the node and the returned reference stay valid as the list grows.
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
    // Adds a visible light with the whole screen as its rectangle and both plane crossings set, so
    // that it is drawn as a full-screen quad unless a test clears them.
    VisibleLight& AddLight(int32_t type, float range, uint32_t cullingMask = 0xFFFFFFFFu)
    {
        SharedLightData* data = SharedLightData::Create();
        data->m_Type = type;
        data->m_Range = range;
        data->m_CullingMask.m_Bits = cullingMask;
        VisibleLight& light = m_Lighting.lights.visibleLights.Append(*data);
        // Gives up the creator's reference only after the light is in the list, which keeps the
        // data alive from then on.
        data->Release();
        light.type = type;
        light.range = range;
        light.cullingMask = cullingMask;
        light.onScreen = true;
        light.nearPlaneCrossing = true;
        light.farPlaneCrossing = true;
        light.screenRect = Rectf{0, 0, 1, 1};
        // The results get their lighting with the first light; a test that adds none renders with
        // no lighting attached.
        m_Results.lighting = &m_Lighting;
        return light;
    }
    // Path 3 is deferred shading and path 2 the light pre-pass. The journal is emptied first, so
    // entries belong to the latest render alone, whereas the device's call list is left to grow.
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

    // Counts exact matches of the whole call text, unlike Entries, which matches a prefix.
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
        // The inherited field is a number, so the flag is stored as 1 or 0.
        void SetReceiveShadows(bool receive) { m_ReceiveShadows = receive ? 1 : 0; }

    private:
        int32_t m_Layer;
    };

    // Must stay above the device, which is constructed with a reference to it.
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
    Shader* m_PrePass = nullptr;
};
