#pragma once

// A running object model with the audio classes and an audio manager at
// index 3 whose kit mixes on the virtual clock into the null output: a test
// mixes exactly the frames it asks for (MixFrames) and sees the DSP clock,
// start delays and end callbacks that follow from them. Banks are written
// from float samples into a temporary folder.

#include "Runtime/Audio/AudioClassList.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManagedSource.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioOutputChoice.h"
#include "Runtime/Audio/SoundChannel.h"
#include "Runtime/Audio/SoundManager.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/TemporaryHome.h"

#include "platform/audiokit/AudioBankFormat.h"
#include "platform/audiokit/KitSystem.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// A source as the manager keeps it: it counts what the manager asks of it
// and remembers which channels it was told had finished.
class RecordingSource : public AudioManagedSource
{
public:
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void UpdatePauseState() override { ++pauseUpdates; }
    void UpdateAllChannels3D() override { ++updates3D; }
    SoundChannel& GetMainChannel() override { return mainChannel; }
    void SetHasScheduledStart(bool scheduled) override { hasScheduledStart = scheduled; }
    void OnChannelFinished(const SoundChannel& finished) override { finishedChannels.push_back(finished.GetShared()); }
    void ReleaseGroupsAndFilters() override { ++releases; }
    void RebuildAfterRestart() override { ++rebuilds; }

    SoundChannel mainChannel;
    bool hasScheduledStart = false;
    int updates = 0;
    int fixedUpdates = 0;
    int pauseUpdates = 0;
    int updates3D = 0;
    int releases = 0;
    int rebuilds = 0;
    std::vector<const void*> finishedChannels;
};

class AudioTest : public HierarchyTest
{
protected:
    static constexpr int kRate = 48000;

    void SetUp() override
    {
        CreateFileSystem();
        HierarchyTest::SetUp();
        AudioOutputChoice choice;
        choice.output = audiokit::kOutputNoSound;
        choice.virtualClock = true;
        SetAudioOutputChoice(choice);
        m_Manager = &Produce<AudioManager>();
        m_Manager->Reset();
        m_Manager->SetSampleRate(kRate);
        ConfigureManager(*m_Manager);
        SetManagerInTable(kAudioManager, m_Manager);
        if (StartsKit())
            m_Manager->AwakeFromLoad(kDidLoadFromDisk);
    }

    void TearDown() override
    {
        m_Manager->Cleanup();
        HierarchyTest::TearDown();
        SetManagerInTable(kAudioManager, nullptr);
        SetAudioOutputChoice(AudioOutputChoice());
        DestroyFileSystem();
    }

    void RegisterExtraClasses() override { RegisterAudioClasses(); }
    virtual void ConfigureManager(AudioManager&) {}
    virtual bool StartsKit() const { return true; }

    audiokit::System& Kit() { return *m_Manager->GetFMODSystem(); }
    SoundManager& Sounds() { return *m_Manager->GetSoundManager(); }

    // Mixes the frames on the virtual clock, then runs the frame's audio work.
    void MixFrames(uint64_t frames)
    {
        Kit().advanceVirtualClock(frames);
        m_Manager->Update();
        Sounds().Update();
    }

    // A one-sub-sound float bank of mono samples.
    SoundResource WriteBank(const std::vector<float>& samples, uint32_t rate, const std::string& name = "sound.bank")
    {
        audiokit::BankEntry entry;
        entry.format = audiokit::BankSampleFormat::PcmFloat;
        entry.channels = 1;
        entry.frequency = rate;
        entry.frames = samples.size();
        std::vector<uint8_t> data(samples.size() * 4);
        std::memcpy(data.data(), samples.data(), data.size());
        const std::vector<uint8_t> bank = audiokit::WriteBank({entry}, {data});
        SoundResource resource;
        resource.path = m_Folder / name;
        std::ofstream(resource.path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bank.data()), std::streamsize(bank.size()));
        return resource;
    }

    SoundResource WriteTone(size_t frames, const std::string& name = "tone.bank")
    {
        std::vector<float> samples(frames);
        for (size_t i = 0; i < frames; ++i)
            samples[i] = 0.5f * std::sin(float(i) * 0.05f);
        return WriteBank(samples, kRate, name);
    }

    SoundHandle OpenBlocking(const SoundResource& resource, const SoundClipInfo& clip = SoundClipInfo(),
                             uint32_t flags = 0)
    {
        return Sounds().GetHandle(resource, 0, audiokit::kModeLoopOff | audiokit::kModeCreateSample, flags, clip);
    }

    TemporaryFolder m_Folder;
    AudioManager* m_Manager = nullptr;
};
