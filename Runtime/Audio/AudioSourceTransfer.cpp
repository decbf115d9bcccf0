/*
 * Reads and writes the stored fields of a source, with one template for the different transfer
 * types. The order and names of the transfers form the record's layout, so changing them affects
 * existing data. Old records are handled under SafeReadTransfer: version 1 takes its own path, and
 * version 2 has curves rescaled after reading.
 */
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsAnimationCurve.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <type_traits>

namespace
{
// Raising this makes records of version 4 count as old too, which sets m_NeedsLegacy3DUpgrade for
// them.
constexpr int kCurrentVersion = 4;
} // namespace

// Volume limits and a rolloff factor are read into locals, turned into m_RolloffCurve and not
// kept. MaxDistance is not read here, so the conversion uses the value the object already has.
template <class TransferFunction>
void AudioSource::TransferFirstVersion(TransferFunction& transfer)
{
    float minVolume = 0.0f;
    float maxVolume = 1.0f;
    float rolloffFactor = 1.0f;
    TRANSFER(m_audioClip);
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", kMetaSimpleEditor);
    TRANSFER(m_Volume);
    TRANSFER(m_Pitch);
    transfer.Transfer(minVolume, "m_MinVolume");
    transfer.Transfer(maxVolume, "m_MaxVolume");
    transfer.Transfer(rolloffFactor, "m_RolloffFactor");
    TRANSFER(Loop);
    BuildFirstVersionRolloffCurve(m_RolloffCurve, m_Volume, minVolume, maxVolume, rolloffFactor, MaxDistance);
    // Sampled at distance over the maximum distance, like every later record.
    if (MaxDistance > 0.0f)
        m_RolloffCurve.ScaleTime(1.0f / MaxDistance);
    // The converted falloff exists as a curve, so the custom mode is needed for it to take effect.
    rolloffMode = kRolloffCustom;
}

template <class TransferFunction>
void AudioSource::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kCurrentVersion);
    constexpr bool kSafeRead = std::is_same_v<TransferFunction, SafeReadTransfer>;
    if constexpr (kSafeRead)
    {
        if (!transfer.IsStoredVersion(kCurrentVersion))
            m_NeedsLegacy3DUpgrade = true;
        if (transfer.IsStoredVersion(1))
        {
            TransferFirstVersion(transfer);
            return;
        }
    }
    TRANSFER(OutputAudioMixerGroup);
    TRANSFER(m_audioClip);
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", kMetaSimpleEditor);
    // Padding after the flags keeps the wider fields that follow aligned.
    transfer.Align();
    TRANSFER(m_Volume);
    TRANSFER(m_Pitch);
    TRANSFER(Loop);
    TRANSFER(Mute);
    TRANSFER(Spatialize);
    transfer.Align();
    TRANSFER(Priority);
    TRANSFER(DopplerLevel);
    TRANSFER(MinDistance);
    TRANSFER(MaxDistance);
    TRANSFER(Pan2D);
    TRANSFER(rolloffMode);
    TRANSFER(BypassEffects);
    TRANSFER(BypassListenerEffects);
    TRANSFER(BypassReverbZones);
    transfer.Align();
    transfer.Transfer(m_RolloffCurve, "rolloffCustomCurve");
    transfer.Transfer(m_SpatialBlendCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCurve, "spreadCustomCurve");
    transfer.Transfer(m_ReverbZoneMixCurve, "reverbZoneMixCustomCurve");
    if constexpr (kSafeRead)
    {
        // The second version keyed its curves in distance units.
        if (transfer.IsStoredVersion(2) && MaxDistance > 0.0f)
        {
            // With MaxDistance 200 a key at 50 moves to 0.25. MaxDistance and the curves have to
            // be read before this step, and a maximum of 0 skips it to avoid a division by zero.
            const float toFraction = 1.0f / MaxDistance;
            m_RolloffCurve.ScaleTime(toFraction);
            m_SpatialBlendCurve.ScaleTime(toFraction);
            m_SpreadCurve.ScaleTime(toFraction);
        }
    }
}

ORVEX_IMPLEMENT_SERIALIZE(AudioSource)
