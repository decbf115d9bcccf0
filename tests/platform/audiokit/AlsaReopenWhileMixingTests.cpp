// The mixer thread writes each block while the main thread selects the
// driver again: the output it writes to is swapped under it. ALSA reaches
// only the test's own file-over-null device.
#include "tests/platform/audiokit/AudioKitTest.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

using namespace audiokit;

namespace
{
std::atomic<int> g_Warnings{0};
void CountWarning(const char*)
{
    ++g_Warnings;
}

// Blocks the mixer thread has mixed, for the main thread to wait on.
struct MixedBlocks
{
    std::mutex mutex;
    std::condition_variable mixed;
    long count = 0;

    void Add()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++count;
        }
        mixed.notify_all();
    }
    // True once `after` blocks have been mixed since `from`.
    bool WaitPast(long from, long after)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Only a guard against a stuck mixer: any pace passes.
        return mixed.wait_for(lock, std::chrono::minutes(1), [&] { return count >= from + after; });
    }
    long Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return count;
    }
};

int CountBlock(DSPState* state, float*, float* out, unsigned length, int, int outChannels)
{
    void* user = nullptr;
    state->instance->getUserData(&user);
    for (unsigned i = 0; i < length * unsigned(outChannels); ++i)
        out[i] = 0.25f;
    static_cast<MixedBlocks*>(user)->Add();
    return 0;
}
} // namespace

class AlsaReopenWhileMixingTest : public AudioKitTest
{
protected:
    void TearDown() override
    {
        AudioKitTest::TearDown();
        unsetenv("ALSA_CONFIG_PATH");
        snd_config_update_free_global();
    }
};

TEST_F(AlsaReopenWhileMixingTest, TheMixGoesOnThroughEveryReopenOfTheDevice)
{
    const std::string config = (m_Dir / "asound.conf").string();
    std::ofstream(config) << "pcm.!default {\n  type file\n  slave { pcm { type null } }\n  file \"" +
                                 (m_Dir / "out.raw").string() + "\"\n  format \"raw\"\n}\n";
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    snd_config_update_free_global();
    g_Warnings = 0;

    ASSERT_EQ(System::Create(&m_System), kOk);
    m_System->setWarningCallback(CountWarning);
    m_System->setOutput(kOutputAlsa);
    m_System->setSoftwareFormat(48000, 8);
    m_System->setDSPBufferSize(256, 4);
    ASSERT_EQ(m_System->init(8, 0, nullptr), kOk);

    MixedBlocks blocks;
    DSPDescription description;
    description.userData = &blocks;
    description.read = &CountBlock;
    DSP* unit = nullptr;
    ASSERT_EQ(m_System->createDSP(&description, &unit), kOk);
    Channel* channel = nullptr;
    ASSERT_EQ(m_System->playDSP(-1, unit, false, &channel), kOk);

    ASSERT_TRUE(blocks.WaitPast(0, 1));
    for (int reopen = 0; reopen < 8; ++reopen)
    {
        const long before = blocks.Count();
        ASSERT_EQ(m_System->setDriver(0), kOk) << reopen;
        ASSERT_TRUE(blocks.WaitPast(before, 2)) << "mixing stopped after reopen " << reopen;
    }
    m_System->close();
    EXPECT_EQ(g_Warnings.load(), 0);
}
