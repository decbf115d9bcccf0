// What a kit restart does to the objects that keep kit objects of their own:
// the clips' sounds are freed with the old kit and opened again on the new
// one, and each script filter's bypass outlives its unit.

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioKitRestart.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/SoundChannelChecks.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Mono/MonoBehaviour.h"

#include "platform/audiokit/KitDSP.h"
#include "platform/audiokit/KitResult.h"

namespace
{
// Failed kit calls in this code are reported under the audio manager's name, since its restart is
// what runs them.
constexpr const char* kSourceFile = "Runtime/Audio/AudioManager";

// Gathers the objects into a temporary array before the first visit, so the visitor works through
// a fixed list. The cast is unchecked: T must be the class that classID stands for.
template <class T, class F>
void ForEachLiveObject(int32_t classID, F&& visit)
{
    dynamic_array<Object*> objects(kMemTempAlloc);
    FindObjectsOfClassID(classID, objects, true);
    for (Object* object : objects)
        visit(static_cast<T&>(*object));
}

// The filter a unit carries, or null after reporting a failed read.
AudioCustomFilter* FilterOfDSP(audiokit::DSP& dsp)
{
    void* userData = nullptr;
    if (ORVEX_CHECK_KIT_CALL(kSourceFile, dsp.getUserData(&userData),
                             "result = dsp->getUserData((void**)&customFilter)") != audiokit::kOk)
        return nullptr;
    return static_cast<AudioCustomFilter*>(userData);
}

// Has to run while the old kit is still up, because the bypass is read from the live unit. It asks
// for the existing filter only, so saving makes no new filters or units.
void SaveScriptFilterStates()
{
    ForEachLiveObject<MonoBehaviour>(ClassID::MonoBehaviour, [](MonoBehaviour& behaviour) {
        AudioCustomFilter* existing = behaviour.GetExistingAudioCustomFilter();
        audiokit::DSP* dsp = existing != nullptr ? existing->GetDSP() : nullptr;
        if (dsp == nullptr)
            return;
        if (AudioCustomFilter* filter = FilterOfDSP(*dsp))
            ORVEX_CHECK_KIT_CALL(kSourceFile, dsp->getBypass(&filter->m_SavedBypassState),
                                 "result = dsp->getBypass(&customFilter->m_SavedBypassState)");
    });
}

// Runs on the new kit and, unlike the save, makes the unit when it is missing. The saved bypass
// then replaces the one the new unit started with. If the unit's filter cannot be read, the
// behaviour's enabled state decides instead: a disabled behaviour gets a bypassed unit.
void RestoreScriptFilterStates()
{
    ForEachLiveObject<MonoBehaviour>(ClassID::MonoBehaviour, [](MonoBehaviour& behaviour) {
        AudioCustomFilter* own = behaviour.GetAudioCustomFilter();
        audiokit::DSP* dsp = own != nullptr ? own->GetOrCreateDSP() : nullptr;
        if (dsp == nullptr)
            return;
        if (AudioCustomFilter* filter = FilterOfDSP(*dsp))
            ORVEX_CHECK_KIT_CALL(kSourceFile, dsp->setBypass(filter->m_SavedBypassState),
                                 "dsp->setBypass(customFilter->m_SavedBypassState)");
        else
            ORVEX_CHECK_KIT_CALL(kSourceFile, dsp->setBypass(!behaviour.GetEnabled()),
                                 "dsp->setBypass(!behaviour->GetEnabled())");
    });
}

void ReleaseClipSounds()
{
    ForEachLiveObject<SampleClip>(ClassID::SampleClip, [](SampleClip& clip) { clip.ReleaseSound(); });
}

void ReloadClips()
{
    ForEachLiveObject<SampleClip>(ClassID::SampleClip, [](SampleClip& clip) { clip.ReloadSound(); });
}
} // namespace

// Only stores the four function pointers; the manager calls them around a restart, saving and
// releasing on the old kit, reloading and restoring on the new one.
void InstallAudioKitLifecycleHooks()
{
    AudioKitLifecycleHooks hooks;
    hooks.saveScriptFilterStates = &SaveScriptFilterStates;
    hooks.releaseClipSounds = &ReleaseClipSounds;
    hooks.reloadClips = &ReloadClips;
    hooks.restoreScriptFilterStates = &RestoreScriptFilterStates;
    SetAudioKitLifecycleHooks(hooks);
}
