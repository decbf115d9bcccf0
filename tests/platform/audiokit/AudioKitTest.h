/*
 * Gives audio tests a fixture that builds a sound system, feeds it generated banks and lets them
 * inspect the mix. A test usually starts the system, writes samples to a bank file, opens its
 * sub-sound and plays it, then calls Mix to produce an exact number of frames. Capture taps the
 * master group into a buffer that Left reads back. Capture and OpenSub need a started system, and
 * Capture also needs the master group that StartKit fetches.
 */
#pragma once

#include "platform/audiokit/AudioBankFormat.h"
#include "platform/audiokit/KitSystem.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A kit on the virtual clock (null output unless a test picks another) and
// banks written from float samples into the test's own folder.
class AudioKitTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Null when a test ends before creating a system. Releasing here, before the members are
        // destroyed, keeps the capture buffer and the folder alive for as long as the system may
        // use them.
        if (m_System)
            m_System->release();
    }

    // A failed ASSERT leaves only this helper, not the calling test, and m_Master then stays null.
    void StartKit(audiokit::OutputType output = audiokit::kOutputNoSound, int realVoices = 64, int virtualVoices = 64)
    {
        ASSERT_EQ(audiokit::System::Create(&m_System), audiokit::kOk);
        ASSERT_EQ(m_System->setOutput(output), audiokit::kOk);
        ASSERT_EQ(m_System->setVirtualClock(true), audiokit::kOk);
        ASSERT_EQ(m_System->setSoftwareFormat(48000, 8), audiokit::kOk);
        ASSERT_EQ(m_System->setDSPBufferSize(256, 4), audiokit::kOk);
        ASSERT_EQ(m_System->setSoftwareChannels(realVoices), audiokit::kOk);
        ASSERT_EQ(m_System->init(virtualVoices, 0, nullptr), audiokit::kOk);
        m_System->getMasterChannelGroup(&m_Master);
    }

    // Writes a one-sub-sound float bank of mono samples at `rate`.
    std::string WriteBank(const std::vector<float>& samples, uint32_t rate, const std::string& name = "sound.bank")
    {
        audiokit::BankEntry entry;
        entry.format = audiokit::BankSampleFormat::PcmFloat;
        entry.channels = 1;
        entry.frequency = rate;
        // One channel, so each sample is a frame.
        entry.frames = samples.size();
        std::vector<uint8_t> data(samples.size() * 4);
        std::memcpy(data.data(), samples.data(), data.size());
        const std::vector<uint8_t> bank = audiokit::WriteBank({entry}, {data});
        const std::string path = (m_Dir / name).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bank.data()), std::streamsize(bank.size()));
        return path;
    }

    // Returns null after recording a failure; EXPECT is used because gtest's ASSERT macros need a
    // function returning void.
    audiokit::Sound* OpenSub(const std::string& path, uint32_t mode = audiokit::kModeLoopOff)
    {
        audiokit::Sound* container = nullptr;
        EXPECT_EQ(m_System->createSound(path.c_str(), mode, nullptr, &container), audiokit::kOk);
        audiokit::Sound* sub = nullptr;
        if (container)
        {
            EXPECT_EQ(container->getSubSound(0, &sub), audiokit::kOk);
        }
        return sub;
    }

    // A DSP on the master group that records what reaches it.
    void Capture()
    {
        audiokit::DSPDescription description;
        std::strcpy(description.name, "capture");
        description.userData = &m_Captured;
        // The lambda captures nothing and reaches the buffer through the user data instead. Blocks
        // are appended, so several Mix calls form one continuous recording.
        description.read = [](audiokit::DSPState* state, float* in, float* out, unsigned length, int inChannels,
                              int) {
            void* user = nullptr;
            state->instance->getUserData(&user);
            auto* captured = static_cast<std::vector<float>*>(user);
            captured->insert(captured->end(), in, in + length * unsigned(inChannels));
            // Passes the input on, so capturing doesn't silence the mix.
            std::memcpy(out, in, length * unsigned(inChannels) * sizeof(float));
            return 0;
        };
        audiokit::DSP* dsp = nullptr;
        ASSERT_EQ(m_System->createDSP(&description, &dsp), audiokit::kOk);
        ASSERT_EQ(m_Master->addDSP(dsp, nullptr), audiokit::kOk);
    }

    void Mix(uint64_t frames)
    {
        ASSERT_EQ(m_System->advanceVirtualClock(frames), audiokit::kOk);
        ASSERT_EQ(m_System->update(), audiokit::kOk);
    }

    // Left samples have even indexes in the stereo recording: frame 3 is at index 6. The frame
    // must already have been captured.
    float Left(size_t frame) const { return m_Captured[2 * frame]; }

    // Declared before m_Dir, whose initializer reads it.
    TemporaryFolder m_Folder;
    std::filesystem::path m_Dir = m_Folder.Path();
    audiokit::System* m_System = nullptr;
    audiokit::ChannelGroup* m_Master = nullptr;
    std::vector<float> m_Captured;
};

// Rises from 0 and stays below 1, so a sample's value tells its frame: Ramp(200) ends at 199/200 =
// 0.995.
inline std::vector<float> Ramp(size_t count)
{
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = float(i) / float(count);
    return samples;
}
