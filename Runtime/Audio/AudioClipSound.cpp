/*
 * Manages the life of a clip's sound along two paths. On the direct path LoadSound asks the sound
 * manager for a handle, at once or when a channel is first wanted. On the loader path
 * PrepareAfterRead opens a bare kit sound, which AwakeFromLoad later hands to the manager in
 * exchange for a handle. A pending sound is tied to the kit that opened it by the shutdown count,
 * which is compared before the sound is used or freed.
 */
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/SoundChannelChecks.h"
#include "Runtime/Audio/SoundManager.h"
#include "Runtime/Audio/SoundMemory.h"
#include "Runtime/Logging/LogAssert.h"

#include "platform/audiokit/KitResult.h"

namespace
{
// The bit of the awake mode that says the loader read the object.
constexpr int32_t kLoadedByLoader = 2;
} // namespace

SoundResource SampleClip::GetSoundResource() const
{
    SoundResource resource;
    resource.path = m_Resource.m_Source.c_str();
    resource.offset = m_Resource.m_Offset;
    resource.size = m_Resource.m_Size;
    return resource;
}

SoundClipInfo SampleClip::GetSoundClipInfo() const
{
    SoundClipInfo info;
    info.instanceID = GetInstanceID();
    info.compressionFormat = m_CompressionFormat;
    info.length = m_Length;
    info.frequency = static_cast<float>(m_Frequency);
    return info;
}

SampleClip::~SampleClip()
{
    m_Sound.Release();
}

void SampleClip::Cleanup()
{
    ReleaseSound();
    m_ModifiedClipNode.Unlink();
}

void SampleClip::ReleaseSound()
{
    if (!AudioDisabled())
        m_Sound.Release();
}

int SampleClip::GetLoadState() const
{
    return AudioDisabled() ? 0 : m_Sound.GetLoadState();
}

void SampleClip::LoadSound()
{
    // A clip that does not preload is opened only after LoadAudioData has set its flag; a clip
    // without a source has nothing to open.
    if (AudioDisabled() || (!m_PreloadAudioData && !m_AudioDataLoaded) || m_Resource.m_Source.empty())
        return;
    SoundManager* manager = GetSoundManager();
    if (manager == nullptr)
        return;
    m_Sound = manager->GetHandle(GetSoundResource(), m_SubsoundIndex, ComputeMode(), ComputeSoundFlags(),
                                 GetSoundClipInfo());
}

bool SampleClip::ReloadSound()
{
    if (AudioDisabled())
        return false;
    // Released first because LoadSound can return early without assigning, which would leave the
    // old sound in place and make the result true.
    m_Sound.Release();
    LoadSound();
    return m_Sound.IsValid();
}

bool SampleClip::LoadAudioData()
{
    if (AudioDisabled())
        return true;
    if (m_AudioDataLoaded || m_PreloadAudioData)
        return false;
    // Set before the call, since LoadSound refuses a clip that neither preloads nor has this flag.
    m_AudioDataLoaded = true;
    LoadSound();
    if (SoundManager* manager = GetSoundManager())
        manager->RegisterModifiedClip(*this);
    // True means the request was taken, not that the sound opened; the load state tells that.
    return true;
}

bool SampleClip::UnloadAudioData()
{
    if (AudioDisabled())
        return true;
    if (m_PreloadAudioData)
    {
        ReportLogMessage("Currently only clips that are not pre-loaded can be unloaded via UnloadAudioData().", 0, "",
                         0, kLogModeError, GetInstanceID());
        return false;
    }
    if (!m_AudioDataLoaded)
        return false;
    const int state = m_Sound.GetLoadState();
    // This only warns; the unload goes ahead while the sound is still opening.
    if (m_Sound.IsValid() && state != SoundHandle::LoadStateLoaded && state != SoundHandle::LoadStateFailed)
        ReportLogMessage("Dynamically unloading a sound that hasn't finished loading yet. If you see this message a "
                         "lot, some scripts may be doing too many dynamic load/unload operations which will "
                         "negatively affect performance.",
                         0, "", 0, kLogModeWarning, GetInstanceID());
    m_AudioDataLoaded = false;
    // The manager is told while the clip still holds its sound, and the handle is let go
    // afterwards.
    if (SoundManager* manager = GetSoundManager())
        manager->UnloadDynamicClip(*this);
    m_Sound.Release();
    return true;
}

SoundChannel SampleClip::CreateChannel(bool paused, uint64_t startTime)
{
    if (AudioDisabled())
        return SoundChannel();
    // Opens the sound on first use. For a non-preloading clip whose data was not loaded this does
    // nothing, and the channel is asked of an empty handle.
    if (!m_Sound.IsValid())
        LoadSound();
    SoundChannel channel = m_Sound.CreateChannel(paused);
    // The kit takes the 64-bit clock as two halves: 5000000000 goes in as high 1 and low
    // 705032704. A start time of 0 sets no delay.
    if (SoundChannelInstance* instance = channel.operator->(); instance != nullptr && startTime != 0)
        ORVEX_CHECK_KIT_CALL("Runtime/Audio/AudioClip",
                             instance->setDelay(audiokit::kDelayDspClockStart, uint32_t(startTime >> 32),
                                                uint32_t(startTime)),
                             "channel->setDelay (FMOD_DELAYTYPE_DSPCLOCK_START, Orvex_HiWord(startTime), "
                             "Orvex_LoWord(startTime))");
    return channel;
}

AudioClip::~AudioClip()
{
    // A sound opened on the loader's thread that was never awoken: nothing
    // lists it, so it is the clip's to free. Nothing is left when the clip
    // was cleaned up.
    DropPendingSound();
}

void AudioClip::Cleanup()
{
    // Comes before the base clean-up, so that a later destructor run finds no pending sound and
    // has no manager list to touch.
    DropPendingSound();
    Super::Cleanup();
}

bool AudioClip::PendingSoundOutlivedItsKit() const
{
    const AudioManager* manager = GetAudioManagerPtr();
    // Any shutdown since the open changes the count, even when a new kit is already running.
    return manager == nullptr || manager->GetKitShutdownCount() != m_PendingKitShutdowns;
}

void AudioClip::DropPendingSound()
{
    if (m_PendingSound == nullptr)
        return;
    if (PendingSoundOutlivedItsKit())
    {
        // The stopped kit has already freed what these pointed to, so they are cleared before the
        // record is deleted and nothing is freed twice.
        m_PendingSound->m_FSB = nullptr;
        m_PendingSound->m_Sound = nullptr;
        DeleteAudioObject(m_PendingSound);
    }
    else if (SoundManager* manager = GetSoundManager())
        manager->IntegrateFMODSound(m_PendingSound, GetSoundResource(), ComputeSoundFlags(), m_SubsoundIndex,
                                    SoundHandle::LoadStateOpening);
    m_PendingSound = nullptr;
}

void AudioClip::PrepareAfterRead()
{
    // The last test keeps a repeated read from overwriting, and so losing, a sound that is already
    // pending.
    if (AudioDisabled() || !m_PreloadAudioData || m_Resource.m_Source.empty() || m_PendingSound != nullptr)
        return;
    // Read before the open: a restart after it makes the sound stale.
    m_PendingKitShutdowns = GetAudioManager().GetKitShutdownCount();
    if (SoundManager* manager = GetSoundManager())
        m_PendingSound = manager->OpenKitSound(GetSoundResource(), ComputeMode(), GetSoundClipInfo());
}

void AudioClip::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // An object the loader did not read has had no PrepareAfterRead from it, so its sound is
    // opened here directly.
    if ((mode & kLoadedByLoader) == 0)
    {
        ReloadSound();
        return;
    }
    if (m_PendingSound == nullptr)
        return;
    if (PendingSoundOutlivedItsKit())
    {
        // The kit restarted between the open and now: open it on this one.
        DropPendingSound();
        ReloadSound();
        return;
    }
    SoundManager* manager = GetSoundManager();
    if (manager == nullptr)
        return;
    m_Sound = manager->IntegrateFMODSound(m_PendingSound, GetSoundResource(), ComputeSoundFlags(), m_SubsoundIndex,
                                          SoundHandle::LoadStateOpening);
    // The manager's handle stands for the sound from here on; clearing the pointer keeps Cleanup
    // and the destructor from giving it up again.
    m_PendingSound = nullptr;
}
