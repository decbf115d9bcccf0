// The host record and device flags cross threads: the mixer thread's master
// unit advances the clock while the main thread reads it, and a kit-thread
// device change is taken once by the main thread (run under TSan).
#include "platform/audiokit/KitHostRecord.h"
#include "tests/platform/audiokit/AudioKitTest.h"

#include <thread>

using namespace audiokit;

namespace
{
EffectHostRecord g_Host;
DeviceChangeFlags g_Devices;

int MasterRead(DSPState*, float* in, float* out, unsigned length, int inChannels, int)
{
    // Runs on the mixer thread for each block. At 64 frames a block, four blocks bring the clock
    // to the 256 the main thread waits for.
    g_Host.AdvanceClock(length);
    std::memcpy(out, in, length * unsigned(inChannels) * sizeof(float));
    return 0;
}

// Runs on the thread that reports the change, here kitThread. An empty driver list returns kOk and
// leaves the flags alone; otherwise the flag passed on is true just when selecting driver 0 again
// fails.
int DeviceListChanged(System* system, int type, void*, void*)
{
    if (type != kSystemCallbackDeviceListChanged)
        return 0;
    int drivers = 0;
    const int result = system->getNumDrivers(&drivers);
    if (result != kOk || drivers == 0)
        return result;
    g_Devices.MarkDeviceChanged(system->setDriver(0) != kOk);
    return 0;
}
} // namespace

TEST_F(AudioKitTest, HostClockAndDeviceFlagsCrossThreadsSafely)
{
    ASSERT_EQ(System::Create(&m_System), kOk);
    m_System->setOutput(kOutputNoSound);
    m_System->setDSPBufferSize(64, 4);
    ASSERT_EQ(m_System->init(8, 0, nullptr), kOk);
    m_System->getMasterChannelGroup(&m_Master);
    m_System->setCallback(DeviceListChanged);
    DSPDescription master;
    master.read = MasterRead;
    DSP* dsp = nullptr;
    ASSERT_EQ(m_System->createDSP(&master, &dsp), kOk);
    ASSERT_EQ(m_Master->addDSP(dsp, nullptr), kOk);

    std::thread kitThread([this] { m_System->NotifyDeviceListChanged(); });
    uint64_t seen = 0;
    // Bounded at 2000 sleeps of 1 ms or more, so a stalled mixer fails the check below instead of
    // hanging the test.
    for (int frame = 0; frame < 2000 && seen < 256; ++frame)
    {
        g_Host.flags.store(1);
        g_Host.sampleRate.store(m_System->SampleRate());
        seen = g_Host.dspClock.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The join comes before the flags are taken, so the callback has finished and its mark is
    // there to be found.
    kitThread.join();
    EXPECT_GE(seen, 256u);
    EXPECT_TRUE(g_Devices.TakeConfigurationChanged());
    EXPECT_TRUE(g_Devices.TakeDeviceWasChanged());
    EXPECT_FALSE(g_Devices.TakeResetRequested());
    EXPECT_FALSE(g_Devices.TakeConfigurationChanged()) << "taken once";
}
