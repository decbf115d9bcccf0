/*
 * Holds the serialized layout of a clip and the values derived from its fields. The open facts are
 * gathered in one place and feed both the mode and the sound flags, so the two answers rest on the
 * same data.
 */
#include "Runtime/Audio/AudioClip.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsStreamedResource.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <cstdint>

uint32_t SampleClip::GetSampleCount() const
{
    // A stored length or rate out of range must not make the conversion
    // undefined: nothing below zero, the largest count above.
    const float samples = m_Length * static_cast<float>(m_Frequency);
    // Written as a negation so that NaN also gives 0. A length of 2.5 at 44100 passes and gives
    // 110250.
    if (!(samples > 0.0f))
        return 0;
    // This is 2 to the 32nd, exact as a float; the next float below it, 4294967040, still fits the
    // cast.
    if (samples >= 4294967296.0f)
        return UINT32_MAX;
    return static_cast<uint32_t>(samples);
}

AudioClipOpenFacts SampleClip::GetOpenFacts() const
{
    AudioClipOpenFacts facts;
    facts.channels = m_Channels;
    facts.length = m_Length;
    facts.loadType = m_LoadType;
    facts.compressionFormat = m_CompressionFormat;
    facts.isTrackerFormat = m_IsTrackerFormat;
    facts.loadInBackground = m_LoadInBackground;
    return facts;
}

uint32_t SampleClip::ComputeMode() const
{
    // This only reports. The mode computed below leaves out the non-blocking bit for tracker data
    // by itself.
    if (m_IsTrackerFormat && m_LoadInBackground)
        ReportLogMessage("At present background loading of tracked music files is not supported and will therefore "
                         "block the system. Consider changing the load type of the AudioClip such that it is loaded "
                         "when the scene is initialized.",
                         0, "", 0, kLogModeError);
    return ComputeAudioClipMode(GetOpenFacts());
}

uint32_t SampleClip::ComputeSoundFlags() const
{
    return ComputeAudioClipSoundFlags(GetOpenFacts());
}

template <class TransferFunction>
void SampleClip::Transfer(TransferFunction& transfer)
{
    // The clip fields declared in this class are not transferred here; AudioClip does that for its
    // own stored form.
    Super::Transfer(transfer);
}

ORVEX_IMPLEMENT_SERIALIZE(SampleClip)

template <class TransferFunction>
void AudioClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // None of the fields below refers to another object, so a remap pass is done once the base has
    // run.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    // The order of the fields and of the alignments is the stored layout, so moving one changes
    // how existing data reads.
    TRANSFER(m_LoadType);
    TRANSFER(m_Channels);
    TRANSFER(m_Frequency);
    TRANSFER(m_BitsPerSample);
    TRANSFER(m_Length);
    TRANSFER(m_IsTrackerFormat);
    transfer.Align();
    TRANSFER(m_SubsoundIndex);
    TRANSFER(m_PreloadAudioData);
    TRANSFER(m_LoadInBackground);
    TRANSFER(m_Legacy3D);
    transfer.Align();
    TRANSFER(m_Resource);
    TRANSFER(m_CompressionFormat);
    transfer.Align();
}

ORVEX_IMPLEMENT_SERIALIZE(AudioClip)
