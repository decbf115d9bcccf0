/*
 * Checks who owns a command buffer and the temporary render textures it has taken from the pool.
 * The tests build small buffers, copy them or hand them to event tables or a camera, and then read
 * reference counts and the pool's in-use and free counts to see what came back. A texture counts
 * as in use from Acquire until its buffer releases it, so those counts expose a leak, while the
 * captured log exposes a double release.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/RenderingCommandBufferEvents.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/CommandStreamWriter.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <cstring>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class CommandBufferTest : public HierarchyTest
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
        caps->maxRenderTextureSize = 1024;
        HierarchyTest::SetUp();
        CreateRenderManager();
        CreateTemporaryRenderTexturePool();
    }
    // The order matters: destroying the pool does not destroy its textures, so Cleanup comes
    // first. The device is unset last because it is a member of this fixture, and the global
    // pointer must not outlive it.
    void TearDown() override
    {
        GetTemporaryRenderTexturePool()->Cleanup();
        DestroyTemporaryRenderTexturePool();
        HierarchyTest::TearDown();
        DestroyRenderManager();
        SetGfxDevice(nullptr);
    }

    static TemporaryRenderTexturePool& Pool() { return *GetTemporaryRenderTexturePool(); }
    static RenderTexture* Acquire(int size) { return Pool().GetTempBuffer(size, size, 0, 0, 0, 0, 1); }

    // A buffer of three records.
    static RenderingCommandBuffer* MakeBuffer(const char* name)
    {
        // The caller owns the one reference the new buffer starts with and must Release it.
        CommandStreamWriter writer;
        for (int i = 0; i < 3; ++i)
            writer.Add(GlobalFloatRecord(i, static_cast<float>(i)));
        return writer.MakeBuffer(name);
    }

    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
    LogCapture log;
};

TEST_F(CommandBufferTest, ACopyTakesTheStreamAndTheNameButNoneOfTheTemporaries)
{
    RenderingCommandBuffer* source = MakeBuffer("Blur");
    source->AddTemporary(7, Acquire(32));
    RenderingCommandBuffer* copy = RenderingCommandBuffer::CreateCopy(*source);

    const RenderingCommandStream& from = source->GetStream();
    const RenderingCommandStream& stream = copy->GetStream();
    EXPECT_STREQ(copy->GetName(), "Blur");
    EXPECT_EQ(copy->GetRefCount(), 1);
    EXPECT_THAT(copy->GetTemporaries(), IsEmpty());
    ASSERT_EQ(stream.size(), from.size());
    EXPECT_EQ(stream.capacity(), from.capacity());
    // The copy has its own storage, so releasing either buffer leaves the other's records intact.
    // The new block has to meet the stream's alignment as well.
    EXPECT_NE(stream.data(), from.data());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(stream.data()) % RenderingCommandStream::kAlignment, 0u);
    EXPECT_EQ(memcmp(stream.data(), from.data(), from.size()), 0);

    // Each buffer gives back what it took, and only that.
    copy->Release();
    EXPECT_EQ(Pool().GetInUseCount(), 1u);
    source->Release();
    EXPECT_EQ(Pool().GetInUseCount(), 0u);
    EXPECT_EQ(Pool().GetFreeCount(), 1u);
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
}

TEST_F(CommandBufferTest, ReleasingTemporariesGivesEachBackOnceAndEmptiesTheList)
{
    RenderingCommandBuffer* buffer = MakeBuffer("Glow");
    buffer->AddTemporary(1, Acquire(16));
    // Adding under an id already in the list keeps both entries instead of replacing the first, so
    // two textures come back. The null entry below changes neither the free count nor the log.
    buffer->AddTemporary(1, Acquire(32));
    buffer->AddTemporary(2, nullptr);
    buffer->ReleaseTemporaries();
    EXPECT_THAT(buffer->GetTemporaries(), IsEmpty());
    EXPECT_EQ(Pool().GetFreeCount(), 2u);
    // This call and the Release after it find an empty list, so the free count stays at 2.
    buffer->ReleaseTemporaries();
    buffer->Release();
    EXPECT_EQ(Pool().GetFreeCount(), 2u);
    // A second give-back of the same texture would have been reported.
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
}

TEST_F(CommandBufferTest, ReleasingOneTemporaryMovesTheLastIntoItsPlace)
{
    RenderingCommandBuffer* buffer = MakeBuffer("Ping");
    RenderTexture* first = Acquire(16);
    RenderTexture* second = Acquire(32);
    RenderTexture* third = Acquire(64);
    buffer->AddTemporary(5, first);
    buffer->AddTemporary(6, second);
    buffer->AddTemporary(5, third);
    ASSERT_EQ(buffer->FindTemporary(5), 0);
    // The list is {5: first, 6: second, 5: third}. Removing index 0 puts third there and leaves
    // second at index 1, so id 5 is still found at 0 but now names third. Closing the gap in order
    // would have put second at 0. An index held across a removal can therefore name a different
    // entry.
    buffer->ReleaseTemporaryAt(0);
    EXPECT_EQ(buffer->FindTemporary(5), 0);
    EXPECT_EQ(buffer->GetTemporaries()[0].Texture(), third);
    EXPECT_EQ(buffer->GetTemporaries()[1].Texture(), second);
    EXPECT_EQ(buffer->FindTemporary(9), -1);
    EXPECT_EQ(Pool().GetInUseCount(), 2u);
    buffer->Release();
    EXPECT_EQ(Pool().GetInUseCount(), 0u);
}

TEST_F(CommandBufferTest, CopyingATableCopiesEachBufferAndLeavesTheSourceCounts)
{
    CommandBufferEventTable lights(kLightEventCount);
    RenderingCommandBuffer* first = MakeBuffer("first");
    RenderingCommandBuffer* second = MakeBuffer("second");
    first->AddTemporary(3, Acquire(16));
    ASSERT_TRUE(lights.Add(kLightEventBeforeShadowMap, first));
    ASSERT_TRUE(lights.Add(kLightEventBeforeShadowMap, second));
    // Add took a reference for the table, so after these two calls the table holds the only one
    // and decides when the buffers die.
    first->Release();
    second->Release();

    {
        CommandBufferEventTable copy(lights);
        ASSERT_EQ(copy.GetEventCount(), kLightEventCount);
        ASSERT_EQ(copy.GetList(kLightEventBeforeShadowMap).size(), 2u);
        EXPECT_THAT(copy.GetList(kLightEventAfterShadowMap), IsEmpty());
        for (size_t i = 0; i < 2; ++i)
        {
            const RenderingCommandBuffer* copied = copy.GetList(kLightEventBeforeShadowMap)[i];
            const RenderingCommandBuffer* original = lights.GetList(kLightEventBeforeShadowMap)[i];
            EXPECT_NE(copied, original);
            EXPECT_STREQ(copied->GetName(), original->GetName());
            EXPECT_EQ(copied->GetRefCount(), 1);
            EXPECT_EQ(original->GetRefCount(), 1);
            EXPECT_THAT(copied->GetTemporaries(), IsEmpty());
        }
    }
    // The copy's buffers are gone; the source's and its temporary are not.
    EXPECT_EQ(Pool().GetInUseCount(), 1u);
    // Dropping the last reference to first destroys it, which gives its texture back: the in-use
    // count goes from 1 to 0.
    lights.RemoveAll();
    EXPECT_THAT(lights.GetList(kLightEventBeforeShadowMap), IsEmpty());
    EXPECT_EQ(Pool().GetInUseCount(), 0u);
}

TEST_F(CommandBufferTest, AssigningATableDropsWhatItHeldAndCopiesTheSource)
{
    CommandBufferEventTable source(kLightEventCount);
    CommandBufferEventTable target(kLightEventCount);
    RenderingCommandBuffer* kept = MakeBuffer("kept");
    RenderingCommandBuffer* dropped = MakeBuffer("dropped");
    source.Add(kLightEventAfterScreenspaceMask, kept);
    target.Add(kLightEventBeforeShadowMap, dropped);
    target = source;
    // Self-assignment must leave the content alone; releasing the old lists before copying would
    // lose the copy of kept.
    target = target;
    // The count was 2, one from MakeBuffer and one from target, and the assignment dropped
    // target's. Reading it is valid only because the test still holds its own reference.
    EXPECT_EQ(dropped->GetRefCount(), 1);
    EXPECT_THAT(target.GetList(kLightEventBeforeShadowMap), IsEmpty());
    ASSERT_EQ(target.GetList(kLightEventAfterScreenspaceMask).size(), 1u);
    EXPECT_STREQ(target.GetList(kLightEventAfterScreenspaceMask)[0]->GetName(), "kept");
    // One reference is the test's and one is source's. The target holds a separate copy, which
    // does not count here.
    EXPECT_EQ(kept->GetRefCount(), 2);
    kept->Release();
    dropped->Release();
}

TEST_F(CommandBufferTest, ATableRefusesEventsItDoesNotHave)
{
    CommandBufferEventTable table(kCameraEventCount);
    RenderingCommandBuffer* buffer = MakeBuffer("b");
    // Valid events run from 0 to kCameraEventCount - 1, so the count itself is the first value
    // above the range.
    for (int event : {-1, static_cast<int>(kCameraEventCount), 1000})
        EXPECT_FALSE(table.Add(event, buffer)) << event;
    EXPECT_FALSE(table.Add(kCameraEventAfterEverything, nullptr));
    // A refused Add takes no reference; otherwise the Release below would not free the buffer.
    EXPECT_EQ(buffer->GetRefCount(), 1);
    buffer->Release();
}

TEST_F(CommandBufferTest, DestroyingACameraGivesBackItsBuffersTemporaries)
{
    GameObject& gameObject = MakeObject("camera", Listener::kNone);
    Camera* camera = static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
    RenderingCommandBuffer* buffer = MakeBuffer("Outline");
    buffer->AddTemporary(4, Acquire(16));
    ASSERT_TRUE(camera->GetCommandBuffers().Add(kCameraEventAfterEverything, buffer));
    // The same buffer sits under two events, so two references remain once the test releases its
    // own. Destroying the camera drops both, and the texture must come back with the last one
    // only: the free count is 1 and the log stays empty.
    ASSERT_TRUE(camera->GetCommandBuffers().Add(kCameraEventBeforeImageEffects, buffer));
    buffer->Release();
    DestroyObjectWithChecks(camera);
    EXPECT_EQ(Pool().GetInUseCount(), 0u);
    EXPECT_EQ(Pool().GetFreeCount(), 1u);
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
}
} // namespace
