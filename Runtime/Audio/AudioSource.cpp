/*
 * Gives a source its default values and keeps its fields and curves within the ranges the rest of
 * the audio code works with. CheckConsistency is the central step: it clamps the numbers, fills
 * empty curves and adapts records that kept the 2D/3D choice on the clip. Reset depends on it to
 * complete the defaults, and AwakeFromLoad notes the source's position before the base class takes
 * over.
 */
#include "Runtime/Audio/AudioSource.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>

namespace
{
void ClampSingleKey(AnimationCurve& curve, float high)
{
    // A lone key acts as a constant, so it can be limited like a plain number; curves with more
    // keys stay as they are. The key is written directly, so the curve's caches must be dropped by
    // hand.
    if (curve.m_Curve.size() == 1)
    {
        curve.m_Curve[0].value = std::min(std::max(curve.m_Curve[0].value, 0.0f), high);
        curve.InvalidateCaches();
    }
}

void AddKeyWhenEmpty(AnimationCurve& curve, float value)
{
    if (curve.m_Curve.empty())
        curve.AddKey(Keyframe(0.0f, value));
}

void Clear(AnimationCurve& curve)
{
    curve.RemoveKeys(0, static_cast<int>(curve.m_Curve.size()));
}
} // namespace

AudioSource::AudioSource(MemLabelId label, ObjectCreationMode mode) : AudioBehaviour(label, mode)
{
    // A new source starts with a spatial blend of 1, while CheckConsistency gives an emptied blend
    // curve 0, which is what Reset ends with.
    m_SpatialBlendCurve.AddKey(Keyframe(0.0f, 1.0f));
    m_ReverbZoneMixCurve.AddKey(Keyframe(0.0f, 1.0f));
    m_SpreadCurve.AddKey(Keyframe(0.0f, 0.0f));
}

void AudioSource::Reset()
{
    Super::Reset();
    m_Pitch = 1.0f;
    m_Volume = 1.0f;
    Priority = 128;
    Loop = false;
    Pan2D = 0.0f;
    DopplerLevel = 1.0f;
    MinDistance = 1.0f;
    MaxDistance = 500.0f;
    rolloffMode = kRolloffLogarithmic;
    Mute = false;
    Spatialize = false;
    BypassEffects = false;
    BypassListenerEffects = false;
    BypassReverbZones = false;
    m_PlayOnAwake = true;
    Clear(m_SpatialBlendCurve);
    Clear(m_ReverbZoneMixCurve);
    Clear(m_SpreadCurve);
    Clear(m_RolloffCurve);
    // Must follow the clearing, since the empty curves get their default keys here: rolloff from 1
    // to 0, blend 0, spread 0 and reverb mix 1.
    CheckConsistency();
}

void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    m_Volume = std::min(std::max(m_Volume, 0.0f), 1.0f);
    Priority = std::min(std::max(Priority, 0), 256);
    m_Pitch = std::min(std::max(m_Pitch, -3.0f), 3.0f);
    DopplerLevel = std::min(std::max(DopplerLevel, 0.0f), 5.0f);
    MinDistance = std::max(0.0f, MinDistance);
    // Keeps the distance range from being inverted: a minimum of 1 with a maximum of 0.5 raises
    // the maximum to about 1.000001.
    if (MaxDistance < MinDistance + 0.000001f)
        MaxDistance = MinDistance + 0.000001f;

    // Key times are fractions of MaxDistance, so this falls from full volume at the source to
    // silence at the maximum.
    if (m_RolloffCurve.m_Curve.empty())
    {
        m_RolloffCurve.AddKey(Keyframe(0.0f, 1.0f));
        m_RolloffCurve.AddKey(Keyframe(1.0f, 0.0f));
    }
    ClampSingleKey(m_RolloffCurve, 1.0f);
    AddKeyWhenEmpty(m_SpatialBlendCurve, 0.0f);
    ClampSingleKey(m_SpatialBlendCurve, 1.0f);
    AddKeyWhenEmpty(m_SpreadCurve, 0.0f);
    ClampSingleKey(m_SpreadCurve, 1.0f);
    AddKeyWhenEmpty(m_ReverbZoneMixCurve, 1.0f);
    // The reverb mix may reach 1.1, the top of the range ReverbRoomLevelForMix accepts.
    ClampSingleKey(m_ReverbZoneMixCurve, 1.1f);

    // Only a single-key blend is changed, so a blend curve with several keys survives. Without a
    // clip nothing happens yet; the flag stays set, so a later call can still apply the change.
    if (m_NeedsLegacy3DUpgrade)
    {
        AudioClip* clip = GetClip();
        if (clip != nullptr && m_SpatialBlendCurve.m_Curve.size() == 1 && !clip->GetLegacy3D())
        {
            m_SpatialBlendCurve.m_Curve[0].value = 0.0f;
            m_SpatialBlendCurve.InvalidateCaches();
            if (!m_ReverbZoneMixCurve.m_Curve.empty())
            {
                m_ReverbZoneMixCurve.m_Curve[0].value = 0.0f;
                m_ReverbZoneMixCurve.InvalidateCaches();
            }
        }
    }
}

AudioClip* AudioSource::GetClip() const
{
    return m_audioClip.Dereference();
}

void AudioSource::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // When any of these conditions fails, m_LastPosition keeps its former value.
    if (IsAddedToManager() && (mode & (1 | kInstantiateOrCreateFromCodeAwakeFromLoad | kActivateAwakeFromLoad)) != 0 &&
        GetGameObjectPtr() != nullptr)
        m_LastPosition = GetGameObject().QueryComponent<Transform>()->GetPosition();
    Super::AwakeFromLoad(mode);
}
