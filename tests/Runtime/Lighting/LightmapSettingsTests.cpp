/*
 * Checks how the lightmaps and Enlighten mappings of several scenes share one set of arrays. An
 * added scene goes to the end, its indices moved by what was there before; a removal cuts its
 * range out and returns where the later entries began and how far they moved, or (-1, 0) when none
 * did. Other tests cover lookups by hash and instance ID, stored records of versions 6 and 1, and
 * the fallback to default GI settings.
 */
#include "LightingTestFixture.h"

#include "Runtime/Lighting/LightmapSettings.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OlderRecordRead.h"

#include <gtest/gtest.h>

namespace
{
class LightmapSettingsTest : public LightingTest
{
protected:
    // Resizes the array directly instead of appending, so these lightmaps belong to no scene
    // range.
    LightmapSettings* MakeSettings(size_t lightmaps)
    {
        LightmapSettings* settings = Make<LightmapSettings>();
        settings->Reset();
        settings->m_Lightmaps.resize(lightmaps);
        return settings;
    }
};

Hash128 HashOf(uint64_t value)
{
    Hash128 hash;
    hash.u64[0] = value;
    return hash;
}

// A mapping of `systems` systems with one renderer and one atlas each; ids
// start at `firstID`.
EnlightenSceneMapping Mapping(int32_t systems, int32_t firstID)
{
    EnlightenSceneMapping mapping;
    for (int32_t i = 0; i < systems; ++i)
    {
        EnlightenRendererInformation renderer;
        renderer.renderer = PPtr<Object>();
        mapping.m_Renderers.push_back(renderer);
        mapping.m_Renderers.back().systemId = i;
        EnlightenSystemInformation system;
        system.rendererIndex = static_cast<uint32_t>(i);
        // System i uses renderer i and atlas i, all counted from 0 within this mapping, so a wrong
        // shift after an append shows up in each of these links.
        system.rendererSize = 1;
        system.atlasIndex = i;
        system.inputSystemHash = HashOf(static_cast<uint64_t>(firstID + i));
        mapping.m_Systems.push_back(system);
        EnlightenSystemAtlasInformation atlas;
        atlas.firstSystemId = i;
        mapping.m_SystemAtlases.push_back(atlas);
    }
    // One chunk of 1 x 1 that starts at system 0; appended behind two systems, it must start at 2.
    mapping.m_TerrainChunks.push_back({0, 1, 1});
    return mapping;
}
} // namespace

TEST_F(LightmapSettingsTest, AnAppendPastTheLimitChangesNothing)
{
    // This leaves room for exactly three. Ten are refused as a whole, with no range made, while
    // three more reach the limit itself and are accepted.
    LightmapSettings* settings = MakeSettings(65530);
    LogCapture log;
    EXPECT_FALSE(settings->AppendLightmaps(7, std::vector<LightmapData>(10)));
    EXPECT_EQ(settings->m_Lightmaps.size(), 65530u);
    EXPECT_TRUE(settings->GetLightmapSceneRanges().empty());
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{
                                      "Can't append 10 lightmaps, since that would exceed the 65533 lightmaps limit. "});
    EXPECT_TRUE(settings->AppendLightmaps(7, std::vector<LightmapData>(3)));
    EXPECT_EQ(settings->m_Lightmaps.size(), 65533u);
}

TEST_F(LightmapSettingsTest, RemovingAScenesLightmapsShiftsOnlyLaterRanges)
{
    LightmapSettings* settings = MakeSettings(0);
    settings->AppendLightmaps(1, std::vector<LightmapData>(5));
    settings->AppendLightmaps(2, std::vector<LightmapData>(3));
    settings->AppendLightmaps(3, std::vector<LightmapData>(2));
    EXPECT_EQ(settings->GetLightmapTextures().size(), 10u);

    // The ranges start at 0, 5 and 8. Taking out the three lightmaps from 5 on means that what
    // began at 8 moves by -3, so the third scene now starts at 5.
    EXPECT_EQ(settings->RemoveSceneLightmaps(2), std::make_pair(8, -3));
    EXPECT_EQ(settings->m_Lightmaps.size(), 7u);
    EXPECT_EQ(settings->GetLightmapSceneRanges()[1].first, 5);
    EXPECT_EQ(settings->RemoveSceneLightmaps(3), std::make_pair(-1, 0)); // the last range: nothing moves
    EXPECT_EQ(settings->RemoveSceneLightmaps(9), std::make_pair(-1, 0)); // no range
    EXPECT_EQ(settings->GetLightmapTextures().size(), 5u);
}

TEST_F(LightmapSettingsTest, MappingsAreAppendedAndCutOutAgain)
{
    EnlightenSceneMapping active = Mapping(2, 100);
    // These systems were placed without a scene, so they are given to scene 1 before the others
    // are added. The systems are then 0 and 1 for scene 1, 2 to 4 for scene 2, and 5 for scene 3.
    active.ResetSceneRanges(1);
    active.AddSceneMapping(2, Mapping(3, 200));
    active.AddSceneMapping(3, Mapping(1, 300));
    ASSERT_EQ(active.m_Systems.size(), 6u);
    EXPECT_EQ(active.m_Systems[2].rendererIndex, 2u);
    EXPECT_EQ(active.m_Systems[2].atlasIndex, 2);
    EXPECT_EQ(active.m_Renderers[4].systemId, 4);
    EXPECT_EQ(active.m_SystemAtlases[5].firstSystemId, 5);
    EXPECT_EQ(active.m_TerrainChunks[1].firstSystemId, 2);
    EXPECT_EQ(active.FindSystemIndex(HashOf(300)), 5);

    // The middle scene leaves: later systems, renderers, atlases, ranges and terrains move down by 3.
    EXPECT_EQ(active.RemoveSceneMapping(active.FindSceneRange(2)), std::make_pair(5, -3));
    ASSERT_EQ(active.m_Systems.size(), 3u);
    EXPECT_EQ(active.m_Systems[2].rendererIndex, 2u);
    EXPECT_EQ(active.m_Systems[2].atlasIndex, 2);
    EXPECT_EQ(active.m_Renderers[2].systemId, 2);
    EXPECT_EQ(active.m_SystemAtlases[2].firstSystemId, 2);
    EXPECT_EQ(active.m_SceneRanges[1].first, 2);
    ASSERT_EQ(active.m_TerrainChunks.size(), 2u);
    EXPECT_EQ(active.m_TerrainChunks[1].firstSystemId, 2);
    // The hash lookup has to follow the removal too: scene 3's system is found at its new index,
    // and the first system of the removed scene no longer is.
    EXPECT_EQ(active.FindSystemIndex(HashOf(300)), 2);
    EXPECT_EQ(active.FindSystemIndex(HashOf(200)), -1);
    // The last range goes: nothing later moves.
    EXPECT_EQ(active.RemoveSceneMapping(active.FindSceneRange(3)), std::make_pair(-1, 0));
}

TEST_F(LightmapSettingsTest, TheRendererLookupKeepsTheFirstOfAnID)
{
    LightmapSettings* first = MakeSettings(0);
    EnlightenSceneMapping mapping;
    // Both entries name the same object, so the lookup has to choose; the entry with system 4
    // comes first and wins.
    for (int32_t system : {4, 7})
    {
        EnlightenRendererInformation renderer;
        renderer.renderer = PPtr<Object>(first);
        renderer.systemId = system;
        mapping.m_Renderers.push_back(renderer);
    }
    // The entries were pushed straight into the array, so the lookup is built by hand before it is
    // used.
    mapping.RebuildLookup();
    ASSERT_NE(mapping.FindRenderer(first->GetInstanceID()), nullptr);
    EXPECT_EQ(mapping.FindRenderer(first->GetInstanceID())->systemId, 4);
    EXPECT_EQ(mapping.FindRenderer(first->GetInstanceID() + 1), nullptr);
    // A mapping without systems owns no range.
    mapping.ResetSceneRanges(5);
    EXPECT_TRUE(mapping.m_SceneRanges.empty());
}

TEST_F(LightmapSettingsTest, Version6RoundTrips)
{
    LightmapSettings* written = MakeSettings(2);
    written->m_LightmapsMode = 2;
    written->m_RuntimeCPUUsage = 50;
    written->m_GISettings.m_EnvironmentLightingMode = 1;
    written->m_EnlightenSceneMapping = Mapping(2, 10);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToVector(*written, bytes);
    // Starts without lightmaps, so the two found later can only come from the bytes.
    LightmapSettings* read = MakeSettings(0);
    ReadObjectFromVector(*read, bytes);
    EXPECT_EQ(read->m_Lightmaps.size(), 2u);
    EXPECT_EQ(read->m_LightmapsMode, 2);
    EXPECT_EQ(read->m_RuntimeCPUUsage, 50);
    EXPECT_EQ(read->m_GISettings.m_EnvironmentLightingMode, 1u);
    EXPECT_EQ(read->m_EnlightenSceneMapping.m_Systems.size(), 2u);
    // No rebuild is asked for here: the lookup must work straight after the read. Hash 11 is 10 +
    // 1, the second system, at index 1.
    EXPECT_EQ(read->m_EnlightenSceneMapping.FindSystemIndex(HashOf(11)), 1);
}

namespace
{
// Holds nothing but the flag. The baked-lightmaps switch and the environment mode are absent from
// the bytes, so the read has to supply them.
struct StoredGISettingsV1
{
    bool m_DynamicEnv = false;
    static const char* GetTypeString() { return "GISettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        TRANSFER(m_DynamicEnv);
    }
};

struct StoredLightmapSettingsV1
{
    int32_t m_LightmapsMode = 0;
    StoredGISettingsV1 m_GISettings;
    static const char* GetTypeString() { return "LightmapSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        TRANSFER(m_LightmapsMode);
        TRANSFER(m_GISettings);
    }
};
} // namespace

TEST_F(LightmapSettingsTest, OlderVersionsReadAsTheirTime)
{
    for (bool dynamicEnvironment : {false, true})
    {
        StoredLightmapSettingsV1 stored;
        stored.m_GISettings.m_DynamicEnv = dynamicEnvironment;
        LightmapSettings* settings = MakeSettings(0);
        // False and 7 are set so that the test fails if the read leaves either field alone.
        settings->m_GISettings.m_EnableBakedLightmaps = false;
        settings->m_GISettings.m_EnvironmentLightingMode = 7;
        SafeReadOlderRecord(stored, *settings);
        EXPECT_EQ(settings->m_LightmapsMode, 1);
        EXPECT_TRUE(settings->m_GISettings.m_EnableBakedLightmaps);
        // The old flag turns into a mode: true reads as 0 and false as 1.
        EXPECT_EQ(settings->m_GISettings.m_EnvironmentLightingMode, dynamicEnvironment ? 0u : 1u);
    }
}

TEST_F(LightmapSettingsTest, AppendingToItselfDoublesWithoutReadingFreedMemory)
{
    LightmapSettings* settings = MakeSettings(0);
    settings->AppendLightmaps(1, std::vector<LightmapData>(3));
    // The argument is the very array that grows. An append that went on reading it after a
    // reallocation would read freed memory.
    EXPECT_TRUE(settings->AppendLightmaps(2, settings->m_Lightmaps));
    EXPECT_EQ(settings->m_Lightmaps.size(), 6u);

    EnlightenSceneMapping mapping = Mapping(2, 10);
    mapping.ResetSceneRanges(1);
    // The same with a mapping: its second system, copied as index 3, must also point at renderer
    // 3.
    mapping.AddSceneMapping(2, mapping);
    ASSERT_EQ(mapping.m_Systems.size(), 4u);
    EXPECT_EQ(mapping.m_Systems[3].rendererIndex, 3u);
    EXPECT_EQ(mapping.m_SceneRanges.size(), 2u);
}

TEST_F(LightmapSettingsTest, TerrainChunkCountsCannotWalkPastTheSystems)
{
    EnlightenSceneMapping mapping = Mapping(3, 50);
    LightmapSettings* terrain = MakeSettings(0);
    mapping.m_Renderers[0].renderer = PPtr<Object>(terrain);
    mapping.m_TerrainChunks = {{0, 0x7FFFFFFF, 0x7FFFFFFF}}; // a claim of 2^62 chunks
    mapping.RebuildLookup();
    Vector4f st;
    // The product of the two counts does not fit in 32 bits, and just three systems exist. The
    // search must still find hash 52, the third system, and for hash 99 must end in a plain false.
    EXPECT_TRUE(mapping.GetTerrainChunkST(terrain->GetInstanceID(), HashOf(52), st));
    EXPECT_FALSE(mapping.GetTerrainChunkST(terrain->GetInstanceID(), HashOf(99), st));
    // Two chunks side by side. Hash 51 is the second, so each chunk covers half the width and the
    // full height: scale (0.5, 1), offset (0.5, 0).
    mapping.m_TerrainChunks = {{0, 2, 1}};
    ASSERT_TRUE(mapping.GetTerrainChunkST(terrain->GetInstanceID(), HashOf(51), st));
    EXPECT_EQ(st, Vector4f(0.5f, 1.0f, 0.5f, 0.0f));
}

namespace
{
TEST_F(LightmapSettingsTest, TheGISettingsAreTheActiveInstancesOrTheDefaults)
{
    EXPECT_EQ(GetGISettings().m_IndirectOutputScale, 1.0f);
    LightmapSettings* settings = MakeSettings(0);
    settings->m_GISettings.m_IndirectOutputScale = 2.5f;
    SetManagerInTable(kLightmapSettings, settings);
    EXPECT_EQ(GetGISettings().m_IndirectOutputScale, 2.5f);
    // With the settings out of the table the default of 1 is back, so the manager has to be looked
    // up at each call, not remembered.
    SetManagerInTable(kLightmapSettings, nullptr);
    EXPECT_EQ(GetGISettings().m_IndirectOutputScale, 1.0f);
}
} // namespace
