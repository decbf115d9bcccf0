/*
 * Owns the kit's system object and drives it from the frame loop. Loading the settings starts the
 * kit, or restarts it when the format, buffer or voice settings differ from the applied ones. Each
 * Update then applies scheduled starts, runs listeners and sources, and updates the kit last.
 * Sources and listeners are linked through nodes that live inside them, so joining a list
 * allocates nothing. The pause flags are shared by the sources and also feed a tick count that
 * shifts scheduled starts by the time spent paused.
 */
#include "Runtime/Audio/AudioManager.h"

#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/EffectAdapter.h"
#include "Runtime/Audio/EffectPluginRegistry.h"
#include "Runtime/Audio/SoundChannel.h"
#include "Runtime/Audio/SoundManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"

#include "platform/audiokit/KitSystem.h"
#include "platform/foundation/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int kRigidbodyClassID = 54;
// GetEffectList hands out the vector's own array; reserving this many entries keeps that array in
// place while the list grows up to the limit.
constexpr size_t kEffectListCapacity = 1024;

template <class T>
T Clamped(T value, T low, T high)
{
    return value < low ? low : (value > high ? high : value);
}

// Starts at the object itself and climbs to the root, so a body on any ancestor counts. An object
// without a transform gives false.
bool HasRigidbodyInHierarchy(GameObject& gameObject)
{
    for (Transform* transform = gameObject.QueryComponent<Transform>(); transform != nullptr;
         transform = transform->GetParent())
    {
        if (transform->GetGameObject().QueryComponentByExactClassID(kRigidbodyClassID) != nullptr)
            return true;
    }
    return false;
}
} // namespace

AudioManager::AudioManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

AudioManager::~AudioManager()
{
    // A manager destroyed without its clean-up still stops the kit's threads.
    if (m_System != nullptr)
    {
        ShutdownAudioSystem();
        m_System->release();
        m_System = nullptr;
    }
    // Cleanup empties this list, so there is work here only for wrappers it did not get to
    // destroy.
    for (EffectWrapper* wrapper : m_EffectList)
        DestroyEffectWrapper(wrapper);
}

// Changes the stored settings only; a running kit keeps its state until AwakeFromLoad or SetVolume
// carries them over.
void AudioManager::Reset()
{
    Super::Reset();
    m_Volume = 1.0f;
    m_RolloffScale = 1.0f;
    m_DopplerFactor = 1.0f;
    m_DefaultSpeakerMode = 2;
    m_SampleRate = 0;
    m_DSPBufferSize = 0;
    m_VirtualVoiceCount = 512;
    m_RealVoiceCount = 32;
    m_SpatializerPlugin.clear();
    m_DisableAudio = false;
    std::memset(m_OutputDeviceGUID, 0, sizeof(m_OutputDeviceGUID));
}

// Pulls each setting to the nearest end of its range: a virtual voice count of 0 becomes 1 and one
// of 5000 becomes 4095. Zero stays valid for the sample rate and the buffer size.
void AudioManager::CheckConsistency()
{
    m_Volume = Clamped(m_Volume, 0.0f, 1.0f);
    m_RolloffScale = Clamped(m_RolloffScale, 0.0f, 10.0f);
    m_DopplerFactor = Clamped(m_DopplerFactor, 0.0f, 10.0f);
    m_DefaultSpeakerMode = Clamped(m_DefaultSpeakerMode, 1, 7);
    m_SampleRate = Clamped(m_SampleRate, 0, 96000);
    m_DSPBufferSize = Clamped(m_DSPBufferSize, 0, 8192);
    m_VirtualVoiceCount = Clamped(m_VirtualVoiceCount, 1, 4095);
    m_RealVoiceCount = Clamped(m_RealVoiceCount, 1, 255);
}

// The strings are the stored field names and the order of the calls is the stream layout, so
// changing either changes the data format. The closing alignment pads after the bool.
template <class TransferFunction>
void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Volume, "m_Volume", kMetaSimpleEditor);
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
    TRANSFER(m_SampleRate);
    TRANSFER(m_DSPBufferSize);
    TRANSFER(m_VirtualVoiceCount);
    TRANSFER(m_RealVoiceCount);
    TRANSFER(m_SpatializerPlugin);
    TRANSFER(m_DisableAudio);
    transfer.Align();
    // Settings are clamped as they are loaded.
    if constexpr (TransferFunction::IsReading())
        CheckConsistency();
}

ORVEX_IMPLEMENT_SERIALIZE(AudioManager)

void AudioManager::Cleanup()
{
    // The lists are emptied first, so no source or listener is linked any more when the kit shuts
    // down.
    m_Sources.Clear();
    m_Listeners.Clear();
    m_Scheduled.Clear();
    if (m_System != nullptr)
    {
        ShutdownAudioSystem();
        m_System->release();
        // Null marks the kit as gone; the destructor tests it and does not release the same system
        // twice.
        m_System = nullptr;
    }
    for (EffectWrapper* wrapper : m_EffectList)
        DestroyEffectWrapper(wrapper);
    m_EffectList.clear();
    m_EffectList.shrink_to_fit();
    Super::Cleanup();
}

void AudioManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (m_DisableAudio)
        return;
    if (m_System == nullptr)
    {
        InitializeAudioSystem();
        m_ListenerPause = false;
        if (m_System == nullptr)
            return;
    }
    // These five settings need a kit restart, so they are compared with the values last applied.
    // Volume and the 3D factors can be set on a running kit and are simply sent again below.
    if (m_AppliedSpeakerMode != m_DefaultSpeakerMode || m_AppliedSampleRate != m_SampleRate ||
        m_AppliedDSPBufferSize != m_DSPBufferSize || m_AppliedVirtualVoiceCount != m_VirtualVoiceCount ||
        m_AppliedRealVoiceCount != m_RealVoiceCount)
    {
        ReloadAudioSystem();
        // A restart can leave no kit behind, so the pointer is tested again before it is used.
        if (m_System == nullptr)
            return;
    }
    SetVolume(m_Volume);
    m_System->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

// Reaches only the two groups that follow the master volume. Either may be null while no kit runs;
// the value is kept in the members all the same.
void AudioManager::SetVolume(float volume)
{
    m_Volume = volume;
    m_AppliedVolume = volume;
    if (m_ChannelGroup_FX_UseVolume != nullptr)
        m_ChannelGroup_FX_UseVolume->setVolume(volume);
    if (m_ChannelGroup_NoFX_UseVolume != nullptr)
        m_ChannelGroup_NoFX_UseVolume->setVolume(volume);
}

// Returns 1 on success and 0 on failure. A failure is logged and also kept as text and code; a
// later success does not clear them.
int AudioManager::CheckKitResult(int result, const char* message)
{
    if (result == audiokit::kOk)
        return 1;
    m_LastErrorText = audiokit::ResultText(result);
    m_LastErrorCode = result;
    ReportLogMessage((std::string(message) + m_LastErrorText).c_str(), 0, "", 0, kLogModeError);
    return 0;
}

uint64_t AudioManager::GetDSPClock() const
{
    if (m_System == nullptr)
        return 0;
    uint32_t high = 0;
    uint32_t low = 0;
    m_System->getDSPClock(&high, &low);
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 give 4294967301.
    return (uint64_t(high) << 32) | low;
}

int AudioManager::GetOutputSampleRate() const
{
    if (m_System == nullptr)
        return 0;
    int rate = 0;
    m_System->getSoftwareFormat(&rate, nullptr);
    return rate;
}

void AudioManager::AddSource(AudioManagedSource& source)
{
    m_Sources.PushBack(source.m_SourceListNode);
}

void AudioManager::ScheduleSource(AudioManagedSource& source, double start)
{
    // Unlinking first lets a source be scheduled again: it moves to the end of the list with its
    // new time.
    source.m_ScheduleNode.Unlink();
    source.m_ScheduledTime = start;
    m_Scheduled.PushBack(source.m_ScheduleNode);
}

void AudioManager::UnscheduleSource(AudioManagedSource& source)
{
    source.m_ScheduleNode.Unlink();
}

// A source can wait in the scheduled list or play from the source list, so both nodes are
// unlinked.
void AudioManager::RemoveSourceNodes(AudioManagedSource& source)
{
    source.m_ScheduleNode.Unlink();
    source.m_SourceListNode.Unlink();
}

void AudioManager::AddListener(SoundListNode<AudioListener>& node)
{
    m_Listeners.PushBack(node);
}

void AudioManager::RemoveListener(SoundListNode<AudioListener>& node)
{
    node.Unlink();
}

AudioListener* AudioManager::GetFirstListener() const
{
    SoundListNode<AudioListener>* first = m_Listeners.First();
    return first != nullptr ? first->GetOwner() : nullptr;
}

int AudioManager::DecideVelocityUpdateMode(GameObject& gameObject) const
{
    // The numbers match the listener's VelocityUpdateMode: 1 is fixed and 2 is dynamic. Objects
    // moved by a body are measured in the fixed step.
    return HasRigidbodyInHierarchy(gameObject) ? 1 : 2;
}

void AudioManager::SetListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                                         const Vector3f& forward)
{
    if (m_System == nullptr)
        return;
    const audiokit::Vector3 kitPosition{position.x, position.y, position.z};
    const audiokit::Vector3 kitVelocity{velocity.x, velocity.y, velocity.z};
    const audiokit::Vector3 kitForward{forward.x, forward.y, forward.z};
    const audiokit::Vector3 kitUp{up.x, up.y, up.z};
    // The kit takes forward before up, the reverse of this method's parameters.
    m_System->set3DListenerAttributes(0, &kitPosition, &kitVelocity, &kitForward, &kitUp);
}

bool AudioManager::IsSourcePaused(bool ignoresListenerPause) const
{
    // Ignoring the listener pause does not exempt a source from the application pause.
    return m_ApplicationPause || (m_ListenerPause && !ignoresListenerPause);
}

void AudioManager::SetListenerPause(bool pause)
{
    if (m_ListenerPause == pause)
        return;
    m_ListenerPause = pause;
    UpdatePauseBookkeeping();
}

void AudioManager::SetApplicationPause(bool pause)
{
    if (m_ApplicationPause == pause)
        return;
    m_ApplicationPause = pause;
    UpdatePauseBookkeeping();
}

// Measures paused time in DSP clock samples, with a start of 0 meaning that no pause is running. A
// pause from clock 48000 to 72000 adds 24000. Overlapping listener and application pauses count
// once, because the start is kept until both are off.
void AudioManager::UpdatePauseBookkeeping()
{
    if (m_System == nullptr)
        return;
    const uint64_t clock = GetDSPClock();
    const bool paused = m_ListenerPause || m_ApplicationPause;
    if (paused && m_PauseStartTicks == 0)
        m_PauseStartTicks = clock;
    else if (!paused && m_PauseStartTicks != 0)
    {
        m_AccumulatedPauseTicks += clock - m_PauseStartTicks;
        m_PauseStartTicks = 0;
    }
    for (SoundListNode<AudioManagedSource>* node = m_Sources.First(); node != nullptr;)
    {
        // The next node is fetched before the call, so the walk goes on even if the source unlinks
        // itself.
        SoundListNode<AudioManagedSource>* next = m_Sources.After(*node);
        node->GetOwner()->UpdatePauseState();
        node = next;
    }
}

// Empties the scheduled list once per update and moves each source into the source list. The sign
// of the time picks its meaning: positive is a point on the clock in seconds, negative a delay
// from now, and zero starts without a delay.
void AudioManager::ApplyScheduledStarts()
{
    const uint64_t clock = GetDSPClock();
    while (SoundListNode<AudioManagedSource>* node = m_Scheduled.First())
    {
        AudioManagedSource& source = *node->GetOwner();
        const double value = source.m_ScheduledTime;
        if (value != 0.0)
        {
            const double rate = GetOutputSampleRate();
            uint64_t start;
            if (value > 0.0)
                start = m_AccumulatedPauseTicks + static_cast<uint64_t>(value * rate);
            else
                start = clock + static_cast<uint64_t>(-value * rate);
            SoundChannel& channel = source.GetMainChannel();
            if (SoundChannelInstance* instance = channel.operator->())
                instance->setDelay(audiokit::kDelayDspClockStart, static_cast<uint32_t>(start >> 32),
                                   static_cast<uint32_t>(start));
            source.SetHasScheduledStart(true);
        }
        // Taking the node off the list is what ends the loop, which always looks at the first
        // entry.
        node->Unlink();
        m_Sources.PushBack(source.m_SourceListNode);
        source.UpdateAllChannels3D();
        source.UpdatePauseState();
    }
}

void AudioManager::MixVirtualTime()
{
    bool virtualClock = false;
    if (m_System->getVirtualClock(&virtualClock) != audiokit::kOk || !virtualClock || !foundation::IsClockVirtual())
        return;
    // The platform's virtual time since the kit started, as a running sample
    // count: unscaled, so the mix keeps the pace of the stepped clock. (A kit
    // on its virtual clock under a real platform clock is mixed by whoever
    // drives it.)
    const double seconds = foundation::GetClockTime() - m_VirtualStartSeconds;
    // Rounding the running total instead of each step keeps errors from adding up. At 44100
    // samples per second, 0.01 s gives 441 and 0.0125 s gives 551, so the second step advances by
    // 110. A target at or below the count already given advances nothing.
    const uint64_t target = seconds > 0.0 ? static_cast<uint64_t>(std::llround(seconds * GetOutputSampleRate())) : 0;
    if (target > m_VirtualFramesGiven)
    {
        m_System->advanceVirtualClock(target - m_VirtualFramesGiven);
        m_VirtualFramesGiven = target;
    }
}

// The order matters: scheduled sources join the list before it is walked, listeners go before
// sources, and the kit is updated after both so that it sees this frame's changes.
void AudioManager::Update()
{
    if (m_System == nullptr)
        return;
    ApplyScheduledStarts();
    m_Listeners.ForEachOwner([](AudioListener& listener) { listener.Update(); });
    m_Sources.ForEachOwner([](AudioManagedSource& source) { source.Update(); });
    audiokit::EffectHostRecord& host = GetAudioEffectHostRecord();
    host.sampleRate.store(GetOutputSampleRate(), std::memory_order_relaxed);
    const uint32_t pausedBit = m_ApplicationPause ? 2u : 0u;
    uint32_t flags = host.flags.load(std::memory_order_relaxed);
    // Replaces the two low bits and leaves the rest to other writers: 0x0C becomes 0x0D, or 0x0F
    // during an application pause. A failed exchange reloads flags, so each retry works on the
    // current value.
    while (!host.flags.compare_exchange_weak(flags, (flags & ~3u) | 1u | pausedBit, std::memory_order_acq_rel))
    {
    }
    MixVirtualTime();
    m_System->update();
    // The reset waits until the kit's update has returned, as it replaces the system that was just
    // in use.
    if (m_DeviceChange.TakeResetRequested())
        ReloadAudioSystem();
    RunConfigurationCallback();
}

void AudioManager::FixedUpdate()
{
    if (m_System == nullptr)
        return;
    m_Listeners.ForEachOwner([](AudioListener& listener) { listener.FixedUpdate(); });
    m_Sources.ForEachOwner([](AudioManagedSource& source) { source.FixedUpdate(); });
}

void AudioManager::MarkConfigurationChangedAndNotify(bool deviceWasChanged)
{
    // Marks the change and notifies at once instead of waiting for the next Update.
    m_DeviceChange.MarkConfigurationChanged(deviceWasChanged);
    RunConfigurationCallback();
}

// Taking the mark clears it, so one change leads to one notification, and a change marked by the
// script itself can be told apart as a new one.
void AudioManager::RunConfigurationCallback()
{
    if (!m_DeviceChange.TakeConfigurationChanged())
        return;
    const bool deviceWasChanged = m_DeviceChange.TakeDeviceWasChanged();
    const int depth = m_ConfigurationCallbackDepth++;
    // The script may change the configuration and so re-enter this method. Depths 0 and 1 call the
    // script; depth 2 only logs, which ends the recursion.
    if (depth < 2)
    {
        if (GetMonoManager() != nullptr)
        {
            ScriptingMethodPtr method = GetCoreScriptingClasses()->invokeOnAudioConfigurationChanged;
            if (method != nullptr)
            {
                ScriptingInvocation invocation(method);
                invocation.Arguments().AddBoolean(deviceWasChanged);
                invocation.InvokeChecked();
            }
        }
    }
    else
    {
        ReportLogMessage("It appears that OnAudioConfigurationChanged is being called recursively and therefore the "
                         "calls have been aborted after two recursions. Use the deviceWasChanged argument to only "
                         "call AudioSettings.SetConfiguration in response to device changes.",
                         0, "", 0, kLogModeError);
    }
    --m_ConfigurationCallbackDepth;
}

// Brings the list in line with the loaded plugins by marking and sweeping: all wrappers are
// unmarked, those whose effect is still defined are marked, and the others are destroyed. A
// surviving wrapper keeps its address. The returned array belongs to the manager and may change on
// the next call; an empty list gives null and a count of 0.
EffectWrapper** AudioManager::GetEffectList(int* count)
{
    *count = 0;
    if (m_DisableAudio)
        return nullptr;
    if (m_EffectList.capacity() < kEffectListCapacity)
        m_EffectList.reserve(kEffectListCapacity);
    for (EffectWrapper* wrapper : m_EffectList)
        wrapper->seen = false;
    for (int plugin = 0; plugin < GetNativePluginCount(); ++plugin)
    {
        EffectDefinition** definitions = nullptr;
        const int definitionCount = GetNativePluginAudioEffects(plugin, &definitions);
        for (int i = 0; i < definitionCount; ++i)
        {
            const EffectDefinition& definition = *definitions[i];
            // Effects are matched by name, and the bounded comparison also copes with a name that
            // fills its array without a terminator.
            auto found = std::find_if(m_EffectList.begin(), m_EffectList.end(), [&](EffectWrapper* wrapper) {
                return std::strncmp(wrapper->description->definition.name, definition.name,
                                    sizeof(definition.name)) == 0;
            });
            if (found != m_EffectList.end())
                (*found)->seen = true;
            else
                m_EffectList.push_back(MakeEffectWrapper(definition, true));
        }
    }
    for (size_t i = 0; i < m_EffectList.size();)
    {
        if (m_EffectList[i]->seen)
        {
            ++i;
            continue;
        }
        // The last entry fills the gap and i stays put, so the moved entry is examined next. The
        // order of the list is not kept.
        DestroyEffectWrapper(m_EffectList[i]);
        m_EffectList[i] = m_EffectList.back();
        m_EffectList.pop_back();
    }
    *count = static_cast<int>(m_EffectList.size());
    return m_EffectList.empty() ? nullptr : m_EffectList.data();
}

EffectWrapper* AudioManager::FindSpatializerEffect()
{
    if (m_SpatializerPlugin.empty())
        return nullptr;
    int count = 0;
    EffectWrapper** list = GetEffectList(&count);
    for (int i = 0; i < count; ++i)
    {
        const EffectDefinition& definition = list[i]->description->definition;
        // The comparison stops at the size of the name array, so a longer setting could match on
        // its beginning alone; the length test rules that out.
        if ((definition.flags & kEffectIsSpatializer) != 0 &&
            std::strncmp(definition.name, m_SpatializerPlugin.c_str(), sizeof(definition.name)) == 0 &&
            m_SpatializerPlugin.size() <= sizeof(definition.name))
            return list[i];
    }
    return nullptr;
}

// Stores a copy, or zeros for null, and returns the manager's own buffer. The running kit is not
// touched.
uint8_t* AudioManager::SetOutputDeviceGUID(const uint8_t* identifier)
{
    if (identifier != nullptr)
        std::memcpy(m_OutputDeviceGUID, identifier, sizeof(m_OutputDeviceGUID));
    else
        std::memset(m_OutputDeviceGUID, 0, sizeof(m_OutputDeviceGUID));
    return m_OutputDeviceGUID;
}

audiokit::EffectHostRecord& GetAudioEffectHostRecord()
{
    static audiokit::EffectHostRecord record;
    return record;
}

AudioManager* GetAudioManagerPtr()
{
    return static_cast<AudioManager*>(GetManagerByIndex(kAudioManager));
}

// Callers must know that the manager exists; where it may be absent, GetAudioManagerPtr is the one
// to test.
AudioManager& GetAudioManager()
{
    return *GetAudioManagerPtr();
}

audiokit::System* GetFMODSystem()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetFMODSystem() : nullptr;
}

// Covers more than the setting: a missing manager or a kit that is not running also counts as
// disabled.
bool AudioDisabled()
{
    const AudioManager* manager = GetAudioManagerPtr();
    return manager == nullptr || manager->IsAudioDisabled() || manager->GetFMODSystem() == nullptr;
}
