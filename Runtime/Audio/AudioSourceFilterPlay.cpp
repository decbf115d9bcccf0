/*
 * Lets a source without a clip sound through its first script filter, and later undoes that tie.
 * Playing takes the filter's DSP unit out of its chain, starts it on a kit channel and wraps that
 * channel as the source's main one. Meanwhile the filter's m_PlayingSource and the source's
 * m_PlayingDSP record the tie from both ends. They are set before the channel starts and stay set
 * if it fails, so ReleasePlayingDSP is what clears them in either case.
 */
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/SoundChannelChecks.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"

#include "platform/audiokit/KitChannel.h"
#include "platform/audiokit/KitDSP.h"
#include "platform/audiokit/KitResult.h"
#include "platform/audiokit/KitSystem.h"

#include <string>
#include <vector>

namespace
{
constexpr const char* kSourceFile = "Runtime/Audio/AudioSource";

#define CHECK(result, expression) ORVEX_CHECK_KIT_CALL(kSourceFile, (result), (expression))

AudioCustomFilter* FilterOf(audiokit::DSP& dsp)
{
    // A unit's user data leads back to its script filter; the caller takes null to mean a unit
    // that cannot be played.
    void* userData = nullptr;
    dsp.getUserData(&userData);
    return static_cast<AudioCustomFilter*>(userData);
}
} // namespace

void AudioSource::PlayFirstScriptFilter()
{
    std::vector<audiokit::DSP*> dsps;
    // Passing true makes missing units, so a filter that has not run yet can still be played. The
    // front() below relies on success meaning at least one unit.
    if (!CollectFilterDSPs(true, dsps))
        return;
    audiokit::DSP* dsp = dsps.front();
    AudioCustomFilter* filter = FilterOf(*dsp);
    if (filter == nullptr)
    {
        const GameObject* gameObject = GetGameObjectPtr();
        const std::string message = FormatString(
            "Only custom filters can be played. Please add a custom filter or an audioclip to the audiosource (%s).",
            gameObject != nullptr ? gameObject->GetName() : "");
        ReportLogMessage(message.c_str(), 0, "", 0, kLogModeWarning, 0);
        return;
    }
    // Tested before any state changes, so the listener's use of the filter goes on undisturbed.
    if (filter->m_Listener != nullptr)
    {
        ReportLogMessage("GameObject has both an AudioSource and an AudioListener attached. While built-in filters "
                         "like lowpass are instantiated separately, the custom script DSP filter components may only "
                         "be used by either the AudioSource or AudioListener at a time. In this case it was attached "
                         "to the AudioListener first, so it remains connected to this.",
                         0, "", 0, kLogModeWarning, GetInstanceID());
        return;
    }
    filter->m_PlayingSource = this;
    m_PlayingDSP = dsp;
    // The unit must leave the filter chain first, or it would be an effect there as well as the
    // channel's signal.
    CHECK(m_PlayingDSP->remove(), "m_PlayingDSP->remove()");

    audiokit::System* system = GetAudioManager().GetFMODSystem();
    audiokit::Channel* fmodChannel = nullptr;
    // Started paused, so that the mode and frequency are in place before any of the signal is
    // heard.
    const int result = system->playDSP(-1, m_PlayingDSP, true, &fmodChannel);
    // Running out of channels can happen in a busy scene, so it is only a warning; other failures
    // are logged as errors. In both cases m_Channel is left as it was.
    if (result == audiokit::kErrChannelAlloc)
    {
        ReportLogMessage("Ran out of virtual channels. Sound will not be played.", 0, "", 0, kLogModeWarning,
                         GetInstanceID());
        return;
    }
    if (result != audiokit::kOk)
    {
        const std::string message =
            FormatString("Sound could not be played. FMOD Error: %s", audiokit::ResultText(result));
        ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError, GetInstanceID());
        return;
    }
    const uint32_t mode = audiokit::kModeSoftware | audiokit::kMode3D | audiokit::kModeLoopNormal;
    CHECK(fmodChannel->setMode(mode), "fmodChannel->setMode (mode)");
    int samplerate = 0;
    CHECK(system->getSoftwareFormat(&samplerate, nullptr),
          "GetAudioManager().GetFMODSystem()->getSoftwareFormat(&samplerate, NULL, NULL, NULL, NULL, NULL)");
    // A filter's signal has no sample rate of its own, so the channel takes the mixer's. At 48000
    // Hz, one sample from the filter makes one sample of the mix, with no change of pitch.
    CHECK(fmodChannel->setFrequency(float(samplerate)), "fmodChannel->setFrequency(samplerate)");
    // The sound handle is empty because no clip's sound lies behind this channel.
    m_Channel = SoundChannel::Create(SoundHandle(), true);
    if (SoundChannelInstance* main = m_Channel.operator->())
    {
        main->SetFMODChannel(fmodChannel);
        main->m_Source = this;
    }
}

void AudioSource::ReleasePlayingDSP()
{
    // Makes a repeated call, or a call on a source that never played a filter, harmless.
    if (m_PlayingDSP == nullptr)
        return;
    // The unit is detached but not released, so the filter can go on using it as an effect.
    // Nothing here puts it back into a group's chain.
    CHECK(m_PlayingDSP->remove(), "m_PlayingDSP->remove()");
    void* userData = nullptr;
    CHECK(m_PlayingDSP->getUserData(&userData), "m_PlayingDSP->getUserData((void**)&filter)");
    // Clearing the filter's end keeps it from pointing at a source that no longer plays it.
    if (AudioCustomFilter* filter = static_cast<AudioCustomFilter*>(userData))
        filter->m_PlayingSource = nullptr;
    m_PlayingDSP = nullptr;
}
