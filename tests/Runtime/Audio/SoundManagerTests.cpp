/*
 * Follows sounds through the manager's loading, loaded and disposed lists, from opening to
 * release. Blocking opens are loaded on return, while background opens need UpdateUntilLoaded to
 * run frames until the loading list is empty. Channels created on a sound that is still opening
 * wait for it and get their voices once it is ready. Dropped or unloaded sounds move to the
 * disposed list, and a later Update releases them.
 */
#include "tests/Runtime/Audio/AudioTestFixture.h"

#include "platform/audiokit/KitChannel.h"
#include "platform/audiokit/KitSound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
class SoundManagerTest : public AudioTest
{
protected:
    // Returns while the kit may still be opening the sound, so channels created on the handle at
    // this point have no voice yet.
    SoundHandle OpenInBackground(const SoundResource& resource, uint32_t flags = 0)
    {
        return Sounds().GetHandle(resource, 0, audiokit::kModeLoopOff | audiokit::kModeNonBlocking, flags,
                                  SoundClipInfo());
    }

    // Frames until the kit's loader has opened every sound of the loading list.
    void UpdateUntilLoaded()
    {
        // The bound keeps a sound that never opens from hanging the run: 500 turns of at least 2
        // ms give the loader a second or more. The sleep leaves time to the loader, and MixFrames
        // lets the manager notice what it finished.
        for (int turn = 0; turn < 500 && !Sounds().GetLoading().IsEmpty(); ++turn)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            MixFrames(64);
        }
        // A fatal failure here leaves only this helper; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(Sounds().GetLoading().IsEmpty());
    }

    // Walks the links from First to After, so it also proves that the list can be traversed to its
    // end.
    static size_t Count(const SoundList<SoundHandle::Instance>& list)
    {
        size_t count = 0;
        for (auto* node = list.First(); node != nullptr; node = list.After(*node))
            ++count;
        return count;
    }
};

TEST_F(SoundManagerTest, ABlockingOpenIsLoadedAtOnceWithItsLengthAndRate)
{
    const SoundHandle sound = OpenBlocking(WriteTone(24000));
    EXPECT_EQ(sound.GetLoadState(), SoundHandle::LoadStateLoaded);
    EXPECT_EQ(sound.GetLengthPCM(), 24000u);
    // 24000 frames in 500 ms correspond to a kRate of 48000.
    EXPECT_EQ(sound.GetLengthMS(), 500.0f);
    EXPECT_EQ(sound.GetFrequency(), float(kRate));
    EXPECT_EQ(Count(Sounds().GetLoaded()), 1u);
}

TEST_F(SoundManagerTest, AnUnopenableResourceLogsAndGivesAnEmptyHandle)
{
    LogCapture log;
    SoundResource missing;
    missing.path = m_Folder / "missing.bank";
    const SoundHandle sound = OpenBlocking(missing);
    EXPECT_FALSE(sound.IsValid());
    // CreateChannel may point its handle at another instance, as the stream test below shows, so
    // it is called on a copy of the const handle. An empty handle gives an empty channel and logs
    // nothing more.
    EXPECT_FALSE(SoundHandle(sound).CreateChannel(true).IsValid());
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    // A result of 0 from rfind with start position 0 means the message begins with this text;
    // whatever follows it is left open.
    EXPECT_EQ(messages[0].rfind("Error: Cannot create FMOD::Sound instance for resource " + missing.path, 0), 0u);
}

TEST_F(SoundManagerTest, AClipWithTheLeadInFormatLoopsPastItsLeadIn)
{
    SoundClipInfo clip;
    clip.compressionFormat = kCompressionFormatWithLeadIn;
    clip.length = 1.0f;
    clip.frequency = 44100.0f;
    const SoundHandle sound = OpenBlocking(WriteTone(50000), clip);
    uint32_t start = 0;
    uint32_t end = 0;
    sound.GetInstance()->m_Sound->getLoopPoints(&start, audiokit::kTimeUnitPcm, &end, audiokit::kTimeUnitPcm);
    // The loop starts at frame 2112 and runs for the clip's length, 1.0 s at 44100 Hz, so it ends
    // at 2112 + 44100 = 46212. The length comes from the clip info and not from the 50000 frames
    // in the file.
    EXPECT_EQ(start, 2112u);
    EXPECT_EQ(end, 46212u);
}

TEST_F(SoundManagerTest, APlayDuringABackgroundOpenStartsPausedInTheFrameTheSoundIsReady)
{
    SoundHandle sound = OpenInBackground(WriteTone(kRate));
    ASSERT_TRUE(sound.IsValid());
    SoundChannel channel = sound.CreateChannel(false);
    ASSERT_TRUE(channel.IsValid());
    EXPECT_EQ(channel->GetFMODChannel(), nullptr);
    // There is no voice yet, so the priority waits in the channel's buffer and is read back from
    // the voice after loading.
    channel->setPriority(40);
    UpdateUntilLoaded();
    ASSERT_NE(channel->GetFMODChannel(), nullptr);
    int priority = 0;
    channel->GetFMODChannel()->getPriority(&priority);
    EXPECT_EQ(priority, 40);
    // A channel that got its voice must have left the sound's waiting list, or it could be started
    // a second time.
    EXPECT_FALSE(channel->m_PendingPlayNode.IsLinked());
    EXPECT_EQ(Count(Sounds().GetLoaded()), 1u);
}

TEST_F(SoundManagerTest, ASoundWhoseWaitingChannelsAllStoppedIsDisposedInsteadOfKept)
{
    SoundHandle sound = OpenInBackground(WriteTone(kRate));
    SoundChannel channel = sound.CreateChannel(false);
    // This was the only channel waiting for the sound. The handle is still held, so what gets the
    // sound disposed is the lack of waiting channels and not a dropped handle.
    channel->Stop();
    UpdateUntilLoaded();
    // Accepts either outcome: the handle has become invalid, or it still reaches an instance that
    // is marked as disposed.
    EXPECT_FALSE(sound.IsValid() && sound.GetInstance()->m_Disposed == false);
    EXPECT_EQ(Count(Sounds().GetLoaded()), 0u);
}

TEST_F(SoundManagerTest, DroppingTheLastHandleReleasesTheSoundNextUpdate)
{
    SoundHandle sound = OpenBlocking(WriteTone(1000));
    SoundHandle copy = sound;
    sound.Release();
    // The copy still refers to the sound, so the first release changes nothing.
    EXPECT_EQ(Count(Sounds().GetDisposed()), 0u);
    copy.Release();
    // The last release only moves the sound to the disposed list; the kit sound goes in the next
    // Update.
    EXPECT_EQ(Count(Sounds().GetDisposed()), 1u);
    Sounds().Update();
    EXPECT_EQ(Count(Sounds().GetDisposed()), 0u);
    EXPECT_EQ(Count(Sounds().GetLoaded()), 0u);
}

// A clip destroyed (or a scene replaced) while its sound opens drops the
// last handle before the sound can be released: it goes once it is open.
TEST_F(SoundManagerTest, DroppingTheLastHandleWhileTheSoundOpensReleasesItOnceOpen)
{
    SoundHandle sound = OpenInBackground(WriteTone(kRate));
    ASSERT_TRUE(sound.IsValid());
    sound.Release();
    UpdateUntilLoaded();
    // The loop above stops as soon as the loading list is empty. One more update lets a sound that
    // was only then put on the disposed list be released.
    Sounds().Update();
    EXPECT_EQ(Count(Sounds().GetLoaded()), 0u);
    EXPECT_EQ(Count(Sounds().GetDisposed()), 0u);
}

TEST_F(SoundManagerTest, AStreamPlayedTwiceOpensASecondInstanceReleasedTogether)
{
    // With this flag an instance serves one channel. The first channel uses the open instance; the
    // second makes the manager open another and points its handle there.
    SoundHandle sound = OpenBlocking(WriteTone(kRate), SoundClipInfo(), kSoundInstancePerChannel);
    SoundHandle first = sound;
    SoundChannel a = first.CreateChannel(true);
    SoundHandle second = sound;
    SoundChannel b = second.CreateChannel(true);
    ASSERT_TRUE(a.IsValid());
    ASSERT_TRUE(b.IsValid());
    EXPECT_NE(first.GetInstance(), second.GetInstance());
    EXPECT_EQ(Count(Sounds().GetLoaded()), 2u);
    EXPECT_EQ(first.GetInstance()->m_RingNext, second.GetInstance());

    // Unloading one instance takes the others linked in its ring with it, which invalidates both
    // handles and both channels.
    Sounds().DynamicUnload(first.GetInstance());
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(second.IsValid());
    EXPECT_FALSE(a.IsValid());
    EXPECT_FALSE(b.IsValid());
    Sounds().Update();
    EXPECT_EQ(Count(Sounds().GetDisposed()), 0u);
}

// The engine's teardown takes the audio manager out of the manager table
// before it cleans it up: the sounds still open, one of them playing, are
// disposed all the same and the clean-up returns.
TEST_F(SoundManagerTest, ACleanupAfterTheManagerLeftTheTableReleasesTheOpenSounds)
{
    SoundHandle idle = OpenBlocking(WriteTone(1000));
    SoundHandle playing = OpenBlocking(WriteTone(kRate, "long.bank"));
    SoundChannel channel = playing.CreateChannel(false);
    ASSERT_TRUE(channel.IsValid());
    MixFrames(64);
    ASSERT_EQ(Count(Sounds().GetLoaded()), 2u);

    // From here on the manager cannot be found through the table, so the clean-up has to get by
    // without that lookup.
    SetManagerInTable(kAudioManager, nullptr);
    m_Manager->Cleanup();
    EXPECT_FALSE(idle.IsValid());
    EXPECT_FALSE(playing.IsValid());
    EXPECT_FALSE(channel.IsValid());
    EXPECT_EQ(GetSoundManager(), nullptr);
}

// A clip's loader thread opens the kit sound; the main thread lists it.
TEST_F(SoundManagerTest, ASoundOpenedOnAnotherThreadIsListedOnTheMainThread)
{
    const SoundResource resource = WriteTone(4800);
    SoundHandle::Instance* opened = nullptr;
    // The lambda writes to a local by reference; the join makes that write visible before the main
    // thread reads it.
    std::thread loader([&] { opened = Sounds().OpenKitSound(resource, audiokit::kModeLoopOff, SoundClipInfo()); });
    loader.join();
    ASSERT_NE(opened, nullptr);
    opened->m_SubsoundIndex = 0;
    Sounds().ResolveSubsound(*opened);
    const SoundHandle sound =
        Sounds().IntegrateFMODSound(opened, resource, 0, 0, SoundHandle::LoadStateOpeningSubsound);
    EXPECT_EQ(Count(Sounds().GetLoading()), 1u);
    Sounds().Update();
    EXPECT_EQ(sound.GetLoadState(), SoundHandle::LoadStateLoaded);
    EXPECT_EQ(sound.GetLengthPCM(), 4800u);
}

class OneVoiceTest : public SoundManagerTest
{
protected:
    // A single virtual voice is enough for one channel and leaves a second one without.
    void ConfigureManager(AudioManager& manager) override { manager.SetVirtualVoiceCount(1); }
};

TEST_F(OneVoiceTest, AWaitingChannelThatCannotStartEndsAndTellsItsSource)
{
    SoundHandle sound = OpenInBackground(WriteTone(kRate));
    RecordingSource first;
    RecordingSource second;
    // Both channels wait for the same sound and are started in the order they were created, so
    // this one gets the only voice.
    SoundChannel playing = sound.CreateChannel(true);
    playing->m_Source = &first;
    SoundChannel starved = sound.CreateChannel(true);
    starved->m_Source = &second;
    LogCapture log;
    UpdateUntilLoaded();
    EXPECT_NE(playing->GetFMODChannel(), nullptr);
    EXPECT_FALSE(starved.IsValid());
    ASSERT_EQ(second.finishedChannels.size(), 1u);
    EXPECT_TRUE(first.finishedChannels.empty());
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{"Ran out of virtual channels. Sound will not be played."});
    // The channel is still alive when the test ends. Clearing its source keeps it from reporting
    // its end to a local that no longer exists.
    playing->m_Source = nullptr;
}
} // namespace
