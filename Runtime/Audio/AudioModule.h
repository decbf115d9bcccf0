#pragma once

// The audio module's one published interface: every operation forwards to
// the audio manager, the sound manager or the script filter layer.

#include "Runtime/Modules/IAudio.h"

class AudioModule final : public IAudio
{
public:
    void SetListenerPause(bool pause) override;
    void SetApplicationPause(bool pause) override;
    void FixedUpdate() override;
    void Update() override;
    // The module keeps no objects to tell: these notices have no effect.
    void OnPlayerShutdown() override {}
    void OnFrameUpdated() override {}
    void OnSceneReplaced() override {}
    void OnObjectHookA() override {}
    void OnObjectHookB() override {}
    AudioClip* CreateAudioClipFromStream(void*, int32_t, int32_t, int32_t) override { return nullptr; }
    bool IsFormatSupported(const char* extension) override;
    audiokit::DSP* GetOrCreateFilterDSP(AudioCustomFilter* filter) override;
    AudioCustomFilter* CreateAudioCustomFilter(MonoBehaviour* behaviour) override;
    void DestroyAudioCustomFilter(AudioCustomFilter* filter) override;
    audiokit::DSP* GetFilterDSP(AudioCustomFilter* filter) override;
    int SetBypass(audiokit::DSP* dsp, bool bypass) override;
    void ApplyAudioSettings(int32_t awakeMode) override;
    bool SetOutputDriverByGUID(const uint8_t* identifier) override;
    uint8_t* SetOutputDeviceGUID(const uint8_t* identifier) override;
};

// The script filter layer's operations the module forwards to; installed by
// that layer when its classes register.
struct AudioScriptFilterOperations
{
    audiokit::DSP* (*getOrCreateDSP)(AudioCustomFilter& filter) = nullptr;
    AudioCustomFilter* (*create)(MonoBehaviour& behaviour) = nullptr;
    void (*destroy)(AudioCustomFilter* filter) = nullptr;
    audiokit::DSP* (*getDSP)(AudioCustomFilter& filter) = nullptr;
};
void SetAudioScriptFilterOperations(const AudioScriptFilterOperations& operations);

// Adds the module's creation and destruction callbacks; the program's
// generated module list calls it.
void RegisterModule_Audio();
