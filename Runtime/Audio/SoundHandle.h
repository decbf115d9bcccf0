#pragma once

// Every kit sound the engine opens lives in a SoundHandle::Instance that the
// sound manager owns. Clips, sources and channels hold SoundHandles: counted
// weak references that read empty once the instance is disposed. Dropping
// the last handle of a loaded (or failed) sound queues it for release.

#include "Runtime/Audio/SoundList.h"
#include "Runtime/Audio/SoundUserData.h"
#include "Runtime/Audio/SoundWeakShared.h"

#include <cstdint>
#include <string>
#include <vector>

class SoundChannel;
class SoundChannelInstance;

namespace audiokit
{
class Channel;
class Sound;
}

// Where a sound's bytes are: a file, and a range in it (size 0: to the end).
struct SoundResource
{
    std::string path;
    uint64_t offset = 0;
    uint64_t size = 0;
};

// What the sound layer needs of the clip a sound is opened for.
struct SoundClipInfo
{
    int32_t instanceID = 0; // the context of messages; 0 without a clip
    int32_t compressionFormat = -1;
    float length = 0.0f;    // seconds
    float frequency = 0.0f; // Hz
};

// A clip whose compression format plays with a loop that skips the
// encoder's lead-in samples.
constexpr int32_t kCompressionFormatWithLeadIn = 7;
constexpr uint32_t kLeadInSamples = 2112;

// Instance flag: every channel needs an instance of its own (streams).
constexpr uint32_t kSoundInstancePerChannel = 1u << 1;

class SoundHandle
{
public:
    class Instance;
    enum LoadState : int
    {
        LoadStateNone = 0,
        LoadStateOpening = 1,
        LoadStateOpeningSubsound = 2,
        LoadStateLoaded = 3,
        LoadStateFailed = 4,
    };

    SoundHandle() = default;
    explicit SoundHandle(Instance* instance);
    SoundHandle(const SoundHandle& other) : m_Handle(other.m_Handle) {}
    SoundHandle& operator=(const SoundHandle& other);
    ~SoundHandle();

    void Release() { *this = SoundHandle(); }
    Instance* GetInstance() const { return m_Handle.GetInstance(); }
    bool IsValid() const { return GetInstance() != nullptr; }
    bool operator==(const SoundHandle& other) const { return m_Handle == other.m_Handle; }

    // Empty when the handle is empty or its sound failed; `paused` is the new channel's pause state.
    SoundChannel CreateChannel(bool paused);

    // 0 without an instance.
    int GetLoadState() const;
    // These answer 0 unless the sound is loaded.
    uint32_t GetLengthPCM() const;
    float GetLengthMS() const;
    float GetFrequency() const;

private:
    SoundWeakHandle<Instance> m_Handle;
};

class SoundHandle::Instance
{
public:
    // Touches nothing shared: a clip's loader thread makes instances too.
    Instance(uint32_t mode, const SoundClipInfo& clip);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    SoundChannel CreateChannel(SoundHandle& handle, bool paused);
    void Dispose();
    void ReleaseIfNotReferenced();
    void UpdateLoadState();
    // The loop of a clip whose encoding starts with lead-in samples skips them.
    void ApplyLeadInLoop();
    static uint32_t GetUserDataTag();

    SoundListNode<Instance> m_Node;
    SoundUserDataGeneric m_UserData;
    int m_SubsoundIndex = -1;
    SoundList<SoundChannelInstance> m_Channels;
    audiokit::Sound* m_FSB = nullptr;
    audiokit::Sound* m_Sound = nullptr;
    int m_LoadState = LoadStateNone;
    uint32_t m_Mode = 0;
    SoundClipInfo m_Clip;
    uint32_t m_Flags = 0;
    SoundResource m_Resource;
    SoundList<SoundChannelInstance> m_DeferredChannels;
    // A channel waiting for the open was stopped: when none is left to
    // start, the opened sound is disposed instead of kept.
    bool m_DeferredChannelStopped = false;
    Instance* m_RingNext = this;
    Instance* m_RingPrevious = this;
    bool m_Disposed = false;
    SoundWeakShared<Instance>* m_SharedData = nullptr;

private:
    // Plays m_Sound on a free kit channel, paused; logs a failure.
    int PlayPaused(audiokit::Channel** channel) const;
    void LeaveRing();
    void UpdateOpenState();
    // Handles of its channels: stopping one takes it out of the list.
    std::vector<SoundChannel> SnapshotChannels() const;
    friend class SoundManager;
};
