// bilm's audio end to end: a level with a sine clip on a 2D play-on-awake
// source, built archived by the bundle builder, run headless on the stepped
// clock with the mix captured to a WAV file.
#include "tests/content/BilmRun.h"
#include "tests/support/ContentBundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
struct Capture
{
    int channels = 0;
    int rate = 0;
    std::vector<float> samples; // interleaved
};

uint32_t U32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

uint16_t U16(const std::string& bytes, size_t at)
{
    uint16_t value = 0;
    std::memcpy(&value, bytes.data() + at, 2);
    return value;
}

// The samples of a RIFF WAV file of 16-bit PCM or 32-bit float.
Capture ReadWav(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    Capture capture;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return capture;
    int format = 0;
    int bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const std::string id = bytes.substr(at, 4);
        const size_t size = std::min<size_t>(U32(bytes, at + 4), bytes.size() - at - 8);
        if (id == "fmt " && size >= 16)
        {
            format = U16(bytes, at + 8);
            capture.channels = U16(bytes, at + 10);
            capture.rate = int(U32(bytes, at + 12));
            bits = U16(bytes, at + 22);
        }
        else if (id == "data")
        {
            for (size_t i = at + 8; i + bits / 8 <= at + 8 + size; i += size_t(bits / 8))
            {
                if (format == 3 && bits == 32)
                {
                    float value = 0.0f;
                    std::memcpy(&value, bytes.data() + i, 4);
                    capture.samples.push_back(value);
                }
                else if (format == 1 && bits == 16)
                {
                    capture.samples.push_back(float(int16_t(U16(bytes, i))) / 32768.0f);
                }
            }
        }
        at += 8 + size + (size & 1);
    }
    return capture;
}

const char kSineLevel[] = R"(scene "Assets/Scenes/Main.orvex"

object AudioClip 3400 from "audio/sine.sounds"
  m_Name: "Sine"

object GameObject 3410
  m_Name: "Sine Source"
  m_IsActive: true
  m_Component: [{first: @Transform, second: &3411}, {first: @AudioSource, second: &3412}]

object Transform 3411
  m_GameObject: &3410

object AudioSource 3412
  m_GameObject: &3410
  m_audioClip: &3400
  m_PlayOnAwake: true
  m_Volume: 0.5
)";

TEST(AudioCapture, APlayOnAwakeSineAtHalfVolumePeaksAtHalfAndEndsWithItsClip)
{
    TestContent content(TestContent::Start::kDemo);
    content.Write("audio/sine.sounds", "sound Sine\n  kind: tone\n  frequency: 441\n  seconds: 1\n"
                                       "  rate: 44100\n  amplitude: 1\n  format: float\n");
    content.Write("level0.objects", kSineLevel);
    TemporaryFolder bundle;
    TemporaryFolder home;
    const ToolRun build = content.Build(bundle / "Data", true);
    ASSERT_EQ(build.status, 0) << build.errors;

    const std::string wav = bundle / "mix.wav";
    const ToolRun run = RunBilm(bundle.Path(), home.Path(), "--frames 120 --audio-capture '" + wav + "'", 120);
    ASSERT_EQ(run.status, 0) << run.output;
    const Capture capture = ReadWav(wav);
    ASSERT_GT(capture.channels, 0);
    ASSERT_GT(capture.rate, 0);
    const size_t frames = capture.samples.size() / size_t(capture.channels);
    // 120 frames of the game's time: at least its first two seconds.
    EXPECT_GE(double(frames), 2.0 * capture.rate);
    // The mix follows the virtual clock, not the frame count: at the
    // default 30 frames a second each frame spans two refreshes of 1/60 s,
    // so 120 frames are exactly four seconds of audio.
    EXPECT_NEAR(double(frames), 4.0 * capture.rate, capture.rate / 60.0);

    float peak = 0.0f;
    size_t firstSounding = frames;
    size_t lastSounding = 0;
    for (size_t i = 0; i < capture.samples.size(); ++i)
    {
        const float magnitude = std::fabs(capture.samples[i]);
        peak = std::max(peak, magnitude);
        if (magnitude > 1e-4f)
        {
            firstSounding = std::min(firstSounding, i / size_t(capture.channels));
            lastSounding = i / size_t(capture.channels);
        }
    }
    EXPECT_NEAR(peak, 0.5f, 1e-3f);
    // It starts within the first frames and sounds for the clip's one second,
    // then the mix is silent.
    EXPECT_LT(firstSounding, size_t(capture.rate / 10));
    EXPECT_NEAR(double(lastSounding - firstSounding), double(capture.rate), capture.rate / 100.0);
}
} // namespace

namespace
{
// The demo's level 0: its camera carries the listener and the menu loop plays
// from the start at half volume, looping, through the whole run.
TEST(AudioCapture, TheDemoLevelPlaysItsMusicLoopFromTheStart)
{
    const TestContent content(TestContent::Start::kDemo);
    TemporaryFolder bundle;
    TemporaryFolder home;
    const ToolRun build = content.Build(bundle / "Data", true);
    ASSERT_EQ(build.status, 0) << build.errors;
    const std::string wav = bundle / "mix.wav";
    const ToolRun run = RunBilm(bundle.Path(), home.Path(), "--frames 120 --audio-capture '" + wav + "'", 120);
    ASSERT_EQ(run.status, 0) << run.output;
    const Capture capture = ReadWav(wav);
    ASSERT_EQ(capture.channels, 2);
    // Amplitude 0.1 at volume 0.5, in each of the last tenth's blocks too:
    // the loop goes on past its four seconds.
    const size_t frames = capture.samples.size() / 2;
    ASSERT_GT(frames, size_t(capture.rate));
    float peak = 0.0f;
    float tailPeak = 0.0f;
    for (size_t i = 0; i < capture.samples.size(); ++i)
    {
        peak = std::max(peak, std::fabs(capture.samples[i]));
        if (i / 2 > frames - frames / 10)
            tailPeak = std::max(tailPeak, std::fabs(capture.samples[i]));
    }
    EXPECT_NEAR(peak, 0.05f, 1e-3f);
    EXPECT_NEAR(tailPeak, 0.05f, 1e-3f);
}
} // namespace
