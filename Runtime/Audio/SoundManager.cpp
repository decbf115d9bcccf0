/*
 * Opens kit sounds, tracks them while they load and deletes them once they are given up. An
 * integrated instance sits in at most one of three lists through its single node: m_Loading until
 * the open settles, m_Loaded while it can play, m_Disposed until it is deleted. Pushing it onto
 * one list takes it off the last. Update drives this on the main thread: channels first, then
 * opening sounds and the channels waiting for them, then deletions. The destructor repeats these
 * steps, pausing between passes to give opens time to finish.
 */
#include "Runtime/Audio/SoundManager.h"

#include "Runtime/Audio/AudioManagedSource.h"
#include "Runtime/Audio/SoundChannel.h"
#include "Runtime/Audio/SoundChannelChecks.h"
#include "Runtime/Audio/SoundMemory.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"

#include "platform/audiokit/KitResult.h"
#include "platform/audiokit/KitSound.h"
#include "platform/audiokit/KitSystem.h"

#include <chrono>
#include <thread>

namespace
{
constexpr const char* kSourceFile = "Runtime/Audio/sound/SoundManager";
constexpr auto kFlushPause = std::chrono::milliseconds(10);

// The running kit's sound manager, from its construction to the end of its
// destructor. Not looked up through the audio manager: the engine's teardown
// takes the audio manager out of the manager table before destroying it, and
// the instances this manager's destructor disposes must still reach it.
SoundManager* g_LiveSoundManager = nullptr;
} // namespace

SoundManager::SoundManager(audiokit::System& system) : m_System(system)
{
    g_LiveSoundManager = this;
    RegisterExitPlayModeHook();
}

SoundManager::~SoundManager()
{
    EnsureMainThread("SoundManager::~SoundManager()");
    UnregisterExitPlayModeHook();
    // Sounds still opening are settled first, so that those which load are in m_Loaded for the
    // loop below.
    while (!m_Loading.IsEmpty())
    {
        Update();
        m_System.update();
        if (!m_Loading.IsEmpty())
            std::this_thread::sleep_for(kFlushPause);
    }
    while (SoundListNode<SoundHandle::Instance>* node = m_Loaded.First())
        node->GetOwner()->Dispose();
    // Dispose only queues; the deletes happen in the Update calls made here. The global pointer
    // must still be set, because a queued sound that is still opening resolves its sub-sound
    // through GetSoundManager.
    FlushDisposedSounds();
    m_Channels.Clear();
    m_ModifiedClips.Clear();
    g_LiveSoundManager = nullptr;
}

// Answers null, after logging, when the kit cannot open the resource. The new instance is in none
// of the manager's lists until IntegrateFMODSound adds it.
SoundHandle::Instance* SoundManager::OpenKitSound(const SoundResource& resource, uint32_t mode,
                                                  const SoundClipInfo& clip)
{
    const bool background = (mode & audiokit::kModeNonBlocking) != 0;
    audiokit::CreateSoundInfo info;
    info.length = resource.size;
    info.fileOffset = resource.offset;
    if (!background)
        info.suggestedSoundType = audiokit::kSoundTypeBank;
    SoundHandle::Instance* instance = NewAudioObject<SoundHandle::Instance>(mode, clip);
    instance->m_LoadState = background ? SoundHandle::LoadStateOpening : SoundHandle::LoadStateOpeningSubsound;
    // The kit takes this address during the open, which is why the instance is made before the
    // sound.
    info.userData = &instance->m_UserData;
    audiokit::Sound* sound = nullptr;
    int result = m_System.createSound(resource.path.c_str(), mode, &info, &sound);
    // The suggested type may not fit the data, so a format error gets one more try with the
    // suggestion reset.
    if (result == audiokit::kErrFormat)
    {
        info.suggestedSoundType = 0;
        result = m_System.createSound(resource.path.c_str(), mode, &info, &sound);
    }
    if (result != audiokit::kOk)
    {
        ReportLogMessage(FormatString("Error: Cannot create FMOD::Sound instance for resource %s, (%s)",
                                      resource.path.c_str(), audiokit::ResultText(result))
                             .c_str(),
                         0, "", 0, kLogModeError, clip.instanceID);
        DeleteAudioObject(instance);
        return nullptr;
    }
    // Kept as the container for now, whether or not it holds sub-sounds; it moves to m_Sound if
    // none is found.
    instance->m_FSB = sound;
    return instance;
}

// Leaves m_Sound null when the count cannot be read or is below 1, or when the kit refuses the
// index. Both callers then play the opened sound itself.
void SoundManager::ResolveSubsound(SoundHandle::Instance& instance)
{
    audiokit::Sound* container = instance.m_FSB;
    instance.m_Sound = nullptr;
    int count = 0;
    if (ORVEX_CHECK_KIT_CALL(kSourceFile, container->getNumSubSounds(&count), "sound->getNumSubSounds (&numSubSounds)") !=
            audiokit::kOk ||
        count < 1)
        return;
    audiokit::Sound* sub = nullptr;
    if (container->getSubSound(instance.m_SubsoundIndex, &sub) == audiokit::kOk)
        instance.m_Sound = sub;
}

SoundHandle SoundManager::GetHandle(const SoundResource& resource, int subsoundIndex, uint32_t mode, uint32_t flags,
                                    const SoundClipInfo& clip)
{
    if (!EnsureMainThread("SoundHandle SoundManager::GetHandle(const StreamedResource&, int, FMOD_MODE, UInt32, SampleClip*)"))
        return SoundHandle();
    SoundHandle::Instance* instance = OpenKitSound(resource, mode, clip);
    if (instance == nullptr)
        return SoundHandle();
    instance->m_SubsoundIndex = subsoundIndex;
    // A blocking open has finished by now, so the sub-sound is picked here; a background open does
    // the same later in UpdateLoadState.
    if ((mode & audiokit::kModeNonBlocking) == 0)
    {
        ResolveSubsound(*instance);
        if (instance->m_Sound == nullptr)
        {
            instance->m_Sound = instance->m_FSB;
            instance->m_FSB = nullptr;
        }
        instance->m_LoadState = SoundHandle::LoadStateLoaded;
    }
    return IntegrateFMODSound(instance, resource, flags, subsoundIndex, instance->m_LoadState);
}

SoundHandle SoundManager::IntegrateFMODSound(SoundHandle::Instance* instance, const SoundResource& resource,
                                             uint32_t flags, int subsoundIndex, int loadState)
{
    if (!EnsureMainThread("SoundHandle SoundManager::IntegrateFMODSound(SoundHandle::Instance *, const "
                          "StreamedResource&, UInt32, int, SoundHandle::LoadState)"))
        return SoundHandle();
    instance->m_Flags = flags;
    instance->m_SubsoundIndex = subsoundIndex;
    instance->m_LoadState = loadState;
    instance->m_Resource = resource;
    if (loadState == SoundHandle::LoadStateLoaded)
        m_Loaded.PushBack(instance->m_Node);
    else
        m_Loading.PushBack(instance->m_Node);
    // Has no effect while m_Sound is null; UpdateLoadState sets the loop when such a sound becomes
    // loaded.
    instance->ApplyLeadInLoop();
    return SoundHandle(instance);
}

void SoundManager::DisposeSound(SoundHandle::Instance* instance)
{
    if (instance->m_Disposed)
        return;
    // Only queued, because Dispose and ReleaseIfNotReferenced call this from inside the instance.
    // The push also takes the node off the list it was in.
    m_Disposed.PushBack(instance->m_Node);
    instance->m_Disposed = true;
}

void SoundManager::DynamicUnload(SoundHandle::Instance* instance)
{
    if (!EnsureMainThread("void SoundManager::DynamicUnload(SoundHandle::Instance *)"))
        return;
    // The whole ring is collected before anything is disposed, since Dispose takes its instance
    // out of the ring and would cut the walk short. Handles are used so that a member already gone
    // reads empty.
    std::vector<SoundHandle> ring;
    SoundHandle::Instance* member = instance;
    do
    {
        ring.emplace_back(member);
        member = member->m_RingNext;
    } while (member != instance);
    for (SoundHandle& handle : ring)
        if (SoundHandle::Instance* each = handle.GetInstance())
            each->Dispose();
}

void SoundManager::UpdateChannels()
{
    for (SoundListNode<SoundChannelInstance>* node = m_Channels.First(); node != nullptr;)
    {
        // Read first, so that the walk goes on if the current channel leaves the list during its
        // Update.
        SoundListNode<SoundChannelInstance>* next = m_Channels.After(*node);
        node->GetOwner()->Update();
        node = next;
    }
}

void SoundManager::PlayDeferredChannels(SoundHandle::Instance& instance)
{
    bool attempted = false;
    std::vector<SoundChannel> failed;
    for (SoundListNode<SoundChannelInstance>* node = instance.m_DeferredChannels.First(); node != nullptr;)
    {
        SoundListNode<SoundChannelInstance>* next = instance.m_DeferredChannels.After(*node);
        SoundChannelInstance* channel = node->GetOwner();
        attempted = true;
        audiokit::Channel* kitChannel = nullptr;
        if (instance.PlayPaused(&kitChannel) == audiokit::kOk)
        {
            node->Unlink();
            // The voice starts paused, so the stored parameters and the volume reach it before
            // UpdatePauseState can let it be heard.
            channel->SetFMODChannel(kitChannel);
            channel->ApplyBufferedParameters();
            channel->UpdateVolume();
            channel->UpdatePauseState();
        }
        else
            failed.emplace_back(channel->GetShared());
        node = next;
    }
    // A channel that could not start never will: it ends, and its source
    // hears it, instead of waiting as a voice that plays forever.
    for (const SoundChannel& channel : failed)
        if (SoundChannelInstance* instanceOfChannel = channel.GetShared()->GetInstance())
        {
            instanceOfChannel->Stop();
            // Stop may already have deleted the channel. The shared block is asked again to avoid
            // deleting it twice.
            if (channel.GetShared()->GetInstance() != nullptr)
                DeleteAudioObject(instanceOfChannel);
        }
    // Update calls this with an empty list only when a waiting channel was stopped, so nobody is
    // left to play the sound.
    if (!attempted)
        DisposeSound(&instance);
    else
        m_Loaded.PushBack(instance.m_Node);
}

void SoundManager::Update()
{
    if (!EnsureMainThread("void SoundManager::Update()"))
        return;
    UpdateChannels();
    for (SoundListNode<SoundHandle::Instance>* node = m_Loading.First(); node != nullptr;)
    {
        // The body can move this node to m_Loaded or m_Disposed, after which its link would lead
        // into the other list.
        SoundListNode<SoundHandle::Instance>* next = m_Loading.After(*node);
        SoundHandle::Instance& instance = *node->GetOwner();
        instance.UpdateLoadState();
        if (instance.m_LoadState == SoundHandle::LoadStateLoaded)
        {
            if (instance.m_DeferredChannels.IsEmpty() && !instance.m_DeferredChannelStopped)
            {
                m_Loaded.PushBack(instance.m_Node);
                // Its last handle may have gone while it opened.
                instance.ReleaseIfNotReferenced();
            }
            else
                PlayDeferredChannels(instance);
        }
        else if (instance.m_LoadState == SoundHandle::LoadStateFailed)
            DisposeSound(&instance);
        node = next;
    }
    // Runs after the loading walk, so a sound that failed to open above is deleted in this same
    // call.
    for (SoundListNode<SoundHandle::Instance>* node = m_Disposed.First(); node != nullptr;)
    {
        SoundListNode<SoundHandle::Instance>* next = m_Disposed.After(*node);
        SoundHandle::Instance* instance = node->GetOwner();
        // A sound disposed in mid-open is polled until it settles and is deleted only then. From
        // opening it may pass through the sub-sound step and take several updates.
        if (instance->m_LoadState == SoundHandle::LoadStateOpening ||
            instance->m_LoadState == SoundHandle::LoadStateOpeningSubsound)
            instance->UpdateLoadState();
        if (instance->m_LoadState == SoundHandle::LoadStateLoaded ||
            instance->m_LoadState == SoundHandle::LoadStateFailed)
            DeleteAudioObject(instance);
        node = next;
    }
}

void SoundManager::FlushDisposedSounds()
{
    while (!m_Disposed.IsEmpty())
    {
        Update();
        m_System.update();
        // Waits only while a sound is still opening; settled ones went in the Update just made.
        if (!m_Disposed.IsEmpty())
            std::this_thread::sleep_for(kFlushPause);
    }
}

// Null until a manager is constructed and again once its destructor has finished.
SoundManager* GetSoundManager()
{
    return g_LiveSoundManager;
}
