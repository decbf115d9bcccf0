#pragma once

// A channel (virtual voice): one play of a sound, or of a DSP unit whose
// read callback makes the signal from silence, in a fixed pool of the
// system. A channel pointer is valid from playSound until its end callback;
// after that its calls answer kErrInvalidHandle until a later play takes the
// slot (freed slots are handed out oldest first), so owners drop the pointer
// in the end callback.

#include "platform/audiokit/KitTypes.h"

#include <vector>

namespace audiokit
{
class ChannelGroup;
class DSP;
class Sound;
class System;

class Channel
{
public:
    explicit Channel(System& system) : m_System(system) {}

    int stop();
    int isPlaying(bool* playing);
    int setPaused(bool paused);
    int getPaused(bool* paused);
    int setVolume(float volume);
    int getVolume(float* volume);
    int setFrequency(float frequency);
    int getFrequency(float* frequency);
    int setPan(float pan);
    int setMute(bool mute);
    int setPriority(int priority);
    int getPriority(int* priority);
    int setMode(uint32_t mode);
    int setPosition(uint32_t position, TimeUnit unit);
    int getPosition(uint32_t* position, TimeUnit unit);
    int setDelay(DelayType type, uint32_t high, uint32_t low);
    int getDelay(DelayType type, uint32_t* high, uint32_t* low);
    int setChannelGroup(ChannelGroup* group);
    int getChannelGroup(ChannelGroup** group);
    int set3DAttributes(const Vector3* position, const Vector3* velocity);
    int set3DMinMaxDistance(float minDistance, float maxDistance);
    int get3DMinMaxDistance(float* minDistance, float* maxDistance);
    int set3DPanLevel(float level);
    int set3DSpread(float angle);
    int set3DDopplerLevel(float level);
    int setReverbProperties(const ReverbChannelProperties* properties);
    int getReverbProperties(ReverbChannelProperties* properties);
    int setCallback(ChannelCallback callback);
    int setUserData(void* userData);
    int getUserData(void** userData);
    int isVirtual(bool* isVirtual);

    // Kit side (kit lock held).
    void Start(Sound* sound, ChannelGroup* group, bool paused);
    // A unit's block is made at the output rate: the channel's frequency
    // does not resample it.
    void StartDSP(DSP* dsp, ChannelGroup* group, bool paused, int outputRate);
    bool Active() const { return m_Active; }
    void Finish(); // the end: deactivates and calls the end callback

    // Mixes `frames` output frames starting at DSP clock `clock` into the
    // stereo `out`, or only advances the position when `audible` is false.
    void Mix(float* out, unsigned int frames, uint64_t clock, int outputRate, bool audible, float gain);
    bool WantsMix(uint64_t clock, unsigned int frames) const;
    ChannelGroup* Group() const { return m_Group; }
    bool PlaysFrom(const Sound* sound) const;
    bool Plays(const DSP* dsp) const { return m_PlayedDSP == dsp; }
    int Priority() const { return m_Priority; }
    uint64_t StartOrder() const { return m_StartOrder; }
    void SetStartOrder(uint64_t order) { m_StartOrder = order; }
    bool Is3D() const;
    float PanLevel() const { return m_PanLevel; }
    int ReverbRoom() const { return m_Reverb.room; }
    Vector3 Position3D() const { return m_Position3D; }
    float MinDistance() const { return m_MinDistance; }
    float MaxDistance() const { return m_MaxDistance; }

private:
    void Reset(ChannelGroup* group, bool paused);
    void MixDSP(float* out, unsigned int frames, uint64_t clock, bool audible, float gain);

    System& m_System;
    bool m_Active = false;
    bool m_Ended = false;
    Sound* m_Sound = nullptr;
    DSP* m_PlayedDSP = nullptr;
    std::vector<float> m_DSPBlock;
    std::vector<float> m_DSPScratch;
    bool m_Mode3D = false;
    ChannelGroup* m_Group = nullptr;
    bool m_Paused = false;
    bool m_Mute = false;
    bool m_Loop = false;
    float m_Volume = 1.0f;
    float m_Frequency = 0.0f;
    float m_Pan = 0.0f;
    int m_Priority = 128;
    double m_Position = 0.0; // in source frames
    uint32_t m_DelayHigh[kDelayTypeCount] = {};
    uint32_t m_DelayLow[kDelayTypeCount] = {};
    Vector3 m_Position3D;
    Vector3 m_Velocity;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 10000.0f;
    float m_PanLevel = 1.0f;
    float m_Spread = 0.0f;
    float m_DopplerLevel = 1.0f;
    ReverbChannelProperties m_Reverb;
    ChannelCallback m_Callback = nullptr;
    void* m_UserData = nullptr;
    bool m_Virtual = false;
    bool m_Finishing = false;
    bool m_Moved = false;
    uint64_t m_StartOrder = 0;
};
} // namespace audiokit
