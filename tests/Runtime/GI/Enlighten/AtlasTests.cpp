/*
 * Follows solved lighting from the update manager into shared atlas textures, then through upload,
 * release and publishing. Most tests place systems in the scene mapping, let a manager allocate
 * and add them, commit an environment, and call Update and Flush before reading texels. The
 * fixture acts as atlas host and owns the map of entries. An entry's use count tells when its
 * textures may go, and its dirty flags tell which of them need an upload.
 */
#include "Runtime/GI/Enlighten/AtlasedSystem.h"
#include "Runtime/GI/Enlighten/GIAtlasUpload.h"
#include "Runtime/GI/Enlighten/GIAtlases.h"
#include "Runtime/GI/Enlighten/GIUpdateManager.h"
#include "Runtime/GI/Enlighten/OrvexGPUTexture.h"
#include "Runtime/Lighting/EnlightenSceneMapping.h"
#include "Runtime/Textures/Texture2D.h"
#include "platform/gikit/GeoRGBXTexture.h"
#include "platform/gikit/KitSolve.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"
#include "tests/platform/gikit/KitFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace gitest;

namespace
{
const gikit::GeoGuid kEnvironment = GuidOf(MakeId(0, 8));
constexpr int kAtlasSize = 8;

Hash128 HashOf(const Id& id)
{
    Hash128 hash;
    std::memcpy(&hash, id.data(), sizeof(hash));
    return hash;
}

// A system together with the atlas texel at which its rectangle starts.
struct PlacedSystem
{
    SystemDescription description;
    int x, y;
};

// Two systems in one 8 x 8 atlas: a row of three texels at (0, 0) and a row
// of two at (4, 2).
std::vector<PlacedSystem> TwoSystemsOfOneAtlas()
{
    return {{RowSystem(MakeId(0x11), 3), 0, 0}, {RowSystem(MakeId(0x22), 2), 4, 2}};
}

class AtlasTest : public TextureTest, public IAtlasHost
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        EnlightenSystemAtlasInformation atlas;
        atlas.atlasSize = kAtlasSize;
        atlas.atlasHash = HashOf(MakeId(0xA7));
        mapping.m_SystemAtlases.push_back(atlas);
    }
    void TearDown() override
    {
        for (auto& [hash, entry] : atlases)
        {
            // Some tests take uses that no system gives back, and an entry in use would not be
            // released, so the count is forced to zero. This happens before the base takes its
            // device down.
            entry->useCount = 0;
            ReleaseAtlasEntry(*entry);
            FreeAtlasEntry(entry);
        }
        TextureTest::TearDown();
    }

    const EnlightenSceneMapping& GetSceneMapping() override { return mapping; }
    GIAtlasMap& GetAtlases() override { return atlases; }
    const gikit::GeoRGBXTexture* GetDirectionality(const Hash128&) override { return directionality; }

    // Adds the system to the mapping only; no atlas entry exists until pixels are asked for. The
    // mapping has one atlas by default, so any index other than 0 needs another one or is
    // deliberately invalid.
    void Place(const PlacedSystem& placed, int atlasIndex = 0)
    {
        EnlightenSystemInformation system;
        system.atlasIndex = atlasIndex;
        system.atlasOffsetX = placed.x;
        system.atlasOffsetY = placed.y;
        system.inputSystemHash = HashOf(placed.description.id);
        system.radiositySystemHash = HashOf(placed.description.id);
        // Makes the radiosity hash differ from the input hash, so that a lookup using the wrong
        // one of the two finds nothing.
        system.radiositySystemHash.u64[1] = 0xEE;
        mapping.m_Systems.push_back(system);
    }

    // Looks at the first entry of the map, so one must exist. The texture is found by its stored
    // identifier, which gives null once the object is gone.
    Texture2D* Slot(int slot)
    {
        GIAtlasEntry* entry = atlases.begin()->second;
        return dynamic_cast<Texture2D*>(FindLiveObject(entry->textures[slot]));
    }
    uint32_t AtlasTexel(int slot, int x, int y)
    {
        uint32_t texel;
        // Rows are 8 texels of 4 bytes: texel (5, 2) is read at byte (2 * 8 + 5) * 4 = 84.
        std::memcpy(&texel, Slot(slot)->GetWritableImageData(0) + (size_t(y) * kAtlasSize + x) * 4, 4);
        return texel;
    }

    EnlightenSceneMapping mapping;
    GIAtlasMap atlases;
    const gikit::GeoRGBXTexture* directionality = nullptr;
};

// Used as a difference between two moments, since other textures may be alive as well.
size_t LiveTextures()
{
    dynamic_array<Object*> textures;
    FindObjectsOfClassID(Texture2D::kClassID, textures, false);
    return textures.size();
}
} // namespace

TEST_F(AtlasTest, SystemsOfOneAtlasShareItsTexturesAndEachWritesOnlyItsRectangle)
{
    std::vector<PlacedSystem> placed = TwoSystemsOfOneAtlas();
    for (const PlacedSystem& system : placed)
        Place(system);
    ReadSystem first(placed[0].description), second(placed[1].description);
    auto* manager = GIUpdateManager::Create({}, *this);
    AtlasedSystem* systems[2];
    for (int i = 0; i < 2; ++i)
    {
        ReadSystem& objects = i == 0 ? first : second;
        systems[i] = static_cast<AtlasedSystem*>(manager->AllocateSystem(objects.Desc()));
        ASSERT_TRUE(manager->AddSystem(systems[i]));
        // Ties the system to the environment by its identifier; the light itself is set and
        // committed afterwards, for both systems at once.
        manager->SetSystemEnvironment(systems[i]->GetId(), kEnvironment);
    }
    std::vector<float> cube = UniformCube(2, 0.25f, 0.5f, 0.75f);
    manager->SetEnvironment(kEnvironment, 2, cube.data());
    manager->CommitEnvironment();
    manager->Update();
    // Waits for the queued work, so the texels and counts below are final.
    manager->Flush();

    ASSERT_EQ(atlases.size(), 1u);
    GIAtlasEntry* entry = atlases.begin()->second;
    EXPECT_EQ(systems[0]->GetAtlasEntry(), entry);
    EXPECT_EQ(systems[1]->GetAtlasEntry(), entry);
    EXPECT_EQ(entry->useCount.load(), 2) << "one output texture each";
    EXPECT_TRUE(entry->dirty[0]);
    for (int y = 0; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x)
        {
            // The rectangles are three texels from (0, 0) and two from (4, 2). Every other texel
            // must still be zero, which also shows that a new atlas starts cleared.
            bool inside = (y == 0 && x < 3) || (y == 2 && x >= 4 && x < 6);
            uint32_t texel = AtlasTexel(0, x, y);
            if (!inside)
            {
                EXPECT_EQ(texel, 0u) << x << "," << y;
                continue;
            }
            // Texels are RGBM encoded in 8 bits per channel, so the colour comes back only
            // approximately; five steps of 255 are allowed.
            gikit::Rgb decoded = gikit::DecodeRgbm(texel);
            EXPECT_NEAR(decoded.r, 0.25f, 5.0f / 255) << x << "," << y;
            EXPECT_NEAR(decoded.b, 0.75f, 5.0f / 255) << x << "," << y;
        }

    // Taken while the atlas is alive; the count drops by exactly one at the end because only the
    // irradiance slot ever got a texture.
    size_t texturesBefore = LiveTextures();
    manager->RemoveSystem(systems[0]->GetId());
    // Removal is queued, so the use count is reliable only after the flush.
    manager->Flush();
    EXPECT_EQ(entry->useCount.load(), 1);
    ReleaseUnusedAtlasEntries(atlases);
    EXPECT_EQ(atlases.size(), 1u) << "the other system still writes into it";
    manager->RemoveSystem(systems[1]->GetId());
    manager->Flush();
    ReleaseUnusedAtlasEntries(atlases);
    EXPECT_TRUE(atlases.empty());
    EXPECT_EQ(LiveTextures(), texturesBefore - 1);
    manager->Release();
}

TEST_F(AtlasTest, TheUpdateManagerSolvesOverThePoolThreadsIntoAtlasedSystems)
{
    PlacedSystem placed = TwoSystemsOfOneAtlas()[0];
    Place(placed);
    ReadSystem objects(placed.description);
    LogCapture log;
    OrvexGPUTextureAllocator textures;
    // Even with a general texture allocator passed in, the manager must make atlased systems, as
    // the cast below checks.
    GIUpdateManager* manager = GIUpdateManager::CreateWithWorkers(3, textures, *this);
    gikit::CpuSystem* system = manager->AllocateSystem(objects.Desc());
    ASSERT_NE(dynamic_cast<AtlasedSystem*>(system), nullptr);
    ASSERT_TRUE(manager->AddSystem(system));
    manager->SetSystemEnvironment(system->GetId(), kEnvironment);
    std::vector<float> cube = UniformCube(2, 0.5f, 0.25f, 1.0f);
    manager->SetEnvironment(kEnvironment, 2, cube.data());
    manager->CommitEnvironment();
    manager->Update();
    manager->Flush();

    // Texel (2, 0) is the last of the three-texel row.
    gikit::Rgb decoded = gikit::DecodeRgbm(AtlasTexel(0, 2, 0));
    EXPECT_NEAR(decoded.r, 0.5f, 5.0f / 255);
    EXPECT_NEAR(decoded.g, 0.25f, 5.0f / 255);
    manager->Stop();
    EXPECT_NE(log.TakeConsoleText().find("Setting up 3 worker threads for Enlighten.\n"), std::string::npos);
    manager->Release();
}

TEST_F(AtlasTest, ASolvedAtlasIsUploadedOnceAndThenNotUntilTheKitWritesAgain)
{
    PlacedSystem placed = TwoSystemsOfOneAtlas()[0];
    Place(placed);
    ReadSystem objects(placed.description);
    auto* manager = GIUpdateManager::Create({}, *this);
    gikit::CpuSystem* system = manager->AllocateSystem(objects.Desc());
    ASSERT_TRUE(manager->AddSystem(system));
    manager->SetSystemEnvironment(system->GetId(), kEnvironment);
    std::vector<float> cube = UniformCube(2, 0.5f, 0.5f, 0.5f);
    manager->SetEnvironment(kEnvironment, 2, cube.data());
    manager->CommitEnvironment();
    manager->Update();
    manager->Flush();

    // The slot has a texture only once a system has been added, so this cannot move up.
    const TextureID irradiance = Slot(0)->GetTextureID();
    auto uploadsOfIrradiance = [&]
    {
        return std::count_if(device.uploads.begin(), device.uploads.end(),
                             [&](const auto& u) { return u.texture == irradiance; });
    };
    // Only the increase counts, as creating the texture may already have caused uploads.
    const auto before = uploadsOfIrradiance();
    EXPECT_TRUE(UploadDirtyAtlasTextures(atlases));
    EXPECT_EQ(uploadsOfIrradiance(), before + 1);
    // The upload clears the flag, and this is what makes the second call return false and send
    // nothing.
    EXPECT_FALSE(atlases.begin()->second->dirty[0]);
    EXPECT_FALSE(UploadDirtyAtlasTextures(atlases)) << "nothing new was written";
    EXPECT_EQ(uploadsOfIrradiance(), before + 1);

    // Nothing in the lighting has changed, so a refresh is requested to make the next update write
    // the texels again and mark the atlas dirty.
    manager->Refresh(-1);
    manager->Update();
    manager->Flush();
    EXPECT_TRUE(UploadDirtyAtlasTextures(atlases));
    EXPECT_EQ(uploadsOfIrradiance(), before + 2);
    manager->Release();
}

TEST_F(AtlasTest, AnEntryStillInUseIsReportedAndKeptUntilItsLastSystemGoes)
{
    PlacedSystem placed = TwoSystemsOfOneAtlas()[0];
    Place(placed);
    ReadSystem objects(placed.description);
    auto* manager = GIUpdateManager::Create({}, *this);
    auto* system = static_cast<AtlasedSystem*>(manager->AllocateSystem(objects.Desc()));
    ASSERT_TRUE(manager->AddSystem(system));
    GIAtlasEntry* entry = system->GetAtlasEntry();
    ASSERT_NE(entry, nullptr);

    LogCapture log;
    // The system still holds its use, so the entry is reported and stays in the map at the same
    // address. Freeing it would leave the system with a dangling pointer.
    ReleaseAllAtlasEntries(atlases);
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{
                  "Attempting to release atlas texture that is in use. Cannot release texture."});
    ASSERT_EQ(atlases.size(), 1u);
    EXPECT_EQ(atlases.begin()->second, entry);
    EXPECT_NE(Slot(0), nullptr) << "its textures stay alive";

    // The kit destroys the system later: its decrement lands in the kept entry.
    manager->RemoveSystem(system->GetId());
    manager->Flush();
    // The count reaches zero in the very entry that was kept, and the next release then removes it
    // without a message.
    EXPECT_EQ(entry->useCount.load(), 0);
    ReleaseUnusedAtlasEntries(atlases);
    EXPECT_TRUE(atlases.empty());
    EXPECT_TRUE(log.Take().empty());
    manager->Release();
}

TEST_F(AtlasTest, ASystemWithoutAnAtlasGetsNoPixels)
{
    PlacedSystem placed = TwoSystemsOfOneAtlas()[0];
    Place(placed);
    // Starts at x = 8, one texel past the last column of the atlas.
    PlacedSystem outside{RowSystem(MakeId(0x33), 1), kAtlasSize, 0};
    Place(outside);
    PlacedSystem noAtlas{RowSystem(MakeId(0x44), 1), 0, 0};
    // Index 3 does not exist, as the mapping holds a single atlas.
    Place(noAtlas, 3);
    // A non-null dummy that is never dereferenced: the first call has to overwrite it with null to
    // pass.
    GIAtlasEntry* entry = reinterpret_cast<GIAtlasEntry*>(1);
    // In order: a system never placed, one outside its atlas, and one whose atlas index is
    // invalid.
    for (const Id& id : {MakeId(0x55), MakeId(0x33), MakeId(0x44)})
    {
        EXPECT_EQ(GetAtlasPixelPointer(mapping, atlases, HashOf(id), nullptr, entry, 0), nullptr);
        EXPECT_EQ(entry, nullptr);
    }
    // A refused request must not create an atlas entry on the way.
    EXPECT_TRUE(atlases.empty());
    EXPECT_EQ(GetAtlasRowBytes(mapping, HashOf(MakeId(0x44))), 0);
    // A full atlas row is 8 * 4 = 32 bytes, whatever the width of the system.
    EXPECT_EQ(GetAtlasRowBytes(mapping, HashOf(placed.description.id)), kAtlasSize * 4);
}

TEST_F(AtlasTest, TheSecondOutputCopiesTheDirectionalityEveryTimeItIsMade)
{
    PlacedSystem placed = TwoSystemsOfOneAtlas()[1];
    Place(placed);
    // Two texels in one row, matching the size of the system placed at (4, 2).
    ByteStream stream(DirectionalityFile(2, 1, {0x11223344, 0x55667788}));
    gikit::GeoRGBXTexture* texture = gikit::GeoRGBXTexture::Create();
    ASSERT_TRUE(texture->Load(stream));
    directionality = texture;
    GIAtlasEntry* entry = nullptr;
    uint8_t* pixels =
        GetAtlasPixelPointer(mapping, atlases, HashOf(placed.description.id), texture, entry, 1);
    ASSERT_NE(pixels, nullptr);
    // The pointer leads into slot 1 at byte (2 * 8 + 4) * 4 = 80, the system's first texel.
    EXPECT_EQ(pixels, Slot(1)->GetWritableImageData(0) + (2 * kAtlasSize + 4) * 4);
    // Asking for output 1 also fills slot 2 with the directionality, at the same rectangle; the
    // texel right of it stays zero.
    EXPECT_EQ(AtlasTexel(2, 4, 2), 0x11223344u);
    EXPECT_EQ(AtlasTexel(2, 5, 2), 0x55667788u);
    EXPECT_EQ(AtlasTexel(2, 6, 2), 0u);

    // Wipes the copy and its flag, so that only a second copy can bring the texels and the dirty
    // mark back.
    std::memset(Slot(2)->GetWritableImageData(0), 0, kAtlasSize * kAtlasSize * 4);
    entry->dirty[2] = false;
    GetAtlasPixelPointer(mapping, atlases, HashOf(placed.description.id), texture, entry, 1);
    EXPECT_EQ(AtlasTexel(2, 5, 2), 0x55667788u);
    EXPECT_TRUE(entry->dirty[2]);
    // Each successful request counts as a use, even for the same system and output. Nothing here
    // gives the two back; TearDown resets them.
    EXPECT_EQ(entry->useCount.load(), 2);
    texture->Release();
}

TEST_F(AtlasTest, PublishingGivesBlackForMissingSlotsAndWarnsOfAMissingOutput)
{
    std::vector<PlacedSystem> placed = TwoSystemsOfOneAtlas();
    Place(placed[0]);
    // Goes to atlas 1, which is added to the mapping just below.
    Place(placed[1], 1);
    EnlightenSystemAtlasInformation second;
    second.atlasSize = 4;
    // The second system, index 1, is the first one of this atlas.
    second.firstSystemId = 1;
    mapping.m_SystemAtlases.push_back(second);
    Texture2D* irradiance = Make<Texture2D>();
    ASSERT_TRUE(irradiance->InitTexture(4, 4, kTexFormatRGBA32, 0));
    Hash128 firstRadiosity = mapping.m_Systems[0].radiositySystemHash;
    LogCapture log;
    // The callback stands in for the output lookup: it offers a texture only for slot 0 of the
    // first system and null for everything else.
    auto records =
        BuildAtlasTextureList(mapping,
                              [&](const Hash128& radiosity, int slot) -> Texture2D*
                              { return radiosity == firstRadiosity && slot == 0 ? irradiance : nullptr; });
    int32_t black = LightmapSettings::GetTextureIDOrBlack(nullptr);
    ASSERT_EQ(records.size(), 2u);
    // One record per atlas, one identifier per slot. Missing slots 1 and 2 become black without a
    // warning as long as slot 0 is there.
    EXPECT_EQ(records[0],
              (LightmapSettings::TextureIDTriple{int32_t(irradiance->GetTextureID()), black, black}));
    EXPECT_EQ(records[1], (LightmapSettings::TextureIDTriple{black, black, black}));
    // Only the second system, which has no output at all, is reported. The message gives the input
    // hash and then the radiosity hash, where the 0xEE set by Place shows as the ninth byte.
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{"GI output for inputsystem: 22000000000000000000000000000000 "
                                       "(2200000000000000ee00000000000000) is missing."});
}
