/*
 * Starts, stops and tunes the sounds of one audio source: a main channel in m_Channel and
 * one-shots in the list m_OneShots. Play and PlayOneShot first make sure the channel groups exist,
 * then create a channel, route it to m_dryGroup, attach the script filters and push the stored
 * properties to it through ApplyProperties. The setters store a value, clamped where it has a
 * range, and hand it to the live channels, so the same code serves a change during playback and
 * the set-up of a new channel. OnChannelFinished drops the handle of a channel that has ended,
 * which can happen in the middle of Stop.
 */
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/EffectDefinition.h"
#include "Runtime/Audio/SoundChannelChecks.h"
#include "Runtime/Audio/SoundMemory.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"

#include "platform/audiokit/KitDSP.h"
#include "platform/audiokit/KitResult.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
constexpr const char* kSourceFile = "Runtime/Audio/AudioSource";

#define CHECK(result, expression) ORVEX_CHECK_KIT_CALL(kSourceFile, (result), (expression))

void ReportDisabledPlay(int32_t instanceID)
{
    ReportLogMessage("Can not play a disabled audio source", 0, "", 0, kLogModeWarning, instanceID);
}

// A NaN passes std::min and std::max unchanged, so the setters' clamps would
// store it: such a value is refused with a warning instead.
bool RefuseNaN(float value, const char* property, const char* setter, int32_t instanceID)
{
    if (!std::isnan(value))
        return false;
    const std::string message =
        FormatString("Attempt to set %s to NaN value in AudioSource::%s ignored!", property, setter);
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeWarning, instanceID);
    return true;
}
} // namespace

// Visits the main channel first, then the one-shots, and skips handles without a live instance.
// The next node is fetched before the callback runs, so a callback that ends a one-shot, and so
// gets its node deleted, does not break the walk.
template <class Function>
void AudioSource::ForEachChannel(Function function)
{
    if (SoundChannelInstance* main = m_Channel.operator->())
        function(*main);
    for (SoundListNode<AudioSourceOneShot>* node = m_OneShots.First(); node != nullptr;)
    {
        SoundListNode<AudioSourceOneShot>* next = m_OneShots.After(*node);
        if (SoundChannelInstance* instance = node->GetOwner()->channel.operator->())
            function(*instance);
        node = next;
    }
}

AudioSource::~AudioSource()
{
    // The schedule node lives inside this object, so it must leave its list before the memory
    // goes.
    m_ScheduleNode.Unlink();
    m_Channel.Release();
    m_OneShots.Clear();
}

// A missing clip does not count here, because Play can run a script filter without one.
bool AudioSource::IsPlayable() const
{
    return IsAddedToManager();
}

void AudioSource::AddToManager()
{
    if (m_PlayOnAwake && IsWorldPlaying())
        Play(0.0);
}

void AudioSource::RemoveFromManager()
{
    Stop(true);
    ReleaseGroupsAndFilters();
}

// Starts the clip, or a script filter when there is no clip, and passes the start time on to
// ScheduleSource. A paused main channel is resumed instead, and then time is not used. A running
// one is stopped and replaced, while one-shots play on.
void AudioSource::Play(double time)
{
    if (AudioDisabled())
        return;
    if (!IsPlayable())
    {
        ReportDisabledPlay(GetInstanceID());
        return;
    }
    // Must come before m_dryGroup is used: it creates the groups on first use, and again after a
    // kit restart.
    SetupGroups();
    AudioClip* clip = GetClip();
    if (clip != nullptr && clip->GetLoadState() == SoundHandle::LoadStateNone)
        clip->LoadAudioData();

    if (SoundChannelInstance* main = m_Channel.operator->())
    {
        main->setChannelGroup(m_dryGroup);
        if (main->m_Paused)
        {
            // A resume: the channel goes on where it was.
            ApplyProperties();
            UpdatePauseState();
            return;
        }
        Stop(false);
    }

    if (clip != nullptr)
    {
        m_Channel = clip->CreateChannel(true, 0);
        SoundChannelInstance* created = m_Channel.operator->();
        if (created == nullptr)
            return;
        // This back reference lets RolloffCallback find the source from a channel.
        created->m_Source = this;
    }
    else
        PlayFirstScriptFilter();
    // Read again, since the branches above may have filled m_Channel or left it empty.
    SoundChannelInstance* main = m_Channel.operator->();
    if (main == nullptr)
        return;
    main->setChannelGroup(m_dryGroup);
    AttachFilters();
    ApplyProperties();
    main->SetPositionPCM(0);
    // Scheduling comes last, once group, filters, properties and position are set.
    GetAudioManager().ScheduleSource(*this, time);
}

// Plays clip beside whatever the source already plays, as a separate entry in m_OneShots.
// OnChannelFinished unlinks and deletes the entry when its channel ends.
void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    if (AudioDisabled())
        return;
    if (!IsPlayable())
    {
        ReportDisabledPlay(GetInstanceID());
        return;
    }
    SetupGroups();
    if (clip.GetLoadState() == SoundHandle::LoadStateNone)
        clip.LoadAudioData();
    AudioSourceOneShot* oneShot = NewAudioObject<AudioSourceOneShot>();
    oneShot->channel = clip.CreateChannel(true, 0);
    SoundChannelInstance* instance = oneShot->channel.operator->();
    if (instance == nullptr)
    {
        // The entry is not in the list yet, so nothing else would free it.
        DeleteAudioObject(oneShot);
        return;
    }
    instance->m_IsOneShot = true;
    instance->m_OneShotVolumeScale = volumeScale;
    instance->UpdateVolume();
    instance->SetLoop(false);
    instance->m_Source = this;
    AttachFilters();
    if (m_dryGroup != nullptr)
        instance->setChannelGroup(m_dryGroup);
    const Vector3f position = GetWorldPosition();
    const audiokit::Vector3 kitPosition{position.x, position.y, position.z};
    instance->set3DAttributes(&kitPosition, nullptr);
    // ApplyProperties reaches the channels through this list, so the entry must be linked before
    // that call.
    m_OneShots.PushBack(oneShot->node);
    ApplyProperties();
    UpdateChannel3D(oneShot->channel);
    GetAudioManager().AddSource(*this);
    UpdatePauseState();
}

void AudioSource::Stop(bool withOneShots)
{
    m_HasScheduledStart = false;
    // Stopping can lead back into OnChannelFinished, so the handle is looked up again below and
    // this pointer is not used any further.
    if (SoundChannelInstance* main = m_Channel.operator->())
        main->Stop();
    // Normally the stop ended the channel and OnChannelFinished dropped it;
    // otherwise no handle may reach it any more.
    if (SoundChannelInstance* main = m_Channel.operator->())
    {
        main->m_Source = nullptr;
        m_Channel.GetShared()->ClearInstance();
    }
    m_Channel.Release();

    if (withOneShots)
    {
        // The handles are copied out first: a one-shot that finishes is unlinked and deleted by
        // OnChannelFinished, which must not happen to a list that is being walked with After.
        std::vector<SoundChannel> channels;
        for (SoundListNode<AudioSourceOneShot>* node = m_OneShots.First(); node != nullptr; node = m_OneShots.After(*node))
            channels.push_back(node->GetOwner()->channel);
        SoundChannelStopList stop(channels);
    }
    ReleasePlayingDSP();
    // The filters are shared by the sounds of this source, so they stay connected while a one-shot
    // still plays.
    if (m_OneShots.IsEmpty())
    {
        std::vector<audiokit::DSP*> dsps;
        CollectFilterDSPs(false, dsps);
        for (audiokit::DSP* dsp : dsps)
            CHECK(dsp->remove(), "dsp->remove()");
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->RemoveSourceNodes(*this);
    }
}

// Handles are matched by their shared record, so copies of one handle count as the same channel.
// The null test keeps an empty handle from matching an empty m_Channel.
void AudioSource::OnChannelFinished(const SoundChannel& finished)
{
    if (finished.GetShared() != nullptr && finished.GetShared() == m_Channel.GetShared())
    {
        m_Channel.Release();
        m_HasScheduledStart = false;
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->UnscheduleSource(*this);
        return;
    }
    for (SoundListNode<AudioSourceOneShot>* node = m_OneShots.First(); node != nullptr;)
    {
        SoundListNode<AudioSourceOneShot>* next = m_OneShots.After(*node);
        AudioSourceOneShot* oneShot = node->GetOwner();
        if (oneShot->channel.GetShared() == finished.GetShared())
        {
            // The node leaves the list before its owner is deleted. The next node was read above,
            // because this one is gone afterwards.
            oneShot->node.Unlink();
            oneShot->channel.Release();
            DeleteAudioObject(oneShot);
        }
        node = next;
    }
}

bool AudioSource::IsPlaying()
{
    // A source whose schedule node is still linked counts as playing, as does one that has
    // one-shots alone.
    if (m_ScheduleNode.IsLinked() || !m_OneShots.IsEmpty())
        return true;
    SoundChannelInstance* main = m_Channel.operator->();
    bool playing = false;
    return main != nullptr && main->isPlaying(&playing) == audiokit::kOk;
}

// m_PauseStartDSPClock holds the clock at the start of a pause, with 0 meaning not paused. On
// resume a pending start is moved by the length of the pause: paused at clock 48000 and resumed at
// 72000, it starts 24000 later. Clearing the mark lets the next pause be measured anew.
void AudioSource::UpdatePauseState()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return;
    const bool paused = manager->IsSourcePaused(false);
    if (paused && m_PauseStartDSPClock == 0)
        m_PauseStartDSPClock = manager->GetDSPClock();
    if (!paused && m_PauseStartDSPClock != 0)
    {
        if (m_HasScheduledStart)
            ShiftScheduledStart(manager->GetDSPClock() - m_PauseStartDSPClock);
        m_PauseStartDSPClock = 0;
    }
    // Sent on each call and not just on a change, so that a channel created during a pause takes
    // on the state.
    ForEachChannel([paused](SoundChannelInstance& channel) {
        channel.m_Paused = paused;
        channel.UpdatePauseState();
    });
}

// The kit keeps the start clock as two 32-bit halves. They are joined before the addition so that
// a carry passes between them: high 1 and low 0xFFFFFFF0 plus 0x20 give high 2 and low 0x10.
void AudioSource::ShiftScheduledStart(uint64_t amount)
{
    SoundChannelInstance* main = m_Channel.operator->();
    if (main == nullptr || !m_HasScheduledStart)
        return;
    uint32_t high = 0;
    uint32_t low = 0;
    main->getDelay(audiokit::kDelayDspClockStart, &high, &low);
    const uint64_t start = ((uint64_t(high) << 32) | low) + amount;
    main->setDelay(audiokit::kDelayDspClockStart, uint32_t(start >> 32), uint32_t(start));
}

// Runs the stored values through their own setters, which brings loaded values into range and
// hands them to channels created since. A stored Priority of 300, for example, becomes 256.
void AudioSource::ApplyProperties()
{
    ApplyOutputRouting();
    SetDopplerLevel(DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(Priority);
    // The minimum goes before the maximum, because SetMaxDistance raises its value to at least
    // MinDistance.
    SetMinDistance(MinDistance);
    SetMaxDistance(MaxDistance);
    Pan2D = std::min(std::max(Pan2D, -1.0f), 1.0f);
    UpdateAllChannels3D();
    SetVolume(m_Volume);
    SetLoop(Loop);
    SetMute(Mute);
    SetSpatialize(Spatialize);
}

void AudioSource::SetVolume(float value)
{
    if (RefuseNaN(value, "volume", "SetVolume", GetInstanceID()))
        return;
    // The blend decides how much of the attenuation counts: with volume 0.8, attenuation 0.4 and
    // blend 0.5 the factor is 1 + (0.4 - 1) * 0.5 = 0.7, which gives 0.56. m_Volume itself keeps
    // the unattenuated value, so repeated calls do not add up.
    m_Volume = std::min(std::max(value, 0.0f), 1.0f);
    // The plug-in's attenuation is applied here, as far as the source is 3D.
    const float volume = m_SpatializerData != nullptr
                             ? m_Volume * (1.0f + (GetDistanceAttenuation() - 1.0f) * m_SpatializerData->spatialBlend)
                             : m_Volume;
    ForEachChannel([volume](SoundChannelInstance& channel) {
        channel.m_SourceVolume = volume;
        channel.UpdateVolume();
    });
}

// A refused value leaves m_Pitch and the channels as they were. Infinity needs its own test, since
// no clamp follows that would catch it.
void AudioSource::SetPitch(float value)
{
    if (std::isinf(value))
    {
        ReportLogMessage("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!", 0, "", 0,
                         kLogModeWarning, GetInstanceID());
        return;
    }
    if (std::isnan(value))
    {
        ReportLogMessage("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!", 0, "", 0,
                         kLogModeWarning, GetInstanceID());
        return;
    }
    AudioClip* clip = GetClip();
    // A negative pitch is accepted without a clip, for compression format 0, or for a clip that is
    // decompressed on load.
    if (value < 0.0f && clip != nullptr && clip->GetCompressionFormat() != 0 && clip->GetLoadType() != kDecompressOnLoad)
    {
        ReportLogMessage("Attempt to set pitch to a negative value in AudioSource::SetPitch ignored! This is only "
                         "supported for AudioClips which are stored in an uncompressed format or will be "
                         "decompressed at load time.",
                         0, "", 0, kLogModeWarning, GetInstanceID());
        return;
    }
    m_Pitch = value;
    ForEachChannel([value](SoundChannelInstance& channel) {
        channel.m_Pitch = value;
        channel.UpdatePitch();
    });
}

void AudioSource::SetPriority(int32_t value)
{
    Priority = std::min(std::max(value, 0), 256);
    const int32_t priority = Priority;
    ForEachChannel([priority](SoundChannelInstance& channel) { channel.setPriority(priority); });
}

void AudioSource::SetDopplerLevel(float value)
{
    if (RefuseNaN(value, "doppler level", "SetDopplerLevel", GetInstanceID()))
        return;
    DopplerLevel = std::min(std::max(value, 0.0f), 5.0f);
    const float level = DopplerLevel;
    ForEachChannel([level](SoundChannelInstance& channel) { channel.set3DDopplerLevel(level); });
}

void AudioSource::SetMinDistance(float value)
{
    if (RefuseNaN(value, "min distance", "SetMinDistance", GetInstanceID()))
        return;
    MinDistance = std::max(value, 0.0f);
    const float minDistance = MinDistance;
    const float maxDistance = MaxDistance;
    // The kit takes both distances in one call, so the unchanged one is sent along.
    ForEachChannel([=](SoundChannelInstance& channel) { channel.set3DMinMaxDistance(minDistance, maxDistance); });
}

void AudioSource::SetMaxDistance(float value)
{
    if (RefuseNaN(value, "max distance", "SetMaxDistance", GetInstanceID()))
        return;
    // A request below the minimum is raised to it: with MinDistance 5, asking for 3 stores 5.
    MaxDistance = std::max(value, MinDistance);
    const float minDistance = MinDistance;
    const float maxDistance = MaxDistance;
    ForEachChannel([=](SoundChannelInstance& channel) { channel.set3DMinMaxDistance(minDistance, maxDistance); });
}

// One-shots are told false whatever the value is, as a looping one would not finish and would stay
// in m_OneShots.
void AudioSource::SetLoop(bool value)
{
    Loop = value;
    if (SoundChannelInstance* main = m_Channel.operator->())
        main->SetLoop(value);
    for (SoundListNode<AudioSourceOneShot>* node = m_OneShots.First(); node != nullptr; node = m_OneShots.After(*node))
        if (SoundChannelInstance* instance = node->GetOwner()->channel.operator->())
            instance->SetLoop(false);
}

void AudioSource::SetMute(bool value)
{
    Mute = value;
    ForEachChannel([value](SoundChannelInstance& channel) { channel.setMute(value); });
}

// The groups are set up again when the presence of the unit differs from the wish. If no unit
// could be created the difference remains, so the next call tries again.
void AudioSource::SetSpatialize(bool value)
{
    Spatialize = value;
    if (value != (m_SpatializerDSP != nullptr))
        SetupGroups();
}

// Clips are compared by instance ID, with 0 for none, so setting the same clip again does not
// interrupt playback. A different clip ends the main channel and the one-shots before the
// reference changes.
void AudioSource::SetClip(AudioClip* clip)
{
    const int32_t id = clip != nullptr ? clip->GetInstanceID() : 0;
    if (id == m_audioClip.GetInstanceID())
        return;
    Stop(true);
    m_audioClip.SetInstanceID(id);
}
