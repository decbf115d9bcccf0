#pragma once

#include "Runtime/Audio/AudioClipMode.h"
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
};

// The clip class scene data and scripts refer to.
class AudioClip : public SampleClip
{
    ORVEX_DECLARE_CLASS(AudioClip, SampleClip, ClassID::AudioClip, false)
    ORVEX_DECLARE_SERIALIZE(AudioClip)
public:
    AudioClip(MemLabelId label, ObjectCreationMode mode) : SampleClip(label, mode) {}
};
