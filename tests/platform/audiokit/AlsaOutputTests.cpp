// ALSA is only ever reached through a configuration of the test's own: its
// default PCM is the file plugin over the null plugin, so no device opens.
#include "tests/platform/audiokit/AudioKitTest.h"

#include <alsa/asoundlib.h>

#include <cstdlib>

using namespace audiokit;

namespace
{
int g_Warnings = 0;
void CountWarning(const char*)
{
    ++g_Warnings;
}
} // namespace

// Each test picks its own ALSA configuration with UseAlsaConfig, and has to do so before
// StartAlsa, whose init opens the default PCM.
class AlsaOutputTest : public AudioKitTest
{
protected:
    // Every call overwrites the same asound.conf, so a test can change the default device midway.
    // Dropping alsa-lib's cached global configuration makes the next open parse the new text;
    // without it the earlier default could still be used.
    void UseAlsaConfig(const std::string& text)
    {
        const std::string config = (m_Dir / "asound.conf").string();
        std::ofstream(config) << text;
        setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
        snd_config_update_free_global();
    }

    void TearDown() override
    {
        // The system is released while its configuration still stands. The variable is cleared
        // afterwards so that later tests in this process don't look in this test's folder.
        AudioKitTest::TearDown();
        unsetenv("ALSA_CONFIG_PATH");
        snd_config_update_free_global();
    }

    void StartAlsa()
    {
        ASSERT_EQ(System::Create(&m_System), kOk);
        // Set before init so that a fallback during init is counted too.
        m_System->setWarningCallback(CountWarning);
        m_System->setOutput(kOutputAlsa);
        // Frames are mixed only when Mix advances the clock, which is what makes the exact file
        // sizes below predictable.
        m_System->setVirtualClock(true);
        m_System->setSoftwareFormat(48000, 8);
        m_System->setDSPBufferSize(256, 4);
        ASSERT_EQ(m_System->init(8, 0, nullptr), kOk);
        m_System->getMasterChannelGroup(&m_Master);
    }
};

TEST_F(AlsaOutputTest, WritesTheMixThroughTheDefaultDevice)
{
    const std::string raw = (m_Dir / "alsa.raw").string();
    UseAlsaConfig("pcm.!default {\n  type file\n  slave { pcm { type null } }\n  file \"" + raw +
                  "\"\n  format \"raw\"\n}\n");
    // The counter outlives a single test, so each one starts it from zero.
    g_Warnings = 0;
    StartAlsa();
    OutputType type = kOutputAutoDetect;
    m_System->getOutput(&type);
    EXPECT_EQ(type, kOutputAlsa);
    Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(-1, OpenSub(WriteBank(Ramp(200), 48000)), false, &channel), kOk);
    Mix(512);
    m_System->close();

    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 512 stereo frames of 4-byte floats make 4096 bytes.
    ASSERT_EQ(bytes.size(), 512u * 2u * sizeof(float));
    std::vector<float> samples(1024);
    std::memcpy(samples.data(), bytes.data(), bytes.size());
    // Samples are interleaved, so frame 100 sits at indexes 200 and 201. Ramp(200) holds 100/200 =
    // 0.5 there, and the mono sound reaches both sides at full level.
    EXPECT_FLOAT_EQ(samples[2 * 100], 0.5f);
    EXPECT_FLOAT_EQ(samples[2 * 100 + 1], 0.5f);
    // Frame 300 lies past the 200-frame sound, so it is silent.
    EXPECT_EQ(samples[2 * 300], 0.0f);
    EXPECT_EQ(g_Warnings, 0);
}

TEST_F(AlsaOutputTest, FallsBackToTheNullOutputWithOneWarning)
{
    UseAlsaConfig("# no default PCM at all\n");
    g_Warnings = 0;
    StartAlsa();
    OutputType type = kOutputAutoDetect;
    m_System->getOutput(&type);
    EXPECT_EQ(type, kOutputNoSound);
    EXPECT_EQ(g_Warnings, 1);
    // The clock still advances on the fallback output.
    Mix(256);
    EXPECT_EQ(m_System->DSPClock(), 256u);
}

namespace
{
// Gives an empty vector when the file can't be opened, and drops trailing bytes that don't fill a
// float.
std::vector<float> ReadRaw(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

std::string RecordingDefault(const std::string& raw)
{
    return "pcm.!default {\n  type file\n  slave { pcm { type null } }\n  file \"" + raw +
           "\"\n  format \"raw\"\n}\n";
}
} // namespace

// The device the output had went away and ALSA's default now names another
// one: selecting the driver again (what a device-list change does) sends the
// mix on to the new default; with no default left it goes to the null output
// and says so, and a later change finds the device again.
TEST_F(AlsaOutputTest, SelectingTheDriverAgainReopensTheOutputOnTheDefaultDevice)
{
    const std::string first = (m_Dir / "first.raw").string();
    const std::string second = (m_Dir / "second.raw").string();
    const std::string third = (m_Dir / "third.raw").string();
    UseAlsaConfig(RecordingDefault(first));
    g_Warnings = 0;
    StartAlsa();
    Channel* channel = nullptr;
    // 4800 frames outlast the 1152 mixed in this test, so the sound is still playing at every
    // switch.
    ASSERT_EQ(m_System->playSound(-1, OpenSub(WriteBank(std::vector<float>(4800, 0.25f), 48000)), false, &channel),
              kOk);
    Mix(256);

    UseAlsaConfig(RecordingDefault(second));
    ASSERT_EQ(m_System->setDriver(0), kOk);
    Mix(512);
    EXPECT_EQ(ReadRaw(first).size(), 256u * 2u) << "the first device got only what came before";

    UseAlsaConfig("# the device was removed\n");
    EXPECT_EQ(m_System->setDriver(0), kErrOutputInit);
    EXPECT_EQ(g_Warnings, 1);
    // These 256 frames go to the null output, so the second file stays at 512.
    Mix(256);
    const std::vector<float> onSecond = ReadRaw(second);
    ASSERT_EQ(onSecond.size(), 512u * 2u);
    EXPECT_FLOAT_EQ(onSecond[0], 0.25f);

    UseAlsaConfig(RecordingDefault(third));
    ASSERT_EQ(m_System->setDriver(0), kOk);
    Mix(128);
    m_System->close();
    EXPECT_EQ(ReadRaw(third).size(), 128u * 2u);
    // Still one: finding a device again raises no warning.
    EXPECT_EQ(g_Warnings, 1);
}
