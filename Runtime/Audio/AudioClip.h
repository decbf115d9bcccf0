#pragma once

#include "Runtime/Audio/AudioClipMode.h"
#include "Runtime/Audio/SoundChannel.h"
#include "Runtime/Audio/SoundHandle.h"
#include "Runtime/Audio/SoundList.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Files/StreamedResource.h"

#include <cstdint>

// A sound asset: the description of one encoded sound (format, length, how
// to load it) and where its bytes live inside a resource file.
class SampleClip : public NamedObject
{
    ORVEX_DECLARE_CLASS(SampleClip, NamedObject, ClassID::SampleClip, false)
    ORVEX_DECLARE_SERIALIZE(SampleClip)
public:
    SampleClip(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~SampleClip() override;

    void Cleanup() override;

    // The sound's load state; 0 with audio disabled or no sound.
    virtual int GetLoadState() const;
    // Opens the sound of a clip that preloads or whose audio data is loaded.
    void LoadSound();
    // Replaces the clip's sound by a fresh one; whether it now has one.
    bool ReloadSound();
    // Lets go of the sound (the kit it lives on is stopping).
    void ReleaseSound();
    // For clips that do not preload: open and drop the sound on request.
    bool LoadAudioData();
    bool UnloadAudioData();
    // A channel on the clip's sound, created paused as asked, starting at a
    // DSP-clock time (0: at once); empty when the sound failed.
    SoundChannel CreateChannel(bool paused, uint64_t startTime);
    const SoundHandle& GetSound() const { return m_Sound; }
    bool GetAudioDataLoaded() const { return m_AudioDataLoaded; }
    SoundListNode<SampleClip>& GetModifiedClipNode() { return m_ModifiedClipNode; }

    float GetLength() const { return m_Length; }
    int32_t GetFrequency() const { return m_Frequency; }
    int32_t GetChannelCount() const { return m_Channels; }
    int32_t GetBitsPerSample() const { return m_BitsPerSample; }
    bool IsTrackerFormat() const { return m_IsTrackerFormat; }
    int32_t GetLoadType() const { return m_LoadType; }
    int32_t GetCompressionFormat() const { return m_CompressionFormat; }
    int32_t GetSubsoundIndex() const { return m_SubsoundIndex; }
    bool GetPreloadAudioData() const { return m_PreloadAudioData; }
    bool GetLoadInBackground() const { return m_LoadInBackground; }
    bool GetLegacy3D() const { return m_Legacy3D; }
    const StreamedResource& GetResource() const { return m_Resource; }
    // Length times frequency, truncated.
    uint32_t GetSampleCount() const;

    AudioClipOpenFacts GetOpenFacts() const;
    // The kit mode of the open; a tracker clip that asked for a background
    // load reports that it will block.
    uint32_t ComputeMode() const;
    uint32_t ComputeSoundFlags() const;

protected:
    int32_t m_Frequency = 0;
    int32_t m_Channels = 0;
    int32_t m_BitsPerSample = 0;
    bool m_IsTrackerFormat = false;
    float m_Length = 0.0f;
    int32_t m_LoadType = kDecompressOnLoad;
    int32_t m_SubsoundIndex = 0;
    bool m_PreloadAudioData = true;
    bool m_LoadInBackground = false;
    bool m_Legacy3D = false;
    StreamedResource m_Resource;
    int32_t m_CompressionFormat = 0;
    SoundHandle m_Sound;
    bool m_AudioDataLoaded = false;
    SoundListNode<SampleClip> m_ModifiedClipNode{this};

    SoundResource GetSoundResource() const;
    SoundClipInfo GetSoundClipInfo() const;
};

// The clip class scene data and scripts refer to.
class AudioClip : public SampleClip
{
    ORVEX_DECLARE_CLASS(AudioClip, SampleClip, ClassID::AudioClip, false)
    ORVEX_DECLARE_SERIALIZE(AudioClip)
public:
    AudioClip(MemLabelId label, ObjectCreationMode mode) : SampleClip(label, mode) {}
    ~AudioClip() override;
    // Lets go of a sound the loader opened for a clip that was never awoken:
    // the destructor may run on the batch-delete worker, and the sound
    // manager's lists are the main thread's.
    void Cleanup() override;

    // May run on the loader's thread: opens the kit sound that AwakeFromLoad
    // hands to the sound manager, touching no list of it.
    void PrepareAfterRead() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

private:
    // Frees the sound opened on the loader's thread: on the kit it came
    // from, or only our record of it when that kit has stopped (its sounds
    // went with it).
    void DropPendingSound();
    bool PendingSoundOutlivedItsKit() const;

    SoundHandle::Instance* m_PendingSound = nullptr;
    uint64_t m_PendingKitShutdowns = 0; // the manager's shutdown count before the open
};
