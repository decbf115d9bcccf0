#pragma once

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioManagedSource.h"
#include "Runtime/Audio/AudioSourceAttenuation.h"
#include "Runtime/Audio/SoundChannel.h"
#include "Runtime/Audio/SoundList.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

class AudioClip;
struct EffectSpatializerData;

namespace audiokit
{
class Channel;
class ChannelGroup;
class DSP;
} // namespace audiokit

// This system has no audio mixer: a source keeps its output-group reference
// through loads and saves, but it never resolves.
struct AudioMixerGroup
{
    static const char* GetClassStringStatic() { return "AudioMixerGroup"; }
};

// A channel started by PlayOneShot that has not ended.
struct AudioSourceOneShot
{
    AudioSourceOneShot() : node(this) {}

    SoundListNode<AudioSourceOneShot> node;
    SoundChannel channel;
};

// The component that plays the game's music and sound effects: a main
// channel started by Play (through the audio manager's scheduling) and any
// number of one-shots, all created paused in the source's own dry group,
// under a wet group that carries the script filters.
class AudioSource : public AudioBehaviour, public AudioManagedSource
{
    ORVEX_DECLARE_CLASS(AudioSource, AudioBehaviour, ClassID::AudioSource, false)
    ORVEX_DECLARE_SERIALIZE(AudioSource)
public:
    AudioSource(MemLabelId label, ObjectCreationMode mode);
    ~AudioSource() override;

    static void InitializeClass();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // time 0: at once; negative: -time seconds of the kit's DSP clock from
    // the manager's next update; positive: a point on the manager's DSP
    // time line, in seconds.
    void Play(double time);
    void PlayOneShot(AudioClip& clip, float volumeScale);
    void Stop(bool withOneShots);
    bool IsPlaying();
    void ApplyProperties();

    void SetVolume(float value);
    void SetPitch(float value);
    void SetPriority(int32_t value);
    void SetLoop(bool value);
    void SetClip(AudioClip* clip);
    void SetDopplerLevel(float value);
    void SetMinDistance(float value);
    void SetMaxDistance(float value);
    void SetMute(bool value);
    void SetSpatialize(bool value);

    // AudioManagedSource.
    void Update() override;
    void FixedUpdate() override;
    void UpdatePauseState() override;
    void UpdateAllChannels3D() override;
    SoundChannel& GetMainChannel() override { return m_Channel; }
    void SetHasScheduledStart(bool scheduled) override { m_HasScheduledStart = scheduled; }
    void OnChannelFinished(const SoundChannel& finished) override;
    void ReleaseGroupsAndFilters() override;
    void RebuildAfterRestart() override;

    // Routing and 3D.
    void SetupGroups();
    void ApplyOutputRouting();
    // The script filter effects of the game object's components, in
    // component order; `create` makes the missing ones.
    bool CollectFilterDSPs(bool create, std::vector<audiokit::DSP*>& dsps);
    void AttachFilters();
    void UpdateChannel3D(SoundChannel& channel);
    float GetDistanceAttenuation();
    float EvaluateRolloff(float distance);
    // The kit's 3D attenuation of a channel: its source's, or 1.
    static float RolloffCallback(audiokit::Channel* channel, float distance);

    audiokit::ChannelGroup* GetDryGroup() const { return m_dryGroup; }
    audiokit::ChannelGroup* GetWetGroup() const { return m_wetGroup; }
    const SoundList<AudioSourceOneShot>& GetOneShots() const { return m_OneShots; }
    bool HasScheduledStart() const { return m_HasScheduledStart; }

    AudioClip* GetClip() const;
    PPtr<AudioClip> GetClipReference() const { return m_audioClip; }
    float GetVolume() const { return m_Volume; }
    float GetPitch() const { return m_Pitch; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool value) { m_PlayOnAwake = value; }
    bool GetLoop() const { return Loop; }
    bool GetMute() const { return Mute; }
    bool GetSpatialize() const { return Spatialize; }
    int32_t GetPriority() const { return Priority; }
    float GetDopplerLevel() const { return DopplerLevel; }
    float GetMinDistance() const { return MinDistance; }
    float GetMaxDistance() const { return MaxDistance; }
    float GetPan2D() const { return Pan2D; }
    int32_t GetRolloffMode() const { return rolloffMode; }
    bool GetBypassEffects() const { return BypassEffects; }
    bool GetBypassListenerEffects() const { return BypassListenerEffects; }
    bool GetBypassReverbZones() const { return BypassReverbZones; }
    AnimationCurve& GetSpatialBlendCurve() { return m_SpatialBlendCurve; }
    AnimationCurve& GetReverbZoneMixCurve() { return m_ReverbZoneMixCurve; }
    AnimationCurve& GetSpreadCurve() { return m_SpreadCurve; }
    AnimationCurve& GetRolloffCurve() { return m_RolloffCurve; }

protected:
    // Serialized, in file order.
    PPtr<AudioMixerGroup> OutputAudioMixerGroup;
    PPtr<AudioClip> m_audioClip;
    bool m_PlayOnAwake = true;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool Loop = false;
    bool Mute = false;
    bool Spatialize = false;
    int32_t Priority = 128;
    float DopplerLevel = 1.0f;
    float MinDistance = 1.0f;
    float MaxDistance = 500.0f;
    float Pan2D = 0.0f;
    int32_t rolloffMode = kRolloffLogarithmic;
    bool BypassEffects = false;
    bool BypassListenerEffects = false;
    bool BypassReverbZones = false;
    AnimationCurve m_SpatialBlendCurve;
    AnimationCurve m_ReverbZoneMixCurve;
    AnimationCurve m_SpreadCurve;
    AnimationCurve m_RolloffCurve;

    // Run-time state.
    SoundList<AudioSourceOneShot> m_OneShots;
    SoundChannel m_Channel;
    audiokit::ChannelGroup* m_dryGroup = nullptr;
    audiokit::ChannelGroup* m_wetGroup = nullptr;
    bool m_HasScheduledStart = false;
    int32_t m_VelocityUpdateMode = 0;
    Vector3f m_LastPosition;
    uint64_t m_PauseStartDSPClock = 0;
    audiokit::DSP* m_PlayingDSP = nullptr;
    audiokit::DSP* m_SpatializerDSP = nullptr;
    EffectSpatializerData* m_SpatializerData = nullptr;
    uint64_t m_UnitsKitShutdowns = 0; // the manager's shutdown count when the units were made
    // Records of older versions kept the 2D/3D choice on the clip.
    bool m_NeedsLegacy3DUpgrade = false;

private:
    // Without a clip the source plays its first script filter: the filter's
    // output becomes the main channel's signal.
    void PlayFirstScriptFilter();
    // The unit that filter played goes back to being a plain filter.
    void ReleasePlayingDSP();

    // The settings' spatializer plug-in effect on the dry group, which then
    // does the 3D work from the record the source fills.
    void CreateSpatializer();
    void ReleaseSpatializer();
    void UpdateSpatializerMatrices();
    // The plug-in's own attenuation at the distance, when it gives one.
    float SpatializerAttenuation(float distance, float attenuation);

    // Every channel of the source with an instance: the main one, then the
    // one-shots in list order.
    template <class Function>
    void ForEachChannel(Function function);
    void ShiftScheduledStart(uint64_t amount);
    bool IsPlayable() const;
    Vector3f GetWorldPosition() const;
    float GetListenerDistance() const;
    void UpdateReverbMix(SoundChannelInstance& channel, float distance);
    // A source the manager did not reach when the kit stopped (it was not
    // playing) still points at groups and units that went with that kit.
    void ForgetUnitsOfAnEarlierKit();

    // The fields a first-version record stored, of which the rolloff curve
    // is rebuilt.
    template <class TransferFunction>
    void TransferFirstVersion(TransferFunction& transfer);
};
