#pragma once

// A voice the kit plays. The engine holds SoundChannel handles, which read
// empty once the voice has ended. An instance exists before its kit channel
// does (its sound may still be opening; every channel of a source starts
// paused), so each parameter set on it is kept in a buffer and marked
// pending until the kit channel is attached, then applied in one fixed order
// followed by the volume, frequency and pause state the instance recomputes
// itself. The kit's end callback deletes the instance.
//
// Every operation runs on the main thread only: called elsewhere it logs and
// is refused (answering kErrInvalidHandle, what a gone channel answers).

#include "Runtime/Audio/SoundHandle.h"
#include "Runtime/Audio/SoundList.h"
#include "Runtime/Audio/SoundUserData.h"
#include "Runtime/Audio/SoundWeakShared.h"

#include "platform/audiokit/KitTypes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class AudioManagedSource;
class SoundChannelInstance;

namespace audiokit
{
class Channel;
class ChannelGroup;
} // namespace audiokit

using SoundChannelShared = SoundWeakShared<SoundChannelInstance>;

class SoundChannel
{
public:
    SoundChannel() = default;
    explicit SoundChannel(SoundChannelShared* shared) : m_Handle(shared) {}

    // Creates an instance on the sound, paused as asked; its creator attaches the kit channel.
    static SoundChannel Create(const SoundHandle& sound, bool paused);

    // The instance, or null when the handle is empty, the voice ended or the
    // caller is not the main thread.
    SoundChannelInstance* operator->() const;
    bool IsValid() const { return m_Handle.GetInstance() != nullptr; }
    void Release() { m_Handle = SoundWeakHandle<SoundChannelInstance>(); }
    SoundChannelShared* GetShared() const { return m_Handle.GetShared(); }
    bool operator==(const SoundChannel& other) const { return m_Handle == other.m_Handle; }

private:
    SoundWeakHandle<SoundChannelInstance> m_Handle;
};

// Pending bits of the parameter buffer.
enum SoundChannelPendingBit : uint32_t
{
    kPendingPosition3D = 1u << 0,
    kPendingVelocity3D = 1u << 1,
    kPendingDopplerLevel = 1u << 6,
    kPendingMinDistance = 1u << 7,
    kPendingMaxDistance = 1u << 8,
    kPendingPanLevel = 1u << 9,
    kPendingSpread = 1u << 10,
    kPendingGroup = 1u << 12,
    kPendingPan = 1u << 21,
    kPendingPositionPCM = 1u << 22,
    kPendingPriority = 1u << 24,
    kPendingReverb = 1u << 25,
    kPendingMute = 1u << 26,
    kPendingLoop = 1u << 27,
    kPendingAny = 1u << 28,
};
constexpr uint32_t PendingDelayHigh(int type)
{
    return 1u << (13 + type);
}
constexpr uint32_t PendingDelayLow(int type)
{
    return 1u << (17 + type);
}

class SoundChannelInstance
{
public:
    struct ParameterBuffer
    {
        audiokit::Vector3 pos;
        audiokit::Vector3 vel;
        float dopplerlevel = 0.0f;
        float minDist = 0.0f;
        float maxDist = 0.0f;
        float panlevel = 0.0f;
        float spread = 0.0f;
        audiokit::ChannelGroup* group = nullptr;
        uint32_t delayhi[audiokit::kDelayTypeCount] = {};
        uint32_t delaylo[audiokit::kDelayTypeCount] = {};
        float pan = 0.0f;
        uint32_t position_pcm = 0;
        int priority = 0;
        audiokit::ReverbChannelProperties reverbproperties;
        bool mute = false;
        bool loop = false;
        uint32_t pending = 0;

        // Sends what is pending, in the fixed order, when anything is.
        void Apply(audiokit::Channel* channel);
    };

    SoundChannelInstance(const SoundHandle& sound, bool paused);
    virtual ~SoundChannelInstance();
    SoundChannelInstance(const SoundChannelInstance&) = delete;
    SoundChannelInstance& operator=(const SoundChannelInstance&) = delete;

    int set3DAttributes(const audiokit::Vector3* pos, const audiokit::Vector3* vel);
    int set3DDopplerLevel(float level);
    int set3DMinMaxDistance(float minDistance, float maxDistance);
    int set3DPanLevel(float level);
    int set3DSpread(float angle);
    int setChannelGroup(audiokit::ChannelGroup* group);
    int setDelay(audiokit::DelayType type, uint32_t high, uint32_t low);
    int setMute(bool mute);
    int setPan(float pan);
    int setPriority(int priority);
    int setReverbProperties(const audiokit::ReverbChannelProperties* properties);
    int SetLoop(bool loop);
    // The kit's answer; a stream that is not ready yet keeps the position
    // pending for Update to retry, and answers success.
    int SetPositionPCM(uint32_t position);

    int getDelay(audiokit::DelayType type, uint32_t* high, uint32_t* low);
    int getReverbProperties(audiokit::ReverbChannelProperties* properties);
    int isPlaying(bool* playing);

    void SetFMODChannel(audiokit::Channel* channel);
    audiokit::Channel* GetFMODChannel() const { return m_FMODChannel; }
    void ApplyBufferedParameters();
    void UpdateVolume();
    void UpdatePitch();
    void UpdatePauseState();
    // Ends the channel; a channel still waiting for its sound is deleted at once.
    void Stop();
    void Update();

    static int FMODChannelCallback(audiokit::Channel* channel, int type, void* data1, void* data2);

    const ParameterBuffer& GetBuffer() const { return m_Buffer; }
    const SoundHandle& GetSoundHandle() const { return m_SoundHandle; }
    SoundChannelShared* GetShared() const { return m_SharedData; }
    static uint32_t GetUserDataTag();

    float m_SourceVolume = 1.0f;
    float m_OneShotVolumeScale = 1.0f;
    float m_Pitch = 1.0f;
    float m_BaseFrequency = 1.0f;
    bool m_Paused = false;
    AudioManagedSource* m_Source = nullptr;
    bool m_IsOneShot = false;

    SoundListNode<SoundChannelInstance> m_SoundNode;
    SoundListNode<SoundChannelInstance> m_PendingPlayNode;
    SoundListNode<SoundChannelInstance> m_ManagerNode;

private:
    void TellSourceFinished();

    ParameterBuffer m_Buffer;
    SoundUserDataGeneric m_UserData;
    audiokit::Channel* m_FMODChannel = nullptr;
    SoundHandle m_SoundHandle;
    SoundChannelShared* m_SharedData = nullptr;
};

// Stops every distinct channel of a list of handles. Stopping may end a
// channel, which takes its entry out of the list being walked: the handles
// are collected first and stopped when the stop list goes.
class SoundChannelStopList
{
public:
    template <class Handles>
    explicit SoundChannelStopList(const Handles& handles)
    {
        m_Channels.reserve(handles.size());
        for (const SoundChannel& channel : handles)
            if (std::find(m_Channels.begin(), m_Channels.end(), channel) == m_Channels.end())
                m_Channels.push_back(channel);
    }
    ~SoundChannelStopList();

private:
    std::vector<SoundChannel> m_Channels;
};
