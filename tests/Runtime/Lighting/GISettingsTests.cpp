/*
 * Checks when GISettings counts environment lighting as realtime, and which byte positions its
 * fields take when streamed. The second test writes changed settings into a byte array through a
 * cached writer, looks at the raw bytes, then reads the same array into a fresh object. Checking
 * both catches a field order that changed alike in writer and reader, which a round trip alone
 * would let through.
 */
#include "Runtime/Lighting/GISettings.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(GISettings, RealtimeEnvironmentLightingNeedsRealtimeAndNoBakedNonRealtimeMode)
{
    struct Case
    {
        bool realtime;
        uint32_t mode;
        bool baked;
        bool expected;
    };
    // Mode 1 rules out realtime only while baked lightmaps are on: the second row fails and the
    // third passes with nothing but that flag changed. With realtime lightmaps off the answer is
    // false in both modes.
    const Case cases[] = {
        {true, 0, true, true}, {true, 1, true, false}, {true, 1, false, true},
        {false, 0, true, false}, {false, 1, false, false},
    };
    EXPECT_TRUE(GISettings().IsRealtimeEnvironmentLighting());
    for (const Case& c : cases)
    {
        GISettings settings;
        settings.m_EnableRealtimeLightmaps = c.realtime;
        settings.m_EnvironmentLightingMode = c.mode;
        settings.m_EnableBakedLightmaps = c.baked;
        EXPECT_EQ(settings.IsRealtimeEnvironmentLighting(), c.expected) << c.realtime << c.mode << c.baked;
    }
}

TEST(GISettings, StreamsItsFieldsInOrderAndReadsThemBack)
{
    GISettings settings;
    settings.m_BounceScale = 2.0f;
    settings.m_TemporalCoherenceThreshold = 0.5f;
    settings.m_EnvironmentLightingMode = 1;
    settings.m_EnableBakedLightmaps = false;
    dynamic_array<uint8_t> data;
    MemoryCacheWriter provider(data);
    StreamWriteTransfer write(kNoTransferInstructionFlags);
    write.GetCachedWriter().InitWrite(provider);
    write.Transfer(settings, "Base");
    ASSERT_TRUE(write.GetCachedWriter().CompleteWriting());
    // Four floats, a 32-bit mode and two one-byte flags make 16 + 4 + 1 + 1 = 22 bytes. The assert
    // stops the test before the fixed indexes below could run past the end.
    ASSERT_GE(data.size(), 22u);
    float bounce;
    memcpy(&bounce, data.data(), 4);
    EXPECT_EQ(bounce, 2.0f);
    EXPECT_EQ(data[16], 1); // the mode after the four scales
    EXPECT_EQ(data[20], 0); // baked
    EXPECT_EQ(data[21], 1); // realtime

    GISettings back;
    MemoryCacheReader reader(data);
    StreamReadTransfer read(kNoTransferInstructionFlags);
    read.GetCachedReader().InitRead(reader, 0, data.size());
    read.Transfer(back, "Base");
    EXPECT_EQ(back.m_BounceScale, 2.0f);
    EXPECT_EQ(back.m_TemporalCoherenceThreshold, 0.5f);
    EXPECT_EQ(back.m_EnvironmentLightingMode, 1u);
    EXPECT_FALSE(back.m_EnableBakedLightmaps);
    EXPECT_TRUE(back.m_EnableRealtimeLightmaps);
}
