// Starting, stopping and restarting the kit, and its device callbacks.

#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSessionDriverData.h"
#include "Runtime/Audio/AudioManagerFileHooks.h"
#include "Runtime/Audio/AudioOutputChoice.h"
#include "Runtime/Audio/EffectAdapter.h"
#include "Runtime/Audio/SoundChannelChecks.h"
#include "Runtime/Audio/SoundManager.h"
#include "Runtime/Audio/SoundMemory.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"

#include "platform/audiokit/KitSystem.h"
#include "platform/foundation/Clock.h"

#include <cstring>

namespace
{
constexpr const char* kSourceFile = "Runtime/Audio/AudioManager";
constexpr const char* kInitializeFailed = "FMOD failed to initialize ... ";
constexpr const char* kChannelGroupsFailed = "FMOD failed to setup channel groups ... ";
constexpr const char* kDriverCapsFailed = "FMOD failed to get driver capabilities ... ";
constexpr uint32_t kStreamBufferBytes = 64000;
constexpr int kMaxInputChannels = 8;

// The master unit: counts the mixed samples into the host clock and passes
// its input through.
int MasterProcess(EffectState* state, float* in, float* out, unsigned int length, int inChannels, int outChannels)
{
    auto* host = static_cast<audiokit::EffectHostRecord*>(state->record.hostValue);
    host->AdvanceClock(length);
    // The smaller side bounds the copy, so neither buffer is overrun: 1024 frames with 2 channels
    // on both sides copy 2048 floats. The clamp to 0 below keeps a negative count from turning
    // into a huge size_t.
    const int channels = inChannels < outChannels ? inChannels : outChannels;
    std::memcpy(out, in, size_t(length) * size_t(channels > 0 ? channels : 0) * sizeof(float));
    return 0;
}

EffectDefinition MasterDefinition()
{
    EffectDefinition definition;
    // Zeroing first leaves each field that is not set below at zero, so the definition carries no
    // stray pointers or counts.
    std::memset(&definition, 0, sizeof(definition));
    definition.structSize = kEffectDefinitionSize;
    definition.parameterStructSize = kEffectParameterDefinitionSize;
    std::strncpy(definition.name, "MasterDSP", sizeof(definition.name));
    definition.process = &MasterProcess;
    return definition;
}

// Kit thread: the device list changed.
int DeviceListChanged(audiokit::System* system, int type, void*, void*)
{
    if (type != audiokit::kSystemCallbackDeviceListChanged)
        return audiokit::kOk;
    int drivers = 0;
    int result = system->getNumDrivers(&drivers);
    // With no driver left there is nothing to switch to, so the count's own result goes back and
    // no change is marked.
    if (result != audiokit::kOk || drivers == 0)
        return result;
    result = system->setDriver(0);
    AudioManager* manager = GetAudioManagerPtr();
    if (result != audiokit::kOk)
        ReportLogMessage(FormatString("Default audio device was changed, but the audio system failed to initialize "
                                      "it (%s). Attempting to reset sound system.",
                                      audiokit::ResultText(result))
                             .c_str(),
                         0, "", 0, kLogModeWarning);
    // Only a flag is set on this thread; nothing is restarted here. The argument is true when
    // switching to driver 0 failed.
    if (manager != nullptr)
        manager->GetDeviceChangeFlags().MarkDeviceChanged(result != audiokit::kOk);
    return result;
}

AudioKitLifecycleHooks& LifecycleHooks()
{
    // Built on first use, so a caller that runs during static initialization still finds it ready.
    static AudioKitLifecycleHooks hooks;
    return hooks;
}

void RunHook(void (*hook)())
{
    if (hook != nullptr)
        hook();
}

void KitWarning(const char* message)
{
    ReportLogMessage(message, 0, "", 0, kLogModeWarning);
}
} // namespace

AudioKitLifecycleHooks SetAudioKitLifecycleHooks(const AudioKitLifecycleHooks& hooks)
{
    // Copied before the assignment, because LifecycleHooks() answers a reference that would show
    // the new hooks afterwards. The caller can use the copy to put the old hooks back.
    const AudioKitLifecycleHooks previous = LifecycleHooks();
    LifecycleHooks() = hooks;
    return previous;
}

// Settles output, driver, speaker mode, buffer, format and voice count, and only then starts the
// kit with init. Several steps have a fallback, so false means that the fallback failed too or
// that there was none. InitializeAudioSystem answers a false by releasing the system and turning
// audio off.
bool AudioManager::SetUpOutput()
{
    const AudioOutputChoice& choice = GetAudioOutputChoice();
    m_System->setOutput(choice.output);
    if (choice.output == audiokit::kOutputWavWriter)
        m_System->setWavOutputPath(choice.wavPath.c_str());
    m_System->setVirtualClock(choice.virtualClock);

    int drivers = 0;
    if (!CheckKitResult(m_System->getNumDrivers(&drivers), "FMOD failed to get number of drivers ... "))
        return false;
    // A machine without any driver still gets a running kit, on the output that makes no sound.
    if (drivers == 0 &&
        !CheckKitResult(m_System->setOutput(audiokit::kOutputNoSound), "FMOD failed to initialize nosound device ... "))
        return false;

    int driver = 0;
    m_System->getDriver(&driver);
    if (!CheckKitResult(m_System->getDriverCaps(driver, &m_DriverCaps, &m_DriverSpeakerMode), kDriverCapsFailed))
        return false;

    int speakerMode = m_DefaultSpeakerMode;
    // The numerically smaller mode wins, except that 7 is kept whatever the driver reports: a
    // setting of 6 on a driver with 2 becomes 2, while a setting of 7 stays 7.
    if (m_DriverSpeakerMode < speakerMode && speakerMode != 7)
        speakerMode = m_DriverSpeakerMode;
    int result = m_System->setSpeakerMode(speakerMode);
    if (result != audiokit::kOk)
    {
        ReportLogMessage("FMOD could not set speaker mode to the one specified in the project settings. Falling back "
                         "to stereo.",
                         0, "", 0, kLogModeWarning);
        // The second result replaces the first, so the check below fails only when mode 2 was
        // refused as well.
        result = m_System->setSpeakerMode(2);
    }
    if (!CheckKitResult(result, "FMOD failed to set speaker mode ... "))
        return false;

    // A setting of 0 keeps the kit's own buffer length. Otherwise only the length changes: the
    // buffer count is read first and handed back as it was.
    if (m_DSPBufferSize != 0)
    {
        unsigned int length = 0;
        int count = 0;
        if (!CheckKitResult(m_System->getDSPBufferSize(&length, &count), "FMOD failed to get DSP Buffer size ... ") ||
            !CheckKitResult(m_System->setDSPBufferSize(static_cast<unsigned int>(m_DSPBufferSize), count),
                            "FMOD failed to set DSP Buffer size ... "))
            return false;
    }

    int deviceRate = 0;
    if (!CheckKitResult(m_System->getSoftwareFormat(&deviceRate, nullptr), kDriverCapsFailed))
        return false;
    // A rate of 0 means the device's own. A rate the kit rejects as an invalid parameter also
    // falls back to it, so asking for 96000 on a 48000 device may end at 48000; other errors are
    // not retried and fail the start.
    result = m_System->setSoftwareFormat(m_SampleRate != 0 ? m_SampleRate : deviceRate, kMaxInputChannels);
    if (result == audiokit::kErrInvalidParam)
        result = m_System->setSoftwareFormat(deviceRate, kMaxInputChannels);
    if (!CheckKitResult(result, kDriverCapsFailed))
        return false;

    if (!CheckKitResult(m_System->setSoftwareChannels(m_RealVoiceCount), "FMOD failed to set software channel count ... "))
        return false;

    AudioSessionDriverData session = CurrentAudioSessionDriverData();
    result = m_System->init(m_VirtualVoiceCount, 0, &session);
    if (result != audiokit::kOk)
    {
        ReportLogMessage("FMOD failed to initialize the output device, attempting to initialize the null output.", 0,
                         "", 0, kLogModeError);
        // The same voice count and session data are tried once more without a real device, so a
        // broken output costs the sound but not the kit.
        m_System->setOutput(audiokit::kOutputNoSound);
        result = m_System->init(m_VirtualVoiceCount, 0, &session);
    }
    return CheckKitResult(result, kInitializeFailed) != 0;
}

bool AudioManager::InitializeAudioSystem()
{
    if (m_DisableAudio)
        return false;
    // After a restart the system is still here, since ShutdownAudioSystem closes it without
    // releasing it. The file hooks and the warning callback are therefore set once for each system
    // created.
    if (m_System == nullptr)
    {
        if (!CheckKitResult(audiokit::System::Create(&m_System), kInitializeFailed))
        {
            m_System = nullptr;
            return false;
        }
        m_System->setFileSystem(MakeAudioFileHooks());
        m_System->setWarningCallback(&KitWarning);
    }
    if (!SetUpOutput())
    {
        // Must come before the release and while m_System is still set, because the shutdown
        // returns at once on a null system. Setting m_DisableAudio afterwards makes later calls
        // stop at the first test instead of trying again.
        ShutdownAudioSystem();
        m_System->release();
        m_System = nullptr;
        m_DisableAudio = true;
        return false;
    }
    if (!CheckKitResult(m_System->setStreamBufferSize(kStreamBufferBytes, audiokit::kTimeUnitRawBytes), kInitializeFailed) ||
        !CheckKitResult(m_System->setCallback(&DeviceListChanged), "FMOD failed to setup system callbacks ... ") ||
        !CheckKitResult(m_System->getMasterChannelGroup(&m_ChannelGroup_FMODMaster), kChannelGroupsFailed))
        return false;

    audiokit::EffectHostRecord& host = GetAudioEffectHostRecord();
    host.sampleRate.store(GetOutputSampleRate(), std::memory_order_relaxed);
    host.dspBufferLength.store(m_DSPBufferSize, std::memory_order_relaxed);
    // The clock is seeded from the kit before the master unit exists, because MasterProcess only
    // adds to it from then on.
    host.dspClock.store(m_System->DSPClock(), std::memory_order_release);

    // The unit's state keeps the description alive after the wrapper goes.
    EffectWrapper* master = MakeEffectWrapper(MasterDefinition(), false);
    m_MasterDSP = CreateEffectDSP(*master, *m_System, host, &host, nullptr, nullptr);
    DestroyEffectWrapper(master);
    // A missing master unit does not fail the start: the groups are still built, but MasterProcess
    // then never runs to move the host clock.
    if (m_MasterDSP != nullptr)
        ORVEX_CHECK_KIT_CALL(kSourceFile, m_ChannelGroup_FMODMaster->addDSP(m_MasterDSP, nullptr),
                             "m_ChannelGroup_FMODMaster->addDSP(m_MasterDSP, NULL)");

    // Builds two branches under the master group, FX and NoFX, each with its UseVol group inside
    // its IgnoreVol group. What is applied to an outer group thus reaches the inner one too, while
    // a volume set on a UseVol group leaves sounds placed directly in the IgnoreVol group alone.
    if (!CheckKitResult(m_System->createChannelGroup("FX_IgnoreVol", &m_ChannelGroup_FX_IgnoreVolume), kChannelGroupsFailed) ||
        !CheckKitResult(m_System->createChannelGroup("FX_UseVol", &m_ChannelGroup_FX_UseVolume), kChannelGroupsFailed) ||
        !CheckKitResult(m_System->createChannelGroup("NoFX_IgnoreVol", &m_ChannelGroup_NoFX_IgnoreVolume), kChannelGroupsFailed) ||
        !CheckKitResult(m_System->createChannelGroup("NoFX_UseVol", &m_ChannelGroup_NoFX_UseVolume), kChannelGroupsFailed) ||
        !CheckKitResult(m_ChannelGroup_FMODMaster->addGroup(m_ChannelGroup_FX_IgnoreVolume), kChannelGroupsFailed) ||
        !CheckKitResult(m_ChannelGroup_FX_IgnoreVolume->addGroup(m_ChannelGroup_FX_UseVolume), kChannelGroupsFailed) ||
        !CheckKitResult(m_ChannelGroup_FMODMaster->addGroup(m_ChannelGroup_NoFX_IgnoreVolume), kChannelGroupsFailed) ||
        !CheckKitResult(m_ChannelGroup_NoFX_IgnoreVolume->addGroup(m_ChannelGroup_NoFX_UseVolume), kChannelGroupsFailed))
        return false;

    // Records the settings as asked for, not as granted: if the driver cut speaker mode 6 down to
    // 2, 6 is still stored here. Comparing these with the settings therefore shows a changed
    // setting and not a driver's limit.
    m_AppliedSpeakerMode = m_DefaultSpeakerMode;
    m_AppliedSampleRate = m_SampleRate;
    m_AppliedDSPBufferSize = m_DSPBufferSize;
    m_AppliedVirtualVoiceCount = m_VirtualVoiceCount;
    m_AppliedRealVoiceCount = m_RealVoiceCount;
    m_VirtualStartSeconds = foundation::GetClockTime();
    m_VirtualFramesGiven = 0;

    // Made last, so a sound manager that is not null means every required step before it
    // succeeded.
    m_SoundManager = NewAudioObject<SoundManager>(*m_System);
    return true;
}

void AudioManager::ReleaseChannelGroups()
{
    // The master group is not in this list because it was fetched from the kit, not created here;
    // the shutdown just drops that pointer. Clearing each entry makes a second call harmless and
    // keeps released groups from being used.
    for (audiokit::ChannelGroup** group : {&m_ChannelGroup_FX_IgnoreVolume, &m_ChannelGroup_NoFX_IgnoreVolume,
                                           &m_ChannelGroup_FX_UseVolume, &m_ChannelGroup_NoFX_UseVolume})
    {
        if (*group != nullptr)
            (*group)->release();
        *group = nullptr;
    }
}

// Takes the kit down from its users inward: filter states are saved while the units still exist,
// sources let go of their groups and units, and only then do the groups, the master unit, the
// clips' sounds and the sound manager go. The system is closed but kept for the next
// InitializeAudioSystem.
void AudioManager::ShutdownAudioSystem()
{
    if (m_System == nullptr)
        return;
    RunHook(LifecycleHooks().saveScriptFilterStates);
    for (SoundListNode<AudioManagedSource>* node = m_Sources.First(); node != nullptr; node = m_Sources.After(*node))
        node->GetOwner()->ReleaseGroupsAndFilters();
    ReleaseChannelGroups();
    if (m_MasterDSP != nullptr)
        m_MasterDSP->release();
    m_MasterDSP = nullptr;
    m_ChannelGroup_FMODMaster = nullptr;
    RunHook(LifecycleHooks().releaseClipSounds);
    // Its instances still reach it while it releases them.
    DeleteAudioObject(m_SoundManager);
    m_SoundManager = nullptr;
    m_System->close();
    // Raised after the close and paired with the acquire load in GetKitShutdownCount. A holder
    // that noted 3 when its group was made and now reads 4 knows the group is gone and must not
    // touch it.
    m_KitShutdowns.fetch_add(1, std::memory_order_release);
}

// Restarts the kit and rebuilds what hung on it, each step relying on the one before: clips first,
// then the sources, then the listeners' filters, then the saved script filter states. Does nothing
// without a system, so it cannot be used for a first start.
void AudioManager::ReloadAudioSystem()
{
    if (m_System == nullptr)
        return;
    ShutdownAudioSystem();
    InitializeAudioSystem();
    RunHook(LifecycleHooks().reloadClips);
    for (SoundListNode<AudioManagedSource>* node = m_Sources.First(); node != nullptr; node = m_Sources.After(*node))
        node->GetOwner()->RebuildAfterRestart();
    for (SoundListNode<AudioListener>* node = m_Listeners.First(); node != nullptr; node = m_Listeners.After(*node))
        node->GetOwner()->ApplyFilters();
    RunHook(LifecycleHooks().restoreScriptFilterStates);
    // Marked before the callback runs. The callback comes last so that it finds clips, sources and
    // listeners already rebuilt.
    m_DeviceChange.MarkConfigurationChanged(false);
    RunConfigurationCallback();
}

bool AudioManager::SetOutputDriverByGUID(const uint8_t* identifier)
{
    if (m_System == nullptr)
        return false;
    if (identifier == nullptr)
    {
        m_System->setDriver(0);
        return true;
    }
    int drivers = 0;
    if (m_System->getNumDrivers(&drivers) != audiokit::kOk)
        return false;
    for (int index = 0; index < drivers; ++index)
    {
        char name[64] = {};
        uint8_t guid[16] = {};
        // All 16 bytes must match. A driver whose information cannot be read is passed over like
        // one that does not match, so it does not end the search.
        if (m_System->getDriverInfo(index, name, sizeof(name), guid) != audiokit::kOk ||
            std::memcmp(guid, identifier, sizeof(guid)) != 0)
            continue;
        // Noted before the switch, so that a driver whose output fails to start can be swapped
        // back for the one in use.
        int previous = 0;
        if (m_System->getDriver(&previous) != audiokit::kOk)
            return false;
        const int result = m_System->setDriver(index);
        if (result == audiokit::kOk)
            return true;
        if (result == audiokit::kErrOutputInit)
        {
            m_System->setDriver(previous);
            return false;
        }
    }
    return false;
}
