/*
 * Hands sound channels their kit voices by hand to pin down what a channel does before, during and
 * after it has one. Each test takes a channel from Unattached, and where it needs a voice passes
 * one from PlayPaused to SetFMODChannel. Until that call, parameter changes gather in the
 * channel's buffer and are marked in its pending bits; afterwards they go to the voice. The later
 * tests cover how a channel ends and how calls from other threads are refused.
 */
#include "tests/Runtime/Audio/AudioTestFixture.h"

#include "platform/audiokit/KitChannel.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
class SoundChannelTest : public AudioTest
{
protected:
    // The base runs first because OpenBlocking relies on what it sets up. A fatal assertion in
    // SetUp makes gtest skip the test body, so the tests use m_Sound without checking it again.
    void SetUp() override
    {
        AudioTest::SetUp();
        m_Sound = OpenBlocking(WriteTone(kRate));
        ASSERT_TRUE(m_Sound.IsValid());
    }
    // Undoes SetUp in reverse, so the handle is let go while the base fixture still stands.
    void TearDown() override
    {
        m_Sound.Release();
        AudioTest::TearDown();
    }

    // A channel that waits for its kit voice, as one on a sound still opening does.
    SoundChannel Unattached(bool paused = true) { return SoundChannel::Create(m_Sound, paused); }

    // Plays the kit sound directly, past the channel code, so a test can read back from the voice
    // itself what a channel sent to it. The voice starts paused and does not advance before a
    // channel takes it over.
    audiokit::Channel* PlayPaused()
    {
        audiokit::Channel* channel = nullptr;
        EXPECT_EQ(Kit().playSound(-1, m_Sound.GetInstance()->m_Sound, true, &channel), audiokit::kOk);
        return channel;
    }

    SoundHandle m_Sound;
};

TEST_F(SoundChannelTest, ParametersSetBeforeTheVoiceExistsReachItWhenItIsAttached)
{
    // Created unpaused while the voice starts paused, so the getPaused check below proves that
    // attaching resumes the voice.
    SoundChannel channel = Unattached(false);
    channel->m_SourceVolume = 0.8f;
    channel->m_IsOneShot = true;
    channel->m_OneShotVolumeScale = 0.5f;
    channel->m_Pitch = 2.0f;
    EXPECT_EQ(channel->setPriority(17), audiokit::kOk);
    EXPECT_EQ(channel->set3DMinMaxDistance(3.0f, 5.0f), audiokit::kOk);
    EXPECT_EQ(channel->setDelay(audiokit::kDelayDspClockStart, 0, 4800), audiokit::kOk);
    EXPECT_EQ(channel->setChannelGroup(m_Manager->GetChannelGroup_NoFX_UseVolume()), audiokit::kOk);
    EXPECT_NE(channel->GetBuffer().pending & kPendingAny, 0u);

    audiokit::Channel* voice = PlayPaused();
    channel->SetFMODChannel(voice);
    // Together with the next check this shows that no pending bit is left, inside or outside the
    // kPendingAny mask.
    EXPECT_EQ(channel->GetBuffer().pending & ~kPendingAny, 0u);
    EXPECT_EQ(channel->GetBuffer().pending & kPendingAny, 0u);
    int priority = 0;
    voice->getPriority(&priority);
    EXPECT_EQ(priority, 17);
    uint32_t high = 9;
    uint32_t low = 0;
    voice->getDelay(audiokit::kDelayDspClockStart, &high, &low);
    EXPECT_EQ(low, 4800u);
    audiokit::ChannelGroup* group = nullptr;
    voice->getChannelGroup(&group);
    EXPECT_EQ(group, m_Manager->GetChannelGroup_NoFX_UseVolume());
    float volume = 0.0f;
    voice->getVolume(&volume);
    EXPECT_FLOAT_EQ(volume, 0.4f); // the one-shot's scale applies
    float frequency = 0.0f;
    voice->getFrequency(&frequency);
    // Pitch reaches the voice as a factor on the sound's own rate, so 2.0 doubles it.
    EXPECT_FLOAT_EQ(frequency, 2.0f * kRate);
    bool paused = true;
    voice->getPaused(&paused);
    EXPECT_FALSE(paused);
    // The buffered start delay is answered from the buffer.
    channel->getDelay(audiokit::kDelayDspClockStart, &high, &low);
    EXPECT_EQ(low, 4800u);
}

TEST_F(SoundChannelTest, AnAttachedChannelSendsItsDistancesInOrder)
{
    struct Case
    {
        float min, max, sentMin, sentMax;
    };
    // A maximum below the minimum is raised to it (3, 2 is sent as 3, 3), a negative minimum
    // becomes 0, and a pair already in order passes unchanged.
    for (const Case& c : {Case{3.0f, 2.0f, 3.0f, 3.0f}, Case{-1.0f, 5.0f, 0.0f, 5.0f}, Case{1.0f, 500.0f, 1.0f, 500.0f}})
    {
        SoundChannel channel = Unattached();
        audiokit::Channel* voice = PlayPaused();
        channel->SetFMODChannel(voice);
        EXPECT_EQ(channel->set3DMinMaxDistance(c.min, c.max), audiokit::kOk);
        float min = 0.0f;
        float max = 0.0f;
        voice->get3DMinMaxDistance(&min, &max);
        EXPECT_EQ(min, c.sentMin);
        EXPECT_EQ(max, c.sentMax);
        channel->Stop();
    }
}

TEST_F(SoundChannelTest, NothingPendingMeansApplySendsNothing)
{
    SoundChannel channel = Unattached();
    channel->setPriority(5);
    audiokit::Channel* voice = PlayPaused();
    // Clears the marks by hand but leaves the buffered priority of 5 in place. Attaching must go
    // by the pending bits and not by the stored values.
    const_cast<SoundChannelInstance::ParameterBuffer&>(channel->GetBuffer()).pending = 0;
    channel->SetFMODChannel(voice);
    int priority = 0;
    voice->getPriority(&priority);
    EXPECT_NE(priority, 5);
}

TEST_F(SoundChannelTest, SetPositionAnswersWhatTheKitSaid)
{
    SoundChannel channel = Unattached();
    channel->SetFMODChannel(PlayPaused());
    EXPECT_EQ(channel->SetPositionPCM(100), audiokit::kOk);
    LogCapture log;
    // The tone is kRate frames long, so this position lies 10 frames past its end. The kit's error
    // comes back to the caller and is logged once.
    EXPECT_EQ(channel->SetPositionPCM(kRate + 10), audiokit::kErrInvalidParam);
    EXPECT_EQ(log.Take().size(), 1u);
}

TEST_F(SoundChannelTest, TheEndOfTheVoiceEndsTheChannelAndTellsItsSource)
{
    RecordingSource source;
    SoundChannel channel = Unattached(false);
    channel->m_Source = &source;
    channel->SetFMODChannel(PlayPaused());
    // Taken while the channel still lives, since the handle gives access to nothing once the voice
    // has ended. It is only compared as an address.
    const SoundChannelShared* shared = channel.GetShared();
    // Mixes 1024 frames more than the tone holds, so the voice runs out within this call.
    MixFrames(kRate + 1024);
    EXPECT_FALSE(channel.IsValid());
    ASSERT_EQ(source.finishedChannels.size(), 1u);
    EXPECT_EQ(source.finishedChannels[0], shared);
    EXPECT_EQ(channel.operator->(), nullptr);
}

// A channel waiting for its sound to open ends at its stop: its source hears
// it once, and it leaves the sound's waiting list instead of lingering there
// until the sound goes.
TEST_F(SoundChannelTest, StoppingAWaitingChannelEndsItAndTellsTheSourceAtOnce)
{
    RecordingSource source;
    SoundChannel channel = Unattached();
    const SoundChannelShared* shared = channel.GetShared();
    // The fixture's sound is already open, so the channel is put on the waiting list by hand.
    m_Sound.GetInstance()->m_DeferredChannels.PushBack(channel->m_PendingPlayNode);
    channel->m_Source = &source;
    channel->Stop();
    EXPECT_FALSE(channel.IsValid());
    ASSERT_EQ(source.finishedChannels.size(), 1u);
    EXPECT_EQ(source.finishedChannels[0], shared);
    EXPECT_TRUE(m_Sound.GetInstance()->m_DeferredChannels.IsEmpty());
}

TEST_F(SoundChannelTest, TheStopListStopsEachChannelOnceEvenAsStoppingEndsThem)
{
    std::vector<SoundChannel> channels;
    for (int i = 0; i < 3; ++i)
    {
        channels.push_back(Unattached());
        channels.back()->SetFMODChannel(PlayPaused());
    }
    // A second handle to a channel already in the list. By the time the list reaches it, that
    // channel has been stopped through its first entry.
    channels.push_back(channels[1]);
    {
        // The inner scope destroys the stop list before the handles are checked.
        SoundChannelStopList stop(channels);
    }
    for (const SoundChannel& channel : channels)
        EXPECT_FALSE(channel.IsValid());
}

TEST_F(SoundChannelTest, CallsFromAnotherThreadAreLoggedAndRefused)
{
    SoundChannel channel = Unattached();
    // The raw pointer is fetched on the main thread because operator-> gives null on any other, as
    // the thread below confirms.
    SoundChannelInstance* instance = channel.operator->();
    LogCapture log;
    int result = 0;
    // Seeded with a non-null value so that a null afterwards can only come from the other thread.
    SoundChannelInstance* seen = instance;
    std::thread other([&] {
        result = instance->setPriority(9);
        seen = channel.operator->();
    });
    other.join();
    EXPECT_EQ(result, audiokit::kErrInvalidHandle);
    EXPECT_EQ(seen, nullptr);
    // The refused call must not touch the buffer either, so the priority is still 0 and not 9.
    EXPECT_EQ(instance->GetBuffer().priority, 0);
    const std::vector<std::string> messages = log.TakeMessages();
    // One message for each of the two calls, in call order: setPriority first, then operator->.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Function FMOD_RESULT SoundChannelInstance::setPriority(int) may only be called from main "
                           "thread!");
}
} // namespace
