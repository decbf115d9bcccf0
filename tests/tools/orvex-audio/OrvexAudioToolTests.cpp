/*
 * Runs the audio tool as a separate program on small text specifications and judges the banks it
 * writes. A good specification is synthesised, read back with audiokit's bank reader, decoded to
 * samples and also listed by the tool's own info command. Faulty specifications, and files that
 * are no complete bank, have to end with status 1 and a message that names the file and line.
 */
#include "platform/audiokit/AudioBankFormat.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace
{
// GoogleTest builds a new fixture object for each test, so the tests do not share a folder and can
// reuse file names.
class OrvexAudioTool : public ::testing::Test
{
protected:
    // An existing file of the same name is replaced, which lets the error cases write bad.sounds
    // again and again.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = m_Folder.Path() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    // The status is returned unchecked, since some callers expect success and others failure.
    ToolRun Synth(const std::string& spec, const std::string& bank)
    {
        return RunToolProgram(ORVEX_AUDIO_TOOL, {"synth", spec, "-o", bank}, m_Folder.Path() + "/errors.txt");
    }

    std::vector<uint8_t> Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    TemporaryFolder m_Folder;
};
} // namespace

TEST_F(OrvexAudioTool, SynthesisesToneSweepAndNoiseWithEnvelopes)
{
    // Fields left out fall back to defaults: Hiss names neither rate nor format, yet is expected
    // at 44100 Hz and as pcm16. A '#' starts a comment on a line of its own or after a value.
    const std::string spec = Write("ui.sounds", "# two sounds and a burst\n"
                                                "sound Beep\n"
                                                "  kind: tone\n"
                                                "  frequency: 1000\n"
                                                "  rate: 8000\n"
                                                "  seconds: 0.5\n"
                                                "  amplitude: 0.5\n"
                                                "  attack: 0.1 # ramps up\n"
                                                "  format: float\n"
                                                "sound Rise\n"
                                                "  kind: sweep\n"
                                                "  frequency: 100\n"
                                                "  to: 2000\n"
                                                "  channels: 2\n"
                                                "  format: pcm8\n"
                                                "sound Hiss\n"
                                                "  kind: noise\n"
                                                "  seed: 7\n"
                                                "  seconds: 0.1\n"
                                                "  release: 0.1\n");
    const std::string bank = m_Folder.Path() + "/ui.bank";
    ASSERT_EQ(Synth(spec, bank).status, 0);
    const std::vector<uint8_t> bytes = Read(bank);
    std::vector<audiokit::BankEntry> entries;
    ASSERT_EQ(audiokit::ReadBankEntries(bytes.data(), bytes.size(), entries), 0);
    ASSERT_EQ(entries.size(), 3u);
    // Frames are rate times seconds: 8000 * 0.5 = 4000 here, and 44100 * 0.1 = 4410 for the noise.
    EXPECT_EQ(entries[0].frames, 4000u);
    EXPECT_EQ(entries[1].channels, 2u);
    EXPECT_EQ(entries[1].format, audiokit::BankSampleFormat::Pcm8);
    EXPECT_EQ(entries[2].frames, 4410u);

    std::vector<float> tone;
    audiokit::DecodeBankSamples(entries[0], bytes.data(), tone);
    // The attack of 0.1 s lasts 800 samples at 8000 Hz. Within the first 80 the gain reaches about
    // a tenth, so the peak is about 0.05, under the limit of 0.06. Samples 2000 to 2079 lie well
    // past the ramp and span ten periods of 8 samples, so their peak must reach the full amplitude
    // of 0.5.
    float early = 0.0f, late = 0.0f;
    for (size_t i = 0; i < 80; ++i)
        early = std::max(early, std::fabs(tone[i]));
    for (size_t i = 2000; i < 2080; ++i)
        late = std::max(late, std::fabs(tone[i]));
    EXPECT_LT(early, 0.06f) << "the attack starts from silence";
    EXPECT_NEAR(late, 0.5f, 1e-3f);

    // The same seed gives the same noise; it fades out to silence.
    const std::string again = m_Folder.Path() + "/again.bank";
    ASSERT_EQ(Synth(spec, again).status, 0);
    // The whole files are compared, so the tone, the sweep and the bank's layout have to repeat
    // exactly as well, not just the noise.
    EXPECT_EQ(Read(again), bytes);
    std::vector<float> noise;
    audiokit::DecodeBankSamples(entries[2], bytes.data(), noise);
    // A single noise sample can happen to be close to zero, so three neighbours are added up.
    EXPECT_GT(std::fabs(noise[100]) + std::fabs(noise[101]) + std::fabs(noise[102]), 0.0f);
    // The release is as long as the sound, so the fade covers all of it. At the last of 4410
    // samples the gain is down to about 1/4410, or 0.0002, below the limit of 0.001.
    EXPECT_LT(std::fabs(noise.back()), 1e-3f);

    const ToolRun info = RunToolProgram(ORVEX_AUDIO_TOOL, {"info", bank});
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.output.find("0: float, 1 channels, 8000 Hz, 4000 frames (0.500 s)"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("2: pcm16"), std::string::npos);
}

TEST_F(OrvexAudioTool, ErrorsNameTheFileAndLine)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"sound A\n  kind: square\n", "bad.sounds:2: kind must be tone, sweep or noise, not \"square\""},
        {"  rate: 8000\n", "bad.sounds:1: a field before the first sound"},
        {"sound A\n\n  rate: fast\n", "bad.sounds:3: \"fast\" is not a number"},
        {"sound A\n  channels: 9\n", "bad.sounds:2: channels must be a whole number from 1 to 8"},
        {"sound A\n  pitch: 2\n", "bad.sounds:2: unknown field \"pitch\""},
        {"sound A\n  pitch: high\n", "bad.sounds:2: unknown field \"pitch\""},
        {"# nothing\n\n", "bad.sounds:0: no sounds"},
        {"sound A\n  seconds: 0\n", "bad.sounds:1: sound A has no samples"},
        {"music A\n", "bad.sounds:1: expected \"sound NAME\""},
    };
    for (const Case& c : cases)
    {
        const std::string spec = Write("bad.sounds", c.text);
        const ToolRun run = Synth(spec, m_Folder.Path() + "/out.bank");
        EXPECT_EQ(run.status, 1) << c.text;
        // The table holds only the file name, so the folder is put in front to check that the
        // message carries the full path as given.
        EXPECT_NE(run.errors.find(m_Folder.Path() + "/" + c.error), std::string::npos)
            << c.text << run.errors;
    }
    // Four bytes run out before the reader has what it needs, which is reported as the end of the
    // file. The specification text below is longer and is refused for its content instead.
    const std::string truncated = Write("short.bank", "OABK");
    const ToolRun info = RunToolProgram(ORVEX_AUDIO_TOOL, {"info", truncated}, m_Folder.Path() + "/errors.txt");
    EXPECT_EQ(info.status, 1);
    EXPECT_NE(info.errors.find(truncated + ":0: End of file"), std::string::npos) << info.errors;
    const std::string notBank = Write("spec.bank", "sound A\n  rate: 8000\n");
    const ToolRun wrong = RunToolProgram(ORVEX_AUDIO_TOOL, {"info", notBank}, m_Folder.Path() + "/errors.txt");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.errors.find(notBank + ":0: The sound bank is damaged or not a sound bank."), std::string::npos)
        << wrong.errors;
}
