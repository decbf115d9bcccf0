/*
 * Plays the game's sounds and music through seven audio sources on one component. Awake fills in
 * the sources, the logger and the stored volumes, and Start then loads the clip table that sound
 * ids index. Music volume is the product of a switch multiplier, a fade level and the player's
 * setting; tweens move the first two by calling bound methods by name. Update adjusts the speed
 * loop and then clears the record that lets PlaySound play a clip once per frame.
 */
#include "game/services/GameAudio.h"

#include "game/common/PreferenceKeys.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/AdManager.h"
#include "game/sdkclients/ads/AdBridge.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/services/GameplayQueries.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Random.h"
#include "scriptapi/Resources.h"
#include "scriptapi/Time.h"
#include "toolkit/UITools.h"
#include "tween/TweenLibrary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace Game
{
namespace
{
brisol::ClassStatic<Ref<GameAudio>> s_Instance;
// Set in Start, unlike s_Instance, which Awake sets or a scene search finds; it is null until
// then.
brisol::ClassStatic<Ref<GameAudio>> s_LoadedInstance;
// Created in Awake; LoadClips and PlayClip use it without a check, so neither may run earlier.
brisol::ClassStatic<std::shared_ptr<GameLogger>> s_Logger;

// Ticks further apart than this start a new rising series.
constexpr float kTickSeriesGap = 0.5f;
constexpr int32_t kTickSteps = 50;
// The speed loop's share of the effects volume: full boost, and the range
// it falls through as the boost runs out below the threshold.
constexpr float kSpeedLoopFull = 0.65f;
constexpr float kSpeedLoopFloor = 0.1f;
constexpr float kSpeedLoopRange = 0.4f;
constexpr float kStartingMusicLevel = 0.85f;
// A switch fades down to just above zero, because FollowLevel stops the source at 0.
constexpr float kSwitchFadeFloor = 0.01f;
constexpr float kLoopTweenSeconds = 1.0f;

// The tween callbacks' names and the gameplay's members, by name.
constexpr char kSetMusicLevel[] = "SetMusicLevel";
constexpr char kSetMusicMultiplier[] = "SetMusicMultiplier";
constexpr char kOnSwitchFadedOut[] = "OnSwitchFadedOut";
constexpr char kSetLoopVolumeAndPitch[] = "SetLoopVolumeAndPitch";
constexpr char kSetLoopVolume[] = "SetLoopVolume";
constexpr char kResetLoop[] = "ResetLoop";
constexpr char kBoostThresholdField[] = "boostThreshold";
constexpr char kAmbientSoundMember[] = "get_AmbientSound";
constexpr char kSoundSetMember[] = "get_SoundSet";
constexpr char kVoicesMember[] = "GetVoices";
constexpr char kEnvironmentNumberMember[] = "GetCurrentEnvironmentNumber";
constexpr float kVoicePitchSpread = 0.2f;

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

bool Exists(const brisol::Ref<OrvexEngine::MonoBehaviour>& object)
{
    // Asks the engine's own object conversion instead of only testing the reference for null.
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(object.Get()));
}

// Turns a missing source into a NullReference. Methods wrap their first use of a source in it and
// then use the source directly.
const GameAudio::Source& Need(const GameAudio::Source& source)
{
    if (source.IsNull())
        brisol::RaiseNullReference();
    return source;
}

// The preferences file can be edited: a stored volume that is no number
// reads as the default, one outside the range as its nearest end.
float StoredVolume(const char* key)
{
    const float stored = OrvexEngine::PlayerPrefs::GetFloat(Text(key), GameAudio::kDefaultVolume);
    // NaN has to be tested first: both comparisons in clamp are false for it, so clamp would hand
    // it through.
    return std::isnan(stored) ? GameAudio::kDefaultVolume : std::clamp(stored, 0.0f, 1.0f);
}
} // namespace

BRISOL_REGISTER(GameAudio, "Bilm", "Game")
void GameAudio::Bind(brisol::ClassBuilder<GameAudio>& c)
{
    c.Field("musicSource", &GameAudio::musicSource);
    c.Field("effectsSource", &GameAudio::effectsSource);
    c.Field("speedLoopSource", &GameAudio::speedLoopSource);
    c.Field("countSource", &GameAudio::countSource);
    c.Field("runLoopSource", &GameAudio::runLoopSource);
    c.Field("voiceSource", &GameAudio::voiceSource);
    c.Field("auxSource", &GameAudio::auxSource);
    c.Field("effectsMainClip", &GameAudio::effectsMainClip);
    c.Field("voiceMainClip", &GameAudio::voiceMainClip);
    c.Field("menuMusicClip", &GameAudio::menuMusicClip);
    c.Field("runMusicClip", &GameAudio::runMusicClip);
    c.Field("musicLevel", &GameAudio::musicLevel);
    c.Field("musicVolume", &GameAudio::musicVolume);
    c.Field("effectsVolume", &GameAudio::effectsVolume);
    c.Method<&GameAudio::PlaySound>("PlaySound");
    c.Method<&GameAudio::PlayClip>("PlayClip");
    c.Method<&GameAudio::PlayCountTick>("PlayCountTick");
    c.Method<&GameAudio::PlayMusic>("PlayMusic");
    c.Method<&GameAudio::FadeMusic>("FadeMusic");
    c.Method<&GameAudio::StopAll>("StopAll");
    // The tweens find these callbacks by the same constants, so a callback that is not bound here
    // under its constant cannot be reached by name.
    c.Method<&GameAudio::SetMusicLevel>(kSetMusicLevel);
    c.Method<&GameAudio::SetMusicMultiplier>(kSetMusicMultiplier);
    c.Method<&GameAudio::OnSwitchFadedOut>(kOnSwitchFadedOut);
    c.Method<&GameAudio::SetLoopVolumeAndPitch>(kSetLoopVolumeAndPitch);
    c.Method<&GameAudio::SetLoopVolume>(kSetLoopVolume);
    c.Method<&GameAudio::ResetLoop>(kResetLoop);
}

void GameAudio::ctor()
{
    musicLevel = kStartingMusicLevel;
    playedThisFrame = brisol::New<brisol::List<Clip>>();
    musicVolume = kDefaultVolume;
    effectsVolume = kDefaultVolume;
    savedMusicVolume = kDefaultVolume;
    musicMultiplier = 1.0f;
}

Ref<GameAudio> GameAudio::get_Instance()
{
    // Covers calls made before Awake has run. If the search finds nothing the result stays null
    // and the next call searches again.
    if (s_Instance.Get().IsNull())
        s_Instance = OrvexEngine::Object::FindObjectOfType<GameAudio>();
    return *s_Instance;
}

// The run's runner as it published itself; one that woke after this
// component is taken up when it is first needed.
const Ref<OrvexEngine::MonoBehaviour>& GameAudio::Runner()
{
    if (!Exists(player))
        player = Ref<OrvexEngine::MonoBehaviour>(PlayerCharacter::get_Instance());
    return player;
}

Ref<GameAudio> GameAudio::LoadedInstance()
{
    return *s_LoadedInstance;
}

void GameAudio::Awake()
{
    s_Instance = Ref<GameAudio>(this);
    s_Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
    for (Source* source : {&musicSource, &effectsSource, &speedLoopSource, &countSource, &runLoopSource,
                           &voiceSource, &auxSource})
    {
        // Sources already assigned through the bound fields are kept and just the gaps are filled.
        // This must come before the volume setters, which raise on a null source.
        if (source->IsNull())
            *source = get_gameObject()->AddComponent<OrvexEngine::AudioSource>();
    }
    if (!Exists(controller))
        controller = GameplayQueries::FindComponent(GameplayQueries::kGameControllerClass);
    Runner();
    // The setters also write the preference, so a stored value that was out of range or no number
    // is replaced by the corrected one.
    set_EffectsVolume(StoredVolume(kEffectsVolumeKey));
    set_MusicVolume(StoredVolume(kMusicVolumeKey));
    musicSource->set_loop(true);
}

void GameAudio::Start()
{
    s_LoadedInstance = Ref<GameAudio>(this);
    LoadClips();
}

void GameAudio::LoadClips()
{
    for (int32_t id = 0; id < kSoundIdCount; ++id)
    {
        const std::string path = std::string(kSoundResourcePrefix) + kSoundIdNames[static_cast<size_t>(id)];
        Ref<OrvexEngine::Object> loaded = OrvexEngine::Resources::Load(Text(path.c_str()));
        Clip clip = brisol::RefCast<OrvexEngine::AudioClip>(loaded);
        // A missing clip is logged and loading goes on; its id keeps a null clip, which PlaySound
        // passes over.
        if (clip.IsNull())
            (*s_Logger)->Warning("No sound clip at " + path);
        SetClip(id, clip);
    }
    // These sources hold a clip of their own, so they can be played without an id. The run loop
    // source's clip is replaced later by the spin-up and faded loops.
    runLoopSource->set_clip(ClipOf(static_cast<int32_t>(SoundId::RunLoop)));
    runLoopSource->set_loop(true);
    countSource->set_clip(ClipOf(static_cast<int32_t>(SoundId::CountTick)));
    speedLoopSource->set_clip(ClipOf(static_cast<int32_t>(SoundId::SpeedLoop)));
}

const GameAudio::Clip& GameAudio::ClipOf(int32_t id) const
{
    // Being static, the empty clip can be returned by reference, so an id out of range reads as
    // "no clip".
    static const Clip kNone;
    return id >= 0 && id < kSoundIdCount ? clips[static_cast<size_t>(id)] : kNone;
}

void GameAudio::SetClip(int32_t id, Clip clip)
{
    if (id < 0 || id >= kSoundIdCount)
        return;
    clips[static_cast<size_t>(id)] = std::move(clip);
    // Gives each id the lowest index that holds the same clip object: if ids 2 and 5 share a clip,
    // both get slot 2. All slots are worked out again because replacing the clip of id 2 must give
    // id 5 its own slot. The inner loop ends at the id itself at the latest. A slot is stored in
    // one byte, which allows for up to 256 ids.
    for (size_t each = 0; each < clips.size(); ++each)
    {
        size_t first = 0;
        while (clips[first].Get() != clips[each].Get())
            ++first;
        clipSlots[each] = static_cast<uint8_t>(first);
    }
}

void GameAudio::EndFrame()
{
    // The list and the slot bits record the same plays and are cleared together.
    playedThisFrame->Clear();
    playedSlots.reset();
}

void GameAudio::PlaySound(int32_t id, float volume, float pitch)
{
    if (id < 0 || id >= kSoundIdCount)
        return;
    const Clip& clip = clips[static_cast<size_t>(id)];
    // Ids sharing one clip object share its slot, so the clip plays once.
    const size_t slot = clipSlots[static_cast<size_t>(id)];
    if (clip.IsNull() || playedSlots.test(slot))
        return;
    // Marked before the enabled check, so a clip asked for while the source is disabled also uses
    // up its turn for this frame.
    playedSlots.set(slot);
    playedThisFrame->Add(clip);
    // Pitch belongs to the shared source, not to the single shot, so each play sets its own.
    Need(effectsSource)->set_pitch(pitch);
    if (!effectsSource->get_enabled())
        return;
    effectsSource->PlayOneShot(clip, volume * effectsVolume);
}

// Plays a clip given directly, outside the once-per-frame rule: it neither checks nor marks a
// slot, so two calls in one frame play twice.
void GameAudio::PlayClip(Clip clip, float volume, float pitch)
{
    if (clip.IsNull())
    {
        (*s_Logger)->Info("PlayClip without a clip");
        return;
    }
    Need(effectsSource)->set_pitch(pitch);
    if (effectsSource->get_enabled())
        effectsSource->PlayOneShot(clip, volume * effectsVolume);
}

void GameAudio::PlayOnAuxSource(Clip clip)
{
    // Full scale, because the source's own volume already carries the effects volume.
    Need(auxSource)->PlayOneShot(clip, 1.0f);
}

void GameAudio::PlayCountTick(bool rising)
{
    // Update advances the time since the last tick. A tick within half a second continues the
    // series, a later one starts again at 0.
    tickCount = timeSinceTick > kTickSeriesGap ? 0 : tickCount + 1;
    timeSinceTick = 0.0f;
    int32_t step = tickCount % kTickSteps;
    if (!rising)
        step = kTickSteps - step;
    // Rising ticks go 0.5, 0.6, 0.7 up to 5.4 at step 49, then wrap to 0.5. Falling ones start at
    // step 50 with 5.5 and go down to 0.6.
    Need(countSource)->set_pitch(static_cast<float>(step) / 10.0f + 0.5f);
    countSource->PlayOneShot(countSource->get_clip(), 1.0f);
}

void GameAudio::Update()
{
    UpdateSpeedLoop();
    // The record runs from one Update to the next, so a sound played after this point counts
    // towards the next frame.
    EndFrame();
    timeSinceTick += OrvexEngine::Time::get_deltaTime();
}

// The speed loop belongs to a run: without a runner in the scene it stays
// as it is.
void GameAudio::UpdateSpeedLoop()
{
    if (!Exists(Runner()))
        return;
    using namespace GameplayQueries;
    // The controller is asked only when it exists, while the runner was checked above. A pause,
    // the end of a run, the wait before the start, a death or a resume each silence the loop.
    const bool silenced =
        (Exists(controller) && (Bool(controller, "get_IsPaused") || Bool(controller, "get_IsRunOver"))) ||
        Bool(player, "get_IsWaitingToStart") || Bool(player, "get_IsDead") ||
        (Exists(controller) && Bool(controller, "get_IsResuming"));
    const float remaining = Float(player, "GetBoostRemaining");
    const float threshold = FloatField(FindComponent(kGameplayTuningClass), kBoostThresholdField);
    // With a threshold of 10, a remaining boost of 5 gives 5 / 10 * 0.4 + 0.1 = 0.3, and 10 or
    // more gives 0.65. At threshold 0 an empty boost takes the full branch, so 0 is not divided by
    // 0.
    const float share =
        remaining < threshold ? remaining / threshold * kSpeedLoopRange + kSpeedLoopFloor : kSpeedLoopFull;
    Need(speedLoopSource)->set_volume(effectsVolume * share);
    const bool shouldPlay = !silenced && (Bool(player, "get_IsBoosted") || Bool(player, "get_AuxLoopFlag"));
    // Acts only when the wanted and the actual state differ, so Play is not called again on each
    // frame. A loop that has run out while still wanted is started again here.
    if (shouldPlay != speedLoopSource->get_isPlaying())
    {
        if (shouldPlay)
            speedLoopSource->Play();
        else
            speedLoopSource->Stop();
    }
}

// Leaves the music, count and voice sources running; the effects source stops only on request.
void GameAudio::StopAll(bool stopEffects)
{
    if (stopEffects)
        Need(effectsSource)->Stop();
    Need(speedLoopSource)->Stop();
    Need(runLoopSource)->Stop();
    Need(auxSource)->Stop();
    StopSceneSources();
}

// The effect singleton's own source and the run's ambient sound.
void GameAudio::StopSceneSources()
{
    using namespace GameplayQueries;
    if (Ref<OrvexEngine::MonoBehaviour> effect = FindComponent(kGameplayEffectClass))
    {
        // Both scene sounds are optional, so a missing object or source is passed over without
        // raising.
        if (auto source = effect->get_gameObject()->GetComponent<OrvexEngine::AudioSource>())
            source->Stop();
    }
    if (!Exists(controller))
        return;
    auto ambient = Ref<OrvexEngine::GameObject>::FromObject(Member(controller, kAmbientSoundMember).Get());
    if (!OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(ambient.Get())))
        return;
    if (auto source = ambient->GetComponentInChildren<OrvexEngine::AudioSource>())
        source->Stop();
}

void GameAudio::MuteMusic()
{
    if (musicSource.IsNull())
        return;
    // Changes the source's volume but not musicMuted, so the next ApplyMusicVolume, such as a step
    // of a running fade, sets the volume anew.
    savedMusicVolume = musicSource->get_volume();
    musicSource->set_volume(0.0f);
}

void GameAudio::UnmuteMusic()
{
    if (musicSource.IsNull())
        return;
    // Holds just until the next line, where the volume is worked out again from the mute state and
    // the three factors.
    musicSource->set_volume(savedMusicVolume);
    RefreshMusicMute();
}

// The platform's external views do not exist here yet.
void GameAudio::RefreshMusicMute()
{
    // Any one of the three mutes the music. They are read at this call and not watched, so the
    // mute changes only when this runs again.
    musicMuted = MusicPlaybackState::IsMusicPlaying() || PlatformServices::IsReferralStoreOpen() ||
                 AdManager::IsShowing();
    ApplyMusicVolume();
}

void GameAudio::ApplyMusicVolume()
{
    // With multiplier 1, level 0.85 and a music volume of 0.5 the source gets 0.425.
    Need(musicSource)->set_volume(musicMuted ? 0.0f : musicMultiplier * musicLevel * musicVolume);
}

void GameAudio::FadeMusic(float time, float target)
{
    if (musicSource.IsNull())
        return;
    // Starts from the current level, so a fade that replaces another goes on without a jump. It
    // ignores the time scale and so also runs while game time is stopped. A target of 0 ends with
    // FollowLevel stopping the source.
    Tween::TweenLibrary::ValueTo(get_gameObject(),
                                 Tween::TweenLibrary::Hash("time", time, "from", musicLevel, "to", target,
                                                           "ignoretimescale", true, "onupdate",
                                                           Text(kSetMusicLevel)));
}

void GameAudio::PlayMusic(Clip clip, float fadeTime)
{
    // Asking for the clip that is already set neither restarts nor fades it.
    if (clip.Get() == Need(musicSource)->get_clip().Get())
        return;
    pendingMusicClip = clip;
    // Music that cannot be heard needs no fade out, so the switch then takes no time.
    const float time = musicSource->get_volume() > 0.0f ? fadeTime : 0.0f;
    // The new clip waits in pendingMusicClip until OnSwitchFadedOut, which gets fadeTime as its
    // parameter for the fade in. The target is 0.01, or the music volume if that is lower: at
    // volume 0 the multiplier goes to 0 and the source stops.
    Tween::TweenLibrary::ValueTo(
        get_gameObject(),
        Tween::TweenLibrary::Hash("time", time, "from", musicMultiplier, "to",
                                  std::min(kSwitchFadeFloor, musicVolume), "ignoretimescale", true,
                                  "onupdate", Text(kSetMusicMultiplier), "oncomplete",
                                  Text(kOnSwitchFadedOut), "oncompleteparams", fadeTime));
}

void GameAudio::OnSwitchFadedOut(float fadeTime)
{
    // A level left at 0 by FadeMusic would keep the new clip silent whatever the multiplier, so it
    // goes back to 1.
    if (musicLevel == 0.0f || musicMultiplier == 0.0f)
    {
        Need(musicSource)->Stop();
        musicLevel = 1.0f;
    }
    if (pendingMusicClip.IsNull())
        return;
    Need(musicSource)->set_clip(pendingMusicClip);
    // Cleared once taken, so another completion finds nothing pending and does not restart the
    // music.
    pendingMusicClip = nullptr;
    musicSource->Play();
    // Brings the multiplier back from where the fade out left it, usually 0.01, to 1.
    Tween::TweenLibrary::ValueTo(get_gameObject(),
                                 Tween::TweenLibrary::Hash("time", fadeTime, "from", musicMultiplier, "to",
                                                           1.0f, "ignoretimescale", true, "onupdate",
                                                           Text(kSetMusicMultiplier)));
}

void GameAudio::FollowLevel(float value)
{
    // Comes first because it also raises on a missing source, which the lines below rely on. At 0
    // the source is stopped rather than left playing unheard, and the first value above 0 starts
    // it again.
    ApplyMusicVolume();
    if (value <= 0.0f)
        musicSource->Stop();
    else if (!musicSource->get_isPlaying())
        musicSource->Play();
}

void GameAudio::SetMusicLevel(float level)
{
    musicLevel = level;
    FollowLevel(level);
}

void GameAudio::SetMusicMultiplier(float multiplier)
{
    musicMultiplier = multiplier;
    FollowLevel(multiplier);
}

bool GameAudio::IsMusicPlaying()
{
    return Need(musicSource)->get_isPlaying();
}

bool GameAudio::IsMenuMusicPlaying()
{
    // IsMusicPlaying is asked first, as it raises on a missing source before the clip is read.
    return IsMusicPlaying() && musicSource->get_clip().Get() == menuMusicClip.Get();
}

bool GameAudio::IsRunMusicPlaying()
{
    return IsMusicPlaying() && musicSource->get_clip().Get() == runMusicClip.Get();
}

void GameAudio::set_MusicVolume(float value)
{
    musicVolume = value;
    OrvexEngine::PlayerPrefs::SetFloat(Text(kMusicVolumeKey), value);
    Need(musicSource)->set_volume(value);
}

void GameAudio::set_EffectsVolume(float value)
{
    effectsVolume = value;
    OrvexEngine::PlayerPrefs::SetFloat(Text(kEffectsVolumeKey), value);
    // The speed loop's value lasts only until the next Update with a runner, which scales it by
    // the boost share.
    for (const Source& source : {effectsSource, speedLoopSource, countSource, runLoopSource, voiceSource})
        Need(source)->set_volume(value);
    Toolkit::UITools::set_soundVolume(value);
    Need(auxSource)->set_volume(value);
}

void GameAudio::PlayRunLoop()
{
    // The source is shared with the spin-up and faded loops, so the clip has to be set again
    // before playing.
    Need(runLoopSource)->set_clip(ClipOf(static_cast<int32_t>(SoundId::RunLoop)));
    runLoopSource->Play();
}

void GameAudio::StopRunLoop()
{
    Need(runLoopSource)->Stop();
}

void GameAudio::PlayEffectsMainClip()
{
    Need(effectsSource)->set_clip(effectsMainClip);
    effectsSource->Play();
}

void GameAudio::PlayVoiceMainClip()
{
    Need(voiceSource)->set_clip(voiceMainClip);
    voiceSource->Play();
}

void GameAudio::StopVoice()
{
    Need(voiceSource)->Stop();
}

void GameAudio::PlayOnVoiceSource(Clip clip)
{
    // Undoes the random pitch that PlayCharacterVoice leaves on this source.
    Need(voiceSource)->set_pitch(1.0f);
    voiceSource->set_clip(clip);
    voiceSource->Play();
}

void GameAudio::PlayCharacterVoice()
{
    using namespace GameplayQueries;
    const int32_t environment = Int(FindComponent(kStateCacheClass), kEnvironmentNumberMember);
    auto voices = Ref<brisol::Array>::FromObject(
        Member(Member(Runner(), kSoundSetMember), kVoicesMember, environment).Get());
    if (voices.IsNull())
        brisol::RaiseNullReference();
    // A character with no voice for this environment stays silent.
    if (voices->GetLength() == 0)
        return;
    const int32_t index = OrvexEngine::Random::Range(0, static_cast<int32_t>(voices->GetLength()));
    // Varies the pitch around 1: a random value of 0 gives 1.1, 0.5 gives 1.0 and 1 gives 0.9.
    Need(voiceSource)->set_pitch(1.0f + (0.5f - OrvexEngine::Random::get_value()) * kVoicePitchSpread);
    voiceSource->set_clip(
        brisol::RefCast<OrvexEngine::AudioClip>(voices->GetObject(static_cast<size_t>(index))));
    voiceSource->Play();
}

void GameAudio::PlayRandomTriggerSound()
{
    // A value of 0.5 gives k = 1, the id after TriggerA. A value of exactly 1 gives 3, outside the
    // group, and plays nothing. The group's three ids must follow each other in SoundId.
    const int32_t k = static_cast<int32_t>(OrvexEngine::Random::get_value() * 3.0f);
    if (k < 3)
        PlaySound(static_cast<int32_t>(SoundId::TriggerA) + k, 1.0f, 1.0f);
}

void GameAudio::PlayRandomPairSound()
{
    // Chosen as above from two adjacent ids: values below 0.5 give PairA, and exactly 1 plays
    // nothing.
    const int32_t k = static_cast<int32_t>(OrvexEngine::Random::get_value() * 2.0f);
    if (k < 2)
        PlaySound(static_cast<int32_t>(SoundId::PairA) + k, 1.0f, 1.0f);
}

void GameAudio::StopMusicIfNoClip()
{
    if (Need(musicSource)->get_clip().IsNull())
        musicSource->Stop();
}

void GameAudio::LoopTween(float from, float to, const char* update, const char* complete)
{
    // Unlike the music fades, this does not ask the tween to ignore the time scale.
    Ref<brisol::Hashtable> table = Tween::TweenLibrary::Hash("time", kLoopTweenSeconds, "from", from, "to",
                                                             to, "onupdate", Text(update));
    if (complete != nullptr)
        table->set_Item(Text("oncomplete"), Text(complete));
    Tween::TweenLibrary::ValueTo(get_gameObject(), table);
}

void GameAudio::StartLoopSpinUp()
{
    Need(runLoopSource)->set_clip(ClipOf(static_cast<int32_t>(SoundId::SpinUpLoop)));
    runLoopSource->Play();
    // Volume rises from 0 to the effects volume, and pitch from 0 to 1 with it.
    LoopTween(0.0f, effectsVolume, kSetLoopVolumeAndPitch, nullptr);
}

void GameAudio::StartFadedLoop(int32_t id)
{
    Need(runLoopSource)->set_clip(ClipOf(id));
    runLoopSource->Play();
    LoopTween(0.0f, effectsVolume, kSetLoopVolume, nullptr);
}

void GameAudio::StopFadedLoop(int32_t id)
{
    const Clip& clip = ClipOf(id);
    // If the source has since been given another clip, the fade is skipped so that it does not
    // silence the newer loop.
    if (clip.IsNull() || Need(runLoopSource)->get_clip().Get() != clip.Get())
        return;
    // Nothing is called at the end of this fade, so the source plays on at volume 0.
    LoopTween(effectsVolume, 0.0f, kSetLoopVolume, nullptr);
}

void GameAudio::SetSpinUpPitch(float pitch)
{
    // The pitch applies to the spin-up clip alone; other loops on the same source keep theirs.
    if (Need(runLoopSource)->get_isPlaying() &&
        runLoopSource->get_clip().Get() == ClipOf(static_cast<int32_t>(SoundId::SpinUpLoop)).Get())
        runLoopSource->set_pitch(pitch);
}

void GameAudio::FadeOutLoop()
{
    // Starts from the present volume, so a loop still fading in does not jump. ResetLoop then
    // stops the source.
    LoopTween(Need(runLoopSource)->get_volume(), 0.0f, kSetLoopVolumeAndPitch, kResetLoop);
}

void GameAudio::SetLoopVolumeAndPitch(float value)
{
    Need(runLoopSource)->set_volume(value);
    // Pitch is the share of the effects volume reached: 0.4 of 0.8 gives 0.5. With effects volume
    // at about 0 the pitch stays as it is, which avoids dividing by zero.
    if (effectsVolume > std::numeric_limits<float>::epsilon())
        runLoopSource->set_pitch(value / effectsVolume);
}

void GameAudio::SetLoopVolume(float value)
{
    Need(runLoopSource)->set_volume(value);
}

void GameAudio::ResetLoop(float)
{
    Need(runLoopSource)->Stop();
    // The fade out has taken the pitch down to 0, and the next loop on this source needs normal
    // pitch.
    runLoopSource->set_pitch(1.0f);
}
} // namespace Game
