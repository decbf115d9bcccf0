/*
 * Tests display lists recorded on the threaded client: how they replay, whether a nested list
 * stays usable after its owner lets go, and what happens to a recording that deletes something.
 * Record captures draws into a list and files it for TearDown; DrawsSoFar waits for the device,
 * counts matching draws and resets the count. Since a recording also plays once as it ends, the
 * expected counts have to allow for that play. Vertex counts serve as labels that tell one source
 * of draws from another.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientFactory.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kRenderer = 11;

// Counts the real surfaces alive beside the buffers.
class CountingDevice : public RecordingGfxDevice
{
public:
    using RecordingGfxDevice::RecordingGfxDevice;
    RenderSurfaceBase* AllocRenderSurface(bool isColor) override
    {
        ++liveSurfaces;
        return RecordingGfxDevice::AllocRenderSurface(isColor);
    }
    void DeallocRenderSurface(RenderSurfaceBase* surface) override
    {
        --liveSurfaces;
        RecordingGfxDevice::DeallocRenderSurface(surface);
    }
    int liveSurfaces = 0;
};
CountingDevice* g_Real = nullptr;

GfxDevice* MakeDevice(int32_t renderer, bool)
{
    g_Real = new CountingDevice(renderer);
    return g_Real;
}

// Lists outliving the things they name, and lists and streams far longer
// than a ring; each with a render thread (flags 1) and without (flags 0).
class DisplayListOutliving : public testing::TestWithParam<uint32_t>
{
protected:
    void SetUp() override
    {
        SetRealGfxDeviceFactory(kRenderer, &MakeDevice);
        device.reset(static_cast<GfxDeviceClient*>(CreateGfxDeviceClientOrDirect(kRenderer, GetParam())));
        ASSERT_NE(device, nullptr);
        SetGfxDevice(device.get());
        g_Real->calls.clear();
    }
    void TearDown() override
    {
        // Taken by reference, so Destroy works on the stored slot. Lists go before the device
        // here, but one test has already destroyed the device by now, so releasing must work
        // without it.
        for (ThreadedDisplayList*& list : lists)
            ThreadedDisplayList::Destroy(list);
        DestroyDevice();
        SetRealGfxDeviceFactory(kRenderer, nullptr);
        SetGfxThreadingMode(0);
    }
    void DestroyDevice()
    {
        device.reset();
        SetGfxDevice(nullptr);
        SetRealGfxDevice(nullptr);
    }

    size_t DrawsSoFar(int vertexCount)
    {
        // Without the wait the count could miss draws still queued. Clearing drops the other
        // recorded calls as well, so two different draws can't be counted one after the other from
        // the same run.
        device->FinishRendering();
        const std::string draw = "DrawNullGeometry(0, " + std::to_string(vertexCount) + ", 1)";
        const size_t draws = size_t(std::count(g_Real->calls.begin(), g_Real->calls.end(), draw));
        g_Real->calls.clear();
        return draws;
    }
    // An inner list called here becomes part of the recording, ahead of the draws. If no list is
    // made, null is filed and returned.
    ThreadedDisplayList* Record(int draws, int vertexCount, ThreadedDisplayList* calling = nullptr)
    {
        device->BeginRecording();
        if (calling != nullptr)
            calling->Call(nullptr);
        for (int i = 0; i < draws; ++i)
            device->DrawNullGeometry(kPrimitiveTriangles, vertexCount, 1);
        GfxDisplayList* made = nullptr;
        EXPECT_TRUE(device->EndRecording(&made, nullptr));
        lists.push_back(static_cast<ThreadedDisplayList*>(made));
        return lists.back();
    }

    ScopedGraphicsCaps caps;
    LogCapture log;
    std::unique_ptr<GfxDeviceClient> device;
    std::vector<ThreadedDisplayList*> lists;
};

TEST_P(DisplayListOutliving, AHundredThousandEntryListAndAsManyStreamCommandsAllReachTheDevice)
{
    constexpr int kCount = 100000;
    ThreadedDisplayList* list = Record(kCount, 3);
    ASSERT_NE(list, nullptr);
    // The recording played once as it ended.
    EXPECT_EQ(DrawsSoFar(3), size_t(kCount));
    list->Call(nullptr);
    list->Call(nullptr);
    // Two calls of 100000 draws give 200000; the play at the end of recording was counted and
    // cleared above.
    EXPECT_EQ(DrawsSoFar(3), size_t(2 * kCount));

    for (int i = 0; i < kCount; ++i)
        device->DrawNullGeometry(kPrimitiveTriangles, 5, 1);
    EXPECT_EQ(DrawsSoFar(5), size_t(kCount));
}

TEST_P(DisplayListOutliving, AListOutlivesTheCallerReleasingTheListItCalls)
{
    ThreadedDisplayList* inner = Record(1, 4);
    ASSERT_NE(inner, nullptr);
    ThreadedDisplayList* outer = Record(1, 6, inner);
    ASSERT_NE(outer, nullptr);
    // Releases the caller's hold while the outer list still names the inner one. TearDown passes
    // this slot to Destroy again.
    ThreadedDisplayList::Destroy(lists[0]);
    // The result isn't needed: the call waits for the device and clears the records of both
    // recordings, so the counts of 2 below come just from the two outer calls.
    DrawsSoFar(4);

    outer->Call(nullptr);
    outer->Call(nullptr);
    device->FinishRendering();
    EXPECT_EQ(std::count(g_Real->calls.begin(), g_Real->calls.end(), "DrawNullGeometry(0, 4, 1)"), 2);
    EXPECT_EQ(std::count(g_Real->calls.begin(), g_Real->calls.end(), "DrawNullGeometry(0, 6, 1)"), 2);
}

TEST_P(DisplayListOutliving, AListCalledAfterItsDeviceIsGoneReportsAndIsStillReleased)
{
    ThreadedDisplayList* inner = Record(1, 4);
    ThreadedDisplayList* outer = Record(2, 6, inner);
    ASSERT_NE(outer, nullptr);
    // Messages so far are discarded, so the check below sees what is reported after this point.
    log.Take();
    // A call left in the stream still holds its list when the device goes.
    outer->Call(nullptr);
    DestroyDevice();

    outer->Call(nullptr);
    // One message for two calls: the first was made while the device existed and reports nothing.
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{"Display list called without the threaded device that recorded it"});
}

// Deleting is done once: a recording that deletes a resource plays as it
// ends and gives no list, which would delete it again at every call.
TEST_P(DisplayListOutliving, ARecordingThatDeletesAResourcePlaysOnceAndGivesNoList)
{
    struct DeleteCase
    {
        const char* name;
        // Pointer to member that selects the counter, so one loop body can serve both kinds of
        // resource.
        int CountingDevice::*live;
        std::function<void*(GfxDeviceClient&)> make;
        // The resource travels as void*, so the cast here must name the type that make returned.
        std::function<void(GfxDeviceClient&, void*)> destroy;
    };
    const DeleteCase cases[] = {
        {"buffer", &CountingDevice::liveBuffers, [](GfxDeviceClient& d) -> void* { return d.CreateIndexBuffer(); },
         [](GfxDeviceClient& d, void* made) { d.DeleteBuffer(static_cast<GfxBuffer*>(made)); }},
        {"surface", &CountingDevice::liveSurfaces,
         [](GfxDeviceClient& d) -> void* { return d.CreateRenderColorSurface(41, 64, 32, 1, 1, 2, 7, 0); },
         [](GfxDeviceClient& d, void* made)
         {
             auto* surface = static_cast<RenderSurfaceBase*>(made);
             d.DestroyRenderSurface(surface);
         }},
    };
    for (const DeleteCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int before = g_Real->*c.live;
        void* resource = c.make(*device);
        device->FinishRendering();
        ASSERT_EQ(g_Real->*c.live, before + 1);

        device->BeginRecording();
        device->DrawNullGeometry(kPrimitiveTriangles, 3, 1);
        c.destroy(*device, resource);
        GfxDisplayList* made = nullptr;
        EXPECT_FALSE(device->EndRecording(&made, nullptr));
        EXPECT_EQ(made, nullptr);
        // Reached if a list was made against expectation: calling it makes a second deletion show
        // in the count below, and filing it lets TearDown release it.
        if (made != nullptr)
        {
            lists.push_back(static_cast<ThreadedDisplayList*>(made));
            made->Call(nullptr);
        }
        EXPECT_EQ(DrawsSoFar(3), 1u);
        EXPECT_EQ(g_Real->*c.live, before);
    }
}

// A texture name deleted again at a later call could by then name another
// texture.
TEST_P(DisplayListOutliving, ARecordingThatDeletesATextureDeletesItOnceAndGivesNoList)
{
    device->BeginRecording();
    // Nothing creates texture 77 here; the test goes by the recorded calls, where a replay would
    // add a second line.
    device->DeleteTexture(TextureID(77));
    device->DrawNullGeometry(kPrimitiveTriangles, 3, 1);
    GfxDisplayList* made = nullptr;
    EXPECT_FALSE(device->EndRecording(&made, nullptr));
    EXPECT_EQ(made, nullptr);
    if (made != nullptr)
    {
        lists.push_back(static_cast<ThreadedDisplayList*>(made));
        made->Call(nullptr);
    }
    device->FinishRendering();
    EXPECT_EQ(std::count(g_Real->calls.begin(), g_Real->calls.end(), "DeleteTexture(77)"), 1);
}

INSTANTIATE_TEST_SUITE_P(Flags, DisplayListOutliving, testing::Values(0u, 1u),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return "Flags" + std::to_string(info.param);
                         });
} // namespace
