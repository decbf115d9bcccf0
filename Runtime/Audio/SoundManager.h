#pragma once

// Opens kit sounds (blocking or on the kit's loader thread), follows their
// load state once a frame, starts kit channels on them (deferred while a
// sound still opens), and releases the kit sounds of disposed instances once
// that is safe. Made and destroyed by the audio manager with the kit. Main
// thread only, but for OpenKitSound.

#include "Runtime/Audio/SoundHandle.h"
#include "Runtime/Audio/SoundList.h"

class SampleClip;

namespace audiokit
{
class System;
}

class SoundManager
{
public:
    explicit SoundManager(audiokit::System& system);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Always opens a new instance; empty when the kit refuses the sound.
    SoundHandle GetHandle(const SoundResource& resource, int subsoundIndex, uint32_t mode, uint32_t flags,
                          const SoundClipInfo& clip);
    // Any thread: opens the kit sound into a new instance that nothing lists
    // yet (null after logging when the kit refuses it).
    SoundHandle::Instance* OpenKitSound(const SoundResource& resource, uint32_t mode, const SoundClipInfo& clip);
    // Main thread: lists an instance made by OpenKitSound.
    SoundHandle IntegrateFMODSound(SoundHandle::Instance* instance, const SoundResource& resource, uint32_t flags,
                                   int subsoundIndex, int loadState);

    void DisposeSound(SoundHandle::Instance* instance);
    void FlushDisposedSounds();
    void DynamicUnload(SoundHandle::Instance* instance);
    void Update();
    void UpdateChannels();

    // Clips whose audio data a script loaded or unloaded: leaving play mode
    // puts each back as it was stored.
    void RegisterModifiedClip(SampleClip& clip);
    // Drops the clip's sound at once and forgets the clip's change.
    void UnloadDynamicClip(SampleClip& clip);
    void OnExitPlayMode();
    const SoundList<SampleClip>& GetModifiedClips() const { return m_ModifiedClips; }

    void AddChannel(SoundListNode<SoundChannelInstance>& node) { m_Channels.PushBack(node); }
    audiokit::System& GetSystem() const { return m_System; }
    const SoundList<SoundHandle::Instance>& GetLoading() const { return m_Loading; }
    const SoundList<SoundHandle::Instance>& GetLoaded() const { return m_Loaded; }
    const SoundList<SoundHandle::Instance>& GetDisposed() const { return m_Disposed; }

    // Points m_Sound at the instance's sub-sound of the opened container, when it has one.
    void ResolveSubsound(SoundHandle::Instance& instance);

private:
    void PlayDeferredChannels(SoundHandle::Instance& instance);
    static void RegisterExitPlayModeHook();
    static void UnregisterExitPlayModeHook();

    audiokit::System& m_System;
    SoundList<SoundChannelInstance> m_Channels;
    SoundList<SoundHandle::Instance> m_Loading;
    SoundList<SoundHandle::Instance> m_Loaded;
    SoundList<SoundHandle::Instance> m_Disposed;
    SoundList<SampleClip> m_ModifiedClips;
};

// The audio manager's sound manager, until its destructor is done (also while
// the audio manager is destroyed after leaving the manager table); null while
// the kit is down.
SoundManager* GetSoundManager();
