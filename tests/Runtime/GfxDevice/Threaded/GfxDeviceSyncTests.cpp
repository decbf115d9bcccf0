#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxCounterDistance.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientFactory.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/Jobs/BlockingRingStream.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kRenderer = 11;

// Behaves towards threads as an EGL context does: one thread holds it at a
// time, another may take it only after the holder gave it up, and every call
// must come from the holder. What went against that is noted, not refused.
class ContextLikeDevice : public RecordingGfxDevice
{
public:
    using RecordingGfxDevice::RecordingGfxDevice;
    ~ContextLikeDevice() override
    {
        Check("destroy");
        s_Destroyed.store(true);
    }

    void AcquireThreadOwnership() override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Held && !pthread_equal(m_Holder, pthread_self()))
            Note("acquire while held elsewhere");
        m_Held = true;
        m_Holder = pthread_self();
    }
    void ReleaseThreadOwnership() override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Held || !pthread_equal(m_Holder, pthread_self()))
            Note("release by a thread not holding");
        m_Held = false;
    }
    bool HeldByCaller()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Held && pthread_equal(m_Holder, pthread_self());
    }
    // Kept past the device's destruction, which is checked too.
    static std::vector<std::string> TakeViolations()
    {
        std::lock_guard<std::mutex> lock(s_ViolationsMutex);
        std::vector<std::string> taken;
        taken.swap(s_Violations);
        return taken;
    }

    void Clear(uint32_t flags, const float* color, float depth, int stencil) override
    {
        Check("Clear");
        ++m_Stats.counters.drawCalls;
        RecordingGfxDevice::Clear(flags, color, depth, stencil);
    }
    void SetBackfaceFromTransform(bool flip) override
    {
        Check("SetBackfaceFromTransform");
        RecordingGfxDevice::SetBackfaceFromTransform(flip);
    }
    void PresentFrame() override
    {
        Check("PresentFrame");
        presents.fetch_add(1);
        RecordingGfxDevice::PresentFrame();
    }
    void PresentFrameEx(int argument) override
    {
        Check("PresentFrameEx");
        presents.fetch_add(1);
        Record("PresentFrameEx", argument);
    }

    std::atomic<int> presents{0};

    static inline ContextLikeDevice* s_Last = nullptr;
    static inline std::atomic<bool> s_Destroyed{false};

private:
    void Check(const char* call)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Held || !pthread_equal(m_Holder, pthread_self()))
            Note(std::string(call) + " by a thread not holding");
    }

    static void Note(const std::string& violation)
    {
        std::lock_guard<std::mutex> lock(s_ViolationsMutex);
        s_Violations.push_back(violation);
    }

    std::mutex m_Mutex;
    // A device is made current on the thread that creates it.
    bool m_Held = true;
    pthread_t m_Holder = pthread_self();
    static inline std::mutex s_ViolationsMutex;
    static inline std::vector<std::string> s_Violations;
};

GfxDevice* MakeDevice(int32_t renderer, bool)
{
    ContextLikeDevice::s_Last = new ContextLikeDevice(renderer);
    return ContextLikeDevice::s_Last;
}

class ThreadedDeviceSync : public testing::Test
{
protected:
    void SetUp() override
    {
        SetRealGfxDeviceFactory(kRenderer, &MakeDevice);
        SetGfxThreadingMode(0);
        ContextLikeDevice::s_Last = nullptr;
        ContextLikeDevice::s_Destroyed.store(false);
        ContextLikeDevice::TakeViolations();
    }
    void TearDown() override
    {
        SetRealGfxDeviceFactory(kRenderer, nullptr);
        SetGfxThreadingMode(0);
        SetRealGfxDevice(nullptr);
    }

    std::unique_ptr<GfxDeviceClient> MakeClient(uint32_t flags,
                                                size_t streamSize = GfxDeviceClient::kMainStreamSize)
    {
        return std::unique_ptr<GfxDeviceClient>(
            static_cast<GfxDeviceClient*>(CreateGfxDeviceClientOrDirect(kRenderer, flags, streamSize)));
    }
    ContextLikeDevice& Real() { return *ContextLikeDevice::s_Last; }

    ScopedGraphicsCaps caps;
    LogCapture log;
};

const float kColor[4] = {};

struct DistanceCase
{
    uint32_t a;
    uint32_t b;
    int32_t distance;
};

TEST(GfxCounterDistance, IsTheWrappedDifferenceReadAsSigned)
{
    const DistanceCase cases[] = {
        {1, 0, 1},
        {0, 1, -1},
        {0, 0xFFFFFFFFu, 1},         // one step past the wrap
        {0xFFFFFFFFu, 0, -1},        // one step before it
        {0x7FFFFFFFu, 0, INT32_MAX}, // as far ahead as can be told
        {0x80000000u, 0, INT32_MIN}, // so far it reads as behind
        {5, 0x80000005u, INT32_MIN}, // signed operands would overflow here
        {0x80000004u, 5, INT32_MAX},
    };
    for (const DistanceCase& c : cases)
        EXPECT_EQ(CounterDistance(c.a, c.b), c.distance) << c.a << " - " << c.b;
}

TEST_F(ThreadedDeviceSync, FencesCountFromOneAndAWaitReturnsOnceTheWorkerPassedThem)
{
    auto client = MakeClient(1);
    ASSERT_NE(client, nullptr);
    Real().calls.clear();
    EXPECT_EQ(client->GetNextCPUFence(), 1u);
    client->Clear(1, kColor, 1.0f, 0);
    EXPECT_EQ(client->InsertCPUFence(), 1u);
    client->Clear(2, kColor, 1.0f, 0);
    EXPECT_EQ(client->InsertCPUFence(), 2u);
    client->Clear(3, kColor, 1.0f, 0);
    EXPECT_EQ(client->InsertCPUFence(), 3u);
    EXPECT_EQ(client->GetNextCPUFence(), 4u);

    client->WaitOnCPUFence(2);
    EXPECT_GE(client->GetWorker()->GetCompletedFences(), 2u);
    client->WaitOnCPUFence(3);
    EXPECT_EQ(client->GetWorker()->GetCompletedFences(), 3u);
    EXPECT_EQ(Real().calls, (std::vector<std::string>{"Clear(1, 1, 0)", "Clear(2, 1, 0)", "Clear(3, 1, 0)"}));
    // An old fence is long passed.
    client->WaitOnCPUFence(1);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(ThreadedDeviceSync, WaitingOnAFenceNotYetInsertedIsReportedAndDoesNotWait)
{
    auto client = MakeClient(1);
    ASSERT_NE(client, nullptr);
    client->InsertCPUFence();
    client->InsertCPUFence();
    // The next one, and one so far back that it reads as ahead.
    for (uint32_t fence : {client->GetNextCPUFence(), 2u + 0x7FFFFFFFu})
    {
        client->WaitOnCPUFence(fence);
        EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{"CPU fence is invalid or very old!"}) << fence;
    }
}

TEST_F(ThreadedDeviceSync, WithoutARenderThreadFencesAreZeroAndWaitsReturnAtOnce)
{
    auto client = MakeClient(0);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->InsertCPUFence(), 0u);
    EXPECT_EQ(client->InsertCPUFence(), 0u);
    EXPECT_EQ(client->GetNextCPUFence(), 0u);
    client->WaitOnCPUFence(5);
    EXPECT_TRUE(log.Take().empty());
}

// The flag word of the present commands the client wrote, read back from the
// ring (the worker leaves the bytes it read in place).
uint32_t FlagsOfCommandAt(const GfxDeviceClient& client, size_t position)
{
    uint32_t flags;
    memcpy(&flags, static_cast<const uint8_t*>(client.GetMainStream()->GetBuffer()) + position + 4,
           sizeof(flags));
    return flags;
}

TEST_F(ThreadedDeviceSync, OnlyThePresentAfterABeginFrameIsWaitedFor)
{
    auto client = MakeClient(1);
    ASSERT_NE(client, nullptr);
    // Nothing is pending yet: this must not wait.
    client->BeginFrame();
    client->EndFrame();
    const size_t first = client->GetMainStream()->GetWritePosition();
    client->PresentFrame();
    const size_t second = client->GetMainStream()->GetWritePosition();
    client->PresentFrameEx(7);
    EXPECT_EQ(FlagsOfCommandAt(*client, first), 0x001u);
    EXPECT_EQ(FlagsOfCommandAt(*client, second), 0x100u);

    client->BeginFrame();
    EXPECT_GE(Real().presents.load(), 1);
    client->EndFrame();
    const size_t third = client->GetMainStream()->GetWritePosition();
    client->PresentFrame();
    client->BeginFrame();
    // Had the second present signalled too, this BeginFrame would not have
    // waited for the third.
    EXPECT_EQ(Real().presents.load(), 3);
    EXPECT_EQ(FlagsOfCommandAt(*client, third), 0x001u);
    client->FinishRendering();
    EXPECT_EQ(client->GetWorker()->GetPresentedFrame(), 3u);
    EXPECT_EQ(Real().calls, (std::vector<std::string>{"BeginFrame", "EndFrame", "PresentFrame",
                                                      "PresentFrameEx(7)", "BeginFrame", "EndFrame",
                                                      "PresentFrame", "BeginFrame", "FinishRendering"}));
}

// The real device moves between the threads as a context must: given up by
// one before the other takes it, and called only by its holder.
TEST_F(ThreadedDeviceSync, TheRealDeviceIsCalledOnlyByTheThreadHoldingIt)
{
    auto client = MakeClient(1);
    ASSERT_NE(client, nullptr);
    ContextLikeDevice& real = Real();
    EXPECT_FALSE(real.HeldByCaller());
    client->Clear(1, kColor, 1.0f, 0);
    client->SetBackfaceFromTransform(true);
    client->Clear(2, kColor, 1.0f, 0);
    EXPECT_FALSE(IsRealGfxDeviceThreadOwner());
    client->AcquireThreadOwnership();
    EXPECT_TRUE(real.HeldByCaller());
    EXPECT_TRUE(IsRealGfxDeviceThreadOwner());
    client->SetBackfaceFromTransform(false);
    client->ReleaseThreadOwnership();
    EXPECT_FALSE(real.HeldByCaller());
    EXPECT_FALSE(IsRealGfxDeviceThreadOwner());
    client->PresentFrame();
    client->FinishRendering();
    client.reset();
    EXPECT_TRUE(ContextLikeDevice::s_Destroyed.load());
    EXPECT_EQ(ContextLikeDevice::TakeViolations(), std::vector<std::string>{});
}

struct ReaderlessCase
{
    const char* name;
    uint32_t flags;
    bool realDevice;
};

class ThreadedDeviceWithoutReader : public ThreadedDeviceSync,
                                    public testing::WithParamInterface<ReaderlessCase>
{
};

// Asked for a render thread, yet nothing would read the stream: without a
// thread of the worker's own (16), without a real device (8) or without a
// worker (32). The client calls the real device at once instead of filling
// a ring nobody empties.
TEST_P(ThreadedDeviceWithoutReader, CallsTheRealDeviceAtOnce)
{
    const ReaderlessCase& c = GetParam();
    auto client = MakeClient(c.flags, 1024);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(log.TakeConsoleText(), "GfxDevice: creating device client; threaded=0\n");
    EXPECT_EQ(GetGfxThreadingMode(), 2);
    ASSERT_EQ(client->GetMainStream(), nullptr);
    EXPECT_EQ(client->GetRealDevice() != nullptr, c.realDevice);
    if (client->GetWorker() != nullptr)
    {
        EXPECT_EQ(client->GetWorker()->GetThread(), nullptr);
    }
    EXPECT_EQ(client->InsertCPUFence(), 0u);
    if (c.realDevice)
        Real().calls.clear();
    // Far more than the ring would hold.
    for (int i = 0; i < 300; ++i)
        client->Clear(uint32_t(i), kColor, 1.0f, 0);
    client->PresentFrame();
    client->BeginFrame();
    client->FinishRendering();
    if (!c.realDevice)
    {
        EXPECT_EQ(client->GetRenderer(), 0);
        return;
    }
    EXPECT_TRUE(Real().HeldByCaller());
    EXPECT_EQ(Real().calls.size(), 303u);
    EXPECT_EQ(Real().calls[299], "Clear(299, 1, 0)");
    EXPECT_EQ(ContextLikeDevice::TakeViolations(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Flags, ThreadedDeviceWithoutReader,
                         testing::Values(ReaderlessCase{"NoThreadOfItsOwn", 1 | 16, true},
                                         ReaderlessCase{"ClientOnly", 1 | 8, false},
                                         ReaderlessCase{"NoWorker", 1 | 32, false}),
                         [](const testing::TestParamInfo<ReaderlessCase>& info) { return info.param.name; });

class ThreadedDeviceStats : public ThreadedDeviceSync, public testing::WithParamInterface<uint32_t>
{
};

// With a render thread a synchronisation hands over what the worker saw at
// the one before, as the real device's counters change on its own thread;
// without one it hands over the real device's counters of now.
TEST_P(ThreadedDeviceStats, SynchronisingTakesTheRealDevicesCounters)
{
    const bool threaded = GetParam() == 1;
    auto client = MakeClient(GetParam());
    ASSERT_NE(client, nullptr);
    client->ResetFrameStats();
    for (int i = 0; i < 3; ++i)
        client->Clear(1, kColor, 1.0f, 0);
    client->SyncFrameStats();
    EXPECT_EQ(client->GetFrameStats().counters.drawCalls, threaded ? 0 : 3);
    client->FinishRendering();
    client->SyncFrameStats();
    EXPECT_EQ(client->GetFrameStats().counters.drawCalls, 3);
}

// Saving and restoring reach the real device too, which keeps the counts.
TEST_P(ThreadedDeviceStats, SaveAndRestoreActOnTheRealDevice)
{
    auto client = MakeClient(GetParam());
    ASSERT_NE(client, nullptr);
    client->ResetFrameStats();
    client->Clear(1, kColor, 1.0f, 0);
    client->Clear(1, kColor, 1.0f, 0);
    client->SaveStats();
    client->Clear(1, kColor, 1.0f, 0);
    client->RestoreStats();
    client->FinishRendering();
    EXPECT_EQ(Real().GetFrameStats().counters.drawCalls, 2);
    client->ResetFrameStats();
    client->FinishRendering();
    EXPECT_EQ(Real().GetFrameStats().counters.drawCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(Flags, ThreadedDeviceStats, testing::Values(0u, 1u),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return info.param == 1 ? std::string("Threaded") : std::string("WithoutThread");
                         });

// A list plays once at its end and again at every call: what it holds must
// not count as progress of the main stream each time.
TEST_F(ThreadedDeviceSync, FencesAndPresentsInsideADisplayListPaceNothing)
{
    auto client = MakeClient(1);
    ASSERT_NE(client, nullptr);
    SetGfxDevice(client.get());
    client->BeginRecording();
    EXPECT_EQ(client->InsertCPUFence(), 1u);
    client->PresentFrame();
    // Waiting here for the list's present would wait for ever: the list has
    // not played yet.
    client->BeginFrame();
    client->EndFrame();
    GfxDisplayList* list = nullptr;
    ASSERT_TRUE(client->EndRecording(&list, nullptr));
    list->Call(nullptr);
    list->Call(nullptr);
    EXPECT_EQ(client->InsertCPUFence(), 2u);
    client->FinishRendering();
    EXPECT_EQ(Real().presents.load(), 3);
    EXPECT_EQ(client->GetWorker()->GetCompletedFences(), 2u);
    client->WaitOnCPUFence(2);
    EXPECT_TRUE(log.Take().empty());
    auto* threadedList = static_cast<ThreadedDisplayList*>(list);
    ThreadedDisplayList::Destroy(threadedList);
    SetGfxDevice(nullptr);
}
} // namespace
