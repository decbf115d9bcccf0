#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientFactory.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int32_t kRenderer = 11;

// A device one thread holds at a time, as a GL context is; it notes every
// take while another holds it and every call from a thread not holding it.
class HeldDevice : public RecordingGfxDevice
{
public:
    using RecordingGfxDevice::RecordingGfxDevice;
    void AcquireThreadOwnership() override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Held && m_Holder != std::this_thread::get_id())
            m_Violations.push_back("acquire while held elsewhere");
        m_Held = true;
        m_Holder = std::this_thread::get_id();
    }
    void ReleaseThreadOwnership() override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Held || m_Holder != std::this_thread::get_id())
            m_Violations.push_back("release by a thread not holding");
        m_Held = false;
    }
    void SetBackfaceFromTransform(bool flip) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Held || m_Holder != std::this_thread::get_id())
            m_Violations.push_back("call by a thread not holding");
        ++m_Calls;
        (void)flip;
    }
    std::vector<std::string> TakeViolations()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return std::exchange(m_Violations, {});
    }
    int Calls()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Calls;
    }

    static inline HeldDevice* s_Last = nullptr;

private:
    std::mutex m_Mutex;
    bool m_Held = true;
    std::thread::id m_Holder = std::this_thread::get_id();
    std::vector<std::string> m_Violations;
    int m_Calls = 0;
};

GfxDevice* MakeDevice(int32_t renderer, bool)
{
    HeldDevice::s_Last = new HeldDevice(renderer);
    return HeldDevice::s_Last;
}

// Two loading threads each take the device from the render thread, use it
// directly and give it back, at the same time: each must wait for the other
// to give it back, and the render thread must have it again at the end.
TEST(OwnershipFromTwoThreads, EachTakerHoldsTheDeviceAloneAndTheRenderThreadGetsItBack)
{
    ScopedGraphicsCaps caps;
    SetRealGfxDeviceFactory(kRenderer, &MakeDevice);
    std::unique_ptr<GfxDeviceClient> client(
        static_cast<GfxDeviceClient*>(CreateGfxDeviceClientOrDirect(kRenderer, 1)));
    ASSERT_NE(client, nullptr);
    SetGfxDevice(client.get());
    HeldDevice& real = *HeldDevice::s_Last;
    real.TakeViolations();

    constexpr int kRounds = 300;
    auto taker = [&client]
    {
        for (int i = 0; i < kRounds; ++i)
        {
            client->AcquireThreadOwnership();
            client->AcquireThreadOwnership();
            client->SetBackfaceFromTransform(i % 2 == 0);
            client->ReleaseThreadOwnership();
            client->ReleaseThreadOwnership();
        }
    };
    std::thread first(taker);
    std::thread second(taker);
    first.join();
    second.join();

    EXPECT_TRUE(client->RecordsCalls());
    client->SetBackfaceFromTransform(true);
    client->FinishRendering();
    EXPECT_EQ(real.Calls(), 2 * kRounds + 1);
    EXPECT_EQ(real.TakeViolations(), std::vector<std::string>{});

    client.reset();
    SetGfxDevice(nullptr);
    SetRealGfxDevice(nullptr);
    SetRealGfxDeviceFactory(kRenderer, nullptr);
    SetGfxThreadingMode(0);
}
} // namespace
