// Clips opening their sounds on a running kit: preloaded on awake, loaded
// and unloaded on request otherwise, and silent when audio is disabled.
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/SoundHandle.h"
#include "Runtime/Audio/SoundManager.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "platform/audiokit/KitSound.h"
#include "tests/Runtime/Audio/AudioTestFixture.h"
#include "tests/Runtime/Audio/ClipRecord.h"
#include "tests/support/HeldBatchDeleteWorker.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AudioClipSoundTest : public AudioTest
{
protected:
    AudioClip& MakeClip(bool preload)
    {
        ClipRecord record;
        record.m_Frequency = kRate;
        record.m_PreloadAudioData = preload;
        record.m_Resource.m_Source = WriteTone(kRate, "clip" + std::to_string(++m_Clips) + ".bank").path.c_str();
        AudioClip& clip = Produce<AudioClip>();
        ReadClipRecord(record, clip);
        clip.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return clip;
    }

    int m_Clips = 0;
};

TEST_F(AudioClipSoundTest, APreloadedClipHasItsSoundAndRefusesToUnloadIt)
{
    AudioClip& clip = MakeClip(true);
    EXPECT_EQ(clip.GetLoadState(), SoundHandle::LoadStateLoaded);
    EXPECT_FALSE(clip.LoadAudioData());
    LogCapture log;
    EXPECT_FALSE(clip.UnloadAudioData());
    EXPECT_THAT(log.TakeMessages(), ElementsAre(HasSubstr("Currently only clips that are not pre-loaded can be "
                                                          "unloaded via UnloadAudioData().")));
    EXPECT_EQ(clip.GetLoadState(), SoundHandle::LoadStateLoaded);
}

TEST_F(AudioClipSoundTest, AClipThatDoesNotPreloadOpensOnRequestOnce)
{
    AudioClip& clip = MakeClip(false);
    EXPECT_EQ(clip.GetLoadState(), SoundHandle::LoadStateNone);
    EXPECT_FALSE(clip.UnloadAudioData()); // never loaded: nothing changes
    EXPECT_TRUE(clip.LoadAudioData());
    EXPECT_FALSE(clip.LoadAudioData());
    EXPECT_EQ(clip.GetLoadState(), SoundHandle::LoadStateLoaded);
    EXPECT_TRUE(clip.UnloadAudioData());
    EXPECT_EQ(clip.GetLoadState(), SoundHandle::LoadStateNone);
}

// A scene replaced while its clips load in the background destroys them
// with their sounds still opening: each sound is released once it is open.
TEST_F(AudioClipSoundTest, AClipDestroyedWhileItsSoundOpensLeavesNoSoundBehind)
{
    ClipRecord record;
    record.m_Frequency = kRate;
    record.m_LoadInBackground = true;
    record.m_Resource.m_Source = WriteTone(kRate, "background.bank").path.c_str();
    AudioClip& clip = Produce<AudioClip>();
    ReadClipRecord(record, clip);
    clip.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    ASSERT_EQ(clip.GetLoadState(), SoundHandle::LoadStateOpening);
    DestroyObjectByInstanceID(clip.GetInstanceID());
    for (int turn = 0; turn < 500 && !Sounds().GetLoading().IsEmpty(); ++turn)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        MixFrames(64);
    }
    MixFrames(64);
    EXPECT_TRUE(Sounds().GetLoading().IsEmpty());
    EXPECT_TRUE(Sounds().GetLoaded().IsEmpty());
    EXPECT_TRUE(Sounds().GetDisposed().IsEmpty());
}

std::vector<SampleClip*> ModifiedClips(const SoundManager& sounds)
{
    std::vector<SampleClip*> clips;
    for (SoundListNode<SampleClip>* node = sounds.GetModifiedClips().First(); node != nullptr;
         node = sounds.GetModifiedClips().After(*node))
        clips.push_back(node->GetOwner());
    return clips;
}

// What scripts loaded at run time is put back as stored when play mode ends:
// a clip they loaded is unloaded again; one they loaded and unloaded, or one
// that went, is not remembered.
TEST_F(AudioClipSoundTest, ClipsScriptsLoadedAreUnloadedWhenPlayModeEnds)
{
    AudioClip& kept = MakeClip(false);
    AudioClip& undone = MakeClip(false);
    AudioClip& destroyed = MakeClip(false);
    ASSERT_TRUE(kept.LoadAudioData());
    ASSERT_TRUE(undone.LoadAudioData());
    ASSERT_TRUE(destroyed.LoadAudioData());
    ASSERT_TRUE(undone.UnloadAudioData());
    DestroyObjectByInstanceID(destroyed.GetInstanceID());
    EXPECT_EQ(ModifiedClips(Sounds()), std::vector<SampleClip*>{&kept});

    GetGlobalCallbacks().directorAndSoundManagers.Invoke();
    EXPECT_FALSE(kept.GetAudioDataLoaded());
    EXPECT_EQ(kept.GetLoadState(), SoundHandle::LoadStateNone);
    EXPECT_TRUE(ModifiedClips(Sounds()).empty());
    EXPECT_TRUE(kept.LoadAudioData()) << "loadable again afterwards";
}

// The loader read the clip and opened its sound; the kit restarted (a
// settings or device change) before the clip was awoken: the sound went with
// the old kit, so the clip opens it again on the new one.
TEST_F(AudioClipSoundTest, AClipOpenedByTheLoaderBeforeAKitRestartOpensOnTheNewKit)
{
    ClipRecord record;
    record.m_Frequency = kRate;
    record.m_Resource.m_Source = WriteTone(kRate, "loader.bank").path.c_str();
    AudioClip& clip = Produce<AudioClip>();
    ReadClipRecord(record, clip);
    clip.PrepareAfterRead();
    m_Manager->ReloadAudioSystem();
    clip.AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_EQ(clip.GetLoadState(), SoundHandle::LoadStateLoaded);
    audiokit::Sound* sound = clip.GetSound().GetInstance()->m_Sound;
    ASSERT_NE(sound, nullptr);
    uint32_t length = 0;
    EXPECT_EQ(sound->getLength(&length, audiokit::kTimeUnitPcm), audiokit::kOk);
    EXPECT_EQ(length, uint32_t(kRate));
    EXPECT_TRUE(clip.CreateChannel(false, 0).IsValid());
}

// Unused assets are destroyed in batches: cleaned up at once, freed later on
// the batch-delete worker. A clip the loader read but that was never awoken
// must have handed its open sound to the sound manager, whose lists are the
// main thread's, before the destruction returns.
TEST_F(AudioClipSoundTest, ANeverAwokenClipFreedOnTheBatchDeleteWorkerHandsOverItsSoundAtOnce)
{
    ClipRecord record;
    record.m_Frequency = kRate;
    record.m_Resource.m_Source = WriteTone(kRate, "unawoken.bank").path.c_str();
    AudioClip& clip = Produce<AudioClip>();
    ReadClipRecord(record, clip);
    clip.PrepareAfterRead();
    const auto soundsListed = [this]
    {
        return !Sounds().GetLoading().IsEmpty() || !Sounds().GetLoaded().IsEmpty() ||
               !Sounds().GetDisposed().IsEmpty();
    };
    ASSERT_FALSE(soundsListed()) << "the loader's open lists nothing";
    {
        HeldBatchDeleteWorker worker;
        const int32_t instanceID = clip.GetInstanceID();
        DeleteObjectsInBatches(&instanceID, 1);
        EXPECT_TRUE(soundsListed()) << "the sound was handed over on the destroying thread";
    }
    for (int turn = 0; turn < 500 && soundsListed(); ++turn)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        MixFrames(64);
    }
    EXPECT_FALSE(soundsListed()) << "and released";
}

TEST_F(AudioClipSoundTest, PlayingASourceLoadsItsClipsAudioData)
{
    AudioClip& clip = MakeClip(false);
    GameObject& gameObject = MakeObject("source", Listener::kNone);
    AudioSource& source = Produce<AudioSource>();
    source.Reset();
    source.SetPlayOnAwake(false);
    gameObject.AddComponentInternal(&source);
    source.AwakeFromLoad(kDidLoadFromDisk);
    source.SetClip(&clip);
    source.Play(0.0);
    MixFrames(800);
    EXPECT_EQ(clip.GetLoadState(), SoundHandle::LoadStateLoaded);
    EXPECT_TRUE(source.IsPlaying());
}

// Audio turned off, or a manager whose kit is not running: the clips and
// sources make no kit call and log nothing.
class SilentAudioClipTest : public AudioClipSoundTest, public ::testing::WithParamInterface<bool>
{
protected:
    bool DisablesAudio() const { return GetParam(); }
    void ConfigureManager(AudioManager& manager) override { manager.SetDisableAudio(DisablesAudio()); }
    bool StartsKit() const override { return DisablesAudio(); }
};

INSTANTIATE_TEST_SUITE_P(DisabledOrNoKit, SilentAudioClipTest, ::testing::Bool());

TEST_P(SilentAudioClipTest, ClipsAndSourcesDoNothingAndSayNothing)
{
    ASSERT_EQ(m_Manager->GetFMODSystem(), nullptr);
    LogCapture log;
    AudioClip& clip = MakeClip(true);
    EXPECT_EQ(clip.GetLoadState(), 0);
    EXPECT_TRUE(clip.LoadAudioData());
    EXPECT_TRUE(clip.UnloadAudioData());
    EXPECT_FALSE(clip.ReloadSound());
    EXPECT_FALSE(clip.CreateChannel(false, 0).IsValid());
    GameObject& gameObject = MakeObject("source", Listener::kNone);
    AudioSource& source = Produce<AudioSource>();
    source.Reset();
    gameObject.AddComponentInternal(&source);
    source.AwakeFromLoad(kDidLoadFromDisk);
    source.SetClip(&clip);
    source.Play(0.0);
    source.PlayOneShot(clip, 1.0f);
    EXPECT_FALSE(source.IsPlaying());
    source.Stop(true);
    EXPECT_TRUE(log.Take().empty());
}
} // namespace
