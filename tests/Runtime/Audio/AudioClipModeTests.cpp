/*
 * Runs a table of clip facts through the two functions that compute an open mode and sound flags,
 * and compares both results with fixed bit patterns.
 */
#include "Runtime/Audio/AudioClipMode.h"

#include <gtest/gtest.h>

namespace
{
struct ModeCase
{
    const char* what;
    AudioClipOpenFacts facts;
    uint32_t mode;
    uint32_t soundFlags;
};

// The two flags default to false, so a row spells them out only where they matter.
AudioClipOpenFacts Facts(int32_t channels, float length, int32_t loadType, int32_t format, bool tracker = false,
                         bool background = false)
{
    AudioClipOpenFacts facts;
    facts.channels = channels;
    facts.length = length;
    facts.loadType = loadType;
    facts.compressionFormat = format;
    facts.isTrackerFormat = tracker;
    facts.loadInBackground = background;
    return facts;
}

TEST(AudioClipMode, TheOpenModeFollowsLoadTypeChannelsLengthAndFormat)
{
    // The unknown load type leaves the bare 0x52. Over that, streaming adds 0x80, decompressing on
    // load 0x100 and staying compressed 0x200. Background opening turns 0x152 into 0x10152, but
    // tracker data gets 0x4000 instead, giving 0x4152. The first two rows differ only in length,
    // 0.3 against 0.5.
    const ModeCase cases[] = {
        {"short mono stream stays compressed in memory", Facts(1, 0.3f, kStreaming, 0), 0x252, 0},
        {"long mono stream streams", Facts(1, 0.5f, kStreaming, 0), 0xd2, 2},
        {"compressed six channels stream", Facts(6, 2.0f, kCompressedInMemory, 1), 0xd2, 2},
        {"uncompressed six channels stay in memory", Facts(6, 2.0f, kCompressedInMemory, 0), 0x252, 0},
        {"decompressed on load", Facts(2, 2.0f, kDecompressOnLoad, 0), 0x152, 0},
        {"hardware formats", Facts(2, 2.0f, kDecompressOnLoad, 5), 0x132, 0},
        {"background open", Facts(2, 2.0f, kDecompressOnLoad, 0, false, true), 0x10152, 0},
        {"tracker data never opens in the background", Facts(2, 2.0f, kDecompressOnLoad, 0, true, true), 0x4152, 0},
        {"tracker data kept compressed gets its own instances", Facts(2, 2.0f, kCompressedInMemory, 0, true), 0x4252,
         2},
        {"unknown load type adds no bits", Facts(2, 2.0f, 7, 0), 0x52, 0},
    };
    for (const ModeCase& c : cases)
    {
        // EXPECT lets the loop go on, so one run reports every failing row by name.
        EXPECT_EQ(ComputeAudioClipMode(c.facts), c.mode) << c.what;
        EXPECT_EQ(ComputeAudioClipSoundFlags(c.facts), c.soundFlags) << c.what;
    }
}
} // namespace
