/*
 * Runs materials through the whole system, from loading and linking to generation and upload, and
 * compares the bytes that reach the device. A test loads materials, which queues them, then either
 * steps the system with Update and WaitForWorker to watch single stages or lets WaitForCompletion
 * finish everything. The expected pixels come from the kit's own renderer, from known colours or
 * from a prepared cache entry. The cache test replaces the fixture's system with one that has a
 * cache.
 */
#include "Runtime/Caching/Cache.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Textures/Procedural/ProceduralCache.h"
#include "Runtime/Textures/Procedural/SubstanceLinkedData.h"
#include "Runtime/Textures/Procedural/SubstanceSystem.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/Runtime/Textures/Procedural/ProceduralFixture.h"
#include "tests/support/TemporaryHome.h"
#include "tools/orvex-texkit/GraphRender.h"

#include <gmock/gmock.h>

namespace
{
// The size 2 1 holds powers of two, so the output is 4 x 2 pixels.
const std::string kPackage = "graph Checks\n"
                             "  input 1 $outputsize int2 2 1\n"
                             "  input 2 tint float4 1 0.5 0.25 1\n"
                             "  output 10 diffuse\n"
                             "    checker 2 @tint @tint.1 @tint.2 1 0 0 0 1\n"
                             "end\n";

// Equals the default in the package, so a material with this tint looks like the graph rendered
// without any inputs set.
const float kTint[4] = {1, 0.5f, 0.25f, 1};

class SubstanceSystemTest : public ProceduralTest
{
protected:
    void SetUp() override
    {
        ProceduralTest::SetUp();
        m_System = SubstanceSystem::Create({});
        SubstanceArchive& package = *Make<SubstanceArchive>();
        package.SetAssembly(reinterpret_cast<const uint8_t*>(kPackage.data()), kPackage.size());
        m_Package = &package;
    }

    void TearDown() override
    {
        SubstanceSystem::Destroy(m_System);
        ProceduralTest::TearDown();
    }

    // A RAW output of "Checks", loaded and queued as a file's would be.
    ProceduralMaterial& LoadMaterial(int behaviour = kProceduralLoadGenerate)
    {
        SubstanceTextureOutput record;
        record.format = kSubstanceFormatRaw;
        record.graphOutputIdentifier = 10;
        record.alphaSourceIsGrayscale = false; // alpha from the output's own alpha
        ProceduralTexture& texture = MakeTexture(record);
        texture.AwakeFromLoad(kDidLoadFromDisk);
        ProceduralMaterial& material = *Make<ProceduralMaterial>();
        material.GetData().prototypeName = "Checks";
        material.GetData().loadingBehavior = behaviour;
        // Every material loaded here has the same hash, and the cache test relies on it to prepare
        // an entry the material will find.
        material.GetData().hash.u64[0] = 77;
        SubstanceInput tint;
        tint.name = "tint";
        tint.internalType = kSubstanceFloat4;
        tint.internalIdentifier = 2;
        // Names the output that depends on tint by its graph identifier, the 10 given to the
        // record above.
        tint.alteredTexturesUID = {10};
        std::copy(std::begin(kTint), std::end(kTint), tint.value.scalar);
        material.GetData().inputs = {tint};
        material.SetPackage(PPtr<SubstanceArchive>(m_Package->GetInstanceID()));
        material.SetTextures({PPtr<ProceduralTexture>(texture.GetInstanceID())});
        material.AwakeFromLoad(kDidLoadFromDisk);
        return material;
    }

    // Looks at the first texture alone, which must still exist because the result is dereferenced
    // unchecked.
    ProceduralTexture& TextureOf(const ProceduralMaterial& material)
    {
        return *material.GetTextures()[0].Dereference();
    }

    SubstanceSystem* m_System = nullptr;
    SubstanceArchive* m_Package = nullptr;
};
} // namespace

// The request names just the graph, so the kit renders with the package's defaults. They match the
// material's values, hence the bytes must be equal.
TEST_F(SubstanceSystemTest, ALoadedMaterialLinksGeneratesAndShowsWhatTheKitRenders)
{
    ProceduralMaterial& material = LoadMaterial();
    m_System->WaitForCompletion();
    EXPECT_FALSE(m_System->IsBusy());
    ProceduralTexture& texture = TextureOf(material);
    EXPECT_EQ(texture.GetOutputRecord().uploadState, kSubstanceUploadGenerated);
    EXPECT_EQ(texture.GetDataWidth(), 4);
    ASSERT_FALSE(device.uploads.empty());
    texkit::GraphRenderRequest request;
    request.graph = "Checks";
    texkit::GraphRenderResult expected;
    std::string error;
    ASSERT_TRUE(texkit::RenderGraph(kPackage, request, expected, error)) << error;
    EXPECT_EQ(device.uploads.back().bytes, expected.pixels);
    EXPECT_NE(material.GetData().linkedData, nullptr);
}

// A material already waiting in the queue is not added again, so two calls lead to one upload.
TEST_F(SubstanceSystemTest, QueuingTwiceBeforeTheWorkerRunsGeneratesOnce)
{
    ProceduralMaterial& material = LoadMaterial();
    m_System->WaitForCompletion();
    const size_t uploads = device.uploads.size();
    m_System->QueueSubstance(material, false);
    m_System->QueueSubstance(material, false);
    m_System->WaitForCompletion();
    EXPECT_EQ(device.uploads.size(), uploads + 1);

    // A changed input is generated again, with its value.
    const float red[4] = {1, 0, 0, 1};
    material.SetInputValue(material.FindInput("tint"), red);
    m_System->QueueSubstance(material, false);
    m_System->WaitForCompletion();
    ASSERT_EQ(device.uploads.size(), uploads + 2);
    // The first pixel of the checker lies in a tinted square, so it shows the new value 1 0 0 1 as
    // 255 0 0 255.
    EXPECT_EQ(
        std::vector<uint8_t>(device.uploads.back().bytes.begin(), device.uploads.back().bytes.begin() + 4),
        (std::vector<uint8_t>{255, 0, 0, 255}));
}

// Fifty materials are taken through linking and generation in step, so that all their results are
// ready at once. One Update then integrates 40 and leaves 10 for the next.
TEST_F(SubstanceSystemTest, AtMostFortyMaterialsIntegrateAFrame)
{
    std::vector<ProceduralMaterial*> materials;
    for (int i = 0; i < 50; ++i)
        materials.push_back(&LoadMaterial());
    auto generated = [&]
    {
        return std::count_if(
            materials.begin(), materials.end(),
            [&](ProceduralMaterial* material)
            { return TextureOf(*material).GetOutputRecord().uploadState == kSubstanceUploadGenerated; });
    };
    m_System->Update(false); // hands the links over
    m_System->WaitForWorker();
    m_System->Update(false); // takes the linked snapshots, hands the generations over
    m_System->WaitForWorker();
    // The worker has finished, yet no texture changes until an Update integrates the results.
    EXPECT_EQ(generated(), 0);
    m_System->Update(false);
    EXPECT_EQ(generated(), 40);
    EXPECT_EQ(m_System->GetReadyMaterialCount(), 10u);
    EXPECT_TRUE(m_System->IsBusy());
    m_System->Update(false);
    EXPECT_EQ(generated(), 50);
    m_System->WaitForCompletion();
    EXPECT_FALSE(m_System->IsBusy());
}

TEST_F(SubstanceSystemTest, ACachedMaterialWhoseOutputsAreAllCachedShowsThemWithoutComputing)
{
    CreateFileSystem();
    TemporaryFolder root;
    Cache cache(root.Path(), "Shared");
    cache.Open();
    cache.WaitForIndex();
    // The system made in SetUp has no cache, and the cache is part of the settings given at
    // creation.
    SubstanceSystem::Destroy(m_System);
    SubstanceSystemSettings settings;
    settings.cache = &cache;
    m_System = SubstanceSystem::Create(settings);

    // What the cache holds for the material's hash: not what the kit paints.
    ProceduralMaterialData cached;
    cached.loadingBehavior = kProceduralLoadCached;
    // The same hash as in LoadMaterial, which is how the material finds this entry.
    cached.hash.u64[0] = 77;
    SubstanceTextureOutput output;
    // Ties this output to the texture stored under key 1 in the call below; the number need not
    // belong to a real texture.
    output.textureInstanceID = 1;
    output.graphOutputIdentifier = 10;
    cached.outputs.push_back(output);
    // 4 x 2 pixels of 4 bytes make 32 bytes, all of one value the checker does not paint, so a
    // computed picture cannot be mistaken for the cached one.
    std::vector<uint8_t> pixels(4 * 2 * 4, 0x3C);
    GeneratedTexture stored;
    stored.description.width = 4;
    stored.description.height = 2;
    stored.description.mipCount = 1;
    // Borrows the vector's memory, so pixels must stay alive and unchanged until the store is
    // done.
    stored.buffer = pixels.data();
    StoreProceduralOutputsToCache(cache, cached, {{1, stored}}, {});

    LoadMaterial(kProceduralLoadCached);
    m_System->WaitForCompletion();
    ASSERT_FALSE(device.uploads.empty());
    EXPECT_EQ(device.uploads.back().bytes, pixels);

    // Without the cache entry the kit computes and the result is stored.
    ASSERT_TRUE(DeleteFileOrDirectoryRecursive(GetProceduralCacheFolder(cache, cached).c_str()));
    ProceduralMaterial& computed = LoadMaterial(kProceduralLoadCached);
    m_System->WaitForCompletion();
    EXPECT_NE(device.uploads.back().bytes, pixels);
    EXPECT_TRUE(computed.GetData().Has(kProceduralNeverCache)) << "stored once";
    // The entry is named after the graph's output identifier, 10, and not after the texture.
    EXPECT_TRUE(FileExists((GetProceduralCacheFolder(cache, cached) + "/10.cache").c_str()));
    // The cache is local to this test, so the system that uses it has to go before the test
    // returns, not in TearDown.
    SubstanceSystem::Destroy(m_System);
    m_System = nullptr;
    DestroyFileSystem();
}
