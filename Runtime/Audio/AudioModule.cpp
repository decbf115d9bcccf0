/*
 * Puts an AudioModule in front of the audio layer: it forwards engine calls to the AudioManager
 * and script filter calls to a replaceable table of functions. RegisterModule_Audio registers the
 * callbacks that create the module and publish it through SetIAudio, and later withdraw and delete
 * it. Calls that need the manager look it up each time and do nothing, or answer false or null,
 * when there is none. Filter calls answer the same way while their table entry is unset.
 */
#include "Runtime/Audio/AudioModule.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/SoundManager.h"
#include "Runtime/Audio/SoundMemory.h"
#include "Runtime/Modules/ModuleCallbacks.h"

#include "platform/audiokit/KitDSP.h"
#include "platform/audiokit/KitResult.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
AudioModule* g_Module = nullptr;

AudioScriptFilterOperations& FilterOperations()
{
    static AudioScriptFilterOperations operations;
    return operations;
}

void AudioModuleStartup()
{
    g_Module = NewAudioObject<AudioModule>();
    SetIAudio(g_Module);
}

void AudioModuleShutdown()
{
    // Withdrawn before the delete, so the interface never hands out a module that is already
    // freed.
    SetIAudio(nullptr);
    DeleteAudioObject(g_Module);
    g_Module = nullptr;
}

// Fills the reserved registration slot, where this module has no work.
void NothingToDo() {}
} // namespace

void SetAudioScriptFilterOperations(const AudioScriptFilterOperations& operations)
{
    FilterOperations() = operations;
}

void AudioModule::SetListenerPause(bool pause)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetListenerPause(pause);
}

void AudioModule::SetApplicationPause(bool pause)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetApplicationPause(pause);
}

void AudioModule::FixedUpdate()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->FixedUpdate();
}

void AudioModule::Update()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return;
    manager->Update();
    // Fetched only after the manager's update and not kept between frames: a kit restart deletes
    // the sound manager and makes another, and it is null while no kit runs.
    if (SoundManager* sounds = manager->GetSoundManager())
        sounds->Update();
}

bool AudioModule::IsFormatSupported(const char* extension)
{
    if (extension == nullptr)
        return false;
    // The comparison ignores case but expects the bare extension: "WAV" is accepted, ".wav" is
    // not.
    std::string lower(extension);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* supported : {"mp2", "mp3", "wav", "it", "xm", "s3m", "mod"})
        if (lower == supported)
            return true;
    return false;
}

audiokit::DSP* AudioModule::GetOrCreateFilterDSP(AudioCustomFilter* filter)
{
    const AudioScriptFilterOperations& operations = FilterOperations();
    return filter != nullptr && operations.getOrCreateDSP != nullptr ? operations.getOrCreateDSP(*filter) : nullptr;
}

AudioCustomFilter* AudioModule::CreateAudioCustomFilter(MonoBehaviour* behaviour)
{
    const AudioScriptFilterOperations& operations = FilterOperations();
    return behaviour != nullptr && operations.create != nullptr ? operations.create(*behaviour) : nullptr;
}

void AudioModule::DestroyAudioCustomFilter(AudioCustomFilter* filter)
{
    const AudioScriptFilterOperations& operations = FilterOperations();
    if (filter != nullptr && operations.destroy != nullptr)
        operations.destroy(filter);
}

audiokit::DSP* AudioModule::GetFilterDSP(AudioCustomFilter* filter)
{
    const AudioScriptFilterOperations& operations = FilterOperations();
    return filter != nullptr && operations.getDSP != nullptr ? operations.getDSP(*filter) : nullptr;
}

int AudioModule::SetBypass(audiokit::DSP* dsp, bool bypass)
{
    // A null unit gets a kit error code, so callers can treat it like any other failed kit call.
    return dsp != nullptr ? dsp->setBypass(bypass) : audiokit::kErrInvalidHandle;
}

void AudioModule::ApplyAudioSettings(int32_t awakeMode)
{
    // Runs the same path as loading the settings object, with the caller's integer taken as the
    // load mode without a range check.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AwakeFromLoad(static_cast<AwakeFromLoadMode>(awakeMode));
}

bool AudioModule::SetOutputDriverByGUID(const uint8_t* identifier)
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr && manager->SetOutputDriverByGUID(identifier);
}

uint8_t* AudioModule::SetOutputDeviceGUID(const uint8_t* identifier)
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->SetOutputDeviceGUID(identifier) : nullptr;
}

void RegisterModule_Audio()
{
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.creation.Register(&AudioModuleStartup);
    callbacks.reserved.Register(&NothingToDo);
    callbacks.destruction.Register(&AudioModuleShutdown);
}
