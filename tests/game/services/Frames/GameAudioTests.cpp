/*
 * Runs the game's audio service frame by frame over a recording audio layer and checks which clips
 * play, on which source, how loud and at what pitch. The classes at the top give the service a
 * runner, a run controller and tuning values that the tests can set directly. A test that needs a
 * runner or controller builds it first and then calls StartAudio, which creates the service, lets
 * it start, hands out clips and empties the record of one-shots. Preferences and class statics
 * outlive a test, so the fixture clears them.
 */
#include "game/common/GameClasses.h"
#include "game/common/PreferenceKeys.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/foundation/UserDefaults.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Transform.h"
#include "tests/game/services/Frames/RecordedAudio.h"
#include "tests/support/FrameFixture.h"
#include "toolkit/UITools.h"
#include "tween/TweenLibrary.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

// The runner and the tuning the audio asks by name, as the gameplay code
// will have them; the runner answers the members the audio asks of it,
// held waiting so that it does not run.
namespace Game
{
class AudioRunner : public PlayerCharacter
{
    BRISOL_CLASS(AudioRunner, PlayerCharacter)

public:
    void ctor()
    {
        // The flag is set after the base constructor has run, so nothing the base writes there can
        // replace it.
        PlayerCharacter::ctor();
        IsWaitingToStart = true;
    }
    // Answers false although the field of the base is true: the base class holds the runner still,
    // while the audio is told that the run is under way.
    bool get_IsWaitingToStart() { return false; }
    bool get_IsDead() { return false; }
    bool get_IsBoosted() { return boosted; }
    bool get_AuxLoopFlag() { return false; }
    float GetBoostRemaining() { return remaining; }
    Ref<brisol::Object> get_SoundSet() { return soundSet; }

    bool boosted;
    float remaining;
    Ref<brisol::Object> soundSet;
};

// A component of the runner's class that is not the run's runner (a
// character preview, say): it wakes without publishing itself.
class PreviewRunner : public AudioRunner
{
    BRISOL_CLASS(PreviewRunner, AudioRunner)

public:
    void Awake() {}
};

// A character's voices: one clip list per environment number 1 to 4.
class CharacterSounds : public brisol::Object
{
    BRISOL_CLASS(CharacterSounds, brisol::Object)

public:
    // The number must be 1 to 4 and is turned into an index without a check: environment 3 reads
    // voices[2].
    Ref<brisol::Array> GetVoices(int32_t environment) { return voices[static_cast<size_t>(environment - 1)]; }

    std::array<Ref<brisol::Array>, 4> voices;
};

// A bare marker without members. The test of StopAll puts it beside an audio source to make that
// source one of a gameplay effect.
class GameplayEffect : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(GameplayEffect, OrvexEngine::MonoBehaviour)
};

// The run controller with the states the audio asks by name set by the test.
class AudioController : public GameController
{
    BRISOL_CLASS(AudioController, GameController)

public:
    bool get_IsPaused() { return pausedByTest; }
    bool get_IsRunOver() { return false; }
    bool get_IsResuming() { return false; }
    Ref<OrvexEngine::GameObject> get_AmbientSound() { return ambient; }

    bool pausedByTest;
    Ref<OrvexEngine::GameObject> ambient;
};

class GameplayTuning : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(GameplayTuning, OrvexEngine::MonoBehaviour)

public:
    // The remaining boost is weighed against this when the speed loop's volume is set; the test
    // uses 4, so 4 remaining is a full boost.
    float boostThreshold;
};
} // namespace Game

BRISOL_REGISTER_NAMED(Game::AudioRunner, "Bilm", "Tests", "AudioRunner")
void Game::AudioRunner::Bind(brisol::ClassBuilder<AudioRunner>& c)
{
    c.Method<&AudioRunner::get_IsWaitingToStart>("get_IsWaitingToStart");
    c.Method<&AudioRunner::get_IsDead>("get_IsDead");
    c.Method<&AudioRunner::get_IsBoosted>("get_IsBoosted");
    c.Method<&AudioRunner::get_AuxLoopFlag>("get_AuxLoopFlag");
    c.Method<&AudioRunner::GetBoostRemaining>("GetBoostRemaining");
    c.Method<&AudioRunner::get_SoundSet>("get_SoundSet");
}

BRISOL_REGISTER_NAMED(Game::PreviewRunner, "Bilm", "Tests", "PreviewRunner")
void Game::PreviewRunner::Bind(brisol::ClassBuilder<PreviewRunner>& c)
{
    // This binding puts the empty Awake in the place of the inherited one, which is what keeps a
    // preview from being published as the run's runner.
    c.Method<&PreviewRunner::Awake>("Awake");
}

BRISOL_REGISTER_NAMED(Game::CharacterSounds, "Bilm", "Game", "CharacterSounds")
void Game::CharacterSounds::Bind(brisol::ClassBuilder<CharacterSounds>& c)
{
    c.Method<&CharacterSounds::GetVoices>("GetVoices");
}

BRISOL_REGISTER_NAMED(Game::GameplayEffect, "Bilm", "Game", "GameplayEffect")
void Game::GameplayEffect::Bind(brisol::ClassBuilder<GameplayEffect>&) {}

BRISOL_REGISTER_NAMED(Game::AudioController, "Bilm", "Game", "AudioController")
void Game::AudioController::Bind(brisol::ClassBuilder<AudioController>& c)
{
    c.Method<&AudioController::get_IsPaused>("get_IsPaused");
    c.Method<&AudioController::get_IsRunOver>("get_IsRunOver");
    c.Method<&AudioController::get_IsResuming>("get_IsResuming");
    c.Method<&AudioController::get_AmbientSound>("get_AmbientSound");
}

BRISOL_REGISTER_NAMED(Game::GameplayTuning, "Bilm", "Game", "GameplayTuning")
void Game::GameplayTuning::Bind(brisol::ClassBuilder<GameplayTuning>& c)
{
    // Bound as a field and not through a getter, so the value is read under this name directly.
    c.Field("boostThreshold", &GameplayTuning::boostThreshold);
}

namespace
{
using brisol::Ref;
using Game::GameAudio;
using OrvexEngine::AudioClip;

class GameAudioTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        RegisterAudioClasses();
        OrvexEngine::RegisterScriptAPIClasses();
        Tween::RegisterTweenClasses();
        Game::RegisterGameClasses();
        // Comes after the engine's and the game's own classes, because the test classes derive
        // from them; PreviewRunner likewise follows its base AudioRunner.
        brisol::RegisterClasses<Game::AudioRunner, Game::PreviewRunner, Game::AudioController, Game::GameplayTuning,
                                Game::CharacterSounds, Game::GameplayEffect>();
        FrameFixture::SetUp();
        // In place before a test creates its first audio source, so that source's calls are
        // recorded from the beginning.
        RecordedAudio::Install();
        Game::GameConfig::Sources sources;
        sources.baseText = "";
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
        // Done here as well as in TearDown: volumes left in the store by an earlier run would
        // otherwise replace the defaults that many tests count on.
        ClearPreferences();
    }
    void TearDown() override
    {
        ClearPreferences();
        // Drops what the classes hold in statics, such as a runner published by this test, before
        // the next test builds its own scene.
        brisol::ResetClassStatics();
        FrameFixture::TearDown();
    }

    static void ClearPreferences()
    {
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        // Goes by the keys found in the store and not by a list of names, so a preference added
        // later is cleared too.
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }

    // The audio object, started, with a clip of its own for each of `ids`;
    // `shared` ids get the clip of the first.
    Ref<GameAudio> StartAudio(const std::vector<int32_t>& ids, const std::vector<int32_t>& shared = {})
    {
        Ref<OrvexEngine::GameObject> holder = brisol::New<OrvexEngine::GameObject>(Text("GameAudio"));
        Ref<GameAudio> audio = holder->AddComponent<GameAudio>();
        // One frame lets the component start before its clips are replaced.
        Frame(0.02);
        for (int32_t id : ids)
            audio->SetClip(id, NewClip());
        // Needs at least one entry in `ids`, since the clip is taken from the first; with `shared`
        // empty the line is not reached and `ids` may be empty too.
        for (int32_t id : shared)
            audio->SetClip(id, audio->ClipOf(ids.front()));
        // The record is shared by all audio objects, so one-shots from before this point would
        // upset the counts of the test.
        RecordedAudio::OneShots().clear();
        return audio;
    }

    Ref<AudioClip> NewClip()
    {
        // The fixture keeps a reference of its own, so a clip stays alive for the test even after
        // the audio has let go of it.
        m_Clips.push_back(brisol::New<AudioClip>());
        return m_Clips.back();
    }

    static size_t OneShotsInFrame(int32_t frame)
    {
        // Counts by the frame number stored with each shot, so a test can tell two neighbouring
        // frames apart without clearing the record.
        size_t count = 0;
        for (const RecordedAudio::OneShot& shot : RecordedAudio::OneShots())
            count += shot.frame == frame ? 1 : 0;
        return count;
    }

    // A runner in environment 3 with `count` voices for each environment;
    // the third environment's go to `third`.
    template <typename Runner = Game::AudioRunner>
    Ref<Runner> AddSpeakingRunner(const char* name, size_t count, std::vector<Ref<AudioClip>>* third)
    {
        Ref<OrvexEngine::GameObject> run = brisol::New<OrvexEngine::GameObject>(Text(name));
        Ref<Runner> player = run->AddComponent<Runner>();
        Ref<Game::EnvironmentDefinition> harbour = brisol::New<Game::EnvironmentDefinition>();
        // The environment's number counts from 1, while the voice lists below are filled by an
        // index from 0: number 3 is index 2.
        harbour->index = 3;
        run->AddComponent<Game::EnvironmentManager>()->current = harbour;
        Ref<Game::CharacterSounds> sounds = brisol::New<Game::CharacterSounds>();
        for (size_t environment = 0; environment < sounds->voices.size(); ++environment)
        {
            // With a count of 0 this is an empty list, not a missing one, which is the case the
            // silent character needs.
            sounds->voices[environment] = brisol::NewArray(AudioClip::StaticClass(), count);
            for (size_t index = 0; index < count; ++index)
            {
                Ref<AudioClip> clip = NewClip();
                sounds->voices[environment]->SetObject(index, clip.Get());
                // `third` is touched only when there is a clip to add, so a caller asking for 0
                // voices may pass null.
                if (environment == 2)
                    third->push_back(clip);
            }
        }
        player->soundSet = sounds;
        return player;
    }

    static Ref<brisol::String> Text(const char* text) { return brisol::NewStringFromUTF8(text); }
    static std::string Utf8Name(const Ref<OrvexEngine::AudioSource>& source)
    {
        return source->get_gameObject()->get_name()->ToUTF8();
    }

    // More than half a second of frames, each within the engine's longest step.
    void Pause()
    {
        for (int frame = 0; frame < 3; ++frame)
            Frame(0.25);
    }

    std::vector<Ref<AudioClip>> m_Clips;
};

TEST_F(GameAudioTest, EachClipPlaysOncePerFrameHoweverManyAskForIt)
{
    Ref<GameAudio> audio = StartAudio({2, 5}, {6});
    const int32_t frame = OrvexEngine::Time::get_frameCount();
    // Three calls for id 2 make one shot and id 5 makes the second. Id 6 adds none, because the
    // limit goes by the clip and not by the id.
    for (int call = 0; call < 3; ++call)
        audio->PlaySound(2, 1.0f, 1.0f);
    audio->PlaySound(5, 0.5f, 1.0f);
    audio->PlaySound(6, 1.0f, 1.0f);
    audio->PlaySound(40, 1.0f, 1.0f);
    EXPECT_EQ(OneShotsInFrame(frame), 2u) << "id 6 shares the clip of id 2; id 40 has none";
    // The second shot is the one of id 5: the volume asked for is scaled by the effects volume,
    // which is still at its default.
    EXPECT_FLOAT_EQ(RecordedAudio::OneShots()[1].volume, 0.5f * GameAudio::kDefaultVolume);
    Frame(0.02);
    audio->PlaySound(2, 1.0f, 1.0f);
    // The limit lasts for one frame only, so the same clip sounds again in the next.
    EXPECT_EQ(OneShotsInFrame(frame + 1), 1u);
}

TEST_F(GameAudioTest, CountTicksRiseInQuickSeriesAndStartAgainAfterAGap)
{
    Ref<GameAudio> audio = StartAudio({1});
    audio->countSource->set_clip(audio->ClipOf(1));
    // Moves the clock well past the half-second gap, so that the first tick below opens a new
    // series.
    Pause();
    std::vector<float> pitches;
    for (int tick = 0; tick < 52; ++tick)
    {
        audio->PlayCountTick(true);
        // Read before the frame is run, while the tick's own shot is still the last one recorded.
        pitches.push_back(RecordedAudio::OneShots().back().pitch);
        // 0.1 seconds between ticks stays under the gap, so all 52 belong to one series. The pitch
        // rises by 0.1 a tick, from 0.5 to 0.6 to 0.7, and index 50 is back at 0.5.
        Frame(0.1);
    }
    EXPECT_FLOAT_EQ(pitches[0], 0.5f) << "the first tick follows the start by more than half a second";
    EXPECT_FLOAT_EQ(pitches[1], 0.6f);
    EXPECT_FLOAT_EQ(pitches[2], 0.7f);
    EXPECT_FLOAT_EQ(pitches[50], 0.5f) << "the 51st quick tick wraps";
    // Two ticks have sounded since the wrap, so a series still running would give a higher pitch
    // next; 0.5 shows that the gap began a new one.
    Pause();
    audio->PlayCountTick(true);
    EXPECT_FLOAT_EQ(RecordedAudio::OneShots().back().pitch, 0.5f);
}

TEST_F(GameAudioTest, TheSpeedLoopFollowsTheBoostAndStopsWhilePaused)
{
    // The run's components are built before the audio starts, so that it finds the runner and the
    // controller at once.
    Ref<OrvexEngine::GameObject> run = brisol::New<OrvexEngine::GameObject>(Text("Run"));
    Ref<Game::AudioRunner> player = run->AddComponent<Game::AudioRunner>();
    Ref<Game::AudioController> controller = run->AddComponent<Game::AudioController>();
    run->AddComponent<Game::GameplayTuning>()->boostThreshold = 4.0f;
    Ref<GameAudio> audio = StartAudio({0});
    // Stops the test here if the audio holds another runner or none, since the values set below
    // would then reach nothing.
    ASSERT_EQ(audio->player.Get(), player.Get());
    player->boosted = true;
    // All of the threshold is left, 4 of 4, which gives the loop its upper level of 0.65 of the
    // effects volume; with 0 left it falls to 0.1 and still plays.
    player->remaining = 4.0f;
    Frame(0.02);
    EXPECT_FLOAT_EQ(audio->speedLoopSource->get_volume(), GameAudio::kDefaultVolume * 0.65f);
    EXPECT_TRUE(audio->speedLoopSource->get_isPlaying());
    player->remaining = 0.0f;
    Frame(0.02);
    EXPECT_FLOAT_EQ(audio->speedLoopSource->get_volume(), GameAudio::kDefaultVolume * 0.1f);

    controller->pausedByTest = true;
    Frame(0.02);
    EXPECT_FALSE(audio->speedLoopSource->get_isPlaying());
    controller->pausedByTest = false;
    Frame(0.02);
    // The loop comes back with no boost time remaining, because the runner still reports itself as
    // boosted.
    EXPECT_TRUE(audio->speedLoopSource->get_isPlaying());
}

TEST_F(GameAudioTest, AMusicSwitchToTheCurrentClipChangesNothingAndASilentSourceSwitchesAtOnce)
{
    Ref<GameAudio> audio = StartAudio({});
    Ref<AudioClip> menu = NewClip();
    Ref<AudioClip> run = NewClip();
    audio->musicSource->set_clip(menu);
    audio->PlayMusic(menu, 1.0f);
    Frame(0.02);
    // No clip is waiting and the multiplier is untouched, so no fade was begun for music that is
    // already set.
    EXPECT_EQ(audio->pendingMusicClip.Get(), nullptr);
    EXPECT_FLOAT_EQ(audio->musicMultiplier, 1.0f);

    // Silences the source itself and not the stored volume, so there is nothing to fade out when
    // the next clip is asked for.
    audio->musicSource->set_volume(0.0f);
    audio->PlayMusic(run, 1.0f);
    for (int frame = 0; frame < 3; ++frame)
        Frame(0.02);
    EXPECT_EQ(audio->musicSource->get_clip().Get(), run.Get()) << "no fade-out from silence";
    EXPECT_TRUE(audio->musicSource->get_isPlaying());
}

// Screens ask for their music as they open, often twice within one fade: a
// second fade-out left running after the switch faded the new music out
// again and stopped it.
TEST_F(GameAudioTest, ASwitchAskedForAgainDuringItsFadeEndsOnTheNewMusicAtFullLevel)
{
    // Each number picks one of the three clips: the first list asks for the same music again, the
    // second turns to another and back. Both must end on clip 1.
    const std::vector<std::vector<int>> requestsAfterTheFirst = {{1}, {2, 1}};
    for (const std::vector<int>& requests : requestsAfterTheFirst)
    {
        Ref<GameAudio> audio = StartAudio({});
        Ref<AudioClip> clips[] = {NewClip(), NewClip(), NewClip()};
        audio->musicSource->set_clip(clips[0]);
        // The old music has to be sounding, or the switch would happen at once and leave no fade
        // to interrupt.
        audio->musicSource->Play();
        audio->PlayMusic(clips[1], 1.0f);
        for (int request : requests)
        {
            // Ten frames are 0.3 seconds, short enough to put the next request inside the fade
            // that is running.
            for (int frame = 0; frame < 10; ++frame)
                Frame(0.03);
            audio->PlayMusic(clips[request], 1.0f);
        }
        // 4.5 seconds give every fade time to finish, including a stray one that would silence the
        // new music late.
        for (int frame = 0; frame < 150; ++frame)
            Frame(0.03);
        EXPECT_EQ(audio->musicSource->get_clip().Get(), clips[1].Get()) << requests.size();
        EXPECT_TRUE(audio->musicSource->get_isPlaying()) << requests.size();
        EXPECT_FLOAT_EQ(audio->musicMultiplier, 1.0f) << requests.size();
        // The next round builds an audio object of its own and must not share the scene with this
        // one.
        OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(audio->get_gameObject().Get()));
    }
}

TEST_F(GameAudioTest, BothVolumesPersistWithTheirDefault)
{
    Ref<GameAudio> audio = StartAudio({});
    EXPECT_FLOAT_EQ(audio->get_MusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(audio->get_EffectsVolume(), 0.8f);
    audio->set_MusicVolume(0.3f);
    audio->set_EffectsVolume(0.6f);
    // The fallback of 0 differs from the value written, so a key that was never stored cannot
    // pass.
    EXPECT_FLOAT_EQ(OrvexEngine::PlayerPrefs::GetFloat(Text(Game::kMusicVolumeKey), 0.0f), 0.3f);
    EXPECT_FLOAT_EQ(OrvexEngine::PlayerPrefs::GetFloat(Text(Game::kEffectsVolumeKey), 0.0f), 0.6f);
    // A second audio object shows that the volumes come from the store and not from the first. No
    // frame is run, so they must be read as soon as the component is added.
    Ref<GameAudio> next = brisol::New<OrvexEngine::GameObject>(Text("Again"))->AddComponent<GameAudio>();
    EXPECT_FLOAT_EQ(next->get_MusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(next->get_EffectsVolume(), 0.6f);
    EXPECT_FLOAT_EQ(next->countSource->get_volume(), 0.6f);
}

// The preferences file can be edited: a stored volume that is no number
// reads as the default, one outside the range as its nearest end.
TEST_F(GameAudioTest, AStoredVolumeOutsideTheRangeReadsAsItsNearestEndAndNoNumberAsTheDefault)
{
    struct Case
    {
        float stored;
        float read;
    };
    // Infinity, 7.5 and -2 have a nearest end, 1 or 0. NaN compares false with both ends, so
    // clamping alone would not catch it and it needs the default of 0.8.
    for (const Case& c : {Case{std::numeric_limits<float>::quiet_NaN(), 0.8f},
                          Case{std::numeric_limits<float>::infinity(), 1.0f}, Case{7.5f, 1.0f}, Case{-2.0f, 0.0f}})
    {
        SCOPED_TRACE(c.stored);
        // Stored before the audio object exists, because the volumes are read while the component
        // is being created.
        OrvexEngine::PlayerPrefs::SetFloat(Text(Game::kMusicVolumeKey), c.stored);
        OrvexEngine::PlayerPrefs::SetFloat(Text(Game::kEffectsVolumeKey), c.stored);
        Ref<GameAudio> audio = brisol::New<OrvexEngine::GameObject>(Text("Stored"))->AddComponent<GameAudio>();
        EXPECT_FLOAT_EQ(audio->get_MusicVolume(), c.read);
        EXPECT_FLOAT_EQ(audio->get_EffectsVolume(), c.read);
        OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(audio->get_gameObject().Get()));
    }
}

TEST_F(GameAudioTest, AReplacedClipNoLongerSharesItsPlayWithTheOldOnesIds)
{
    Ref<GameAudio> audio = StartAudio({2}, {6});
    const int32_t frame = OrvexEngine::Time::get_frameCount();
    // The order matters: id 6 was given the shared clip last, and its play must still count for id
    // 2, which asks afterwards.
    audio->PlaySound(6, 1.0f, 1.0f);
    audio->PlaySound(2, 1.0f, 1.0f);
    EXPECT_EQ(OneShotsInFrame(frame), 1u) << "the later id of a shared clip counts for the earlier";
    Frame(0.02);
    // Id 2 moves to a new clip while id 6 keeps the old one, so both play in this frame. If a link
    // between the two ids remained, the count would be 1.
    audio->SetClip(2, NewClip());
    audio->PlaySound(2, 1.0f, 1.0f);
    audio->PlaySound(6, 1.0f, 1.0f);
    EXPECT_EQ(OneShotsInFrame(frame + 1), 2u);
}

TEST_F(GameAudioTest, TheCharacterSpeaksFromTheCurrentEnvironmentsVoices)
{
    std::vector<Ref<AudioClip>> third;
    AddSpeakingRunner("Run", 2, &third);
    Ref<GameAudio> audio = StartAudio({});
    // Repeated because clip and pitch may differ from call to call. Every clip in the scene is
    // distinct, so one from another environment would match neither of the two allowed.
    for (int call = 0; call < 20; ++call)
    {
        audio->PlayCharacterVoice();
        // A voice is set up on its source and played there, so it is found in that source's
        // recorded state and not among the one-shots.
        const RecordedAudio::SourceState& voice = RecordedAudio::Sources()[audio->voiceSource.Get()];
        EXPECT_TRUE(voice.clip == third[0].Get() || voice.clip == third[1].Get());
        EXPECT_TRUE(voice.playing);
        EXPECT_GE(voice.pitch, 0.9f);
        EXPECT_LE(voice.pitch, 1.1f);
    }
}

// The voice is the run's runner's, whatever other component of its class
// the scene holds.
TEST_F(GameAudioTest, TheVoiceIsTheRunsRunnersNotAnotherRunnersInTheScene)
{
    std::vector<Ref<AudioClip>> other;
    std::vector<Ref<AudioClip>> own;
    // The run's runner comes first and the preview second, so a search that settled on the latest
    // runner would be caught. One voice each leaves no chance in the choice.
    AddSpeakingRunner<Game::AudioRunner>("Run", 1, &own);
    AddSpeakingRunner<Game::PreviewRunner>("Preview", 1, &other);
    Ref<GameAudio> audio = StartAudio({});
    audio->PlayCharacterVoice();
    EXPECT_EQ(RecordedAudio::Sources()[audio->voiceSource.Get()].clip, own[0].Get());
}

TEST_F(GameAudioTest, ACharacterWithNoVoiceForTheEnvironmentSaysNothing)
{
    // Every environment gets an empty list, so there is no clip to choose from; the call must come
    // through that without throwing or starting the source.
    AddSpeakingRunner("Run", 0, nullptr);
    Ref<GameAudio> audio = StartAudio({});
    EXPECT_NO_THROW(audio->PlayCharacterVoice());
    EXPECT_FALSE(RecordedAudio::Sources()[audio->voiceSource.Get()].playing);
}

TEST_F(GameAudioTest, StoppingAllReachesTheScenesOwnSourcesAndLeavesCountAndVoice)
{
    Ref<OrvexEngine::GameObject> run = brisol::New<OrvexEngine::GameObject>(Text("Run"));
    Ref<Game::AudioController> controller = run->AddComponent<Game::AudioController>();
    Ref<OrvexEngine::GameObject> effect = brisol::New<OrvexEngine::GameObject>(Text("Effect"));
    effect->AddComponent<Game::GameplayEffect>();
    Ref<OrvexEngine::AudioSource> effectSource = effect->AddComponent<OrvexEngine::AudioSource>();
    controller->ambient = brisol::New<OrvexEngine::GameObject>(Text("Ambient"));
    Ref<OrvexEngine::GameObject> ambientChild = brisol::New<OrvexEngine::GameObject>(Text("Wind"));
    // The ambient object has no source of its own, only its child has one, so StopAll has to look
    // below the object the controller names.
    ambientChild->get_transform()->set_parent(controller->ambient->get_transform());
    Ref<OrvexEngine::AudioSource> ambientSource = ambientChild->AddComponent<OrvexEngine::AudioSource>();
    Ref<GameAudio> audio = StartAudio({});
    const std::vector<Ref<OrvexEngine::AudioSource>> stopped = {
        effectSource, ambientSource, audio->speedLoopSource, audio->runLoopSource, audio->auxSource};
    // The one-shot effects source is spared along with those for counting and voice.
    const std::vector<Ref<OrvexEngine::AudioSource>> kept = {audio->countSource, audio->voiceSource,
                                                             audio->effectsSource};
    // All sources are set playing first; otherwise a source that had never started would pass as
    // stopped.
    for (const auto& source : stopped)
        source->Play();
    for (const auto& source : kept)
        source->Play();
    audio->StopAll(false);
    for (const auto& source : stopped)
        EXPECT_FALSE(source->get_isPlaying()) << Utf8Name(source);
    for (const auto& source : kept)
        EXPECT_TRUE(source->get_isPlaying()) << Utf8Name(source);
}

TEST_F(GameAudioTest, TheToolkitsSoundVolumeFollowsTheEffectsVolume)
{
    Ref<GameAudio> audio = StartAudio({});
    audio->set_EffectsVolume(0.35f);
    // The toolkit keeps one volume for all its sounds, outside the audio object, so the setter has
    // to pass the new value on to it.
    EXPECT_FLOAT_EQ(Toolkit::UITools::get_soundVolume(), 0.35f);
    EXPECT_FLOAT_EQ(audio->auxSource->get_volume(), 0.35f);
}
} // namespace
