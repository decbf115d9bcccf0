/*
 * Maps a clip's open facts to kit mode bits and sound flags. The stored load type is first turned
 * into an effective one, and both results are built on that, so a clip switched to or from
 * streaming is treated consistently.
 */
#include "Runtime/Audio/AudioClipMode.h"

#include "platform/audiokit/KitTypes.h"

namespace
{
// Formats the kit decodes in hardware on the device.
bool IsHardwareFormat(int32_t compressionFormat)
{
    return compressionFormat == 4 || compressionFormat == 5 || compressionFormat == 8;
}
} // namespace

int32_t EffectiveAudioClipLoadType(const AudioClipOpenFacts& facts)
{
    // Two channels streaming a length of 0.3 stay compressed in memory, while 0.5 still streams.
    // Six channels asked to stay compressed will stream, unless the compression format is 0.
    if (facts.channels < 3)
    {
        if (facts.loadType == kStreaming && facts.length < 0.5f)
            return kCompressedInMemory;
    }
    else if (facts.loadType == kCompressedInMemory && facts.compressionFormat != 0)
    {
        return kStreaming;
    }
    return facts.loadType;
}

uint32_t ComputeAudioClipMode(const AudioClipOpenFacts& facts)
{
    uint32_t mode = audiokit::kModeLoopNormal | audiokit::kMode3D |
                    (IsHardwareFormat(facts.compressionFormat) ? audiokit::kModeHardware : audiokit::kModeSoftware);
    // Tracker data is tested first, so it cannot receive the non-blocking bit even when a
    // background load was asked for.
    if (facts.isTrackerFormat)
        mode |= audiokit::kModeAccurateTime;
    else if (facts.loadInBackground)
        mode |= audiokit::kModeNonBlocking;
    switch (EffectiveAudioClipLoadType(facts))
    {
    case kStreaming:
        mode |= audiokit::kModeCreateStream;
        break;
    case kCompressedInMemory:
        mode |= audiokit::kModeCreateCompressedSample;
        break;
    case kDecompressOnLoad:
        mode |= audiokit::kModeCreateSample;
        break;
    default:
        break;
    }
    return mode;
}

uint32_t ComputeAudioClipSoundFlags(const AudioClipOpenFacts& facts)
{
    const uint32_t mode = ComputeAudioClipMode(facts);
    // Tested on the computed mode, not the stored load type: a six-channel compressed clip that
    // was switched to streaming also gets 2.
    const bool ownInstance = (mode & audiokit::kModeCreateStream) != 0 ||
                             (facts.isTrackerFormat && EffectiveAudioClipLoadType(facts) == kCompressedInMemory);
    return ownInstance ? 2u : 0u;
}
