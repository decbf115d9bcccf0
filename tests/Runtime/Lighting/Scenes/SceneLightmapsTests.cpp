/*
 * Checks how lightmap settings of additively loaded scenes are merged into the active settings and
 * taken out again on unload. The fixture loads a first scene with five lightmaps, then prepares
 * the settings and renderers of a second scene as a list of instance IDs. Loading appends the
 * second scene's lightmaps and offsets its renderers' indices; unloading removes a scene's range
 * and moves later indices down. Further tests cover the lightmap limit, differing modes, borrowed
 * light probes, and the moment at which the realtime GI is told about a change.
 */
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Lighting/LightProbes.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Lighting/LightmapSettings.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Modules/IEnlighten.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectTablesFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr int32_t kFirstScene = 1;
constexpr int32_t kSecondScene = 2;
constexpr int32_t kSingleLoad = 0;
constexpr int32_t kAdditiveLoad = 1;

// An active scene with 5 lightmaps, and a second scene's objects: its
// lightmap settings with 3 lightmaps and four mesh renderers using lightmaps
// 0, 1, 2 and none.
class SceneLightmapsTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override
    {
        RegisterTextureClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        RegisterLightingClasses();
    }
    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        CreateRendererScene();
        active = MakeSettings(5);
        SetManagerInTable(kLightmapSettings, active);
        // Records the first scene with its five lightmaps, so a later unload knows which range to
        // remove. It brings no object list because the settings are already the active ones.
        LightmapSettingsSceneLoaded(kFirstScene, nullptr, 0, kSingleLoad);

        LightmapSettings* incoming = MakeSettings(3);
        // The settings go in first; tests rely on `loaded[0]` to find them again.
        loaded.push_back(incoming->GetInstanceID());
        // 0xFFFF marks a renderer without a lightmap and must survive every offset unchanged.
        for (uint16_t index : {0, 1, 2, 0xFFFF})
        {
            MeshRenderer* renderer = Make<MeshRenderer>();
            renderer->SetLightmapIndex(index);
            renderers.push_back(renderer);
            loaded.push_back(renderer->GetInstanceID());
        }
    }
    void TearDown() override
    {
        DestroyRendererScene();
        ObjectTablesFixture::TearDown();
    }

    LightmapSettings* MakeSettings(size_t lightmaps)
    {
        LightmapSettings* settings = Make<LightmapSettings>();
        settings->Reset();
        settings->m_Lightmaps.resize(lightmaps);
        return settings;
    }
    std::vector<uint16_t> Indices() const
    {
        std::vector<uint16_t> indices;
        for (const MeshRenderer* renderer : renderers)
            indices.push_back(renderer->GetLightmapIndex());
        return indices;
    }
    void LoadSecondScene() { LightmapSettingsSceneLoaded(kSecondScene, loaded.data(), loaded.size(), kAdditiveLoad); }

    LightmapSettings* active = nullptr;
    std::vector<int32_t> loaded;
    std::vector<MeshRenderer*> renderers;
};
} // namespace

TEST_F(SceneLightmapsTest, AnAdditiveSceneMovesBehindTheActiveLightmapsAndBackOnUnload)
{
    LoadSecondScene();
    // Five lightmaps were already there, so 0, 1 and 2 become 5, 6 and 7.
    EXPECT_EQ(Indices(), (std::vector<uint16_t>{5, 6, 7, 0xFFFF}));
    EXPECT_EQ(active->m_Lightmaps.size(), 8u);

    // The load was given the renderers' IDs, but the unload receives just a scene handle, so the
    // renderers have to be in the renderer scene beforehand.
    for (MeshRenderer* renderer : renderers)
        GetRendererScene().AddRenderer(*renderer);
    LightmapSettingsSceneUnloaded(kFirstScene);
    // The first scene's five lightmaps sat in front, so the remaining indices drop by five: 5
    // becomes 0.
    EXPECT_EQ(Indices(), (std::vector<uint16_t>{0, 1, 2, 0xFFFF}));
    EXPECT_EQ(active->m_Lightmaps.size(), 3u);
}

TEST_F(SceneLightmapsTest, UnloadingTheLastSceneMovesNothing)
{
    LoadSecondScene();
    for (MeshRenderer* renderer : renderers)
        GetRendererScene().AddRenderer(*renderer);
    // The second scene's range is the last one, so no later range needs to move down. Its own
    // renderers keep their old indices.
    LightmapSettingsSceneUnloaded(kSecondScene);
    EXPECT_EQ(Indices(), (std::vector<uint16_t>{5, 6, 7, 0xFFFF}));
    EXPECT_EQ(active->m_Lightmaps.size(), 5u);
}

TEST_F(SceneLightmapsTest, AnAdditiveLoadPastTheLimitLeavesEveryIndex)
{
    // 65532 + 3 = 65535 exceeds the limit of 65533. The append is refused as a whole instead of
    // taking the one lightmap that would still fit.
    active->m_Lightmaps.resize(65532);
    active->m_LightmapsMode = 2; // a differing mode is not even reported: nothing is merged
    LogCapture log;
    LoadSecondScene();
    EXPECT_EQ(Indices(), (std::vector<uint16_t>{0, 1, 2, 0xFFFF}));
    EXPECT_EQ(active->m_Lightmaps.size(), 65532u);
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{
                                      "Can't append 3 lightmaps, since that would exceed the 65533 lightmaps limit. "});
}

TEST_F(SceneLightmapsTest, ADifferentLightmapsModeIsReportedAndTheActiveOneKept)
{
    active->m_LightmapsMode = 2;
    LogCapture log;
    LoadSecondScene();
    EXPECT_EQ(active->m_LightmapsMode, 2);
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{"The loaded level has a different lightmaps mode than "
                                                           "the current one. Current: 2. Loaded: 1. Will use: 2."});
}

TEST_F(SceneLightmapsTest, TheLastAdditiveSceneWithProbesLendsThemToTheActiveOne)
{
    // A local object registered by address under a made-up ID, so it has to be unregistered before
    // the test returns.
    LightProbes probes;
    probes.m_Positions.resize(4);
    RegisterLightProbes(4242, &probes);
    LightmapSettings* incoming = static_cast<LightmapSettings*>(FindLiveObject(loaded[0]));
    // Without lightmaps of its own, the incoming scene contributes just its probes.
    incoming->m_Lightmaps.clear();
    incoming->m_LightProbes.instanceID = 4242;
    LoadSecondScene();
    EXPECT_EQ(active->m_LightProbes.instanceID, 4242);
    EXPECT_TRUE(active->HasLightProbes());
    // Four positions are enough to count as having probes, but no cells were filled in.
    EXPECT_FALSE(active->HasLightProbeCells());
    // Nothing else was merged: the renderers keep their indices.
    EXPECT_EQ(Indices(), (std::vector<uint16_t>{0, 1, 2, 0xFFFF}));
    UnregisterLightProbes(4242);
}

namespace
{
// The realtime GI as scene loading sees it: what it was asked to load, and
// how many GI systems the active mapping listed at that moment.
class RecordingGI final : public IEnlighten
{
public:
    explicit RecordingGI(LightmapSettings& active) : m_Active(active) {}
    bool SetRendererEmission(Renderer&, const ColorRGBAf&) override { return false; }
    bool RequestRendererAlbedoUpdate(int32_t) override { return false; }
    void LoadSceneGI(int32_t sceneHandle) override
    {
        // The system count is read during the call, which is what reveals whether the mapping was
        // changed before or after the notification.
        calls.push_back({"scene " + std::to_string(sceneHandle), Systems()});
    }
    void LoadGIFromDirectory(const std::string& directory) override
    {
        calls.push_back({"directory '" + directory + "'", Systems()});
    }
    void RequestAllAlbedoUpdates() override {}

    std::vector<std::pair<std::string, size_t>> calls;

private:
    size_t Systems() { return m_Active.GetEnlightenSceneMapping().m_Systems.size(); }
    // A reference, so the settings must outlive this object.
    LightmapSettings& m_Active;
};
} // namespace

TEST_F(SceneLightmapsTest, TheGILoadsAScenesSystemsOnceMappedAndDropsThemOnceUnmapped)
{
    LightmapSettings& incoming = *static_cast<LightmapSettings*>(FindLiveObject(loaded[0]));
    incoming.GetEnlightenSceneMapping().m_Systems.resize(2);
    RecordingGI gi(*active);
    SetIEnlighten(&gi);
    LoadSecondScene();
    LightmapSettingsSceneUnloaded(kSecondScene);
    // The global pointer refers to a local object and must be cleared before that object goes away
    // and the fixture tears down.
    SetIEnlighten(nullptr);

    // The load is announced once both systems are in the active mapping, and the second call comes
    // when they are already gone. Swapping either order would change the counts to 0 and 2.
    const std::vector<std::pair<std::string, size_t>> expected = {{"scene 2", 2}, {"directory ''", 0}};
    EXPECT_EQ(gi.calls, expected);
}
