// On the two deferred paths a renderer's lights come from the loop's own
// light passes, unless the forward loop draws it after the loop: those
// renderers, and only those, get a light list.
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/RendererLightLists.h"
#include "Runtime/Shaders/Material.h"
#include "tests/Runtime/Lighting/VisibleLightsFixture.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"
#include "tests/support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Holds one shader for each way of being drawn: light pre-pass, deferred shading and forward. A
// test combines them with a rendering path to decide whether a renderer needs a light list.
class DeferredPathLightListsTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first because the shaders below are made through it. Zero
        // workers keeps the list building on the calling thread.
        ShaderAssetTest::SetUp();
        JobSystem::Create("Orvex Job System", "Worker Thread", 0);
        // Without it the deferred pass is dropped as the shader loads.
        m_SavedDeferredShading = GetGraphicsCaps().supportsDeferredShading;
        // This flag is global, so the old value is saved for TearDown, and it has to be set before
        // the shaders are made.
        GetGraphicsCaps().supportsDeferredShading = true;
        m_PrePass = MakeShader("Shader \"Test/PrePass\" { SubShader { "
                               "Pass { Tags { \"LightMode\"=\"PrePassBase\" } " +
                               Programs("prebase") + "} Pass { Tags { \"LightMode\"=\"PrePassFinal\" } " +
                               Programs("prefinal") + "} } }");
        m_Deferred = MakeShader("Shader \"Test/Deferred\" { SubShader { "
                                "Pass { Tags { \"LightMode\"=\"Deferred\" } " +
                                Programs("gbuffer") + "} } }");
        m_Forward = MakeShader("Shader \"Test/Forward\" { SubShader { "
                               "Pass { Tags { \"LightMode\"=\"ForwardBase\" } " +
                               Programs("base") + "} Pass { Tags { \"LightMode\"=\"ForwardAdd\" } " +
                               Programs("add") + "} } }");
    }
    void TearDown() override
    {
        // The job system goes first, while the shader assets still exist, and the global flag is
        // put back last.
        DestroyJobSystem();
        ShaderAssetTest::TearDown();
        GetGraphicsCaps().supportsDeferredShading = m_SavedDeferredShading;
    }

    // Returns an instance ID and not a pointer, because that is how the recording renderer is told
    // its materials.
    int32_t MaterialOf(Shader* shader, int queue = -1)
    {
        Material* material = Material::CreateMaterial(shader, 0);
        material->SetCustomRenderQueue(queue);
        return material->GetInstanceID();
    }

    bool m_SavedDeferredShading = false;
    Shader* m_PrePass = nullptr;
    Shader* m_Deferred = nullptr;
    Shader* m_Forward = nullptr;
};

TEST_F(DeferredPathLightListsTest, OnlyTheRenderersTheForwardLoopDrawsAfterTheLoopAreListed)
{
    struct Case
    {
        const char* what;
        int32_t path;
        std::vector<Shader*> shaders;
        int queue;
        bool listed;
    };
    // A renderer is listed when its shader has no pass for the path in use. The pre-pass shader is
    // skipped under light pre-pass but listed under deferred shading, and the deferred shader is
    // the other way round. Queue 3000 gets a renderer listed in spite of its pre-pass passes, and
    // one forward material among several is enough.
    const Case cases[] = {
        {"forward-only shader, light pre-pass", kRenderingPathDeferredLighting, {m_Forward}, -1, true},
        {"forward-only shader, deferred shading", kRenderingPathDeferredShading, {m_Forward}, -1, true},
        {"pre-pass shader, light pre-pass", kRenderingPathDeferredLighting, {m_PrePass}, -1, false},
        {"pre-pass shader, deferred shading", kRenderingPathDeferredShading, {m_PrePass}, -1, true},
        {"deferred shader, deferred shading", kRenderingPathDeferredShading, {m_Deferred}, -1, false},
        {"deferred shader, light pre-pass", kRenderingPathDeferredLighting, {m_Deferred}, -1, true},
        {"transparent pre-pass material", kRenderingPathDeferredLighting, {m_PrePass}, 3000, true},
        {"pre-pass and forward materials", kRenderingPathDeferredLighting, {m_PrePass, m_Forward}, -1, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        std::vector<int32_t> materials;
        for (Shader* shader : test.shaders)
            materials.push_back(MaterialOf(shader, test.queue));
        std::vector<RecordingRenderer::Draw> draws;
        RecordingRenderer renderer(1, draws, materials);
        LightListRenderer listed;
        // Keeps a plain pointer to the local renderer, which therefore has to live until the fence
        // is complete.
        listed.renderer = &renderer;
        listed.worldBounds = AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
        listed.localBounds = listed.worldBounds;
        TestVisibleLights lights;
        // A directional light reaches a renderer at any distance, so the list length depends on
        // path, shader and queue alone.
        lights.Add(kLightDirectional);

        RendererLightLists lists;
        JobFence fence;
        ScheduleRendererLightLists(fence, test.path, {listed}, lights.list, lists);
        CompleteJobFence(fence);

        // There is one offset more than there are renderers, even for a renderer left out of the
        // lists. Such a renderer has two equal offsets, which makes its length 0.
        ASSERT_EQ(lists.offsets.size(), 2u);
        EXPECT_EQ(lists.offsets[1] - lists.offsets[0], test.listed ? 1u : 0u);
    }
}
} // namespace
