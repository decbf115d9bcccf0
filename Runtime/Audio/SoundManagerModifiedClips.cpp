/*
 * Tracks clips whose audio data was changed in play mode and restores each one when play mode
 * ends, through a function registered with the global callbacks. That function looks the manager
 * up when it is called, so it does nothing while there is no manager.
 */
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/SoundManager.h"
#include "Runtime/Modules/GlobalCallbacks.h"

#include <vector>

namespace
{
void ExitPlayMode()
{
    if (SoundManager* manager = GetSoundManager())
        manager->OnExitPlayMode();
}
} // namespace

void SoundManager::RegisterExitPlayModeHook()
{
    GetGlobalCallbacks().directorAndSoundManagers.Register(&ExitPlayMode);
}

void SoundManager::UnregisterExitPlayModeHook()
{
    GetGlobalCallbacks().directorAndSoundManagers.Unregister(&ExitPlayMode);
}

void SoundManager::RegisterModifiedClip(SampleClip& clip)
{
    m_ModifiedClips.PushBack(clip.GetModifiedClipNode());
}

void SoundManager::UnloadDynamicClip(SampleClip& clip)
{
    if (SoundHandle::Instance* instance = clip.GetSound().GetInstance())
        DynamicUnload(instance);
    // The clip leaves the list even when it had no sound instance to unload.
    clip.GetModifiedClipNode().Unlink();
}

void SoundManager::OnExitPlayMode()
{
    // Unloading takes a clip out of the list being walked.
    std::vector<SampleClip*> clips;
    for (SoundListNode<SampleClip>* node = m_ModifiedClips.First(); node != nullptr; node = m_ModifiedClips.After(*node))
        clips.push_back(node->GetOwner());
    for (SampleClip* clip : clips)
    {
        // Only a loaded clip without preload is unloaded. In the other cases the clip is unlinked
        // here, since ReloadSound is not relied on for that.
        if (clip->GetPreloadAudioData() || !clip->GetAudioDataLoaded())
        {
            clip->GetModifiedClipNode().Unlink();
            clip->ReloadSound();
        }
        else
            clip->UnloadAudioData();
    }
}
