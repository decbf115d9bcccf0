/*
 * Drives a graphics device from the test's thread and checks what arrives at a real device that
 * notes its calls. The fixture registers MakeDevice as the factory, each device test asks
 * CreateGfxDeviceClientOrDirect for a device, and s_Last gives access to the real one behind it.
 * With flags 1 the calls travel as commands through a ring to a worker thread; with flags 0 the
 * client forwards them at once. The notes have no lock, so a threaded test calls FinishRendering
 * before it reads what replayed commands left. The last test has no client and feeds a worker a
 * hand-written ring.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandReader.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientFactory.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/Jobs/BlockingRingStream.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cstdarg>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The id SetUp registers MakeDevice under. Any other id, such as the 99 used below, has no factory
// from this fixture.
constexpr int32_t kRenderer = 11;
// The OS keeps the first 15 bytes of a thread's name.
constexpr const char* kWorkerOSName = "OrvexGfxDeviceW";

// Asks the OS rather than the Thread object, so the result is the shortened name: the 20
// characters of "OrvexGfxDeviceWorker" come back as the 15 in kWorkerOSName. The zeroed buffer
// makes a failed query give an empty string.
std::string CurrentThreadName()
{
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    return name;
}

// Notes on which thread the calls the client forwards or the worker replays
// arrive, and what the uploads carried.
class ThreadNotingDevice : public RecordingGfxDevice
{
public:
    using RecordingGfxDevice::RecordingGfxDevice;
    // The results go into statics because the tests read them after this object is gone.
    ~ThreadNotingDevice() override
    {
        s_Destroyed.store(true);
        s_DestroyedOnMainThread.store(pthread_equal(pthread_self(), GetMainThreadID()) != 0);
    }

    // One entry for each Clear, appended on the thread that makes the call, so its length also
    // tells how many Clears arrived.
    std::vector<std::string> clearThreads;
    // Includes the states made while the client attaches to the device, so tests compare against
    // 16 or against a count taken beforehand.
    int blendCreations = 0;
    std::vector<uint8_t> uploaded;

    void Clear(uint32_t flags, const float* color, float depth, int stencil) override
    {
        clearThreads.push_back(CurrentThreadName());
        RecordingGfxDevice::Clear(flags, color, depth, stencil);
    }
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override
    {
        ++blendCreations;
        return RecordingGfxDevice::CreateBlendState(state);
    }
    void UploadTexture2D(TextureID texture, int dimension, const void* data, size_t dataSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int usage,
                         int colorSpace) override
    {
        // Takes a copy of the bytes, because the test compares them after the upload has returned
        // and expects the worker to hold no scratch memory by then.
        uploaded.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + dataSize);
        RecordingGfxDevice::UploadTexture2D(texture, dimension, data, dataSize, width, height, format,
                                            mipCount, uploadFlags, usage, colorSpace);
    }
    void SetTextureName(TextureID texture, const char* name) override
    {
        // Writes the call into the list itself, with its arguments, and does not go on to the base
        // class as the other overrides do.
        Record("SetTextureName", texture, name);
    }

    // Does not own the device. It dangles once the device or its client is deleted, so tests use
    // it only while that device lives.
    static inline ThreadNotingDevice* s_Last = nullptr;
    static inline std::atomic<bool> s_Destroyed{false};
    static inline std::atomic<bool> s_DestroyedOnMainThread{false};
};

// The new device belongs to whoever asked for it: deleting the direct device or the client
// destroys it. The second argument is ignored.
GfxDevice* MakeDevice(int32_t renderer, bool)
{
    ThreadNotingDevice::s_Last = new ThreadNotingDevice(renderer);
    return ThreadNotingDevice::s_Last;
}

// The factory, the threading mode and the real device pointer are process-wide, so they are set
// before each test and put back after it. A test's local device is already destroyed when TearDown
// runs.
class ThreadedDevice : public testing::Test
{
protected:
    void SetUp() override
    {
        SetRealGfxDeviceFactory(kRenderer, &MakeDevice);
        SetGfxThreadingMode(0);
        // Drops the pointer a previous test left, so a non-null value means the factory ran in
        // this test.
        ThreadNotingDevice::s_Last = nullptr;
        ThreadNotingDevice::s_Destroyed.store(false);
    }
    void TearDown() override
    {
        SetRealGfxDeviceFactory(kRenderer, nullptr);
        SetGfxThreadingMode(0);
        SetRealGfxDevice(nullptr);
    }

    ScopedGraphicsCaps caps;
};

// One row: the flags passed in and everything expected of the resulting device.
struct CreationCase
{
    const char* name;
    uint32_t flags;
    bool client;
    // Covers two things that come together: a main stream to write to and a thread in the worker
    // to read it.
    bool renderThread;
    // The mode expected after creation. 7 stands for "left alone", as the test sets 7 beforehand.
    int threadingMode;
    const char* console;
};

class ThreadedDeviceCreation : public ThreadedDevice, public testing::WithParamInterface<CreationCase>
{
};

TEST_P(ThreadedDeviceCreation, MakesTheDeviceTheFlagsAskFor)
{
    const CreationCase& c = GetParam();
    LogCapture log;
    // No client row expects 7, so a creation that fails to set the mode shows up, and so does a
    // direct one that changes it.
    SetGfxThreadingMode(7);
    GfxDevice* device = CreateGfxDeviceClientOrDirect(kRenderer, c.flags);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(log.TakeConsoleText(), c.console);
    EXPECT_EQ(GetGfxThreadingMode(), c.threadingMode);
    auto* client = dynamic_cast<GfxDeviceClient*>(device);
    ASSERT_EQ(client != nullptr, c.client);
    // A direct device is the very object the factory made, with no worker or stream to look at, so
    // the case ends here.
    if (client == nullptr)
    {
        EXPECT_EQ(device, ThreadNotingDevice::s_Last);
        delete device;
        return;
    }
    EXPECT_EQ(client->GetRealDevice(), ThreadNotingDevice::s_Last);
    EXPECT_EQ(client->GetRenderer(), kRenderer);
    // A worker exists even when there is no render thread; only its thread and the main stream are
    // then null.
    ASSERT_NE(client->GetWorker(), nullptr);
    EXPECT_EQ(client->GetMainStream() != nullptr, c.renderThread);
    const Thread* thread = client->GetWorker()->GetThread();
    ASSERT_EQ(thread != nullptr, c.renderThread);
    if (thread != nullptr)
    {
        EXPECT_STREQ(thread->GetName(), "OrvexGfxDeviceWorker");
        EXPECT_EQ(thread->GetPriority(), 2);
    }
    // The client owns the real device, so deleting the client must run that device's destructor
    // too.
    delete client;
    EXPECT_TRUE(ThreadNotingDevice::s_Destroyed.load());
}

INSTANTIATE_TEST_SUITE_P(Flags, ThreadedDeviceCreation,
                         testing::Values(CreationCase{"Direct", 4, false, false, 7, ""},
                                         CreationCase{"ClientWithoutThread", 0, true, false, 2,
                                                      "GfxDevice: creating device client; threaded=0\n"},
                                         CreationCase{"Threaded", 1, true, true, 1,
                                                      "GfxDevice: creating device client; threaded=1\n"}),
                         [](const testing::TestParamInfo<CreationCase>& info) { return info.param.name; });

// SetUp has already put the mode at 0, so this checks that a failed request for a threaded client
// does not leave it at 1.
TEST_F(ThreadedDevice, AnUnknownRendererGivesNoDeviceAndThreadingModeZero)
{
    LogCapture log;
    EXPECT_EQ(CreateGfxDeviceClientOrDirect(99, 1), nullptr);
    EXPECT_EQ(GetGfxThreadingMode(), 0);
}

class ThreadedDeviceRoundTrip : public ThreadedDevice, public testing::WithParamInterface<uint32_t>
{
};

// The same calls reach the real device in the same order whether the client
// records them for a render thread or forwards them at once.
TEST_P(ThreadedDeviceRoundTrip, RecordedCallsReachTheRealDeviceInOrder)
{
    LogCapture log;
    std::unique_ptr<GfxDevice> device(CreateGfxDeviceClientOrDirect(kRenderer, GetParam()));
    ASSERT_NE(device, nullptr);
    ThreadNotingDevice& real = *ThreadNotingDevice::s_Last;
    // Drops whatever creation recorded, so that the list compared below starts with BeginFrame.
    real.calls.clear();
    const int blendCreationsBefore = real.blendCreations;

    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    GfxBlendState blend{};
    // With the remaining fields zero this is not one of the plain states made at attachment, whose
    // rows below hold 1, 0, 1 after the mask. The first creation therefore reaches the real device
    // and the second must return the same pointer without another.
    blend.renderTargetWriteMask = 15;
    DeviceBlendState* first = device->CreateBlendState(blend);
    DeviceBlendState* second = device->CreateBlendState(blend);
    GfxStencilState stencil{};
    // Sixteen different values, 0.5 to 15.5, all exact as floats, so a shifted or swapped element
    // fails the byte comparison.
    float world[16];
    for (int i = 0; i < 16; ++i)
        world[i] = float(i) + 0.5f;
    const int viewport[4] = {1, 2, 300, 400};

    device->BeginFrame();
    device->Clear(3, color, 1.0f, 7);
    device->SetBlendState(first);
    device->SetStencilState(device->CreateStencilState(stencil), 5);
    device->SetWorldMatrix(world);
    device->SetViewport(viewport);
    device->SetTextureName(42, "water");
    device->EndFrame();
    device->PresentFrame();
    // Waits for the worker to replay everything above; without it the checks would race with the
    // render thread.
    device->FinishRendering();

    EXPECT_EQ(first, second);
    EXPECT_EQ(real.blendCreations, blendCreationsBefore + 1);
    // The matrix, the viewport and the state creations do not appear in the list. The first two
    // are checked through the real device's getters and the blend creations through their count.
    EXPECT_EQ(real.calls, (std::vector<std::string>{"BeginFrame", "Clear(3, 1, 7)", "SetBlendState",
                                                    "SetStencilState(5)", "SetTextureName(42, water)",
                                                    "EndFrame", "PresentFrame", "FinishRendering"}));
    EXPECT_EQ(memcmp(real.GetWorldMatrix(), world, sizeof(world)), 0);
    EXPECT_EQ(memcmp(real.GetViewport(), viewport, sizeof(viewport)), 0);
    const std::string expectedThread = GetParam() == 1 ? kWorkerOSName : CurrentThreadName();
    EXPECT_EQ(real.clearThreads, std::vector<std::string>{expectedThread});
}

INSTANTIATE_TEST_SUITE_P(Flags, ThreadedDeviceRoundTrip, testing::Values(0u, 1u),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return info.param == 1 ? std::string("Threaded") : std::string("WithoutThread");
                         });

struct StateCase
{
    const char* name;
    GfxBlendState blend;
    // True when the state is among those made at attachment, so that asking for it writes no
    // command.
    bool predefined;
};

class ThreadedDeviceStates : public ThreadedDevice, public testing::WithParamInterface<StateCase>
{
};

// Plain blending of any write mask is made once at attachment; anything else
// is made by the worker from the one creation command the client writes.
TEST_P(ThreadedDeviceStates, PlainBlendingIsPredefinedAndWritesNothing)
{
    LogCapture log;
    std::unique_ptr<GfxDevice> device(CreateGfxDeviceClientOrDirect(kRenderer, 1));
    ASSERT_NE(device, nullptr);
    auto& client = static_cast<GfxDeviceClient&>(*device);
    ThreadNotingDevice& real = *ThreadNotingDevice::s_Last;
    // One plain state for each four-bit write mask, 0 to 15.
    EXPECT_EQ(real.blendCreations, 16);
    const size_t before = client.GetMainStream()->GetWritePosition();
    DeviceBlendState* state = device->CreateBlendState(GetParam().blend);
    // Measured before the second request. A state that is not predefined costs a 4-byte command id
    // and one reference.
    const size_t written = client.GetMainStream()->GetWritePosition() - before;
    EXPECT_EQ(device->CreateBlendState(GetParam().blend), state);
    device->FinishRendering();
    EXPECT_EQ(written, GetParam().predefined ? 0u : 4u + gfx_command_stream::kRefSize);
    // The worker creates the state only when it replays the command, hence the FinishRendering
    // first. 17 rather than 18 shows that the repeated request made nothing.
    EXPECT_EQ(real.blendCreations, GetParam().predefined ? 16 : 17);
}

// Each row that is not predefined departs from plain blending in one respect: other factors, a
// last field of 1, or a mask of 16, just past the range 0 to 15.
INSTANTIATE_TEST_SUITE_P(Descriptors, ThreadedDeviceStates,
                         testing::Values(StateCase{"Mask15Plain", {15, 1, 0, 1, 0, 0, 0, 0}, true},
                                         StateCase{"Mask0Plain", {0, 1, 0, 1, 0, 0, 0, 0}, true},
                                         StateCase{"AlphaBlending", {15, 5, 10, 1, 0, 0, 0, 0}, false},
                                         StateCase{"AlphaToMask", {15, 1, 0, 1, 0, 0, 0, 1}, false},
                                         StateCase{"MaskAboveFourBits", {16, 1, 0, 1, 0, 0, 0, 0}, false}),
                         [](const testing::TestParamInfo<StateCase>& info) { return info.param.name; });

TEST_F(ThreadedDevice, ACallTheClientDoesNotRecordRunsOnTheMainThreadAfterEverythingRecordedBefore)
{
    LogCapture log;
    std::unique_ptr<GfxDevice> device(CreateGfxDeviceClientOrDirect(kRenderer, 1));
    ASSERT_NE(device, nullptr);
    ThreadNotingDevice& real = *ThreadNotingDevice::s_Last;
    real.calls.clear();
    const float color[4] = {};
    device->Clear(1, color, 1.0f, 0);
    // Goes straight to the real device, so the client has to let the worker finish the first Clear
    // before making it, or the order checked below would break.
    device->InterfaceOrientationChanged();
    device->Clear(2, color, 1.0f, 0);
    device->FinishRendering();
    EXPECT_EQ(real.calls, (std::vector<std::string>{"Clear(1, 1, 0)", "InterfaceOrientationChanged",
                                                    "Clear(2, 1, 0)", "FinishRendering"}));
    EXPECT_EQ(real.clearThreads, (std::vector<std::string>{kWorkerOSName, kWorkerOSName}));
}

TEST_F(ThreadedDevice, NestedOwnershipBracketsHandTheDeviceOverOnce)
{
    LogCapture log;
    std::unique_ptr<GfxDevice> device(CreateGfxDeviceClientOrDirect(kRenderer, 1));
    ASSERT_NE(device, nullptr);
    auto& client = static_cast<GfxDeviceClient&>(*device);
    const size_t before = client.GetMainStream()->GetWritePosition();
    device->AcquireThreadOwnership();
    // Nothing waits between the call and this check, so the worker must have given the device up
    // by the time AcquireThreadOwnership returns. The same holds in reverse for the last release.
    EXPECT_FALSE(client.GetWorker()->IsOwner());
    device->AcquireThreadOwnership();
    device->SetBackfaceFromTransform(true);
    device->ReleaseThreadOwnership();
    EXPECT_FALSE(client.GetWorker()->IsOwner());
    device->ReleaseThreadOwnership();
    EXPECT_TRUE(client.GetWorker()->IsOwner());
    // One command id each way, nothing for the inner bracket or the call.
    EXPECT_EQ(client.GetMainStream()->GetWritePosition() - before, 8u);
}

// The base device answers these without a device behind it: the client must
// not fall back on it.
TEST_F(ThreadedDevice, BuffersAndBackBuffersComeFromTheRealDevice)
{
    LogCapture log;
    std::unique_ptr<GfxDevice> device(CreateGfxDeviceClientOrDirect(kRenderer, 1));
    ASSERT_NE(device, nullptr);
    ThreadNotingDevice& real = *ThreadNotingDevice::s_Last;
    GfxBuffer* buffer = device->CreateVertexBuffer();
    ASSERT_NE(buffer, nullptr);
    device->FinishRendering();
    // The client hands out a buffer at once, but the real device's count is certain only after the
    // worker has caught up.
    EXPECT_EQ(real.liveBuffers, 1);
    device->DeleteBuffer(buffer);
    device->FinishRendering();
    EXPECT_EQ(real.liveBuffers, 0);
    EXPECT_EQ(device->GetBackBufferColorSurface(), real.GetBackBufferColorSurface());
}

// Records of 4 + 64 and 4 + 28 bytes lap a 1 KiB ring many times, each lap
// ending in a record that does not fit before the end.
TEST_F(ThreadedDevice, CommandsLappingASmallRingArriveWhole)
{
    LogCapture log;
    std::unique_ptr<GfxDevice> device(CreateGfxDeviceClientOrDirect(kRenderer, 1, 1024));
    ASSERT_NE(device, nullptr);
    ThreadNotingDevice& real = *ThreadNotingDevice::s_Last;
    real.calls.clear();
    float world[16] = {};
    // Each turn writes 68 + 32 = 100 bytes, so 300 turns write about 30,000 bytes, some 29 laps of
    // the ring.
    for (int i = 0; i < 300; ++i)
    {
        // One element changes per turn. At the end the matrix holds 284 to 299, with 299 at index
        // 11, so a stale or damaged last record is noticed.
        world[i % 16] = float(i);
        device->SetWorldMatrix(world);
        const float color[4] = {};
        device->Clear(uint32_t(i), color, 1.0f, i);
    }
    device->FinishRendering();
    // 300 Clears and the FinishRendering; matrix calls are not listed. Index 299 is therefore the
    // last Clear.
    ASSERT_EQ(real.calls.size(), 301u);
    EXPECT_EQ(real.calls[299], "Clear(299, 1, 299)");
    EXPECT_EQ(memcmp(real.GetWorldMatrix(), world, sizeof(world)), 0);
}

TEST_F(ThreadedDevice, ATextureLargerThanTheRingPassesInChunksAndLeavesNoScratchMemory)
{
    LogCapture log;
    std::unique_ptr<GfxDevice> device(CreateGfxDeviceClientOrDirect(kRenderer, 1, 64 * 1024));
    ASSERT_NE(device, nullptr);
    auto& client = static_cast<GfxDeviceClient&>(*device);
    // 20 MiB, equal to 2048 * 2560 * 4 and 320 times the size of the ring.
    std::vector<uint8_t> image(20 * 1024 * 1024);
    // The first term repeats every 256 bytes, so the second adds one for each 4 KiB block: byte 0
    // is 0 and byte 4096 is 1. Neighbouring blocks differ, and a chunk put in its neighbour's
    // place is caught.
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i * 13 + (i >> 12));
    device->UploadTexture2D(12, 2, image.data(), image.size(), 2048, 2560, 4, 1, 0, 0, 0);
    device->FinishRendering();
    EXPECT_TRUE(ThreadNotingDevice::s_Last->uploaded == image);
    EXPECT_EQ(client.GetWorker()->GetScratchCapacity(), 0u);
}

TEST_F(ThreadedDevice, DestroyingAThreadedClientJoinsTheWorkerAndDestroysTheRealDeviceOnTheCaller)
{
    LogCapture log;
    GfxDevice* device = CreateGfxDeviceClientOrDirect(kRenderer, 1);
    ASSERT_NE(device, nullptr);
    const float color[4] = {};
    // Left without a FinishRendering, so the client is deleted while this command may still be
    // waiting in the ring.
    device->Clear(1, color, 1.0f, 0);
    delete device;
    EXPECT_TRUE(ThreadNotingDevice::s_Destroyed.load());
    EXPECT_TRUE(ThreadNotingDevice::s_DestroyedOnMainThread.load());
    EXPECT_EQ(GetRealGfxDevicePointer(), nullptr);
}

// Sends console messages to standard error, the stream a death test matches its pattern against.
int PrintToStandardError(int, const char* format, va_list arguments)
{
    vfprintf(stderr, format, arguments);
    return 0;
}

// Has no render thread: the test fills the ring itself and calls ExecuteCommand directly, so the
// process that ends is the one running the statement.
TEST(GfxDeviceWorkerDeathTest, AnIdWithNoCommandIsReportedAndEndsTheProcess)
{
    BlockingRingStream ring;
    ASSERT_TRUE(ring.Create(kRingStreamThreaded, 1024));
    const uint32_t words[] = {10002, 10094};
    size_t position = 0;
    size_t end = sizeof(words);
    ASSERT_TRUE(ring.GetWriteSpace(position, end));
    // Copies to the start of the buffer, as nothing has been written to the new ring yet. The
    // words must be in place before SubmitWrite passes them to the reading side.
    memcpy(ring.GetBuffer(), words, sizeof(words));
    ring.SubmitWrite();
    GfxDeviceWorker worker(&ring);
    GfxCommandReader reader(ring);
    // The statement runs in a child process, so the console callback set there does not carry over
    // to other tests. The pattern escapes the parentheses and accepts any number as the last
    // command.
    EXPECT_DEATH(
        {
            SetConsoleCallback(&PrintToStandardError);
            worker.ExecuteCommand(reader);
        },
        "Gfx command not handled: 10002 \\(Last command: [0-9]+\\)");
}
} // namespace
