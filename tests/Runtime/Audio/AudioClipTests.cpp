/*
 * Each test fills a ClipRecord, passes it through Read into a freshly produced AudioClip and
 * checks what the clip then reports. The record is the only input, so a getter that disagrees with
 * it points to the reading code or to the value derived from it.
 */
#include "tests/Runtime/Audio/AudioDataFixture.h"
#include "tests/Runtime/Audio/ClipRecord.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
class AudioClipTest : public AudioDataTest
{
protected:
    AudioClip& Read(const ClipRecord& record)
    {
        AudioClip& clip = Produce<AudioClip>();
        ReadClipRecord(record, clip);
        return clip;
    }
};

TEST_F(AudioClipTest, ReadsEveryFieldOfTheRecordInItsOrder)
{
    ClipRecord record;
    record.m_LoadType = kStreaming;
    record.m_Channels = 2;
    record.m_Frequency = 22050;
    record.m_BitsPerSample = 8;
    record.m_Length = 2.5f;
    record.m_SubsoundIndex = 3;
    record.m_PreloadAudioData = false;
    record.m_LoadInBackground = true;
    record.m_Legacy3D = true;
    record.m_Resource.m_Source = "sharedassets0.resource";
    record.m_Resource.m_Offset = 4096;
    record.m_Resource.m_Size = 1234;
    record.m_CompressionFormat = 7;
    const AudioClip& clip = Read(record);
    EXPECT_STREQ(clip.GetName(), "clip");
    EXPECT_EQ(clip.GetLoadType(), kStreaming);
    EXPECT_EQ(clip.GetChannelCount(), 2);
    EXPECT_EQ(clip.GetFrequency(), 22050);
    EXPECT_EQ(clip.GetBitsPerSample(), 8);
    EXPECT_EQ(clip.GetLength(), 2.5f);
    EXPECT_EQ(clip.GetSubsoundIndex(), 3);
    EXPECT_FALSE(clip.GetPreloadAudioData());
    EXPECT_TRUE(clip.GetLoadInBackground());
    EXPECT_TRUE(clip.GetLegacy3D());
    EXPECT_EQ(clip.GetResource(), record.m_Resource);
    EXPECT_EQ(clip.GetCompressionFormat(), 7);
    // The sample count is not a field of the record; it follows from the length and frequency
    // above: 2.5 s * 22050 = 55125.
    EXPECT_EQ(clip.GetSampleCount(), 55125u);
}

TEST_F(AudioClipTest, TheSampleCountIsLengthTimesFrequencyTruncated)
{
    const struct
    {
        float length;
        int32_t frequency;
        uint32_t samples;
    } cases[] = {{1.5f, 44100, 66150u}, {2.5f, 22050, 55125u}, {0.00001f, 44100, 0u}, {0.0f, 48000, 0u}};
    for (const auto& c : cases)
    {
        ClipRecord record;
        record.m_Length = c.length;
        record.m_Frequency = c.frequency;
        EXPECT_EQ(Read(record).GetSampleCount(), c.samples) << c.length << " s at " << c.frequency;
    }
}

TEST_F(AudioClipTest, ABackgroundTrackerClipReportsThatItBlocksOncePerOpen)
{
    ClipRecord record;
    record.m_IsTrackerFormat = true;
    record.m_LoadInBackground = true;
    const AudioClip& clip = Read(record);
    // The capture starts after the clip is read, so the two messages counted below belong to the
    // two ComputeMode calls.
    LogCapture log;
    // The bit stays clear for a tracker clip even though the record asks for background loading.
    EXPECT_EQ(clip.ComputeMode() & 0x10000u, 0u);
    clip.ComputeMode();
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].rfind("At present background loading of tracked music files is not supported", 0), 0u);
}
} // namespace
