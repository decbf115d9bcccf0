#pragma once

// A sound: a bank opened as a container whose sub-sounds are the playable
// sounds. Samples are decoded to floats at open; a non-blocking open reads
// and decodes on the kit's loader thread.

#include "platform/audiokit/KitTypes.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace audiokit
{
class System;

class Sound
{
public:
    Sound(System& system, std::string name, uint32_t mode, const CreateSoundInfo& info);
    ~Sound();

    int release();
    int getOpenState(OpenState* state, int* openResult = nullptr);
    int getNumSubSounds(int* count);
    int getSubSound(int index, Sound** subSound);
    int getLength(uint32_t* length, TimeUnit unit);
    int getLength64(uint64_t* length, TimeUnit unit);
    int getDefaults(float* frequency, float* volume, float* pan, int* priority);
    int setUserData(void* userData);
    int getUserData(void** userData);
    int setLoopPoints(uint32_t start, TimeUnit startUnit, uint32_t end, TimeUnit endUnit);
    int getLoopPoints(uint32_t* start, TimeUnit startUnit, uint32_t* end, TimeUnit endUnit);
    int getMode(uint32_t* mode);

    // Kit side.
    int Load(); // reads and decodes through the file hooks, the kit lock held only to copy them
    void FinishOpen(int result); // kit lock held
    bool Playable() const { return m_Frames > 0 || m_Parent != nullptr; }
    uint64_t Frames() const { return m_Frames; }
    int ChannelCount() const { return m_Channels; }
    const float* Samples() const { return m_Samples.data(); }
    uint64_t LoopStart() const { return m_LoopStart; }
    uint64_t LoopEnd() const { return m_LoopEnd; }
    uint32_t Mode() const { return m_Mode; }
    const std::string& Name() const { return m_Name; }
    const Sound* Container() const { return m_Parent; }

private:
    Sound(System& system, Sound* parent, uint32_t mode);
    uint64_t ToPcm(uint32_t value, TimeUnit unit) const;

    System& m_System;
    std::string m_Name;
    uint32_t m_Mode;
    CreateSoundInfo m_Info;
    Sound* m_Parent = nullptr;
    std::atomic<int> m_OpenState{kOpenStateLoading};
    int m_OpenResult = 0;
    std::vector<std::unique_ptr<Sound>> m_SubSounds;
    std::vector<float> m_Samples;
    uint64_t m_Frames = 0;
    int m_Channels = 0;
    float m_Frequency = 0.0f;
    uint64_t m_LoopStart = 0;
    uint64_t m_LoopEnd = 0;
    void* m_UserData = nullptr;
};
} // namespace audiokit
