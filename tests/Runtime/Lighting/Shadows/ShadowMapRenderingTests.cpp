/*
 * Renders shadow maps from hand-built jobs and checks what the device held at each caster draw,
 * then checks how the screen-space collection picks its pass and returns its map. A test calls
 * MakeJob first, then AddCaster per caster, then either ComputeShadowProjection or its own cascade
 * set-up, and last RenderShadowMap. Each renderer appends to the fixture's shared m_Draws, so the
 * order of that list is the draw order. Maps come from the temporary render texture pool, and a
 * test that receives one hands it back.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Lighting/Shadows/ScreenSpaceShadows.h"
#include "Runtime/Lighting/Shadows/ShadowMapJob.h"
#include "Runtime/Lighting/Shadows/ShadowMapRendering.h"
#include "Runtime/Lighting/VisibleLights.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"
#include "tests/support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// What the device held when a caster was drawn.
struct CasterDraw
{
    int id;
    int cullMode;
    float depthBias;
    int viewport[4];
    float normalBias;
};

// Stands in for a real renderer: its Render issues no geometry but copies the device state of that
// moment into a list shared by all casters. The list is held by reference and has to outlive the
// renderer.
class StateRecordingRenderer : public RecordingRenderer
{
public:
    StateRecordingRenderer(int id, std::vector<CasterDraw>& casterDraws, std::vector<int32_t> materials)
        : RecordingRenderer(id, m_Unused, std::move(materials)), m_Id(id), m_CasterDraws(casterDraws)
    {
    }
    void Render(int32_t, const BindingSlotSet&) override
    {
        GfxDevice& device = GetGfxDevice();
        CasterDraw draw{m_Id, device.GetForcedCullMode(), device.GetUserDepthBias(), {}, 0.0f};
        std::copy(device.GetViewport(), device.GetViewport() + 4, draw.viewport);
        // The normal bias is read from the third component of the built-in vector, which is how a
        // caster program would receive it.
        draw.normalBias = device.GetBuiltinParamValues()
                              .vectors[FastPropertyName("orvex_LightShadowBias").BuiltinIndex()][2];
        m_CasterDraws.push_back(draw);
    }

private:
    std::vector<Draw> m_Unused;
    int m_Id;
    std::vector<CasterDraw>& m_CasterDraws;
};

class ShadowMapRenderingTest : public ShaderAssetTest
{
protected:
    void RegisterTestClasses() override
    {
        ShaderAssetTest::RegisterTestClasses();
        RegisterCameraClasses();
        RegisterTextureClasses();
        RegisterEngineClassOf<BuildSettings>();
    }
    void SetUp() override
    {
        // A function-local static runs its initialiser once per process, so the startup callbacks
        // run before the first test's set-up and are not repeated for later tests.
        static const bool s_RuntimeStarted = (RunStartupCallbacks(), true);
        (void)s_RuntimeStarted;
        ShaderAssetTest::SetUp();
        GetGraphicsCaps().maxRenderTextureSize = 1024;
        CreateTemporaryRenderTexturePool();
        m_LightData = SharedLightData::Create();
        m_Light.lightData = m_LightData;
        // Pass 0 has no light mode and pass 1 is tagged ShadowCaster, so the caster pass differs
        // from the shader's first pass and a mix-up of the two would show.
        Shader* shader =
            MakeShader("Shader \"Test/Caster\" { SubShader { Pass { " + Programs("base") +
                       "} Pass { Tags { \"LightMode\" = \"ShadowCaster\" } " + Programs("caster") + "} } }");
        m_Material = Make<Material>();
        m_Material->SetShader(shader);
    }
    void TearDown() override
    {
        // The job and the renderers go before the pool and the base fixture's state, since the job
        // holds pointers to the light, the material and the shader.
        m_Job.reset();
        m_Renderers.clear();
        GetTemporaryRenderTexturePool()->Cleanup();
        DestroyTemporaryRenderTexturePool();
        // The light's pointer is cleared before the reference from SetUp is released, so m_Light
        // does not keep pointing at released data.
        m_Light.lightData = nullptr;
        m_LightData->Release();
        ShaderAssetTest::TearDown();
    }

    // Replaces the fixture's job, which destroys the previous one, so a reference from an earlier
    // call must not be used again. The values fit a light with range 20 and a 90-degree cone,
    // since a cotangent of 1 means a half angle of 45 degrees.
    ShadowMapJob& MakeJob(int32_t lightType, int32_t width, int32_t height)
    {
        m_Job = std::make_unique<ShadowMapJob>();
        m_Job->light = &m_Light;
        m_Job->lightType = lightType;
        m_Job->width = width;
        m_Job->height = height;
        m_Job->format = 0;
        m_Job->lightRange = 20.0f;
        m_Job->spotCotangent = 1.0f;
        m_Job->shadowNormalBias = 0.5f;
        return *m_Job;
    }

    // A caster at that distance along the light's +z.
    StateRecordingRenderer& AddCaster(float depth, uint8_t castShadows = 1)
    {
        // The id is the caster's place in the order of adding, starting at 0 again once
        // m_Renderers is cleared.
        const int id = static_cast<int>(m_Renderers.size());
        m_Renderers.push_back(std::make_unique<StateRecordingRenderer>(
            id, m_Draws, std::vector<int32_t>{m_Material->GetInstanceID()}));
        StateRecordingRenderer& renderer = *m_Renderers.back();
        renderer.SetCastShadows(castShadows);
        const uint32_t node = m_Job->casterNodes.AddRenderer(renderer, 0, -1, -1);
        int passIndex = 0;
        Shader* shader = m_Material->GetShader();
        Shaderform::Pass* pass = shader->GetShadowCasterPass(0, passIndex);
        const uint32_t item = static_cast<uint32_t>(m_Job->items.size());
        // The item names its caster by the index that caster is about to get, so it has to be
        // pushed before the caster is.
        m_Job->items.push_back(ShadowDrawItem{static_cast<uint32_t>(m_Job->casters.size()), 0, m_Material,
                                              shader, pass, passIndex});
        // The item range is half open, from item up to but not including item + 1. The mask 0xF
        // has the bits of all four cascades set, so the caster is drawn in each cascade the job
        // uses.
        m_Job->casters.push_back(ShadowCaster{node, AABB(Vector3f(0, 0, depth), Vector3f(0.5f, 0.5f, 0.5f)),
                                              item, item + 1, 0xFu});
        return renderer;
    }

    std::vector<int> DrawnIds() const
    {
        std::vector<int> ids;
        for (const CasterDraw& draw : m_Draws)
            ids.push_back(draw.id);
        return ids;
    }

    SharedLightData* m_LightData = nullptr;
    VisibleLight m_Light;
    Material* m_Material = nullptr;
    std::unique_ptr<ShadowMapJob> m_Job;
    std::vector<std::unique_ptr<StateRecordingRenderer>> m_Renderers;
    std::vector<CasterDraw> m_Draws;
};

TEST_F(ShadowMapRenderingTest, CastersDrawNearestFirstByPassTwoSidedOnesUnculledAndTheDeviceIsRestored)
{
    ShadowMapJob& job = MakeJob(kLightSpot, 64, 64);
    // Ids 0, 1 and 2 lie at depths 8, 3 and 5. Distance alone would draw 1, 2, 0; the separate
    // group of the two-sided caster turns that into 1, 0, 2.
    AddCaster(8.0f);
    AddCaster(3.0f);
    AddCaster(5.0f, 2);
    ComputeShadowProjection(job);
    RenderTexture* map = RenderShadowMap(job, GetGlobalShaderState());
    ASSERT_NE(map, nullptr);
    // The two-sided caster's node flag puts its draws in a pass group of
    // their own, after the others.
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 0, 2}));
    ASSERT_EQ(m_Draws.size(), 3u);
    EXPECT_EQ(m_Draws[0].cullMode, -1);
    EXPECT_EQ(m_Draws[1].cullMode, -1);
    EXPECT_EQ(m_Draws[2].cullMode, 0) << "two-sided";
    for (const CasterDraw& draw : m_Draws)
        EXPECT_EQ(draw.depthBias, 1.0f);
    // The bias was 1 and the cull mode 0 during the last draw, so these two values show that the
    // render put the device state back instead of leaving it for the next pass.
    EXPECT_EQ(m_Device.GetForcedCullMode(), -1);
    EXPECT_EQ(m_Device.GetUserDepthBias(), 0.0f);
    GetTemporaryRenderTexturePool()->ReleaseTempBuffer(map);
}

TEST_F(ShadowMapRenderingTest, CastersOfOneMaterialApplyTheirPassOnce)
{
    Material* other = Make<Material>();
    other->SetShader(m_Material->GetShader());
    ShadowMapJob& job = MakeJob(kLightSpot, 64, 64);
    // Nearest first would alternate the materials; grouped by material
    // each pass is applied once.
    for (int i = 0; i < 6; ++i)
    {
        AddCaster(2.0f + static_cast<float>(i));
        // AddCaster has just pushed the item, so back() is this caster's. Odd casters change
        // material but keep the same shader and pass, which leaves the material as the only reason
        // for a second pass set-up.
        if (i % 2 == 1)
            job.items.back().material = other;
    }
    ComputeShadowProjection(job);
    // The counter may already hold calls from earlier work, so the test compares the difference:
    // six draws, two pass set-ups.
    const int before = m_Device.GetFrameStats().counters.setPassCalls;
    RenderTexture* map = RenderShadowMap(job, GetGlobalShaderState());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(m_Draws.size(), 6u);
    EXPECT_EQ(m_Device.GetFrameStats().counters.setPassCalls - before, 2);
    GetTemporaryRenderTexturePool()->ReleaseTempBuffer(map);
}

TEST_F(ShadowMapRenderingTest, CascadesDrawIntoTheirCellsAndASingleOneKeepsABorder)
{
    struct Case
    {
        int32_t cascades, width, height;
        std::vector<std::vector<int>> viewports;
    };
    // A single cascade of 64 by 64 loses one texel on each side, leaving 62 by 62 from (1, 1).
    // With two or four cascades each cell is used in full, columns first: cell 2 of four starts at
    // (0, 64).
    const Case cases[] = {
        {1, 64, 64, {{1, 1, 62, 62}}},
        {2, 128, 64, {{0, 0, 64, 64}, {64, 0, 64, 64}}},
        {4, 128, 128, {{0, 0, 64, 64}, {64, 0, 64, 64}, {0, 64, 64, 64}, {64, 64, 64, 64}}},
    };
    for (const Case& c : cases)
    {
        m_Draws.clear();
        ShadowMapJob& job = MakeJob(kLightDirectional, c.width, c.height);
        job.splits.cascadeCount = c.cascades;
        // One cascade gives a 1 by 1 grid, two give 2 by 1 and four give 2 by 2, so the cells
        // measure 64 by 64 in all three cases.
        job.cascadeColumns = c.cascades == 1 ? 1 : 2;
        job.cascadeRows = c.cascades == 4 ? 2 : 1;
        job.cellWidth = c.width / job.cascadeColumns;
        job.cellHeight = c.height / job.cascadeRows;
        for (int i = 0; i < c.cascades; ++i)
        {
            // ComputeShadowProjection is not called here, so the test marks the cascades valid and
            // supplies the projection and texel sizes itself.
            job.cascades[i].valid = true;
            job.cascades[i].projection.SetOrtho(-10, 10, -10, 10, 0.1f, 30.0f);
            job.cascades[i].texelSizeX = 0.25f;
            job.cascades[i].texelSizeY = 0.5f;
        }
        AddCaster(4.0f);
        AddCaster(6.0f);
        RenderTexture* map = RenderShadowMap(job, GetGlobalShaderState());
        ASSERT_NE(map, nullptr) << c.cascades;
        ASSERT_EQ(m_Draws.size(), 2 * c.viewports.size()) << c.cascades;
        for (size_t cell = 0; cell < c.viewports.size(); ++cell)
            for (int side = 0; side < 2; ++side)
            {
                // Draws come cell by cell with two casters each, so cell 1 owns draws 2 and 3. The
                // job's normal bias of 0.5 times the larger texel of 0.5 gives 0.25; the smaller
                // texel would give 0.125.
                const CasterDraw& draw = m_Draws[cell * 2 + side];
                EXPECT_EQ(std::vector<int>(draw.viewport, draw.viewport + 4), c.viewports[cell])
                    << c.cascades << " cascades, cell " << cell;
                // The normal offset scales with the larger texel.
                EXPECT_FLOAT_EQ(draw.normalBias, 0.25f) << c.cascades;
            }
        GetTemporaryRenderTexturePool()->ReleaseTempBuffer(map);
        m_Renderers.clear();
    }
}
TEST_F(ShadowMapRenderingTest, SoftShadowsCollectWithTheFilteredPassWhereTheDeviceRunsIt)
{
    BuildSettings* build = Make<BuildSettings>();
    build->hasShadows = true;
    build->hasSoftShadows = true;
    SetManagerInTable(kBuildSettings, build);
    SetShadowQualitySource(
        [](ShadowQuality& out)
        {
            out.shadows = 2;
            return true;
        });
    Shader* filtered =
        MakeShader("Shader \"Test/Collect\" { SubShader { Pass { " + Programs("hard") +
                   "} Pass { Tags { \"ShadowmapFilter\" = \"PCF_5x5\" } " + Programs("soft") + "} } }");
    Shader* single =
        MakeShader("Shader \"Test/CollectHard\" { SubShader { Pass { " + Programs("only") + "} } }");
    struct Case
    {
        const char* what;
        Shader* shader;
        int32_t shadowType;
        int32_t shaderLevel;
        int pass;
    };
    // Pass 1 is expected when three things meet: a soft shadow type, a shader with the filtered
    // pass and a device at level 30. Each of the other rows takes one of them away and falls back
    // to pass 0.
    const Case cases[] = {
        {"soft", filtered, 2, 30, 1},
        {"hard", filtered, 1, 30, 0},
        {"soft on a level 20 device", filtered, 2, 20, 0},
        {"soft without a filtered pass", single, 2, 30, 0},
    };
    for (const Case& c : cases)
    {
        GetGraphicsCaps().shaderLevel = c.shaderLevel;
        EXPECT_EQ(ChooseCollectionPass(*c.shader, c.shadowType), c.pass) << c.what;
    }
    // The shader, shadow type and device level are those of the row that chose pass 1, so the
    // build setting alone turns the choice to pass 0.
    build->hasSoftShadows = false;
    GetGraphicsCaps().shaderLevel = 30;
    EXPECT_EQ(ChooseCollectionPass(*filtered, 2), 0) << "a build without soft shadows";
    // The quality source and the manager table outlast the test, so both are cleared to keep these
    // settings from reaching later tests.
    SetShadowQualitySource(nullptr);
    SetManagerInTable(kBuildSettings, nullptr);
}
} // namespace

namespace
{
TEST_F(ShadowMapRenderingTest, AFailedCollectionStillGivesTheMapBackToThePool)
{
    TemporaryRenderTexturePool& pool = *GetTemporaryRenderTexturePool();
    RenderTexture* map = pool.GetTempBuffer(64, 64, 1, 0, 0, kTempReadWriteLinear, 1);
    ASSERT_NE(map, nullptr);
    // The count of one before the call makes the zero at the end a real change. The test releases
    // nothing itself, because the collection takes the map over even when it returns null.
    ASSERT_EQ(pool.GetInUseCount(), 1u);
    Camera* camera = Make<Camera>();
    // No collection shader is listed: nothing is collected, and the map the
    // caller handed over is not kept out of the pool for good.
    EXPECT_EQ(CollectScreenSpaceShadows(*camera, m_Light, *map, 1, GetGlobalShaderState()), nullptr);
    EXPECT_EQ(pool.GetInUseCount(), 0u);
}
} // namespace
