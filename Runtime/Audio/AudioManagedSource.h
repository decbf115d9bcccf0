#pragma once

// What the audio manager needs of the audio sources it keeps: the per-frame
// and fixed-step work, the pause and 3D refreshes it triggers, and the kit
// objects a source drops and rebuilds around a kit restart. The audio source
// component implements it; the manager only holds its list nodes.

#include "Runtime/Audio/SoundList.h"

class SoundChannel;

class AudioManagedSource
{
public:
    AudioManagedSource() : m_SourceListNode(this), m_ScheduleNode(this) {}
    virtual ~AudioManagedSource() = default;

    virtual void Update() = 0;
    virtual void FixedUpdate() = 0;
    virtual void UpdatePauseState() = 0;
    virtual void UpdateAllChannels3D() = 0;
    // The channel a scheduled start delays; may be empty.
    virtual SoundChannel& GetMainChannel() = 0;
    virtual void SetHasScheduledStart(bool scheduled) = 0;
    // The channel's voice ended (or it was stopped before it started).
    virtual void OnChannelFinished(const SoundChannel& finished) = 0;
    // Before the kit stops: its groups, filters and channels go.
    virtual void ReleaseGroupsAndFilters() = 0;
    // After the kit started again.
    virtual void RebuildAfterRestart() = 0;

    SoundListNode<AudioManagedSource> m_SourceListNode;
    SoundListNode<AudioManagedSource> m_ScheduleNode;
    double m_ScheduledTime = 0.0;
};
