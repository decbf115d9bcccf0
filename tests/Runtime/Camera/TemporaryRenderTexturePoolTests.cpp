/*
 * Exercises the pool that lends out temporary render textures and takes them back. A request first
 * resolves its size, against the current camera if it is relative, then is either refused with
 * null or served by a matching free texture or a new one. A release moves the texture to the free
 * list, where collections age it until it is destroyed. The tests follow textures along this path
 * through the in-use and free counts, pointer identity and instance IDs, with a fresh pool set up
 * for each test.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <climits>
#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class TemporaryRenderTexturePoolTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterCameraClasses();
        RegisterTextureClasses();
    }
    void SetUp() override
    {
        SetGfxDevice(&device);
        caps->hasRenderTextures = true;
        caps->hasRenderToCubemap = true;
        caps->npotRenderTextureSupport = 2;
        caps->maxRenderTextureSize = 4096;
        HierarchyTest::SetUp();
        CreateRenderManager();
        CreateTemporaryRenderTexturePool();
        pool = GetTemporaryRenderTexturePool();
    }
    // Cleanup goes through the fixture's pool pointer, so a test that replaces the pool has to
    // update that pointer. It must run before the pool is destroyed, which would leave the
    // textures behind.
    void TearDown() override
    {
        pool->Cleanup();
        DestroyTemporaryRenderTexturePool();
        HierarchyTest::TearDown();
        DestroyRenderManager();
        SetGfxDevice(nullptr);
    }

    // The current camera, sized by a target of that size (there is no screen).
    Camera& MakeCurrentCamera(int width, int height)
    {
        GameObject& gameObject = MakeObject("camera", Listener::kNone);
        Camera& camera = *static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        camera.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        camera.SetTargetTexture(12345);
        camera.SetTargetTextureSize(width, height);
        GetRenderManager().SetCurrentCamera(&camera);
        return camera;
    }
    // The depth, format and read-write arguments are fixed, so two calls with equal size,
    // antialiasing and flags ask for the same description and may be served by the same texture.
    RenderTexture* Get(int width, int height, int antiAliasing = 1, uint32_t flags = 0)
    {
        return pool->GetTempBuffer(width, height, 2, kRTFormatARGB32, flags, kTempReadWriteLinear,
                                   antiAliasing);
    }
    // Looks the object up by ID because a pointer to a destroyed texture must not be dereferenced.
    // The ID therefore has to be read while the texture still exists.
    static bool IsAlive(int32_t instanceID) { return FindLiveObject(instanceID) != nullptr; }

    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
    TemporaryRenderTexturePool* pool = nullptr;
};

TEST_F(TemporaryRenderTexturePoolTest, SizesBelowOneComeFromTheCurrentCamera)
{
    // A negative size divides the camera's size and 0 stands for the whole of it: -2 gives 1024 /
    // 2 = 512, and -3 gives 1024 / 3 = 341, rounded down. When only one side is relative, the
    // positive one loses its meaning and becomes the camera's full side, so 256 turns into 1024
    // and 1 into 768.
    const struct
    {
        int width, height;
        int expectedWidth, expectedHeight;
    } cases[] = {
        {-2, -2, 512, 384},
        {0, 0, 1024, 768},
        {256, 0, 1024, 768}, // one relative size makes both relative
        {-3, 1, 341, 768},
    };
    MakeCurrentCamera(1024, 768);
    for (const auto& c : cases)
    {
        RenderTexture* texture = Get(c.width, c.height);
        ASSERT_NE(texture, nullptr) << c.width << "x" << c.height;
        EXPECT_EQ(texture->GetDataWidth(), c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(texture->GetDataHeight(), c.expectedHeight) << c.width << "x" << c.height;
    }
}

// A relative size that comes to less than a pixel would make a texture that
// can never be created; none is handed out instead.
TEST_F(TemporaryRenderTexturePoolTest, RelativeSizesOfNothingGiveNoTexture)
{
    // This has to run before any camera is made current, since the calls below it set one.
    EXPECT_EQ(Get(-1, -1), nullptr) << "no current camera";

    MakeCurrentCamera(0, 0);
    EXPECT_EQ(Get(-1, -1), nullptr) << "a camera of no size";
    EXPECT_EQ(Get(0, 16), nullptr);

    MakeCurrentCamera(1024, 768);
    // 1024 / 2000 is 0 in whole pixels, and one empty side is enough to refuse the request even
    // though the other comes to 384.
    EXPECT_EQ(Get(-2000, -2), nullptr) << "a divisor above the camera's width";
    EXPECT_EQ(Get(-2, -769), nullptr) << "a divisor above the camera's height";
    // INT_MIN has no positive counterpart in an int, so a plain negation to get the divisor would
    // overflow.
    EXPECT_EQ(Get(INT_MIN, -1), nullptr) << "the most negative divisor";
    EXPECT_EQ(pool->GetInUseCount(), 0u);
    // 1024 / 1024 and 768 / 768 both come to 1, the smallest size still accepted.
    EXPECT_NE(Get(-1024, -768), nullptr) << "one pixel is a texture";
}

TEST_F(TemporaryRenderTexturePoolTest, InvalidDescriptionsGiveNoTexture)
{
    MakeCurrentCamera(1024, 768);
    // A cube map needs equal sides that are a power of two: 256x128 fails the first rule, 96x96
    // the second, and -1x-1 becomes 1024x768, which is not square. The last three rows have plain
    // sizes and are refused for their antialiasing value alone.
    const struct
    {
        int width, height, antiAliasing;
        uint32_t flags;
    } refused[] = {
        {256, 128, 1, kTempBufferCubeMap},
        {96, 96, 1, kTempBufferCubeMap},
        {-1, -1, 1, kTempBufferCubeMap},
        {64, 64, 3, 0},
        {64, 64, 0, 0},
        {64, 64, 16, 0},
    };
    for (const auto& c : refused)
        EXPECT_EQ(Get(c.width, c.height, c.antiAliasing, c.flags), nullptr)
            << c.width << "x" << c.height << " aa " << c.antiAliasing << " flags " << c.flags;

    RenderTexture* cube = Get(256, 256, 1, kTempBufferCubeMap);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetDimension(), 4);
    // Without the deferred flag the texture is already created when it is handed out.
    EXPECT_TRUE(cube->IsCreated());
}

TEST_F(TemporaryRenderTexturePoolTest, AReleasedTextureServesTheSameDescriptionAgain)
{
    RenderTexture* first = Get(64, 32);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetName(), "TempBuffer 1 64x32");
    EXPECT_EQ(first->GetHideFlags(), 61u);
    EXPECT_TRUE(first->IsCreated());
    // Sampling a caller changed does not follow the texture back out.
    first->GetSettingsNoApply().m_FilterMode = 0;
    first->GetSettingsNoApply().m_WrapMode = 0;
    pool->ReleaseTempBuffer(first);
    EXPECT_EQ(pool->GetFreeCount(), 1u);

    EXPECT_EQ(Get(64, 32), first);
    EXPECT_EQ(first->GetSettings().m_FilterMode, 1);
    EXPECT_EQ(first->GetSettings().m_WrapMode, 1);
    EXPECT_EQ(first->GetSettings().m_Aniso, 0);
    EXPECT_EQ(pool->GetFreeCount(), 0u);

    // The texture must be free for the checks that follow. While in use it could not be handed out
    // at all, and the comparisons would pass without testing the description. It stays free
    // through the mismatches in antialiasing, depth and size until the default-format request
    // takes it.
    pool->ReleaseTempBuffer(first);
    // Any difference in the description makes another texture.
    RenderTexture* multisampled = Get(64, 32, 2);
    ASSERT_NE(multisampled, first);
    // The number in the name counts textures made, not requests served: reusing the first one did
    // not use up a number.
    EXPECT_STREQ(multisampled->GetName(), "TempBuffer 2 64x32");
    EXPECT_NE(pool->GetTempBuffer(64, 32, 0, kRTFormatARGB32, 0, kTempReadWriteLinear, 1), first);
    EXPECT_NE(Get(32, 64), first);
    // The default format is matched as the format it stands for.
    EXPECT_EQ(pool->GetTempBuffer(64, 32, 2, kRTFormatDefault, 0, kTempReadWriteLinear, 1), first);

    // Outside a linear colour space no texture reads or writes sRGB, so an
    // sRGB request is served again by the texture it was given.
    RenderTexture* sRGB = pool->GetTempBuffer(16, 16, 0, kRTFormatARGB32, 0, kTempReadWriteSRGB, 1);
    pool->ReleaseTempBuffer(sRGB);
    EXPECT_EQ(pool->GetTempBuffer(16, 16, 0, kRTFormatARGB32, 0, kTempReadWriteSRGB, 1), sRGB);
}

TEST_F(TemporaryRenderTexturePoolTest, AnUnusedTextureIsDestroyedByTheSixteenthCollectionAfterItsRelease)
{
    RenderTexture* texture = Get(16, 16);
    const int32_t id = texture->GetInstanceID();
    pool->GarbageCollect(15);
    EXPECT_TRUE(IsAlive(id)) << "a texture in use is never collected";
    pool->ReleaseTempBuffer(texture);
    // A texture survives as many collections as the age given and goes at the next one. With 15 it
    // is still there after the fifteenth and destroyed by the sixteenth; with 0, as further down,
    // it goes at the first.
    for (int collection = 1; collection <= 15; ++collection)
    {
        pool->GarbageCollect(15);
        ASSERT_TRUE(IsAlive(id)) << "collection " << collection;
    }
    pool->GarbageCollect(15);
    EXPECT_FALSE(IsAlive(id));
    EXPECT_EQ(pool->GetFreeCount(), 0u);

    // Age 0 takes every texture not in use at the next collection.
    RenderTexture* kept = Get(16, 16);
    // The texture from the line before is still in use, so this equal request has to make a second
    // one.
    RenderTexture* released = Get(16, 16);
    pool->ReleaseTempBuffer(released);
    const int32_t releasedID = released->GetInstanceID();
    pool->GarbageCollect(0);
    EXPECT_FALSE(IsAlive(releasedID));
    EXPECT_TRUE(IsAlive(kept->GetInstanceID()));
}

TEST_F(TemporaryRenderTexturePoolTest, OnlyTexturesHandedOutCanBeReleased)
{
    RenderTexture& scripted = Produce<RenderTexture>();
    LogCapture log;
    pool->ReleaseTempBuffer(&scripted);
    pool->ReleaseTempBuffer(nullptr);
    RenderTexture* texture = Get(8, 8);
    pool->ReleaseTempBuffer(texture);
    pool->ReleaseTempBuffer(texture);
    // Three calls are wrong but only two are reported: the texture the pool never made and the
    // second release of the same one. Releasing null is ignored silently.
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Attempting to release RenderTexture that were not gotten as a temp buffer",
                            "Attempting to release RenderTexture that were not gotten as a temp buffer"));
    EXPECT_EQ(pool->GetFreeCount(), 1u) << "a second release does not list the texture twice";
}

TEST_F(TemporaryRenderTexturePoolTest, DeferredTexturesAreMadeOnFirstUseAndReusedWithoutTheirContents)
{
    RenderTexture* texture = Get(32, 32, 1, kTempBufferDeferredCreation);
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->IsCreated());
    // Making the texture active is what creates it. It is made inactive again before it goes back
    // to the pool.
    ASSERT_TRUE(RenderTexture::SetActive(texture, 0, -1, 0));
    ASSERT_TRUE(RenderTexture::SetActive(nullptr, 0, -1, 0));
    pool->ReleaseTempBuffer(texture);

    ASSERT_EQ(Get(32, 32, 1, kTempBufferDeferredCreation), texture);
    // On reuse the previous contents are declared unneeded, so a caller must not expect to find
    // anything from the last use.
    EXPECT_EQ(texture->GetColorSurface()->loadAction, kLoadActionDontCare);
    EXPECT_EQ(texture->GetDepthSurface()->loadAction, kLoadActionDontCare);
}

// A power-of-two size beyond the device's limit is halved when the texture is
// made; the texture still serves the size it was asked for, rather than the
// pool making another one at every request.
TEST_F(TemporaryRenderTexturePoolTest, ASizeTheDeviceHalvesIsServedAgainByTheSameTexture)
{
    // 256x128 is halved twice to fit, by way of 128x64 to 64x32. With flags 0 this happens inside
    // the request, with deferred creation only at SetActive, so the loop covers both moments at
    // which the actual size can part from the requested one.
    caps->maxRenderTextureSize = 64;
    for (const uint32_t flags : {0u, uint32_t{kTempBufferDeferredCreation}})
    {
        RenderTexture* texture = Get(256, 128, 1, flags);
        ASSERT_NE(texture, nullptr);
        ASSERT_TRUE(RenderTexture::SetActive(texture, 0, -1, 0));
        ASSERT_TRUE(RenderTexture::SetActive(nullptr, 0, -1, 0));
        EXPECT_EQ(texture->GetDataWidth(), 64) << flags;
        EXPECT_EQ(texture->GetDataHeight(), 32) << flags;
        pool->ReleaseTempBuffer(texture);
        // Matching on the actual size alone would miss here, since 64x32 is not 256x128, and leave
        // the pool growing with each request.
        EXPECT_EQ(Get(256, 128, 1, flags), texture) << flags;
        EXPECT_EQ(pool->GetInUseCount(), 1u) << flags;
        pool->ReleaseTempBuffer(texture);
        // Asked for at its own size, it serves that too.
        EXPECT_EQ(Get(64, 32, 1, flags), texture) << flags;
        // Empties the pool so that the next pass cannot be served by this pass's texture.
        pool->Cleanup();
    }
}

TEST_F(TemporaryRenderTexturePoolTest, CleanupDestroysEveryTextureAndThePoolGoesWithoutThem)
{
    RenderTexture* inUse = Get(8, 8);
    RenderTexture* free = Get(8, 8);
    pool->ReleaseTempBuffer(free);
    // The IDs are taken now because Cleanup destroys both textures, the one still in use included.
    const int32_t ids[] = {inUse->GetInstanceID(), free->GetInstanceID()};
    pool->Cleanup();
    for (int32_t id : ids)
        EXPECT_FALSE(IsAlive(id));
    EXPECT_EQ(pool->GetInUseCount() + pool->GetFreeCount(), 0u);

    // Destroying the pool leaves textures alone; a second destroy does nothing.
    RenderTexture* survivor = Get(8, 8);
    DestroyTemporaryRenderTexturePool();
    EXPECT_EQ(GetTemporaryRenderTexturePool(), nullptr);
    DestroyTemporaryRenderTexturePool();
    EXPECT_TRUE(IsAlive(survivor->GetInstanceID()));
    // No pool knows this texture any more, so the test has to destroy it itself.
    DeleteSingleObject(survivor);
    // TearDown calls Cleanup through the fixture's pointer, which has dangled since the pool was
    // destroyed.
    CreateTemporaryRenderTexturePool();
    pool = GetTemporaryRenderTexturePool();
}

// A pooled texture destroyed behind the pool's back is skipped, never handed out.
TEST_F(TemporaryRenderTexturePoolTest, ATextureDestroyedElsewhereIsNeverHandedOut)
{
    RenderTexture* texture = Get(8, 8);
    pool->ReleaseTempBuffer(texture);
    DeleteSingleObject(texture);
    // The new texture may be placed at the old one's address, so the test checks that its ID is
    // live instead of comparing pointers.
    RenderTexture* fresh = Get(8, 8);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(IsAlive(fresh->GetInstanceID()));
    LogCapture log;
    // A collection after the outside deletion must also pass without touching the dead texture or
    // logging anything.
    pool->GarbageCollect(-1);
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
}
} // namespace
