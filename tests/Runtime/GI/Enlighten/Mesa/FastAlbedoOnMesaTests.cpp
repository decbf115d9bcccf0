/*
 * Runs the albedo and emission update of a small GI system from files on disk to the buffers of
 * the lighting kit, with surfaces rendered on the device. The fixture writes the system's files
 * into a temporary folder, loads them through a data store and keeps the loaded data and a scene
 * mapping for the tests. A test creates a surface, maps it to the system and then updates, since
 * the update finds its renderers through the mapping. One test goes through the runtime manager
 * instead, which loads the same files for itself and carries the result on to the atlas texture.
 */
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/GI/Enlighten/GIFastAlbedo.h"
#include "Runtime/GI/Enlighten/GIFiles.h"
#include "Runtime/GI/Enlighten/GIUpdateManager.h"
#include "Runtime/GI/Enlighten/RadiosityDataStore.h"
#include "Runtime/Lighting/EnlightenSceneMapping.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Lighting/LightmapSettings.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "platform/gikit/KitBuffers.h"
#include "platform/gikit/KitObjects.h"
#include "platform/gikit/KitSolve.h"
#include "tests/Runtime/GI/Enlighten/Mesa/MetaPassOnMesaFixture.h"
#include "tests/support/GIChunkWriter.h"
#include "tests/support/TemporaryHome.h"

#include <cstring>
#include <filesystem>

namespace
{
using namespace gimesa;
using namespace gitest;

// The one system of these tests; its hash names the files, the store entry and the mapping entry,
// which is how the three find each other.
const Id kFloor = MakeId(0x3f, 1);

// Takes the leading bytes of the id as they are, so an Id must be at least as large as a Hash128.
Hash128 HashOf(const Id& id)
{
    Hash128 hash;
    std::memcpy(&hash, id.data(), sizeof(hash));
    return hash;
}

// Four clusters side by side, one per albedo texel.
SystemDescription Floor()
{
    return RowSystem(kFloor, 4);
}

// One GI system on disk, loaded, and mapped to one renderer covering its
// whole layout.
class FastAlbedoOnMesa : public MetaRenderOnMesa
{
protected:
    FastAlbedoOnMesa()
        : m_Home("HOME", m_Folder.Path().c_str()), m_OrvexHome("ORVEX_HOME", m_Folder.Path().c_str())
    {
    }
    void RegisterExtraClasses() override
    {
        MetaRenderOnMesa::RegisterExtraClasses();
        RegisterLightingClasses();
    }
    void SetUp() override
    {
        MetaRenderOnMesa::SetUp();
        CreateFileSystem();
        directory = m_Folder / "GI/Floor";
        const SystemDescription floor = Floor();
        Put(directory, "iws.neo", InputWorkspaceChunk(floor).Write());
        Put(directory, "vis", VisibilityFile(Bytes(20, 0x5A)));
        Put(directory, "rsc.neo", SystemCoreChunk(floor).Write());
        Put(directory, "caw", MaterialDataChunk(floor).Write());
        Put(directory, "rgb", DirectionalityFile(4, 1, std::vector<uint32_t>(4, 0)));
        // Comes last because it also loads the system, which needs the files written above.
        PutIdMap({1, 1, 1, 1});
    }
    // The system's albedo id map (one id per albedo texel), and the system
    // loaded anew with it.
    void PutIdMap(const std::vector<float>& ids)
    {
        // Unloaded first so that the load below reads the new file. On the call from SetUp there
        // is nothing to unload yet.
        m_Store.UnloadSystem(HashOf(kFloor));
        Put(directory, "ecm", FloatGridFile(4, 1, ids));
        ASSERT_TRUE(m_Store.LoadSystem(directory, HashOf(kFloor)));
        m_Store.CommitPending();
        // Looked up again after each load, because the earlier pointer belonged to the system that
        // was just unloaded.
        data = m_Store.FindSystem(HashOf(kFloor));
        ASSERT_NE(data, nullptr);
    }
    void TearDown() override
    {
        // The store is a member and outlives this function, so its system is unloaded here, while
        // the file system and the device still exist.
        m_Store.UnloadSystem(HashOf(kFloor));
        DestroyFileSystem();
        MetaRenderOnMesa::TearDown();
    }
    void Put(const std::string& directory, const std::string& extension, const Bytes& bytes)
    {
        const std::string path = directory + "/" + GetGIFileName(HashOf(kFloor), extension);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteFile(path, bytes);
    }
    // The scale is in the first two components of st and the offset in the last two. The system
    // entry always refers to renderer 0, so this serves one renderer per test. The lookup is
    // rebuilt last, once both lists are filled.
    void Map(const MeshRenderer& renderer, const Vector4f& st = Vector4f(1, 1, 0, 0))
    {
        EnlightenRendererInformation entry;
        entry.renderer = PPtr<Object>(renderer.GetInstanceID());
        entry.dynamicLightmapSTInSystem = st;
        mapping.m_Renderers.push_back(entry);
        EnlightenSystemInformation system;
        system.rendererIndex = 0;
        system.rendererSize = 1;
        system.inputSystemHash = HashOf(kFloor);
        system.radiositySystemHash = HashOf(kFloor);
        mapping.m_Systems.push_back(system);
        mapping.RebuildLookup();
    }
    // A cluster takes four floats in the kit's buffers.
    static std::vector<float> ClusterValues(const float* values, int clusters)
    {
        return std::vector<float>(values, values + size_t(clusters) * 4);
    }

    EnlightenSceneMapping mapping;
    RadiosityData* data = nullptr;
    std::string directory;

private:
    // Must stay declared before the two variables: members are constructed in declaration order,
    // and both take their value from this folder's path. It is also destroyed after them.
    TemporaryFolder m_Folder;
    ScopedEnvironmentVariable m_Home;
    ScopedEnvironmentVariable m_OrvexHome;
    RadiosityDataStore m_Store;
};

TEST_F(FastAlbedoOnMesa, TheSystemsRenderersGiveItsAlbedoAndEmissionBuffers)
{
    struct Case
    {
        const char* name;
        bool renderEmission;
        bool emissive;
    };
    // Both cases run on the same data with the same emissive surface. The second therefore shows
    // that black replaces the emission left by the first, not merely that nothing was drawn.
    const Case cases[] = {{"emission rendered", true, true}, {"emission cleared", false, false}};
    Map(Surface(ColorRGBAf(0.4f, 0.6f, 0.2f, 1), ColorRGBAf(0.5f, 0.25f, 0, 1), 1));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GIAlbedoUpdateOptions options;
        options.renderEmission = c.renderEmission;
        ASSERT_TRUE(UpdateSystemAlbedo(HashOf(kFloor), data, mapping, options));

        const int clusters = gikit::BufferClusterCount(data->GetAlbedoBuffer());
        ASSERT_EQ(clusters, 4);
        const float* albedo = gikit::BufferValues(data->GetAlbedoBuffer());
        const float* emission = gikit::BufferValues(data->GetEmissiveBuffer());
        for (int cluster = 0; cluster < clusters; ++cluster)
        {
            SCOPED_TRACE(cluster);
            // The render goes through 8-bit channels, hence a tolerance of one and a half steps of
            // 1 / 255.
            EXPECT_NEAR(albedo[cluster * 4 + 0], 0.4f, 1.5f / 255);
            EXPECT_NEAR(albedo[cluster * 4 + 1], 0.6f, 1.5f / 255);
            EXPECT_NEAR(albedo[cluster * 4 + 2], 0.2f, 1.5f / 255);
            // The emission image holds RGBM, which the kit scales by 97.
            if (c.emissive)
            {
                // 0.5 is stored as 128 and 0.25 as 64, so red is about 48.7 and green about 24.3.
                // The tolerance is one 8-bit step after scaling, about 0.38.
                EXPECT_NEAR(emission[cluster * 4 + 0], 128.0f / 255 * 97, 97.0f / 255);
                EXPECT_NEAR(emission[cluster * 4 + 1], 64.0f / 255 * 97, 97.0f / 255);
            }
            else // black, with the kit's alpha of 1
                EXPECT_EQ(ClusterValues(emission + cluster * 4, 1), (std::vector<float>{0, 0, 0, 1}));
        }
    }
}

// The surface covers the layout's left half. Its dilation reaches the texel
// beyond only while that texel's id is the surface's own.
TEST_F(FastAlbedoOnMesa, DilationStaysWithinTheIdsOfTheSystemsIdMap)
{
    struct Case
    {
        const char* name;
        std::vector<float> ids;
        bool thirdTexelFilled;
    };
    // With a scale of 0.5 the surface covers texels 0 and 1 of the four. Texel 2 is its direct
    // neighbour and shares its id only in the first case; texel 3 is two steps away in both.
    const Case cases[] = {{"one id", {1, 1, 1, 1}, true}, {"the right half another", {1, 1, 2, 2}, false}};
    Map(Surface(ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0, 0, 0, 1), 1), Vector4f(0.5f, 1, 0, 0));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Replaces data, so it has to come before the update. The mapping stays valid because it
        // refers to the system by hash.
        PutIdMap(c.ids);
        ASSERT_TRUE(UpdateSystemAlbedo(HashOf(kFloor), data, mapping, {}));
        const uint8_t* texels = data->albedoTextureData;
        // Four bytes per texel, so this is the red byte of texel 1.
        EXPECT_GT(texels[1 * 4], 200) << "inside the surface";
        EXPECT_EQ(texels[2 * 4] > 0, c.thirdTexelFilled) << int(texels[2 * 4]);
        EXPECT_EQ(texels[3 * 4], 0) << "beyond one dilation";
    }
}

// The kit lights the floor with its emission alone here (no environment, no
// light, no bounce between coplanar clusters), so what the atlas shows is
// what the frame's meta pass rendered and sent.
TEST_F(FastAlbedoOnMesa, TheFramesRenderedEmissionReachesTheKitAndItsAtlas)
{
    // Red 0.02 is about 5 of 255, which the kit's scale of 97 turns into about 1.9, well clear of
    // the 0.5 tested below.
    Map(Surface(ColorRGBAf(0.4f, 0.6f, 0.2f, 1), ColorRGBAf(0.02f, 0.01f, 0, 1), 1));
    // Index of the atlas entry that is added to the mapping just below.
    mapping.m_Systems[0].atlasIndex = 0;
    EnlightenSystemAtlasInformation atlas;
    atlas.atlasSize = 4;
    atlas.atlasHash = HashOf(MakeId(0xA7));
    mapping.m_SystemAtlases.push_back(atlas);
    LightmapSettings& settings = Produce<LightmapSettings>();
    settings.Reset();
    // This is a copy, so the changes to the mapping have to be finished before it.
    settings.GetEnlightenSceneMapping() = mapping;
    SetManagerInTable(kLightmapSettings, &settings);
    auto manager = std::make_unique<EnlightenRuntimeManager>();
    manager->LoadGIFromDirectory(directory);
    // Loading alone queues the request; nothing has been rendered for it yet.
    ASSERT_EQ(manager->GetAlbedoRequests().size(), 1u);

    manager->Update();
    // The buffers and the atlas are read only after this flush, which follows the update that
    // issued the albedo.
    manager->GetUpdateManager()->Flush();
    EXPECT_TRUE(manager->GetAlbedoRequests().empty());
    EXPECT_EQ(manager->GetAlbedoIssueCount(), 1);
    // The manager loaded its own system, so the fixture's data pointer would show a different one.
    const RadiosityData* floor = manager->FindSystemData(HashOf(kFloor));
    ASSERT_NE(floor, nullptr);
    const float* emission = gikit::BufferValues(floor->emissiveBuffer);
    ASSERT_EQ(gikit::BufferClusterCount(floor->emissiveBuffer), 4);
    Texture2D* irradiance = manager->GetAtlasTexture(HashOf(kFloor), 0);
    ASSERT_NE(irradiance, nullptr);
    for (int x = 0; x < 4; ++x)
    {
        SCOPED_TRACE(x);
        uint32_t texel;
        // Copies the four bytes of the texel into an integer, which avoids reading the byte buffer
        // through a pointer of another type.
        std::memcpy(&texel, irradiance->GetWritableImageData(0) + x * 4, 4);
        const gikit::Rgb decoded = gikit::DecodeRgbm(texel);
        EXPECT_GT(emission[x * 4 + 0], 0.5f) << "the emission was rendered";
        EXPECT_NEAR(decoded.r, emission[x * 4 + 0], 5.0f / 255);
        EXPECT_NEAR(decoded.g, emission[x * 4 + 1], 5.0f / 255);
        EXPECT_NEAR(decoded.b, emission[x * 4 + 2], 5.0f / 255);
    }
    // Destroyed first, so that the settings are still in the table while the manager shuts down.
    manager.reset();
    SetManagerInTable(kLightmapSettings, nullptr);
}

TEST_F(FastAlbedoOnMesa, ASystemThatCannotTakeAlbedoFailsAndKeepsItsImage)
{
    Map(Surface(ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0, 0, 0, 1), 1));
    // Succeeds once with everything in place, so the failures below come from what is taken away.
    ASSERT_TRUE(UpdateSystemAlbedo(HashOf(kFloor), data, mapping, {}));
    // No render may write the image of a system that fails.
    std::memset(data->albedoTextureData, 0xEE, 4 * 4);
    const std::vector<uint8_t> before(4 * 4, 0xEE);

    EXPECT_FALSE(UpdateSystemAlbedo(HashOf(kFloor), nullptr, mapping, {}));
    gikit::ReleaseObject(data->materialData);
    // Cleared together with the release, so that the unload in TearDown does not meet a pointer to
    // a released object.
    data->materialData = nullptr;
    EXPECT_FALSE(UpdateSystemAlbedo(HashOf(kFloor), data, mapping, {}));
    EXPECT_EQ(std::vector<uint8_t>(data->albedoTextureData, data->albedoTextureData + 4 * 4), before);
}
} // namespace
