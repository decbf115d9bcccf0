/*
 * Checks the state a device keeps regardless of renderer, along with helpers that work without
 * one: rectangle flipping, screen statistics, the native texture map and the vertex declaration
 * cache. The fixture tests change a recording device and then read back its parameter block, its
 * surfaces or its call log. The other tests build their own objects, so no test depends on
 * another.
 */
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/NativeTextureMap.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

namespace
{
class GfxDeviceBase : public ::testing::Test
{
protected:
    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
};

TEST_F(GfxDeviceBase, LODFadeQuantisesToSixteenthsBelowOne)
{
    struct Case
    {
        float fade;
        float quantised;
    };
    // The fade is cut down to a multiple of 1/16 and held at 15/16: 0.99 x 16 = 15.84 gives 15/16
    // = 0.9375, 0.1 x 16 = 1.6 gives 1/16 = 0.0625, and 1.0 is lowered to 0.9375.
    const Case cases[] = {{1.0f, 0.9375f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.99f, 0.9375f}, {0.1f, 0.0625f}};
    for (const Case& c : cases)
    {
        device.SetLODFade(c.fade);
        const float* value = device.GetBuiltinParamValues().vectors[kShaderVecLODFade];
        // The first component keeps the exact fade and the second the quantised one. Sixteenths
        // are exact in a float, so comparing with equality works.
        EXPECT_EQ(value[0], c.fade);
        EXPECT_EQ(value[1], c.quantised) << c.fade;
    }
}

TEST_F(GfxDeviceBase, BuiltinBlockStartsWithLightPositionsAndUnsetTextures)
{
    const BuiltinShaderParams& params = device.GetBuiltinParamValues();
    for (int light = 0; light < 8; ++light)
        EXPECT_EQ(params.vectors[kShaderVecLightPosition0 + light][0], 1.0f);
    // Zero until a projection sign is set; SetInvertProjectionMatrix later makes it 1 or -1.
    EXPECT_EQ(params.vectors[kShaderVecProjectionParams][0], 0.0f);
    EXPECT_EQ(params.textures[0].dimension, 5);
    EXPECT_EQ(params.textures[23].nameID, -1);
}

TEST_F(GfxDeviceBase, FirstTextureIdIsElevenAndIdsRise)
{
    // The exact numbers hold only while nothing has taken an ID from this device earlier.
    EXPECT_EQ(device.CreateTextureID(), 11);
    EXPECT_EQ(device.CreateTextureID(), 12);
}

TEST_F(GfxDeviceBase, InvertingTheProjectionFlipsRowOneOnceAndSetsTheSign)
{
    float projection[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    device.SetProjectionMatrix(projection);
    device.SetInvertProjectionMatrix(true);
    // Repeating the same setting must not negate again, or the -6 expected below would be back at
    // 6.
    device.SetInvertProjectionMatrix(true);
    // Kept across the later call: the pointer refers to the device's live matrix, so the check
    // after switching back reads the new value through it.
    const float* stored = device.GetProjectionMatrix();
    // Matrices are column-major, so column * 4 + 1 addresses row one. Elements 5 and 13 change
    // sign, 6 to -6 and 14 to -14, while element 1 in column 0 keeps its 2.
    EXPECT_EQ(stored[1 * 4 + 1], -6.0f);
    EXPECT_EQ(stored[3 * 4 + 1], -14.0f);
    EXPECT_EQ(stored[0 * 4 + 1], 2.0f);
    EXPECT_EQ(device.GetBuiltinParamValues().vectors[kShaderVecProjectionParams][0], -1.0f);
    device.SetInvertProjectionMatrix(false);
    EXPECT_EQ(stored[1 * 4 + 1], 6.0f);
    EXPECT_EQ(device.GetBuiltinParamValues().vectors[kShaderVecProjectionParams][0], 1.0f);
}

TEST_F(GfxDeviceBase, DeviceProjectionMapsDepthToZeroOneUnlessGLStyle)
{
    float m[16] = {};
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<float>(i + 1);
    // The function edits its argument in place, so the GL-style call works on a copy and m stays
    // as the reference.
    float gl[16];
    memcpy(gl, m, sizeof(m));
    device.CalculateDeviceProjectionMatrix(gl, true, true);
    // In GL style the matrix comes back bit for bit, even though the last argument also asks for a
    // flip.
    EXPECT_EQ(memcmp(gl, m, sizeof(m)), 0);

    device.CalculateDeviceProjectionMatrix(m, false, true);
    for (int column = 0; column < 4; ++column)
    {
        EXPECT_EQ(m[column * 4 + 1], -static_cast<float>(column * 4 + 2));
        // Row two becomes the mean of rows two and three, which turns a clip depth of -w to w into
        // 0 to w. In column 0 that is (3 + 4) / 2 = 3.5, and row one goes from 2 to -2.
        EXPECT_EQ(m[column * 4 + 2], (column * 4 + 3 + column * 4 + 4) * 0.5f);
    }
}

TEST_F(GfxDeviceBase, BackBufferSurfacesAndNullAreNeverDestroyed)
{
    RenderSurfaceBase* color = device.AllocRenderSurface(true);
    RenderSurfaceBase* depth = device.AllocRenderSurface(false);
    color->width = 320;
    device.SetBackBufferColorDepthSurface(color, depth);
    // The originals are released before the back buffer is read, so the device has to hold its own
    // copies; the width of 320 shows that the values were carried over.
    device.DeallocRenderSurface(color);
    device.DeallocRenderSurface(depth);

    RenderSurfaceBase* backBuffer = device.GetBackBufferColorSurface();
    ASSERT_NE(backBuffer, nullptr);
    EXPECT_EQ(backBuffer->width, 320);
    device.DestroyRenderSurface(backBuffer);
    // DestroyRenderSurface takes the pointer by reference and clears it, so null has to be passed
    // in a variable.
    RenderSurfaceBase* none = nullptr;
    device.DestroyRenderSurface(none);
    // A destroyed surface would have left this pointer null, so equality shows that the back
    // buffer was passed over.
    EXPECT_EQ(backBuffer, device.GetBackBufferColorSurface());
    EXPECT_EQ(device.CountCalls("DestroyRenderSurfacePlatform"), 0);
}

TEST_F(GfxDeviceBase, SurfaceWhosePlatformPartFailsIsReturnedFlagged)
{
    device.failSurfacePlatform = true;
    RenderSurfaceBase* surface = device.CreateRenderColorSurface(20, 64, 32, 1, 1, 2, 0, 0);
    // Failure of the platform part does not give null, so a caller has to test the flag to notice
    // it.
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->flags & kSurfacePlatformFailed, kSurfacePlatformFailed);
    EXPECT_EQ(surface->colorSurface, 1);
    EXPECT_EQ(surface->volumeDepth, 1);
    // A flagged surface still has to be destroyed by its owner, and its platform part is torn down
    // like that of any other.
    device.DestroyRenderSurface(surface);
    EXPECT_EQ(surface, nullptr);
    EXPECT_EQ(device.CountCalls("DestroyRenderSurfacePlatform"), 1);
}

TEST_F(GfxDeviceBase, SetupFromSurfacesTakesTheirPendingActionsOnce)
{
    RenderSurfaceBase* color = device.AllocRenderSurface(true);
    RenderSurfaceBase* depth = device.AllocRenderSurface(false);
    device.DiscardContents(color);
    depth->storeAction = kStoreActionDontCare;

    // Building a setup has a side effect: the pending actions move into it and the surfaces go
    // back to 0. A second setup from the same surfaces therefore no longer carries the discard.
    const RenderTargetSetup first = MakeRenderTargetSetup(1, &color, depth, 0, -1, 0);
    EXPECT_EQ(first.colorLoadAction[0], kLoadActionDontCare);
    EXPECT_EQ(first.depthStoreAction, kStoreActionDontCare);
    EXPECT_EQ(color->loadAction, 0);
    EXPECT_EQ(depth->storeAction, 0);
    const RenderTargetSetup second = MakeRenderTargetSetup(1, &color, depth, 0, -1, 0);
    EXPECT_EQ(second.colorLoadAction[0], 0);
    EXPECT_EQ(second.depthStoreAction, 0);
    device.DeallocRenderSurface(color);
    device.DeallocRenderSurface(depth);
}

TEST_F(GfxDeviceBase, DefaultVertexBuffersHoldTheirConstantWordsAndGrowByPowersOfTwo)
{
    GfxBuffer* zero = device.GetDefaultVertexBuffer(0, 5);
    ASSERT_NE(zero, nullptr);
    const std::vector<uint8_t>& bytes = static_cast<RecordingGfxBuffer*>(zero)->bytes;
    // Room for 5 vertices is rounded up to 8, at 8 bytes each.
    EXPECT_EQ(bytes.size(), 8u * 8u);
    uint32_t words[2];
    // Reads entry 7, beyond the 5 asked for, to show that the constant fills the whole rounded
    // buffer.
    memcpy(words, bytes.data() + 8 * 7, sizeof(words));
    EXPECT_EQ(words[0], 0xFFFFFFFFu);
    EXPECT_EQ(words[1], 0u);

    // The first argument picks which constant the buffer holds. Asking for 0 vertices still has to
    // yield at least one entry, since 8 bytes are read from it.
    GfxBuffer* one = device.GetDefaultVertexBuffer(1, 0);
    memcpy(words, static_cast<RecordingGfxBuffer*>(one)->bytes.data(), sizeof(words));
    EXPECT_EQ(words[0], 0x00FF0000u);
    EXPECT_EQ(words[1], 0x000000FFu);
    // Three vertices fit in the 8 already there, so the same buffer comes back without an upload;
    // the two uploads counted below are one for each constant.
    EXPECT_EQ(device.GetDefaultVertexBuffer(0, 3), zero);
    EXPECT_EQ(device.CountCalls("UpdateBuffer"), 2);
    EXPECT_EQ(device.calls.front(), "UpdateBuffer(64)");
}

TEST(FlipRect, ConvertsOriginAndClampsAtZero)
{
    struct Case
    {
        int rect[4];
        int height;
        int flipped[4];
    };
    // The new y is height - y - h, so 200 - 0 - 50 = 150. In the third case that is -30, so y
    // stops at 0 and the height loses 30, leaving 20. In the last, the rectangle spans -10 to 10,
    // which gives 200 + 10 - 20 = 190 with height 20.
    const Case cases[] = {
        {{0, 0, 100, 50}, 200, {0, 150, 100, 50}},
        {{5, 150, 10, 50}, 200, {5, 0, 10, 50}},
        {{0, 180, 10, 50}, 200, {0, 0, 10, 20}},   // reaches past the top
        {{0, 10, 10, -20}, 200, {0, 190, 10, 20}}, // a negative height
    };
    for (const Case& c : cases)
    {
        int rect[4] = {c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
        FlipRectY(rect, c.height);
        EXPECT_EQ(rect[1], c.flipped[1]) << c.rect[1];
        EXPECT_EQ(rect[3], c.flipped[3]) << c.rect[1];
        EXPECT_EQ(rect[0], c.flipped[0]);
    }
}

TEST(GfxDeviceStatsTest, NegativeScreenParametersKeepTheirValues)
{
    GfxDeviceStats stats;
    EXPECT_EQ(stats.screen.memoryBytes, 49152);
    // The height of -1 leaves the default 64 in place, so the memory comes to 100 x 64 x 20 =
    // 128000 bytes.
    stats.SetScreenParams(100, -1, -1, 4, 0, 4);
    EXPECT_EQ(stats.screen.height, 64);
    EXPECT_EQ(stats.screen.memoryBytes, 100 * 64 * (4 + 4 * (4 + 0)));
}

TEST(NativeTextures, MapGrowsAndShrinksAndKeepsEveryEntry)
{
    NativeTextureMap map;
    for (int id = 1; id <= 1000; ++id)
        map.Set(id, id * 10);
    EXPECT_EQ(map.Size(), 1000u);
    // The table stays at most half full, which keeps probe runs short.
    EXPECT_GE(map.BucketCount(), 2000u);
    // Replaces the value. Had it added a second entry, the single Erase below would leave one
    // behind and Find(500) would not return 0.
    map.Set(500, 7);
    for (int id = 1; id <= 990; ++id)
        map.Erase(id);
    EXPECT_EQ(map.Size(), 10u);
    // Erasing shrinks the table as well: the ten keys 991 to 1000 end up in 32 buckets.
    EXPECT_EQ(map.BucketCount(), 32u);
    EXPECT_EQ(map.Find(500), 0);
    EXPECT_EQ(map.Find(995), 9950);
    map.Set(-1, 1); // the marker keys are never stored
    EXPECT_EQ(map.Find(-1), 0);
    EXPECT_EQ(map.Size(), 10u);
}

TEST(NativeTextures, ReRegisteringAfterEraseAndManyTombstonesStillFinds)
{
    NativeTextureMap map;
    for (int round = 0; round < 200; ++round)
    {
        map.Set(round, round + 1);
        // Each round leaves an erased slot beside a live key. Lookups have to probe past such
        // slots, because stopping at one could hide a key stored further along.
        map.Erase(round);
        map.Set(round + 5000, round);
    }
    EXPECT_EQ(map.Size(), 200u);
    for (int round = 0; round < 200; ++round)
    {
        EXPECT_EQ(map.Find(round), 0);
        // In round 0 the stored value is 0, the same as a miss, so only the size check above
        // covers that entry.
        EXPECT_EQ(map.Find(round + 5000), round);
    }
}
} // namespace

namespace
{
TEST(VertexDeclarations, OneDeclarationPerLayoutUntilCleared)
{
    RecordingDeclarationCache cache;
    VertexChannelLayout position{};
    position.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
    VertexChannelLayout withColor = position;
    withColor.channels[kShaderChannelColor] = ChannelInfo{0, 12, 2, 4};

    VertexDeclaration* first = cache.GetVertexDecl(position);
    // An equal layout in a temporary finds the same declaration, so the lookup goes by content and
    // not by address.
    EXPECT_EQ(cache.GetVertexDecl(VertexChannelLayout(position)), first);
    EXPECT_NE(cache.GetVertexDecl(withColor), first);
    EXPECT_EQ(cache.live, 2);
    cache.Clear();
    // Clearing destroys the declarations and does not merely forget them, so a pointer such as
    // first must not be used afterwards.
    EXPECT_EQ(cache.live, 0);
    EXPECT_EQ(cache.Size(), 0u);
}
} // namespace
