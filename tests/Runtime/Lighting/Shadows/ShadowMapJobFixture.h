/*
 * Provides the scene and fixture that shadow map job tests build on. The fixture sets up shader
 * support, graphics settings and a quality source, and makes one material with a shadow caster
 * pass and one without. Build then fills a ShadowScene by hand with what culling would have
 * produced: renderers, bounds, a light and its caster list. The scene owns this data and its parts
 * point at one another, so it must stay in place while in use.
 */
#pragma once

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Graphics/GraphicsSettings.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Lighting/CullResultsLighting.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Lighting/Shadows/ShadowMapJob.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "tests/Runtime/Lighting/LightingSceneFixture.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Named apart so the tests of several files share it.
namespace shadow_map_job_tests
{
// An inline function's static is one object for the whole program, so all files that include this
// header share the same settings.
inline ShadowQuality& TestQuality()
{
    static ShadowQuality quality;
    return quality;
}

// The code name marks both programs: "caster" gives "caster-vp" and "caster-fp", so the program
// text shows which pass it belongs to.
inline std::string Pass(const std::string& tags, const std::string& code)
{
    return "Pass { " + tags + " Program \"vp\" { SubProgram \"gles3 \" { \"" + code +
           "-vp\" } } Program \"fp\" { SubProgram \"gles3 \" { \"" + code + "-fp\" } } } ";
}

// One camera's cull as the shadow code reads it: the renderer list, the
// light's culled casters and the camera's shadow record.
struct ShadowScene
{
    std::vector<std::unique_ptr<RecordingRenderer>> renderers;
    // The renderers are constructed with this vector, so it has to live as long as they do.
    std::vector<RecordingRenderer::Draw> draws;
    std::vector<AABB> bounds;
    std::vector<SceneNode> nodes;
    CullResultsLighting lighting;
    CullResults results;
    SharedLightData* lightData = SharedLightData::Create();
    VisibleLight light;

    // The two pointers refer to things the scene manages itself, so they are cleared before the
    // members are destroyed. The scene's own reference to the light data is then released once,
    // here.
    ~ShadowScene()
    {
        results.lighting = nullptr;
        light.lightData = nullptr;
        lightData->Release();
    }
};

class ShadowMapJobTest : public LightingSceneTest
{
protected:
    void RegisterExtraClasses() override
    {
        LightingSceneTest::RegisterExtraClasses();
        RegisterShaderClasses();
        RegisterEngineClassOf<GraphicsSettings>();
    }
    void SetUp() override
    {
        LightingSceneTest::SetUp();
        // Keywords and tags must exist before the materials at the end of SetUp are made, because
        // their shaders are parsed from text that contains a tag.
        ShaderKeywords::Create();
        InitializeShaderTags();
        GetGraphicsCaps().videoMemoryMB = 512.0f;
        GetGraphicsCaps().maxRenderTextureSize = 4096;
        GetGraphicsCaps().maxCubeMapSize = 4096;
        GetGraphicsCaps().hasRenderToCubemap = true;
        GetGraphicsCaps().supportsRenderTextureFormat[14] = true;
        m_Settings = &Produce<GraphicsSettings>();
        m_Settings->Reset();
        m_Settings->m_ShaderSettings.useScreenSpaceShadows = true;
        SetManagerInTable(kGraphicsSettings, m_Settings);
        TestQuality() = ShadowQuality();
        // Set after the reset above, which would otherwise undo it; a test can still write other
        // values before it builds its scene.
        TestQuality().shadowCascades = 2;
        SetShadowQualitySource(
            [](ShadowQuality& quality)
            {
                quality = TestQuality();
                return true;
            });
        // The two passes differ in the LightMode tag, and only the second is a ShadowCaster pass.
        // The other material has just an untagged pass.
        m_Casting =
            MakeMaterial(Pass("", "base") + Pass("Tags { \"LightMode\" = \"ShadowCaster\" }", "caster"));
        m_NotCasting = MakeMaterial(Pass("", "plain"));
    }
    void TearDown() override
    {
        SetShadowQualitySource(nullptr);
        // The settings leave the manager table before the base fixture is torn down, so the table
        // keeps no pointer to them. Tags and keywords go last, after the base teardown.
        SetManagerInTable(kGraphicsSettings, nullptr);
        Shader::ProcessPendingShaderChanges();
        LightingSceneTest::TearDown();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
    }

    Material* MakeMaterial(const std::string& passes)
    {
        Shader& shader = Produce<Shader>();
        // The counter gives every shader its own name, Test/S0, Test/S1 and so on, so no two made
        // by one test share a name.
        shader.SetScriptText("Shader \"Test/S" + std::to_string(m_ShaderCount++) + "\" { SubShader { " +
                             passes + "} }");
        Material& material = Produce<Material>();
        material.SetShader(&shader);
        return &material;
    }

    // A sun shining down on renderers ahead of the camera, each with the
    // materials given; every one of them culled as the light's caster.
    void Build(ShadowScene& scene, Camera& camera, int32_t lightType,
               const std::vector<std::vector<int32_t>>& materials)
    {
        // Expects an empty scene: renderers are appended, but the caster indices below start again
        // at 0. Renderer i is centred at (i, 0.5, 8) with half size 0.5, so the boxes stand in a
        // row on y = 0, touching side by side.
        for (size_t i = 0; i < materials.size(); ++i)
        {
            scene.renderers.push_back(
                std::make_unique<RecordingRenderer>(static_cast<int>(i), scene.draws, materials[i]));
            scene.bounds.push_back(
                AABB(Vector3f(static_cast<float>(i), 0.5f, 8.0f), Vector3f(0.5f, 0.5f, 0.5f)));
            SceneNode node;
            node.renderer = scene.renderers.back().get();
            scene.nodes.push_back(node);
        }
        // Taken after the loop, as adding more items could move the arrays.
        scene.results.inputs[0] = RendererCullList{scene.bounds.data(), scene.nodes.data(),
                                                   static_cast<uint32_t>(scene.bounds.size())};
        scene.results.lighting = &scene.lighting;
        PrepareShadowCullData(camera, Vector3f(0, 0, 0), 0, -1, nullptr,
                              scene.lighting.lights.shadowCullData);
        scene.lighting.shadowedLights.reset(new ShadowedLight[1]);
        scene.lighting.shadowedLightCount = 1;
        ShadowedLight& shadowed = scene.lighting.shadowedLights[0];
        for (int32_t i = 0; i < static_cast<int32_t>(materials.size()); ++i)
            shadowed.casterIndices[0].push_back(i);
        // The output points into the index vector of the same record, so it is set only once all
        // indices are in.
        shadowed.casters[0] = CullingOutput{shadowed.casterIndices[0].data(),
                                            static_cast<uint32_t>(shadowed.casterIndices[0].size())};
        scene.lightData->m_Type = lightType;
        scene.lightData->m_Shadows.m_Type = 1;
        scene.lightData->m_Range = 10.0f;
        // The light sits at (0, 5, 8), straight above the first renderer, with its Z axis pointing
        // down. The box tops are at y = 1, 4 below it and within the range of 10.
        scene.lightData->m_LightToWorld.SetPositionAndAxes(Vector3f(0, 5, 8), Vector3f(1, 0, 0),
                                                           Vector3f(0, 0, 1), Vector3f(0, -1, 0));
        scene.light.lightData = scene.lightData;
        scene.light.type = lightType;
        // Points into the array owned by the scene's lighting, so resetting shadowedLights would
        // leave it dangling.
        scene.light.shadowRecord = &shadowed;
        scene.light.screenRect = Rectf{0, 0, 0.5f, 0.5f};
    }

    ShaderTestDevice m_Device;
    GraphicsSettings* m_Settings = nullptr;
    Material* m_Casting = nullptr;
    Material* m_NotCasting = nullptr;
    int m_ShaderCount = 0;
};
} // namespace shadow_map_job_tests
