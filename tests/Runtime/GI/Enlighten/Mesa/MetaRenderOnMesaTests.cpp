/*
 * Renders single surfaces through the meta pass and checks the bytes of the albedo and emission
 * images, both for where a surface lands and for which flags let its emission through. The images
 * start out filled with 0xEE, so a result of zero shows that the render cleared the texel.
 */
#include "tests/Runtime/GI/Enlighten/Mesa/MetaPassOnMesaFixture.h"

namespace
{
using namespace gimesa;

// Scaled to the left half of the layout by its lightmap scale and offset.
TEST_F(MetaRenderOnMesa, AQuadOfAlbedoAFillsItsPlaceInTheAlbedoImageWithA)
{
    MeshRenderer& surface = Surface(ColorRGBAf(0.4f, 0.6f, 0.2f, 1), ColorRGBAf(0, 0, 0, 1), 1);
    std::vector<uint8_t> image(kSize * kSize * 4, 0xEE);
    ASSERT_TRUE(RenderAlbedo(Request(surface, Vector4f(0.5f, 1, 0, 0), kGIMetaAlbedo), image.data()));
    for (int y = 0; y < kSize; ++y)
    {
        SCOPED_TRACE(y);
        ExpectNear(At(image, 1, y), {102, 153, 51, 255});
        // Column 3 is the last one covered when the width of 8 is halved; column 5 below is
        // clearly outside.
        ExpectNear(At(image, kSize / 2 - 1, y), {102, 153, 51, 255});
        EXPECT_EQ(At(image, kSize / 2 + 1, y), (Texel{0, 0, 0, 0})) << "outside its place";
    }
}

TEST_F(MetaRenderOnMesa, EmissionIsDrawnForEmissiveMaterialsAndNeverWhenFlaggedBlack)
{
    struct Case
    {
        const char* name;
        uint32_t lightmapFlags;
        int32_t renderFlags;
        bool drawn;
    };
    // Emission is drawn when the material's kind is among those requested and the 4 is not set;
    // the third case requests both kinds and still gets black.
    const Case cases[] = {
        {"realtime emissive", 1, kGIMetaRealtimeEmissive, true},
        {"realtime emissive flagged black", 1 | 4, kGIMetaRealtimeEmissive, false},
        {"baked emissive flagged black", 2 | 4, kGIMetaRealtimeEmissive | kGIMetaBakedEmissive, false},
        {"baked only asked for realtime", 2, kGIMetaRealtimeEmissive, false},
        {"baked emissive", 2, kGIMetaBakedEmissive, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MeshRenderer& surface =
            Surface(ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0.5f, 0.25f, 0, 1), c.lightmapFlags);
        std::vector<uint8_t> image(kSize * kSize * 4, 0xEE);
        ASSERT_TRUE(RenderEmission(Request(surface, Vector4f(1, 1, 0, 0), c.renderFlags), image.data()));
        if (c.drawn)
            ExpectNear(At(image, 3, 3), {128, 64, 0, 255});
        else
            EXPECT_EQ(At(image, 3, 3), (Texel{0, 0, 0, 0}));
    }
}
} // namespace
