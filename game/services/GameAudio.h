#pragma once

// The game's audio manager: seven audio sources on its own object, the clip
// of every sound id, the music and effects volumes (kept in the player
// preferences) and the music volume model (setting x fade level x switch
// multiplier, or silence while muted). Sounds played by id play each clip at
// most once per frame; count ticks step their pitch; the speed loop follows
// the runner's boost; music switches fade down and up through value tweens,
// whose callbacks the tween library finds by name.

#include "game/common/SoundIds.h"
#include "game/data/GameLogger.h"
#include "platform/brisol/List.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/AudioSource.h"
#include "scriptapi/MonoBehaviour.h"

#include <array>
#include <bitset>
#include <cstdint>

namespace Game
{
class GameAudio : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(GameAudio, OrvexEngine::MonoBehaviour)

public:
    using Clip = Ref<OrvexEngine::AudioClip>;
    using Source = Ref<OrvexEngine::AudioSource>;

    static constexpr float kDefaultVolume = 0.8f;

    void ctor();
    void Awake();
    void Start();
    void Update();

    static Ref<GameAudio> get_Instance();

    void PlaySound(int32_t id, float volume, float pitch);
    void PlayClip(Clip clip, float volume, float pitch);
    void PlayOnAuxSource(Clip clip);
    void PlayCountTick(bool rising);
    void StopAll(bool stopEffects);
    void MuteMusic();
    void UnmuteMusic();
    void FadeMusic(float time, float target);
    void PlayMusic(Clip clip, float fadeTime);
    void PlayMenuMusic(float fadeTime) { PlayMusic(menuMusicClip, fadeTime); }
    void PlayRunMusic(float fadeTime) { PlayMusic(runMusicClip, fadeTime); }
    bool IsMusicPlaying();
    bool IsMenuMusicPlaying();
    bool IsRunMusicPlaying();
    float get_MusicVolume() const { return musicVolume; }
    void set_MusicVolume(float value);
    float get_EffectsVolume() const { return effectsVolume; }
    void set_EffectsVolume(float value);
    Source get_EffectsSource() { return effectsSource; }
    void ApplyMusicVolume();
    void RefreshMusicMute();
    void PlayRunLoop();
    void StopRunLoop();
    void PlayEffectsMainClip();
    void PlayVoiceMainClip();
    void StopVoice();
    void PlayOnVoiceSource(Clip clip);
    // A random voice clip of the selected character for the current
    // environment, at a pitch a little off 1.
    void PlayCharacterVoice();
    void PlayRandomTriggerSound();
    void PlayRandomPairSound();
    void StopMusicIfNoClip();
    void StartLoopSpinUp();
    void StartLoopA() { StartFadedLoop(static_cast<int32_t>(SoundId::LoopA)); }
    void StopLoopA() { StopFadedLoop(static_cast<int32_t>(SoundId::LoopA)); }
    void StartLoopB() { StartFadedLoop(static_cast<int32_t>(SoundId::LoopB)); }
    void StopLoopB() { StopFadedLoop(static_cast<int32_t>(SoundId::LoopB)); }
    void SetSpinUpPitch(float pitch);
    void FadeOutLoop();

    // Tween callbacks, found by name.
    void SetMusicLevel(float level);
    void SetMusicMultiplier(float multiplier);
    void OnSwitchFadedOut(float fadeTime);
    void SetLoopVolumeAndPitch(float value);
    void SetLoopVolume(float value);
    void ResetLoop(float unused);

    Source musicSource;
    Source effectsSource;
    Source speedLoopSource;
    Source countSource;
    Source runLoopSource;
    Source voiceSource;
    Source auxSource;
    Clip effectsMainClip;
    Clip voiceMainClip;
    Clip menuMusicClip;
    Clip runMusicClip;
    // The run controller and the run's runner, reached by their members'
    // names.
    Ref<OrvexEngine::MonoBehaviour> controller;
    Ref<OrvexEngine::MonoBehaviour> player;
    float musicLevel;
    Ref<brisol::List<Clip>> playedThisFrame;
    float musicVolume;
    float effectsVolume;
    float savedMusicVolume;
    // The clip of each sound id (0 to 59), null where none loaded: a fixed
    // table, since every sound request looks its clip up.
    std::array<Clip, kSoundIdCount> clips;
    // Per sound id the first id holding the same clip, and which of those
    // played this frame: the once-per-frame test without scanning the list.
    std::array<uint8_t, kSoundIdCount> clipSlots{};
    std::bitset<kSoundIdCount> playedSlots;
    Clip pendingMusicClip;
    float musicMultiplier;
    bool musicMuted;
    float timeSinceTick;
    int32_t tickCount;

    static Ref<GameAudio> LoadedInstance();
    // The clip of a sound id; null for an id outside the table.
    const Clip& ClipOf(int32_t id) const;
    void SetClip(int32_t id, Clip clip);
    // Forgets what played this frame (Update's last step).
    void EndFrame();

private:
    const Ref<OrvexEngine::MonoBehaviour>& Runner();
    void LoadClips();
    void UpdateSpeedLoop();
    void StartFadedLoop(int32_t id);
    void StopFadedLoop(int32_t id);
    void StopSceneSources();
    void LoopTween(float from, float to, const char* update, const char* complete);
    void FollowLevel(float value);
};
} // namespace Game
