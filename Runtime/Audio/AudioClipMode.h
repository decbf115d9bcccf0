#pragma once

#include <cstdint>

// How a clip keeps its samples once opened.
enum AudioClipLoadType : int32_t
{
    kDecompressOnLoad = 0,
    kCompressedInMemory = 1,
    kStreaming = 2,
};

// The facts of a clip that decide how the kit opens its sound.
struct AudioClipOpenFacts
{
    int32_t channels = 0;
    float length = 0.0f;
    int32_t loadType = kDecompressOnLoad;
    int32_t compressionFormat = 0;
    bool isTrackerFormat = false;
    bool loadInBackground = false;
};

// The load type the clip opens with: short few-channel streams stay in memory
// compressed, and compressed multichannel data streams instead.
int32_t EffectiveAudioClipLoadType(const AudioClipOpenFacts& facts);

// The kit mode bits of the open. Tracker data always opens blocking; the
// caller reports that when the clip asked for a background load.
uint32_t ComputeAudioClipMode(const AudioClipOpenFacts& facts);

// 2 when every channel needs an instance of the sound of its own (streams,
// and tracker data kept compressed), else 0.
uint32_t ComputeAudioClipSoundFlags(const AudioClipOpenFacts& facts);
