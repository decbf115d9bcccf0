#pragma once

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioSourceAttenuation.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>

class AudioClip;

// This system has no audio mixer: a source keeps its output-group reference
// through loads and saves, but it never resolves.
struct AudioMixerGroup
{
    static const char* GetClassStringStatic() { return "AudioMixerGroup"; }
};

// The component that plays the game's music and sound effects.
class AudioSource : public AudioBehaviour
{
    ORVEX_DECLARE_CLASS(AudioSource, AudioBehaviour, ClassID::AudioSource, false)
    ORVEX_DECLARE_SERIALIZE(AudioSource)
public:
    AudioSource(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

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
    int32_t m_VelocityUpdateMode = 0;
    Vector3f m_LastPosition;
    // Records of older versions kept the 2D/3D choice on the clip.
    bool m_NeedsLegacy3DUpgrade = false;

private:
    // The fields a first-version record stored, of which the rolloff curve
    // is rebuilt.
    template <class TransferFunction>
    void TransferFirstVersion(TransferFunction& transfer);
};
