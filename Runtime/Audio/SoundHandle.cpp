/*
 * Hands out counted references to opened kit sounds and starts channels on them. A handle reaches
 * its instance through a shared block, so clearing that block empties the handles at once. While a
 * sound opens, repeated UpdateLoadState calls move it through an optional sub-sound step to loaded
 * or failed, and channels created meanwhile wait in m_DeferredChannels. Once it is loaded,
 * CreateChannel plays it directly, paused. Nothing here deletes an instance: Dispose and
 * ReleaseIfNotReferenced only queue it with the sound manager.
 */
#include "Runtime/Audio/SoundHandle.h"

#include "Runtime/Audio/SoundChannel.h"
#include "Runtime/Audio/SoundChannelChecks.h"
#include "Runtime/Audio/SoundManager.h"
#include "Runtime/Audio/SoundMemory.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"

#include "platform/audiokit/KitResult.h"
#include "platform/audiokit/KitSound.h"
#include "platform/audiokit/KitSystem.h"

namespace
{
constexpr const char* kSourceFile = "Runtime/Audio/sound/SoundManager";
constexpr const char* kTypeText =
    "static const char *SoundUserDataGeneric::GetUserDataString() [T = SoundHandle::Instance]";
} // namespace

SoundHandle::SoundHandle(Instance* instance) : m_Handle(instance != nullptr ? instance->m_SharedData : nullptr) {}

SoundHandle& SoundHandle::operator=(const SoundHandle& other)
{
    // Assigning a handle of the same sound must not count as giving that sound up.
    if (m_Handle == other.m_Handle)
        return *this;
    // The old instance is fetched before the switch, since m_Handle no longer leads to it
    // afterwards, and asked only after it, when this reference is out of the count.
    Instance* old = GetInstance();
    m_Handle = other.m_Handle;
    if (old != nullptr)
        old->ReleaseIfNotReferenced();
    return *this;
}

SoundHandle::~SoundHandle()
{
    Instance* old = GetInstance();
    // Emptied by hand so that the reference is gone before the check below; the member's own
    // destructor would drop it too late.
    m_Handle = SoundWeakHandle<Instance>();
    if (old != nullptr)
        old->ReleaseIfNotReferenced();
}

SoundChannel SoundHandle::CreateChannel(bool paused)
{
    Instance* instance = GetInstance();
    if (instance == nullptr || instance->m_LoadState == LoadStateFailed)
        return SoundChannel();
    // The handle goes by reference because the instance may point it at a newly opened instance.
    return instance->CreateChannel(*this, paused);
}

int SoundHandle::GetLoadState() const
{
    const Instance* instance = GetInstance();
    return instance != nullptr ? instance->m_LoadState : LoadStateNone;
}

uint32_t SoundHandle::GetLengthPCM() const
{
    const Instance* instance = GetInstance();
    uint32_t length = 0;
    // The state is checked first because m_Sound is still null while the container is opening.
    if (instance != nullptr && instance->m_LoadState == LoadStateLoaded)
        ORVEX_CHECK_KIT_CALL(kSourceFile, instance->m_Sound->getLength(&length, audiokit::kTimeUnitPcm),
                             "instance->m_Sound->getLength(&length, FMOD_TIMEUNIT_PCM)");
    return length;
}

float SoundHandle::GetLengthMS() const
{
    const Instance* instance = GetInstance();
    uint32_t length = 0;
    if (instance != nullptr && instance->m_LoadState == LoadStateLoaded)
        ORVEX_CHECK_KIT_CALL(kSourceFile, instance->m_Sound->getLength(&length, audiokit::kTimeUnitMs),
                             "instance->m_Sound->getLength(&length, FMOD_TIMEUNIT_MS)");
    return static_cast<float>(length);
}

float SoundHandle::GetFrequency() const
{
    const Instance* instance = GetInstance();
    float frequency = 0.0f;
    if (instance != nullptr && instance->m_LoadState == LoadStateLoaded)
        ORVEX_CHECK_KIT_CALL(kSourceFile, instance->m_Sound->getDefaults(&frequency, nullptr, nullptr, nullptr),
                             "instance->m_Sound->getDefaults(&frequency, NULL, NULL, NULL)");
    return frequency;
}

uint32_t SoundHandle::Instance::GetUserDataTag()
{
    static const uint32_t tag = ComputeSoundUserDataTag(kTypeText);
    return tag;
}

SoundHandle::Instance::Instance(uint32_t mode, const SoundClipInfo& clip)
    : m_Node(this), m_Mode(mode), m_Clip(clip)
{
    m_UserData.tag = GetUserDataTag();
    // OpenKitSound gives the kit the address of m_UserData, so an instance has to stay where it
    // was built.
    m_UserData.owner = this;
    m_UserData.typeText = kTypeText;
    // This is the one reference left, a count of 1, when no handle remains.
    m_SharedData = NewAudioObject<SoundWeakShared<Instance>>(this);
}

SoundHandle::Instance::~Instance()
{
    for (const SoundChannel& channel : SnapshotChannels())
    {
        // The snapshot's handles keep the shared blocks alive, so a channel that has already ended
        // reads null here.
        SoundChannelInstance* instance = channel.GetShared()->GetInstance();
        if (instance == nullptr)
            continue;
        instance->Stop();
        // Never given a kit voice: no end callback came for it.
        if (channel.GetShared()->GetInstance() != nullptr)
            DeleteAudioObject(instance);
    }
    // Already null when Dispose ran first; a sound queued by ReleaseIfNotReferenced still has its
    // block.
    if (m_SharedData != nullptr)
    {
        m_SharedData->ClearInstance();
        m_SharedData->Release(kMemAudio);
        m_SharedData = nullptr;
    }
    LeaveRing();
    // With m_FSB set, m_Sound is null or one of its sub-sounds, and only the container is
    // released. m_Sound is released itself only after the opened sound was moved there from m_FSB.
    if (m_FSB != nullptr)
        ORVEX_CHECK_KIT_CALL(kSourceFile, m_FSB->release(), "m_FSB->release()");
    else if (m_Sound != nullptr)
        ORVEX_CHECK_KIT_CALL(kSourceFile, m_Sound->release(), "m_Sound->release()");
    m_Node.Unlink();
    m_DeferredChannels.Clear();
}

std::vector<SoundChannel> SoundHandle::Instance::SnapshotChannels() const
{
    std::vector<SoundChannel> channels;
    for (SoundListNode<SoundChannelInstance>* node = m_Channels.First(); node != nullptr; node = m_Channels.After(*node))
        channels.emplace_back(node->GetOwner()->GetShared());
    return channels;
}

// Joins the two neighbours and leaves this instance as a ring of one. Calling it again changes
// nothing, which matters because both Dispose and the destructor do so.
void SoundHandle::Instance::LeaveRing()
{
    m_RingPrevious->m_RingNext = m_RingNext;
    m_RingNext->m_RingPrevious = m_RingPrevious;
    m_RingNext = m_RingPrevious = this;
}

// The kit's result is returned unchanged, so the caller can tell a stream that is not ready from a
// lasting failure. Those two cases differ in the log as well: the former and a lack of channels
// are warnings, the rest errors.
int SoundHandle::Instance::PlayPaused(audiokit::Channel** channel) const
{
    SoundManager* manager = GetSoundManager();
    const int result = manager->GetSystem().playSound(-1, m_Sound, true, channel);
    if (result == audiokit::kErrChannelAlloc)
        ReportLogMessage("Ran out of virtual channels. Sound will not be played.", 0, "", 0, kLogModeWarning,
                         m_Clip.instanceID);
    else if (result == audiokit::kErrNotReady)
        ReportLogMessage(FormatString("Streaming system overload -- deferring playback. FMOD Error: %s",
                                      audiokit::ResultText(result))
                             .c_str(),
                         0, "", 0, kLogModeWarning, m_Clip.instanceID);
    else if (result != audiokit::kOk)
        ReportLogMessage(FormatString("Sound could not be played. FMOD Error: %s", audiokit::ResultText(result)).c_str(),
                         0, "", 0, kLogModeError, m_Clip.instanceID);
    return result;
}

// Answers an empty handle when nothing can play, a waiting channel when the sound is not ready, or
// a channel with its kit voice attached. When another instance has to be opened, the caller's
// handle is changed to it.
SoundChannel SoundHandle::Instance::CreateChannel(SoundHandle& handle, bool paused)
{
    if (m_LoadState == LoadStateFailed)
        return SoundChannel();
    if (m_Disposed)
    {
        ReportLogMessage("Error: Trying to play disposed sound!\n", 0, "", 0, kLogModeError, m_Clip.instanceID);
        return SoundChannel();
    }
    SoundManager* manager = GetSoundManager();
    if (manager == nullptr)
        return SoundChannel();
    // The first channel uses this instance itself; a further one needs a fresh open only while
    // m_Channels still holds another.
    if ((m_Flags & kSoundInstancePerChannel) != 0 && !m_Channels.IsEmpty())
    {
        SoundHandle fresh = manager->GetHandle(m_Resource, m_SubsoundIndex, m_Mode, m_Flags, m_Clip);
        Instance* instance = fresh.GetInstance();
        if (instance == nullptr)
            return SoundChannel();
        // Into the sharing ring, right after this instance.
        instance->m_RingNext = m_RingNext;
        instance->m_RingPrevious = this;
        // m_RingNext must still name the old neighbour here, so it is overwritten last. With A
        // alone, adding B gives A to B to A in both directions.
        m_RingNext->m_RingPrevious = instance;
        m_RingNext = instance;
        if (instance->m_LoadState == LoadStateFailed)
        {
            manager->DisposeSound(instance);
            return SoundChannel();
        }
        handle = fresh;
        // The fresh instance has no channels yet, so this call passes the per-channel branch and
        // opens nothing more.
        if (instance->m_LoadState == LoadStateLoaded)
            return instance->CreateChannel(handle, paused);
        SoundChannel channel = SoundChannel::Create(handle, paused);
        instance->m_DeferredChannels.PushBack(channel->m_PendingPlayNode);
        instance->m_Channels.PushBack(channel->m_SoundNode);
        return channel;
    }
    SoundChannel channel = SoundChannel::Create(handle, paused);
    SoundChannelInstance* created = channel.operator->();
    if (created == nullptr)
        return SoundChannel();
    if (m_LoadState != LoadStateLoaded)
    {
        m_DeferredChannels.PushBack(created->m_PendingPlayNode);
        // Listed here as well as among the deferred, so that disposing the sound before it has
        // opened still finds the channel and stops it.
        m_Channels.PushBack(created->m_SoundNode);
        return channel;
    }
    audiokit::Channel* kitChannel = nullptr;
    const int result = PlayPaused(&kitChannel);
    if (result == audiokit::kOk)
    {
        created->SetFMODChannel(kitChannel);
        m_Channels.PushBack(created->m_SoundNode);
        return channel;
    }
    if (result == audiokit::kErrNotReady)
    {
        m_DeferredChannels.PushBack(created->m_PendingPlayNode);
        m_Channels.PushBack(created->m_SoundNode);
        return channel;
    }
    // No kit voice was attached, so no end callback would delete this instance.
    DeleteAudioObject(created);
    return SoundChannel();
}

void SoundHandle::Instance::Dispose()
{
    // Keeps the count above 1 while channels stop and drop their handles, so that
    // ReleaseIfNotReferenced does not queue the sound halfway through.
    SoundHandle self(this);
    for (const SoundChannel& channel : SnapshotChannels())
        if (SoundChannelInstance* instance = channel.GetShared()->GetInstance())
            instance->Stop();
    if (m_SharedData != nullptr)
    {
        m_SharedData->ClearInstance();
        m_SharedData->Release(kMemAudio);
        m_SharedData = nullptr;
    }
    LeaveRing();
    if (SoundManager* manager = GetSoundManager())
        manager->DisposeSound(this);
}

void SoundHandle::Instance::ReleaseIfNotReferenced()
{
    // A null block means Dispose has already run. A count above 1 means some handle is still out.
    if (m_SharedData == nullptr || m_SharedData->GetRefCount() != 1)
        return;
    // A sound still opening is left alone; SoundManager::Update asks again once it has loaded.
    if (m_LoadState != LoadStateLoaded && m_LoadState != LoadStateFailed)
        return;
    if (SoundManager* manager = GetSoundManager())
        manager->DisposeSound(this);
}

void SoundHandle::Instance::ApplyLeadInLoop()
{
    // On the sound that plays: the container's loop points do not reach its
    // sub-sounds, so a sound still opening gets them once it is resolved.
    if (m_Sound == nullptr || m_Clip.compressionFormat != kCompressionFormatWithLeadIn)
        return;
    // The end lies one clip length after the lead-in: 2 seconds at 44100 Hz loop from sample 2112
    // to 88200 + 2112 = 90312.
    const float end = m_Clip.length * m_Clip.frequency + static_cast<float>(kLeadInSamples);
    m_Sound->setLoopPoints(kLeadInSamples, audiokit::kTimeUnitPcm, static_cast<uint32_t>(end), audiokit::kTimeUnitPcm);
}

void SoundHandle::Instance::UpdateLoadState()
{
    const int before = m_LoadState;
    UpdateOpenState();
    // Only the change to loaded sets the loop, because m_Sound is settled by then.
    if (before != LoadStateLoaded && m_LoadState == LoadStateLoaded)
        ApplyLeadInLoop();
}

// Takes at most one step per call, so a sound with sub-sounds needs at least two calls to get from
// opening to loaded.
void SoundHandle::Instance::UpdateOpenState()
{
    // Nothing to wait for: the open left no sound to play.
    if ((m_LoadState == LoadStateOpening && m_FSB == nullptr) ||
        (m_LoadState == LoadStateOpeningSubsound && m_Sound == nullptr))
    {
        m_LoadState = LoadStateFailed;
        return;
    }
    audiokit::OpenState state = audiokit::kOpenStateLoading;
    if (m_LoadState == LoadStateOpeningSubsound)
    {
        if (m_Sound->getOpenState(&state) != audiokit::kOk)
            return;
        if (state == audiokit::kOpenStateReady)
        {
            // The open passed the user data along with the container, so the sub-sound is given it
            // separately.
            ORVEX_CHECK_KIT_CALL(kSourceFile, m_Sound->setUserData(&m_UserData), "m_Sound->setUserData(&m_UserData)");
            m_LoadState = LoadStateLoaded;
        }
        else if (state == audiokit::kOpenStateError)
            m_LoadState = LoadStateFailed;
    }
    else if (m_LoadState == LoadStateOpening)
    {
        if (m_FSB->getOpenState(&state) != audiokit::kOk)
            return;
        if (state == audiokit::kOpenStateReady)
        {
            GetSoundManager()->ResolveSubsound(*this);
            // The sub-sound has an open state of its own to wait for. m_FSB stays set, as the
            // destructor releases the container.
            if (m_Sound != nullptr && m_Sound != m_FSB)
                m_LoadState = LoadStateOpeningSubsound;
            else
            {
                // No sub-sound was found, so the opened sound itself plays; moving the pointer
                // leaves it a single owner.
                m_Sound = m_FSB;
                m_FSB = nullptr;
                m_LoadState = LoadStateLoaded;
            }
        }
        else if (state == audiokit::kOpenStateError)
            m_LoadState = LoadStateFailed;
    }
}
