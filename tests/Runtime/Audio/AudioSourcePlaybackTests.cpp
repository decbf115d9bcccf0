// Sources on a running kit (virtual clock, null output): play, stop, one-shots,
// scheduling and pause, the setters' repairs and what reaches each channel.
#include "Runtime/Audio/AudioScriptingCalls.h"
#include "Runtime/Audio/AudioSource.h"
#include "tests/Runtime/Audio/AudioTestFixture.h"
#include "tests/Runtime/Audio/ClipRecord.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ReportCapture.h"

#include "platform/audiokit/KitChannel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using ::testing::HasSubstr;

// Adds clips and sources to the audio fixture. A test drives time itself: nothing is mixed until
// it calls Frame or MixFrames, so the state between two calls can be checked exactly.
class AudioSourceTest : public AudioTest
{
protected:
    // A clip over a mono tone bank of `frames` at the kit's rate, opened as
    // an awoken clip opens it.
    AudioClip& MakeClip(size_t frames, int32_t loadType = kDecompressOnLoad, int32_t compressionFormat = 0)
    {
        // The counter gives each clip a bank of its own, so a second clip in a test does not write
        // over the data the first one plays.
        const SoundResource resource = WriteTone(frames, "clip" + std::to_string(++m_Clips) + ".bank");
        ClipRecord record;
        record.m_Frequency = kRate;
        // The length has to agree with the frames in the bank; 4800 frames at a rate of 48000
        // would be 0.1 seconds.
        record.m_Length = float(frames) / float(kRate);
        record.m_LoadType = loadType;
        record.m_CompressionFormat = compressionFormat;
        record.m_Resource.m_Source = resource.path.c_str();
        AudioClip& clip = Produce<AudioClip>();
        ReadClipRecord(record, clip);
        clip.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return clip;
    }

    AudioSource& MakeSource(AudioClip* clip)
    {
        // The object carries no listener. Play on awake is switched off before the component is
        // attached and awoken, and the clip is set last, so a channel starts only when a test asks
        // for one.
        GameObject& gameObject = MakeObject("source", Listener::kNone);
        AudioSource& source = Produce<AudioSource>();
        source.Reset();
        source.SetPlayOnAwake(false);
        gameObject.AddComponentInternal(&source);
        source.AwakeFromLoad(kDidLoadFromDisk);
        source.SetClip(clip);
        return source;
    }

    // The frame's audio work as the player loop runs it.
    void Frame(uint64_t frames = 800) { MixFrames(frames); }

    // Counts over the whole kit and not per source, so one-shots and the channels of other sources
    // are included.
    int ChannelsPlaying()
    {
        int count = 0;
        Kit().getChannelsPlaying(&count);
        return count;
    }

    // Joins the two 32-bit halves of the channel's start time into one DSP clock value; a high of
    // 1 and a low of 5 make 4294967301. The cast comes before the shift, as shifting a 32-bit
    // value by 32 is undefined.
    static uint64_t StartDelay(SoundChannel& channel)
    {
        uint32_t high = 0;
        uint32_t low = 0;
        channel->getDelay(audiokit::kDelayDspClockStart, &high, &low);
        return (uint64_t(high) << 32) | low;
    }

    // Number of banks written so far, used for their names.
    int m_Clips = 0;
};

TEST_F(AudioSourceTest, StopEndsTheMainChannelAndEveryOneShot)
{
    AudioClip& clip = MakeClip(kRate);
    AudioSource& source = MakeSource(&clip);
    source.Play(0.0);
    for (int i = 0; i < 3; ++i)
        source.PlayOneShot(clip, 0.5f);
    // A play at 0.0 waits in the manager's schedule until a frame runs. The main channel and three
    // one-shots then make four.
    Frame();
    EXPECT_EQ(ChannelsPlaying(), 4);
    EXPECT_TRUE(source.IsPlaying());

    source.Stop(true);
    Frame();
    EXPECT_EQ(ChannelsPlaying(), 0);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.GetOneShots().IsEmpty());
    // Stopping also lets go of the handle, so code that uses the main channel after a stop has to
    // check it first.
    EXPECT_FALSE(source.GetMainChannel().IsValid());
}

TEST_F(AudioSourceTest, IsPlayingHoldsToTheClipsEndAndNotAFrameLonger)
{
    AudioClip& clip = MakeClip(4000);
    AudioSource& source = MakeSource(&clip);
    source.Play(0.0);
    EXPECT_TRUE(source.IsPlaying()); // waiting in the manager's schedule
    // 4000 frames: playing after each of the first four 800-frame mixes,
    // ended by the fifth, which reaches the clip's end.
    for (int frame = 1; frame <= 4; ++frame)
    {
        Frame(800);
        EXPECT_TRUE(source.IsPlaying()) << frame;
    }
    Frame(800);
    // The mix that reaches the end also ends the playing state and the handle; no further frame is
    // needed to notice it.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.GetMainChannel().IsValid());
}

TEST_F(AudioSourceTest, LoopReachesTheMainChannelOnly)
{
    AudioClip& clip = MakeClip(kRate);
    AudioSource& source = MakeSource(&clip);
    source.Play(0.0);
    source.PlayOneShot(clip, 1.0f);
    // Set after both channels exist, so this checks that the setter updates a live channel, and
    // that it passes over the one-shots.
    source.SetLoop(true);
    EXPECT_TRUE(source.GetMainChannel()->GetBuffer().loop);
    // The list links nodes, not channels: GetOwner leads from the node to the one-shot that holds
    // the channel.
    SoundChannel& oneShot = source.GetOneShots().First()->GetOwner()->channel;
    EXPECT_FALSE(oneShot->GetBuffer().loop);
}

TEST_F(AudioSourceTest, SettersKeepTheirValuesInRange)
{
    AudioClip& clip = MakeClip(kRate);
    AudioSource& source = MakeSource(&clip);
    source.Play(0.0);
    // The frame gives the main channel its kit channel, which the priority is read back from
    // below.
    Frame();
    const struct
    {
        int32_t priority, kept;
    } priorities[] = {{-3, 0}, {400, 256}, {77, 77}};
    for (const auto& c : priorities)
    {
        source.SetPriority(c.priority);
        EXPECT_EQ(source.GetPriority(), c.kept);
        // Starts outside the valid range of 0 to 256, so a getPriority that wrote nothing would
        // fail the comparison.
        int sent = -1;
        ASSERT_NE(source.GetMainChannel()->GetFMODChannel(), nullptr);
        source.GetMainChannel()->GetFMODChannel()->getPriority(&sent);
        EXPECT_EQ(sent, c.kept);
    }
    source.SetVolume(1.5f);
    EXPECT_EQ(source.GetVolume(), 1.0f);
    source.SetVolume(-0.5f);
    EXPECT_EQ(source.GetVolume(), 0.0f);
}

TEST_F(AudioSourceTest, ANegativePitchIsRefusedForCompressedClipsAndTakenForPCM)
{
    // Compressed data kept in memory cannot be played backwards; the other clip uses MakeClip's
    // defaults and is decompressed when loaded.
    AudioClip& compressed = MakeClip(kRate, kCompressedInMemory, 1);
    AudioSource& refusing = MakeSource(&compressed);
    LogCapture log;
    refusing.SetPitch(-1.0f);
    // A refused pitch leaves the old value, and does not fall back to zero or to the positive
    // amount.
    EXPECT_EQ(refusing.GetPitch(), 1.0f);
    EXPECT_THAT(log.TakeMessages(),
                ::testing::ElementsAre(HasSubstr("Attempt to set pitch to a negative value in AudioSource::SetPitch "
                                                 "ignored! This is only supported for AudioClips which are stored "
                                                 "in an uncompressed format or will be decompressed at load time.")));

    AudioClip& pcm = MakeClip(kRate);
    AudioSource& backwards = MakeSource(&pcm);
    // Played before the pitch changes, so the setter has a live channel to pass the new frequency
    // to.
    backwards.Play(0.0);
    backwards.SetPitch(-1.0f);
    EXPECT_EQ(backwards.GetPitch(), -1.0f);
    ASSERT_TRUE(backwards.GetMainChannel().IsValid());
    ASSERT_NE(backwards.GetMainChannel()->GetFMODChannel(), nullptr);
    float frequency = 0.0f;
    backwards.GetMainChannel()->GetFMODChannel()->getFrequency(&frequency);
    // The kit takes direction from the sign of the frequency: a pitch of -1 times the clip's rate
    // gives minus the rate.
    EXPECT_EQ(frequency, -float(kRate));
    // The earlier take emptied the log, so this covers just the PCM source.
    EXPECT_TRUE(log.TakeMessages().empty());
}

TEST_F(AudioSourceTest, NonFinitePitchesAreReportedAndIgnored)
{
    AudioClip& clip = MakeClip(kRate);
    AudioSource& source = MakeSource(&clip);
    LogCapture log;
    source.SetPitch(INFINITY);
    source.SetPitch(NAN);
    // The script's setter reports in its own words, before it needs the source.
    AudioSourceSetPitch(nullptr, INFINITY);
    AudioSourceSetPitch(nullptr, NAN);
    EXPECT_EQ(source.GetPitch(), 1.0f);
    // ElementsAre checks number and order: one message for each of the four calls, infinity before
    // NaN both times.
    EXPECT_THAT(log.TakeMessages(),
                ::testing::ElementsAre(HasSubstr("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!"),
                                       HasSubstr("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"),
                                       HasSubstr("Attempt to set pitch to infinite value from script ignored!"),
                                       HasSubstr("Attempt to set pitch to NaN value from script ignored!")));
}

// A NaN passes the setters' clamps untouched: each refuses it instead.
TEST_F(AudioSourceTest, NaNVolumesDistancesAndDopplerLevelsAreReportedAndIgnored)
{
    // The lambdas capture nothing and so convert to plain function pointers, which lets one loop
    // run every setter with its getter and its warning.
    struct Case
    {
        const char* warning;
        void (*set)(AudioSource&, float);
        float (*get)(const AudioSource&);
        float kept;
    };
    const Case cases[] = {
        {"Attempt to set volume to NaN value in AudioSource::SetVolume ignored!",
         [](AudioSource& s, float v) { s.SetVolume(v); }, [](const AudioSource& s) { return s.GetVolume(); }, 0.5f},
        {"Attempt to set min distance to NaN value in AudioSource::SetMinDistance ignored!",
         [](AudioSource& s, float v) { s.SetMinDistance(v); }, [](const AudioSource& s) { return s.GetMinDistance(); },
         2.0f},
        {"Attempt to set max distance to NaN value in AudioSource::SetMaxDistance ignored!",
         [](AudioSource& s, float v) { s.SetMaxDistance(v); }, [](const AudioSource& s) { return s.GetMaxDistance(); },
         40.0f},
        {"Attempt to set doppler level to NaN value in AudioSource::SetDopplerLevel ignored!",
         [](AudioSource& s, float v) { s.SetDopplerLevel(v); },
         [](const AudioSource& s) { return s.GetDopplerLevel(); }, 2.5f},
    };
    AudioClip& clip = MakeClip(kRate);
    AudioSource& source = MakeSource(&clip);
    // With a channel playing, the setters run the path that would pass a value on to it.
    source.Play(0.0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.warning);
        // A known good value goes in first, so the last check can tell a kept value from a reset
        // one. The capture starts after it and sees only what the NaN causes.
        c.set(source, c.kept);
        ReportCapture reports;
        c.set(source, NAN);
        // Exactly one warning, tied to the source by its instance ID.
        EXPECT_EQ(reports.Take(),
                  (std::vector<ReportCapture::Report>{{c.warning, kLogTypeWarning, source.GetInstanceID()}}));
        EXPECT_EQ(c.get(source), c.kept);
    }
}

TEST_F(AudioSourceTest, DelayedStartsCountOnTheDSPClockAndAPauseMovesThemLater)
{
    AudioClip& clip = MakeClip(kRate);
    AudioSource& source = MakeSource(&clip);
    // Moves the clock away from zero, so a start counted from zero instead of from the present
    // clock would fail.
    Frame(1000);
    const uint64_t clock = m_Manager->GetDSPClock();
    // A negative argument is a delay in seconds: -0.5 at 48000 samples a second is 24000 samples.
    source.Play(-0.5);
    // Update starts what is scheduled without mixing, so the clock still has the value read above
    // and the sum is exact.
    m_Manager->Update();
    EXPECT_TRUE(source.HasScheduledStart());
    EXPECT_EQ(StartDelay(source.GetMainChannel()), clock + 24000);

    // 88200 samples at 44100 Hz: two seconds after the clock.
    source.Play(-88200.0 / 44100.0);
    m_Manager->Update();
    const uint64_t twoSeconds = StartDelay(source.GetMainChannel());
    EXPECT_EQ(twoSeconds, m_Manager->GetDSPClock() + 2 * kRate);

    m_Manager->SetApplicationPause(true);
    // The clock runs on through the pause. Unless the start moved by the same two seconds, the
    // delay would be used up by the time the application resumes.
    MixFrames(2 * kRate);
    m_Manager->SetApplicationPause(false);
    EXPECT_EQ(StartDelay(source.GetMainChannel()), twoSeconds + 2 * kRate);
}

TEST_F(AudioSourceTest, PlayResumesAPausedMainChannelWhereItWas)
{
    AudioClip& clip = MakeClip(kRate);
    AudioSource& source = MakeSource(&clip);
    source.Play(0.0);
    Frame(4800);
    m_Manager->SetApplicationPause(true);
    // A frame mixed while paused must not move the position, which is read after it.
    Frame(800);
    // The shared block identifies the channel: the same pointer after Play means it was resumed
    // and not replaced by a new one.
    const SoundChannelShared* before = source.GetMainChannel().GetShared();
    uint32_t position = 0;
    source.GetMainChannel()->GetFMODChannel()->getPosition(&position, audiokit::kTimeUnitPcm);
    EXPECT_GT(position, 0u);
    // Play is called while the application is still paused, so the position has to hold until the
    // pause is lifted; a fresh start would put it back to 0.
    source.Play(0.0);
    EXPECT_EQ(source.GetMainChannel().GetShared(), before);
    uint32_t after = 0;
    source.GetMainChannel()->GetFMODChannel()->getPosition(&after, audiokit::kTimeUnitPcm);
    EXPECT_EQ(after, position);
    m_Manager->SetApplicationPause(false);
    Frame(800);
    source.GetMainChannel()->GetFMODChannel()->getPosition(&after, audiokit::kTimeUnitPcm);
    // One 800-frame mix later the position is 800 further on, so playback went on from the old
    // place with nothing skipped or repeated.
    EXPECT_EQ(after, position + 800);
}

// The same fixture with a manager limited to eight virtual voices, few enough for a test to use
// them all up.
class FewVoicesSourceTest : public AudioSourceTest
{
protected:
    static constexpr int kVoices = 8;
    void ConfigureManager(AudioManager& manager) override { manager.SetVirtualVoiceCount(kVoices); }

    // Walks the source's list from First through After until it yields null. It counts what the
    // source still holds, while ChannelsPlaying counts what the kit plays.
    size_t OneShots(const AudioSource& source)
    {
        size_t count = 0;
        for (auto* node = source.GetOneShots().First(); node != nullptr; node = source.GetOneShots().After(*node))
            ++count;
        return count;
    }
};

// A storm of one-shots past the voice limit: each one past it is refused with
// a warning and leaves nothing behind; those that got a voice end by a stop
// or by their clip's end, and the source stops playing.
TEST_F(FewVoicesSourceTest, AOneShotStormPastTheVoiceLimitKeepsOnlyTheVoicedOnes)
{
    // 1600 frames are two mixes of 800, so the four frames run below are enough to pass the end.
    AudioClip& clip = MakeClip(1600);
    AudioSource& source = MakeSource(&clip);
    // Both rounds use the same source, so the second one also shows that the voices of the first
    // came back.
    for (const bool stopped : {true, false})
    {
        SCOPED_TRACE(stopped ? "stopped" : "played to the end");
        LogCapture log;
        // 25 * 8 = 200 shots for 8 voices: 8 are kept and 192 = 24 * 8 are refused.
        for (int shot = 0; shot < 25 * kVoices; ++shot)
            source.PlayOneShot(clip, 1.0f);
        const std::vector<std::string> messages = log.TakeMessages();
        // The total and the count of this one message are both 192, so nothing else was logged.
        EXPECT_EQ(messages.size(), size_t(24 * kVoices));
        EXPECT_EQ(std::count(messages.begin(), messages.end(), "Ran out of virtual channels. Sound will not be played."),
                  24 * kVoices);
        EXPECT_EQ(OneShots(source), size_t(kVoices));
        EXPECT_EQ(ChannelsPlaying(), kVoices);
        EXPECT_TRUE(source.IsPlaying());
        // No frame runs after the stop: the list, the kit's count and the playing state must be
        // right at once.
        if (stopped)
            source.Stop(true);
        else
            for (int frame = 0; frame < 4; ++frame)
                Frame();
        EXPECT_EQ(OneShots(source), 0u);
        EXPECT_EQ(ChannelsPlaying(), 0);
        EXPECT_FALSE(source.IsPlaying());
    }
}

// A restart of the kit (a settings or device change) frees every group and
// unit the sources made, also those of a source that is not playing now.
TEST_F(AudioSourceTest, ASourceStoppedBeforeTheKitRestartsPlaysAgainAfterIt)
{
    AudioClip& clip = MakeClip(kRate);
    AudioSource& source = MakeSource(&clip);
    source.Play(0.0);
    Frame();
    // Stopped before the restart, so the source is not among the playing ones when its groups are
    // freed.
    source.Stop(true);
    Frame();
    m_Manager->ReloadAudioSystem();
    source.Play(0.0);
    Frame();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(ChannelsPlaying(), 1);
    audiokit::ChannelGroup* group = nullptr;
    ASSERT_NE(source.GetMainChannel()->GetFMODChannel(), nullptr);
    source.GetMainChannel()->GetFMODChannel()->getChannelGroup(&group);
    // The channel must sit in the group the source holds now. A pointer kept from before the
    // restart would lead to a freed group.
    EXPECT_EQ(group, source.GetDryGroup());
}
} // namespace
