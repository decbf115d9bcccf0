#pragma once

#include "Runtime/Audio/AudioManagedSource.h"
#include "Runtime/Audio/SoundList.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Math/Vector3.h"

#include "platform/audiokit/KitHostRecord.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class AudioListener;
class GameObject;
class SoundManager;
struct EffectWrapper;

namespace audiokit
{
class ChannelGroup;
class DSP;
class System;
} // namespace audiokit

// The project's audio settings (manager-table index 3) and the running kit:
// it starts the kit from the settings with its tree of channel groups and the
// master unit that advances the effect host clock, keeps the live sources and
// listeners, applies pause and scheduled starts, restarts the kit when a
// setting or the output device changes, and runs the per-frame and fixed-step
// audio work. Audio that failed to start, or was switched off, stays off for
// the run: every operation then does nothing and answers defaults.
class AudioManager : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(AudioManager, GlobalGameManager, ClassID::AudioManager, false)
    ORVEX_DECLARE_SERIALIZE(AudioManager)
public:
    AudioManager(MemLabelId label, ObjectCreationMode mode);
    ~AudioManager() override;

    void Cleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;

    bool InitializeAudioSystem();
    void ShutdownAudioSystem();
    void ReloadAudioSystem();
    // Counts the kit's shutdowns: a group or unit made before the latest one
    // went with that kit, whoever still points at it. The loader's thread
    // reads it too.
    uint64_t GetKitShutdownCount() const { return m_KitShutdowns.load(std::memory_order_acquire); }

    void Update();
    void FixedUpdate();

    void SetListenerPause(bool pause);
    void SetApplicationPause(bool pause);
    bool GetListenerPause() const { return m_ListenerPause; }
    bool IsSourcePaused(bool ignoresListenerPause) const;

    uint64_t GetDSPClock() const;
    // The kit's output sample rate; 0 without a kit.
    int GetOutputSampleRate() const;

    void AddSource(AudioManagedSource& source);
    void ScheduleSource(AudioManagedSource& source, double start);
    void UnscheduleSource(AudioManagedSource& source);
    void RemoveSourceNodes(AudioManagedSource& source);
    const SoundList<AudioManagedSource>& GetSources() const { return m_Sources; }

    void AddListener(SoundListNode<AudioListener>& node);
    void RemoveListener(SoundListNode<AudioListener>& node);
    AudioListener* GetFirstListener() const;

    // 1 when the object or an ancestor has a Rigidbody, else 2.
    int DecideVelocityUpdateMode(GameObject& gameObject) const;
    void SetListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                               const Vector3f& forward);

    EffectWrapper* FindSpatializerEffect();
    // The effects of the registered plugins, refreshed; null with none.
    EffectWrapper** GetEffectList(int* count);

    bool SetOutputDriverByGUID(const uint8_t* identifier);
    uint8_t* SetOutputDeviceGUID(const uint8_t* identifier);

    // 1 for success, else 0 after logging the message followed by the kit's text.
    int CheckKitResult(int result, const char* message);
    const std::string& GetLastErrorText() const { return m_LastErrorText; }
    int GetLastErrorCode() const { return m_LastErrorCode; }

    audiokit::System* GetFMODSystem() const { return m_System; }
    audiokit::ChannelGroup* GetChannelGroup_FMODMaster() const { return m_ChannelGroup_FMODMaster; }
    audiokit::ChannelGroup* GetChannelGroup_FX_IgnoreVolume() const { return m_ChannelGroup_FX_IgnoreVolume; }
    audiokit::ChannelGroup* GetChannelGroup_FX_UseVolume() const { return m_ChannelGroup_FX_UseVolume; }
    audiokit::ChannelGroup* GetChannelGroup_NoFX_IgnoreVolume() const { return m_ChannelGroup_NoFX_IgnoreVolume; }
    audiokit::ChannelGroup* GetChannelGroup_NoFX_UseVolume() const { return m_ChannelGroup_NoFX_UseVolume; }
    audiokit::DSP* GetMasterDSP() const { return m_MasterDSP; }
    SoundManager* GetSoundManager() const { return m_SoundManager; }
    audiokit::DeviceChangeFlags& GetDeviceChangeFlags() { return m_DeviceChange; }

    // Settings.
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);
    bool IsAudioDisabled() const { return m_DisableAudio; }
    int GetSpeakerMode() const { return m_DefaultSpeakerMode; }
    int GetSampleRate() const { return m_SampleRate; }
    int GetDSPBufferSize() const { return m_DSPBufferSize; }
    int GetVirtualVoiceCount() const { return m_VirtualVoiceCount; }
    int GetRealVoiceCount() const { return m_RealVoiceCount; }
    float GetRolloffScale() const { return m_RolloffScale; }
    float GetDopplerFactor() const { return m_DopplerFactor; }
    const std::string& GetSpatializerPlugin() const { return m_SpatializerPlugin; }
    void SetSpeakerMode(int mode) { m_DefaultSpeakerMode = mode; }
    void SetSampleRate(int rate) { m_SampleRate = rate; }
    void SetDSPBufferSize(int length) { m_DSPBufferSize = length; }
    void SetVirtualVoiceCount(int count) { m_VirtualVoiceCount = count; }
    void SetRealVoiceCount(int count) { m_RealVoiceCount = count; }
    void SetSpatializerPlugin(const std::string& name) { m_SpatializerPlugin = name; }
    void SetDisableAudio(bool disable) { m_DisableAudio = disable; }

    // Marks the configuration changed (by a script's new settings) and runs
    // the script callback at once.
    void MarkConfigurationChangedAndNotify(bool deviceWasChanged);

private:
    friend struct AudioKitStart;
    bool SetUpOutput();
    void RerouteReverb();
    void ApplyScheduledStarts();
    void UpdatePauseBookkeeping();
    void RunConfigurationCallback();
    void MixVirtualTime();
    void ReleaseChannelGroups();

    // Settings.
    float m_Volume = 1.0f;
    float m_RolloffScale = 1.0f;
    float m_DopplerFactor = 1.0f;
    int32_t m_DefaultSpeakerMode = 2;
    int32_t m_SampleRate = 0;
    int32_t m_DSPBufferSize = 0;
    int32_t m_VirtualVoiceCount = 512;
    int32_t m_RealVoiceCount = 32;
    std::string m_SpatializerPlugin;
    bool m_DisableAudio = false;

    // Run-time state.
    std::atomic<uint64_t> m_KitShutdowns{0};
    float m_AppliedVolume = 1.0f;
    bool m_ListenerPause = false;
    bool m_ApplicationPause = false;
    SoundList<AudioManagedSource> m_Sources;
    SoundList<AudioListener> m_Listeners;
    SoundList<AudioManagedSource> m_Scheduled;
    audiokit::System* m_System = nullptr;
    audiokit::ChannelGroup* m_ChannelGroup_FMODMaster = nullptr;
    audiokit::ChannelGroup* m_ChannelGroup_FX_IgnoreVolume = nullptr;
    audiokit::ChannelGroup* m_ChannelGroup_FX_UseVolume = nullptr;
    audiokit::ChannelGroup* m_ChannelGroup_NoFX_IgnoreVolume = nullptr;
    audiokit::ChannelGroup* m_ChannelGroup_NoFX_UseVolume = nullptr;
    int m_DriverCaps = 0;
    int m_DriverSpeakerMode = 2;
    int m_AppliedSpeakerMode = 2;
    int m_AppliedSampleRate = 0;
    int m_AppliedDSPBufferSize = 0;
    int m_AppliedVirtualVoiceCount = 512;
    int m_AppliedRealVoiceCount = 32;
    std::string m_LastErrorText;
    int m_LastErrorCode = 0;
    uint64_t m_AccumulatedPauseTicks = 0;
    uint64_t m_PauseStartTicks = 0;
    SoundManager* m_SoundManager = nullptr;
    audiokit::DeviceChangeFlags m_DeviceChange;
    int m_ConfigurationCallbackDepth = 0;
    audiokit::DSP* m_MasterDSP = nullptr;
    std::vector<EffectWrapper*> m_EffectList;
    uint8_t m_OutputDeviceGUID[16] = {};
    // On the virtual clock: the platform clock's reading when the kit
    // started, and the frames handed to the kit since.
    double m_VirtualStartSeconds = 0.0;
    uint64_t m_VirtualFramesGiven = 0;
};

// The parts of the audio layer that keep kit objects of their own (the
// clips' sounds, the script filters' units) hear the kit stop and start
// again; each hook is optional.
struct AudioKitLifecycleHooks
{
    void (*saveScriptFilterStates)() = nullptr;    // before the sources let go of their units
    void (*releaseClipSounds)() = nullptr;         // before the sound manager goes
    void (*reloadClips)() = nullptr;               // after a restart, before the sources rebuild
    void (*restoreScriptFilterStates)() = nullptr; // after a restart, once the listeners took their filters
};
// Answers the hooks it replaces.
AudioKitLifecycleHooks SetAudioKitLifecycleHooks(const AudioKitLifecycleHooks& hooks);

AudioManager& GetAudioManager();
// Null when the manager table holds none.
AudioManager* GetAudioManagerPtr();
audiokit::System* GetFMODSystem();
// No manager, audio turned off, or no running kit: the audio layer then makes
// no kit call and logs nothing.
bool AudioDisabled();
// The one record the master unit and every native effect share.
audiokit::EffectHostRecord& GetAudioEffectHostRecord();
