#pragma once

#include "Runtime/Modules/ModuleInterfaces.h"

#include <cstdint>

class AudioClip;
class AudioCustomFilter;
class MonoBehaviour;

namespace audiokit
{
class DSP;
}

// What the engine core asks of the audio module. The module publishes its
// implementation through SetIAudio when it initialises; without one,
// GetIAudio() answers null and the player loop, pause, scene loading and the
// script components skip audio.
class IAudio
{
public:
    virtual ~IAudio() = default;
    virtual void SetListenerPause(bool pause) = 0;
    virtual void SetApplicationPause(bool pause) = 0;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void OnPlayerShutdown() = 0;
    virtual void OnFrameUpdated() = 0;
    virtual void OnSceneReplaced() = 0;
    virtual void OnObjectHookA() = 0;
    virtual void OnObjectHookB() = 0;
    // No clip of this system comes from a download stream: always null.
    virtual AudioClip* CreateAudioClipFromStream(void* downloadStream, int32_t option1, int32_t option2,
                                                 int32_t option3) = 0;
    virtual bool IsFormatSupported(const char* extension) = 0;
    virtual audiokit::DSP* GetOrCreateFilterDSP(AudioCustomFilter* filter) = 0;
    virtual AudioCustomFilter* CreateAudioCustomFilter(MonoBehaviour* behaviour) = 0;
    virtual void DestroyAudioCustomFilter(AudioCustomFilter* filter) = 0;
    virtual audiokit::DSP* GetFilterDSP(AudioCustomFilter* filter) = 0;
    virtual int SetBypass(audiokit::DSP* dsp, bool bypass) = 0;
    virtual void ApplyAudioSettings(int32_t awakeMode) = 0;
    virtual bool SetOutputDriverByGUID(const uint8_t* identifier) = 0;
    virtual uint8_t* SetOutputDeviceGUID(const uint8_t* identifier) = 0;
};
