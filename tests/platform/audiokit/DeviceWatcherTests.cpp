// The device list is a reader of the test's own; ALSA output goes to the file
// plugin of a configuration of the test's own.
#include "tests/platform/audiokit/AudioKitTest.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace audiokit;

namespace
{
std::atomic<int> g_ListVersion{0};
// Called by the watcher's thread while the test changes the version, hence the atomic. A new
// number gives a new text, which the watcher takes for a changed list.
std::string ReadVersionedList()
{
    return "devices " + std::to_string(g_ListVersion.load());
}

std::atomic<int> g_DeviceCallbacks{0};
int CountDeviceCallback(System*, int type, void*, void*)
{
    if (type == kSystemCallbackDeviceListChanged)
        ++g_DeviceCallbacks;
    return kOk;
}

template <class Condition>
bool WaitFor(Condition condition)
{
    // Sleeps 1000 x 2 ms or more before giving up, and asks once more at the end so that a change
    // during the last sleep still counts.
    for (int turn = 0; turn < 1000 && !condition(); ++turn)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return condition();
}
} // namespace

TEST(DeviceWatcherTest, EachChangeOfTheListIsReportedOnce)
{
    g_ListVersion = 0;
    std::atomic<int> changes{0};
    {
        DeviceWatcher watcher(&ReadVersionedList, std::chrono::milliseconds(1), [&] { ++changes; });
        // Time for several polls of the same text: the first reading is the starting point and not
        // a change.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(changes.load(), 0);
        g_ListVersion = 1;
        EXPECT_TRUE(WaitFor([&] { return changes.load() == 1; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(changes.load(), 1);
        g_ListVersion = 2;
        EXPECT_TRUE(WaitFor([&] { return changes.load() == 2; }));
    }
}

class DeviceListChangeTest : public AudioKitTest
{
protected:
    void TearDown() override
    {
        // The base teardown runs while the test's configuration is still in place. Freeing ALSA's
        // global configuration afterwards keeps the cached one out of later tests.
        AudioKitTest::TearDown();
        unsetenv("ALSA_CONFIG_PATH");
        snd_config_update_free_global();
    }
};

TEST_F(DeviceListChangeTest, ASystemPlayingThroughAlsaCallsItsCallbackFromTheWatcher)
{
    const std::string config = (m_Dir / "asound.conf").string();
    std::ofstream(config) << "pcm.!default {\n  type file\n  slave { pcm { type null } }\n  file \""
                          << (m_Dir / "alsa.raw").string() << "\"\n  format \"raw\"\n}\n";
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    // ALSA keeps its parsed configuration for the whole process, so the cache is dropped for the
    // new path to be read.
    snd_config_update_free_global();
    g_ListVersion = 0;
    g_DeviceCallbacks = 0;
    ASSERT_EQ(System::Create(&m_System), kOk);
    m_System->setOutput(kOutputAlsa);
    m_System->setVirtualClock(true);
    ASSERT_EQ(m_System->setDeviceListReader(&ReadVersionedList, std::chrono::milliseconds(1)), kOk);
    m_System->setCallback(&CountDeviceCallback);
    ASSERT_EQ(m_System->init(8, 0, nullptr), kOk);
    // The reader is accepted before init and refused after it, even when it is the same one.
    EXPECT_EQ(m_System->setDeviceListReader(&ReadVersionedList, std::chrono::milliseconds(1)), kErrInvalidParam);
    g_ListVersion = 5;
    // No update() is called here, so the count can only come from the watcher's side.
    EXPECT_TRUE(WaitFor([] { return g_DeviceCallbacks.load() == 1; }));
    m_System->close();
    g_ListVersion = 6;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(g_DeviceCallbacks.load(), 1); // the watcher stops with the system
}
