/*
 * Checks the size, the key and the texels of the debug textures made for one system. The fixture
 * is both the test and the IGIDebugSource handed to the functions under test, so a test steers
 * them by changing its members between calls. Sizes are read from the system's data, keys follow
 * the source's two counters, and texels come from an atlas slot, the captured input lighting or
 * the albedo image. Order matters within a test: albedo and emission have no size until
 * GetAlbedoTextureData has been called.
 */
#include "DebugSourceFixture.h"

#include "Runtime/GI/Enlighten/GIDebugTextures.h"

namespace
{
using namespace debugsource;

TEST_F(DebugTextureTest, EachKindIsSizedFromWhatTheSystemHolds)
{
    struct Case
    {
        int textype;
        // When false, GetDebugTextureSize must return false; the sizes of such a row are not
        // compared.
        bool known;
        int width, height;
    };
    // Seven input clusters: two columns (the integer root), 7 / 2 + 1 rows.
    const Case cases[] = {{kGIDebugIrradiance, true, 4, 2},
                          {kGIDebugDirectionality, true, 4, 2},
                          {kGIDebugInputLighting, true, 2, 4},
                          {0, false, 0, 0},
                          {5, false, 0, 0},
                          {6, false, 0, 0},
                          {kGIDebugAlbedo, false, 0, 0},
                          {kGIDebugEmission, false, 0, 0}};
    // Has to run before GetAlbedoTextureData is called below, because the albedo and emission rows
    // expect no size yet.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.textype);
        // No row expects -1, so a call that returns true without writing a size fails the
        // comparison.
        int width = -1, height = -1;
        ASSERT_EQ(GetDebugTextureSize(Data(), c.textype, width, height), c.known);
        if (c.known)
        {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
        else
            EXPECT_EQ(CreateDebugTexture(*this, kSystem, c.textype), nullptr) << "no size, no texture";
    }

    // Albedo and emission are known once their images exist, at the kit's albedo size.
    ASSERT_NE(Data().GetAlbedoTextureData(), nullptr);
    // The expected size is asked of the data itself, so the test does not depend on how the kit
    // arrives at it.
    int albedoWidth = 0, albedoHeight = 0;
    ASSERT_TRUE(Data().GetAlbedoTextureSize(albedoWidth, albedoHeight));
    for (int textype : {kGIDebugAlbedo, kGIDebugEmission})
    {
        int width = -1, height = -1;
        ASSERT_TRUE(GetDebugTextureSize(Data(), textype, width, height)) << textype;
        EXPECT_EQ(width, albedoWidth);
        EXPECT_EQ(height, albedoHeight);
    }
}

TEST_F(DebugTextureTest, AKeyChangesOnlyWithTheCounterItsKindFollows)
{
    struct Case
    {
        int textype;
        bool followsAlbedo;
        bool followsUploads;
    };
    // Kind 0 follows neither counter, so its key must stay the same through both steps.
    const Case cases[] = {{kGIDebugAlbedo, true, false},        {kGIDebugEmission, true, false},
                          {kGIDebugIrradiance, false, true},    {kGIDebugDirectionality, false, true},
                          {kGIDebugInputLighting, false, true}, {0, false, false}};
    // The counters keep growing from row to row. Each row therefore takes its own starting key and
    // compares against that.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.textype);
        const Hash128 before = GetDebugTextureKey(*this, kSystem, c.textype);
        EXPECT_EQ(GetDebugTextureKey(*this, kSystem, c.textype), before) << "nothing changed";
        ++albedoIssues;
        // Also the baseline for the upload step; comparing with the first key would count the
        // albedo change a second time.
        const Hash128 afterAlbedo = GetDebugTextureKey(*this, kSystem, c.textype);
        EXPECT_EQ(afterAlbedo != before, c.followsAlbedo);
        ++textureUpdates;
        EXPECT_EQ(GetDebugTextureKey(*this, kSystem, c.textype) != afterAlbedo, c.followsUploads);
    }
    // No counter moves between these calls, so a difference can only come from the kind, and below
    // from the system.
    EXPECT_NE(GetDebugTextureKey(*this, kSystem, kGIDebugIrradiance),
              GetDebugTextureKey(*this, kSystem, kGIDebugDirectionality))
        << "kinds of one system differ";
    EXPECT_NE(GetDebugTextureKey(*this, kSystem, kGIDebugIrradiance),
              GetDebugTextureKey(*this, HashOf(MakeId(0x72)), kGIDebugIrradiance))
        << "systems differ";
}

TEST_F(DebugTextureTest, TexturesShowTheSystemsRectangleOfItsAtlasAndItsInputLightingInClusterOrder)
{
    // An 8 x 4 atlas whose texels name their own position; the system's
    // rectangle starts at (2, 1).
    Texture2D& atlas = *Make<Texture2D>();
    ASSERT_TRUE(atlas.InitTexture(8, 4, kTexFormatRGBA32, 0, 1, 1));
    std::vector<ColorRGBA32> atlasTexels;
    // Filled row by row with x running fastest: red holds the column and green the row, so a
    // copied texel tells where it came from.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            atlasTexels.push_back(ColorRGBA32(uint8_t(x), uint8_t(y), 0, 255));
    atlas.SetPixels32ForMip(0, atlasTexels.data(), int(atlasTexels.size()));
    atlasSlots[0] = &atlas;

    Texture2D* irradiance = CreateDebugTexture(*this, kSystem, kGIDebugIrradiance);
    ASSERT_NE(irradiance, nullptr);
    EXPECT_EQ(irradiance->GetName(), std::string("Orvex GI textype:3 (4x2)"));
    const std::vector<ColorRGBA32> shown = Texels(*irradiance);
    // The output is 4 wide, so texel 3 is (3, 0) and comes from atlas (2 + 3, 1 + 0) = (5, 1),
    // while texel 4 starts the second row at (2, 2).
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0], ColorRGBA32(2, 1, 0, 255));
    EXPECT_EQ(shown[3], ColorRGBA32(5, 1, 0, 255));
    EXPECT_EQ(shown[4], ColorRGBA32(2, 2, 0, 255));
    EXPECT_EQ(CreateDebugTexture(*this, kSystem, kGIDebugDirectionality), nullptr) << "slot 1 has no texture";

    // Gives each cluster its own colour, from 0x01010203 for the first to 0x01070E15 for the last,
    // so swapped clusters would show.
    for (uint32_t cluster = 0; cluster < 7; ++cluster)
        inputLighting.push_back(0x01000000u | (cluster + 1) * 0x010203u);
    // Seven clusters go into 2 x 4 = 8 texels, which leaves one texel over.
    Texture2D* input = CreateDebugTexture(*this, kSystem, kGIDebugInputLighting);
    ASSERT_NE(input, nullptr);
    const std::vector<ColorRGBA32> clusters = Texels(*input);
    ASSERT_EQ(clusters.size(), 8u);
    for (uint32_t cluster = 0; cluster < 7; ++cluster)
        EXPECT_EQ(clusters[cluster], ColorRGBA32(inputLighting[cluster])) << cluster;
    EXPECT_EQ(clusters[7], ColorRGBA32(0, 0, 0, 0)) << "beyond the clusters stays zero";

    uint8_t* albedoImage = Data().GetAlbedoTextureData();
    ASSERT_NE(albedoImage, nullptr);
    int albedoWidth = 0, albedoHeight = 0;
    ASSERT_TRUE(Data().GetAlbedoTextureSize(albedoWidth, albedoHeight));
    ASSERT_GT(albedoWidth * albedoHeight, 0);
    // Writes into the system's own image. The first texel gets 1, 8, 15, 22, and the values wrap
    // at 256; neighbouring bytes differ, so a shifted or reordered copy fails.
    for (int i = 0; i < albedoWidth * albedoHeight * 4; ++i)
        albedoImage[i] = uint8_t(i * 7 + 1);
    Texture2D* albedo = CreateDebugTexture(*this, kSystem, kGIDebugAlbedo);
    ASSERT_NE(albedo, nullptr);
    const std::vector<ColorRGBA32> albedoShown = Texels(*albedo);
    // Checked before the memcmp, which would otherwise read past the end of a shorter result.
    ASSERT_EQ(albedoShown.size() * 4, size_t(albedoWidth * albedoHeight * 4));
    EXPECT_EQ(std::memcmp(albedoShown.data(), albedoImage, albedoShown.size() * 4), 0)
        << "the albedo image as it is";

    // Slot 0 is still filled and the fixture returns it for every hash, so the null has to come
    // from looking up the system.
    EXPECT_EQ(CreateDebugTexture(*this, HashOf(MakeId(0x72)), kGIDebugIrradiance), nullptr)
        << "unknown system";
    // The system's data can still be found; what is gone is its atlas offset, without which there
    // is no rectangle to copy.
    mapping.m_Systems.clear();
    EXPECT_EQ(CreateDebugTexture(*this, kSystem, kGIDebugIrradiance), nullptr) << "system not mapped";
    // Textures from CreateDebugTexture belong to the caller, so the test deletes the ones it got.
    DeleteSingleObject(irradiance);
    DeleteSingleObject(input);
    DeleteSingleObject(albedo);
}
} // namespace
