/*
 * Plays one sound through one kit channel and holds its settings until that channel exists.
 * Setters store into m_Buffer, then either mark the value pending or send it at once;
 * SetFMODChannel attaches the kit channel and pushes the stored values through
 * ApplyBufferedParameters. Stop deletes an instance that still waits for its sound; otherwise the
 * kit's end callback does. Either way the destructor tells the source and cuts the link from
 * remaining SoundChannel handles. Setters, getters and updates refuse to run off the main thread.
 */
#include "Runtime/Audio/SoundChannel.h"

#include "Runtime/Audio/AudioManagedSource.h"
#include "Runtime/Audio/SoundChannelChecks.h"
#include "Runtime/Audio/SoundManager.h"
#include "Runtime/Audio/SoundMemory.h"

#include "platform/audiokit/KitChannel.h"
#include "platform/audiokit/KitResult.h"

#include <algorithm>

namespace
{
constexpr const char* kSourceFile = "Runtime/Audio/sound/SoundChannel";
// This text feeds ComputeSoundUserDataTag, and FMODChannelCallback recognises its own user data by
// that tag, so it serves as an identity and not just a label.
constexpr const char* kTypeText = "static const char *SoundUserDataGeneric::GetUserDataString() [T = SoundChannelInstance]";
constexpr int kRefused = audiokit::kErrInvalidHandle;

#define CHECK(result, expression) ORVEX_CHECK_KIT_CALL(kSourceFile, (result), (expression))
// Returns from the calling method when off the main thread. Void methods pass an empty refusal,
// which leaves a plain return.
#define MAIN_THREAD_OR(signature, refusal)                                                                   \
    if (!EnsureMainThread(signature))                                                                         \
    return refusal

} // namespace

uint32_t SoundChannelInstance::GetUserDataTag()
{
    static const uint32_t tag = ComputeSoundUserDataTag(kTypeText);
    return tag;
}

// The returned handle holds the shared record, not the instance, which is deleted later through
// Stop or the end callback. Off the main thread nothing is made and an empty handle comes back.
SoundChannel SoundChannel::Create(const SoundHandle& sound, bool paused)
{
    MAIN_THREAD_OR("static SoundChannel SoundChannel::Create(SoundHandle, bool)", SoundChannel());
    SoundChannelInstance* instance = NewAudioObject<SoundChannelInstance>(sound, paused);
    return SoundChannel(instance->GetShared());
}

// Callers must test the result, as SoundChannelStopList does: it is null off the main thread and
// can be null once the instance is gone.
SoundChannelInstance* SoundChannel::operator->() const
{
    MAIN_THREAD_OR("SoundChannelInstance *SoundChannel::operator->() const", nullptr);
    return m_Handle.GetInstance();
}

SoundChannelInstance::SoundChannelInstance(const SoundHandle& sound, bool paused)
    : m_Paused(paused), m_SoundNode(this), m_PendingPlayNode(this), m_ManagerNode(this), m_SoundHandle(sound)
{
    EnsureMainThread("SoundChannelInstance::SoundChannelInstance(SoundHandle, bool)");
    // The user data sits inside the instance, so a kit channel's pointer to it is good only while
    // the instance lives.
    m_UserData.tag = GetUserDataTag();
    m_UserData.owner = this;
    m_UserData.typeText = kTypeText;
    m_SharedData = NewAudioObject<SoundChannelShared>(this);
    if (SoundManager* manager = GetSoundManager())
        manager->AddChannel(m_ManagerNode);
}

SoundChannelInstance::~SoundChannelInstance()
{
    EnsureMainThread("virtual SoundChannelInstance::~SoundChannelInstance()");
    // The source is told first, while the shared record still leads to this instance.
    // ClearInstance comes before the release because other handles may keep the shared record
    // alive and must not reach a deleted instance through it.
    TellSourceFinished();
    m_SoundNode.Unlink();
    m_PendingPlayNode.Unlink();
    m_ManagerNode.Unlink();
    m_SharedData->ClearInstance();
    m_SharedData->Release(kMemAudio);
    m_SharedData = nullptr;
    m_SoundHandle.Release();
}

// m_Source is cleared before the call, so a nested or later call finds null and the source is not
// told twice.
void SoundChannelInstance::TellSourceFinished()
{
    if (m_Source == nullptr)
        return;
    AudioManagedSource* source = m_Source;
    m_Source = nullptr;
    source->OnChannelFinished(SoundChannel(m_SharedData));
}

// Setters: without a kit channel the value waits in the buffer.
#define BUFFER_OR_SEND(bits, call, expression)                                                               \
    if (m_FMODChannel == nullptr)                                                                             \
    {                                                                                                         \
        m_Buffer.pending |= (bits) | kPendingAny;                                                             \
        return audiokit::kOk;                                                                                 \
    }                                                                                                         \
    m_Buffer.pending &= ~(bits);                                                                              \
    return CHECK(call, expression)

// A null vector leaves its buffered value and pending bit alone. As in the other setters, the
// value is stored even when it is sent at once, so the buffer holds the latest settings.
// BUFFER_OR_SEND returns on both paths and must therefore come last.
int SoundChannelInstance::set3DAttributes(const audiokit::Vector3* pos, const audiokit::Vector3* vel)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::set3DAttributes(const FMOD_VECTOR *, const FMOD_VECTOR *)",
                   kRefused);
    uint32_t bits = 0;
    if (pos != nullptr)
    {
        m_Buffer.pos = *pos;
        bits |= kPendingPosition3D;
    }
    if (vel != nullptr)
    {
        m_Buffer.vel = *vel;
        bits |= kPendingVelocity3D;
    }
    BUFFER_OR_SEND(bits, m_FMODChannel->set3DAttributes(pos, vel), "m_FMODChannel->set3DAttributes(pos, vel)");
}

int SoundChannelInstance::set3DDopplerLevel(float level)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::set3DDopplerLevel(float)", kRefused);
    m_Buffer.dopplerlevel = level;
    BUFFER_OR_SEND(kPendingDopplerLevel, m_FMODChannel->set3DDopplerLevel(level),
                   "m_FMODChannel->set3DDopplerLevel(dopplerlevel)");
}

int SoundChannelInstance::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::set3DMinMaxDistance(float, float)", kRefused);
    m_Buffer.minDist = minDistance;
    m_Buffer.maxDist = maxDistance;
    // An attached kit channel gets a range that is neither negative nor inverted: -2 and -5 go out
    // as 0 and 0, 5 and 3 as 5 and 5. The buffer keeps the caller's numbers.
    const float sentMin = minDistance > 0.0f ? minDistance : 0.0f;
    const float sentMax = std::max(sentMin, maxDistance);
    BUFFER_OR_SEND(kPendingMinDistance | kPendingMaxDistance, m_FMODChannel->set3DMinMaxDistance(sentMin, sentMax),
                   "m_FMODChannel->set3DMinMaxDistance(minDist, maxDist)");
}

int SoundChannelInstance::set3DPanLevel(float level)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::set3DPanLevel(float)", kRefused);
    m_Buffer.panlevel = level;
    // An attached kit channel gets the level held to 0..1, so 1.4 is sent as 1 while the buffer
    // keeps 1.4.
    const float sent = level < 0.0f ? 0.0f : (level > 1.0f ? 1.0f : level);
    BUFFER_OR_SEND(kPendingPanLevel, m_FMODChannel->set3DPanLevel(sent), "m_FMODChannel->set3DPanLevel(panlevel)");
}

int SoundChannelInstance::set3DSpread(float angle)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::set3DSpread(float)", kRefused);
    m_Buffer.spread = angle;
    // Held to one full turn, so 400 is sent as 360 and -10 as 0.
    const float sent = angle < 0.0f ? 0.0f : (angle > 360.0f ? 360.0f : angle);
    BUFFER_OR_SEND(kPendingSpread, m_FMODChannel->set3DSpread(sent), "m_FMODChannel->set3DSpread(spread)");
}

int SoundChannelInstance::setChannelGroup(audiokit::ChannelGroup* group)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::setChannelGroup(FMOD::ChannelGroup *)", kRefused);
    // Only the pointer is kept, so a group set before the kit channel exists must still be alive
    // when ApplyBufferedParameters runs.
    m_Buffer.group = group;
    BUFFER_OR_SEND(kPendingGroup, m_FMODChannel->setChannelGroup(group), "m_FMODChannel->setChannelGroup(group)");
}

int SoundChannelInstance::setDelay(audiokit::DelayType type, uint32_t high, uint32_t low)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::setDelay(FMOD_DELAYTYPE, unsigned int, unsigned int)",
                   kRefused);
    // Checked first because the type is used as an array index just below.
    if (type < 0 || type >= audiokit::kDelayTypeCount)
        return audiokit::kErrInvalidParam;
    m_Buffer.delayhi[type] = high;
    m_Buffer.delaylo[type] = low;
    BUFFER_OR_SEND(PendingDelayHigh(type) | PendingDelayLow(type), m_FMODChannel->setDelay(type, high, low),
                   "m_FMODChannel->setDelay(delaytype, delayhi, delaylo)");
}

int SoundChannelInstance::setMute(bool mute)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::setMute(bool)", kRefused);
    m_Buffer.mute = mute;
    BUFFER_OR_SEND(kPendingMute, m_FMODChannel->setMute(mute), "m_FMODChannel->setMute(mute)");
}

int SoundChannelInstance::setPan(float pan)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::setPan(float)", kRefused);
    m_Buffer.pan = pan;
    BUFFER_OR_SEND(kPendingPan, m_FMODChannel->setPan(pan), "m_FMODChannel->setPan(pan)");
}

int SoundChannelInstance::setPriority(int priority)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::setPriority(int)", kRefused);
    m_Buffer.priority = priority;
    BUFFER_OR_SEND(kPendingPriority, m_FMODChannel->setPriority(priority), "m_FMODChannel->setPriority(priority)");
}

int SoundChannelInstance::setReverbProperties(const audiokit::ReverbChannelProperties* properties)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::setReverbProperties(FMOD_REVERB_CHANNELPROPERTIES *)",
                   kRefused);
    // Null keeps the properties buffered earlier.
    if (properties != nullptr)
        m_Buffer.reverbproperties = *properties;
    BUFFER_OR_SEND(kPendingReverb, m_FMODChannel->setReverbProperties(properties),
                   "m_FMODChannel->setReverbProperties(reverbproperties)");
}

int SoundChannelInstance::SetLoop(bool loop)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::SetLoop(bool)", kRefused);
    m_Buffer.loop = loop;
    BUFFER_OR_SEND(kPendingLoop,
                   m_FMODChannel->setMode(loop ? audiokit::kModeLoopNormal : audiokit::kModeLoopOff),
                   "m_FMODChannel->setMode(loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF)");
}

// Written out without BUFFER_OR_SEND because kErrNotReady is no failure here: the position goes
// back to pending and the caller gets kOk. Other errors are reported and not retried.
int SoundChannelInstance::SetPositionPCM(uint32_t position)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::SetPositionPCM(unsigned int)", kRefused);
    m_Buffer.position_pcm = position;
    if (m_FMODChannel == nullptr)
    {
        m_Buffer.pending |= kPendingPositionPCM | kPendingAny;
        return audiokit::kOk;
    }
    m_Buffer.pending &= ~kPendingPositionPCM;
    const int result = m_FMODChannel->setPosition(position, audiokit::kTimeUnitPcm);
    if (result == audiokit::kErrNotReady)
    {
        // Update retries it each frame until the stream is ready.
        m_Buffer.pending |= kPendingPositionPCM | kPendingAny;
        return audiokit::kOk;
    }
    return CHECK(result, "result");
}
#undef BUFFER_OR_SEND

// Reads the buffer and does not ask the kit, so it gives the last values passed to setDelay, sent
// or not. Either pointer may be null.
int SoundChannelInstance::getDelay(audiokit::DelayType type, uint32_t* high, uint32_t* low)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::getDelay(FMOD_DELAYTYPE, unsigned int *, unsigned int *)",
                   kRefused);
    if (type < 0 || type >= audiokit::kDelayTypeCount)
        return audiokit::kErrInvalidParam;
    if (high != nullptr)
        *high = m_Buffer.delayhi[type];
    if (low != nullptr)
        *low = m_Buffer.delaylo[type];
    return audiokit::kOk;
}

// The buffered copy is the whole answer without a kit channel; with one, the kit is handed the
// same pointer afterwards and its result code is returned.
int SoundChannelInstance::getReverbProperties(audiokit::ReverbChannelProperties* properties)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES *)",
                   kRefused);
    if (properties != nullptr)
        *properties = m_Buffer.reverbproperties;
    if (m_FMODChannel == nullptr)
        return audiokit::kOk;
    return CHECK(m_FMODChannel->getReverbProperties(properties),
                 "m_FMODChannel->getReverbProperties(reverbproperties)");
}

// An instance without a kit channel counts as not playing, even if it is waiting to start.
// `playing` must not be null, as it is written without a test.
int SoundChannelInstance::isPlaying(bool* playing)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::isPlaying(bool *)", kRefused);
    if (m_FMODChannel == nullptr)
    {
        *playing = false;
        return audiokit::kOk;
    }
    return CHECK(m_FMODChannel->isPlaying(playing), "m_FMODChannel->isPlaying(playing)");
}

void SoundChannelInstance::SetFMODChannel(audiokit::Channel* channel)
{
    MAIN_THREAD_OR("void SoundChannelInstance::SetFMODChannel(FMOD::Channel *)", );
    m_FMODChannel = channel;
    if (channel == nullptr)
        return;
    // User data goes in before the callback, so no callback can arrive without it. The base
    // frequency must be read before the buffered parameters are applied, because UpdatePitch
    // multiplies it and then overwrites the kit's frequency.
    CHECK(channel->setUserData(&m_UserData), "fmodchannel->setUserData(&m_UserData)");
    CHECK(channel->setCallback(&FMODChannelCallback), "fmodchannel->setCallback(FMODChannelCallback)");
    CHECK(channel->getFrequency(&m_BaseFrequency), "fmodchannel->getFrequency(&m_BaseFrequency)");
    ApplyBufferedParameters();
}

void SoundChannelInstance::ApplyBufferedParameters()
{
    MAIN_THREAD_OR("void SoundChannelInstance::ApplyBufferedParameters()", );
    if (m_FMODChannel == nullptr)
        return;
    // Volume, pitch and pause have no pending bits, so they are sent on each call. Pause goes
    // last: a channel that was started paused begins to sound only after the other settings are
    // in.
    m_Buffer.Apply(m_FMODChannel);
    UpdateVolume();
    UpdatePitch();
    UpdatePauseState();
}

void SoundChannelInstance::ParameterBuffer::Apply(audiokit::Channel* channel)
{
    MAIN_THREAD_OR("void SoundChannelInstance::ParameterBuffer::Apply(FMOD::Channel *)", );
    if ((pending & kPendingAny) == 0)
        return;
    // The summary bit goes first; the setters raise it again with the next value they buffer.
    pending &= ~kPendingAny;
    // The kit call is an argument, so it has already run when this body tests the bit; that is why
    // the uses below test it outside as well. The bits are dropped whatever the call's result.
    const auto send = [&](uint32_t bits, int result, const char* expression) {
        if ((pending & bits) == 0)
            return;
        CHECK(result, expression);
        pending &= ~bits;
    };
    // Each call runs only when its member is pending.
    if (pending & kPendingMute)
        send(kPendingMute, channel->setMute(mute), "channel->setMute(mute)");
    if (pending & kPendingLoop)
    {
        channel->setMode(loop ? audiokit::kModeLoopNormal : audiokit::kModeLoopOff);
        pending &= ~kPendingLoop;
    }
    if (pending & kPendingPositionPCM)
        send(kPendingPositionPCM, channel->setPosition(position_pcm, audiokit::kTimeUnitPcm),
             "channel->setPosition(position_pcm, FMOD_TIMEUNIT_PCM)");
    if (pending & kPendingGroup)
        send(kPendingGroup, channel->setChannelGroup(group), "channel->setChannelGroup(group)");
    if (pending & kPendingPriority)
        send(kPendingPriority, channel->setPriority(priority), "channel->setPriority(priority)");
    if (pending & kPendingReverb)
        send(kPendingReverb, channel->setReverbProperties(&reverbproperties),
             "channel->setReverbProperties(&reverbproperties)");
    const int start = audiokit::kDelayDspClockStart;
    // Testing the high half is enough, since setDelay marks both halves together and the kit takes
    // them in one call.
    if (pending & PendingDelayHigh(start))
        send(PendingDelayHigh(start) | PendingDelayLow(start),
             channel->setDelay(audiokit::kDelayDspClockStart, delayhi[start], delaylo[start]),
             "channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, delayhi[FMOD_DELAYTYPE_DSPCLOCK_START], "
             "delaylo[FMOD_DELAYTYPE_DSPCLOCK_START])");
    if (pending & kPendingPan)
        send(kPendingPan, channel->setPan(pan), "channel->setPan(pan)");
    if (pending & kPendingPosition3D)
        send(kPendingPosition3D | kPendingVelocity3D, channel->set3DAttributes(&pos, &vel),
             "channel->set3DAttributes(&pos, &vel)");
    if (pending & kPendingDopplerLevel)
        send(kPendingDopplerLevel, channel->set3DDopplerLevel(dopplerlevel),
             "channel->set3DDopplerLevel(dopplerlevel)");
    // The minimum's bit stands for the pair, because set3DMinMaxDistance marks both bounds
    // together.
    if (pending & kPendingMinDistance)
        send(kPendingMinDistance | kPendingMaxDistance, channel->set3DMinMaxDistance(minDist, maxDist),
             "channel->set3DMinMaxDistance(minDist, maxDist)");
    if (pending & kPendingPanLevel)
        send(kPendingPanLevel, channel->set3DPanLevel(panlevel), "channel->set3DPanLevel(panlevel)");
    if (pending & kPendingSpread)
        send(kPendingSpread, channel->set3DSpread(spread), "channel->set3DSpread(spread)");
}

void SoundChannelInstance::UpdateVolume()
{
    MAIN_THREAD_OR("void SoundChannelInstance::UpdateVolume()", );
    if (m_FMODChannel == nullptr)
        return;
    // A one-shot with source volume 0.8 and scale 0.5 plays at 0.4; without the one-shot flag the
    // scale is ignored and 0.8 is sent.
    const float mixVolume = m_IsOneShot ? m_SourceVolume * m_OneShotVolumeScale : m_SourceVolume;
    CHECK(m_FMODChannel->setVolume(mixVolume), "m_FMODChannel->setVolume(mixVolume)");
}

void SoundChannelInstance::UpdatePitch()
{
    MAIN_THREAD_OR("void SoundChannelInstance::UpdatePitch()", );
    if (m_FMODChannel == nullptr)
        return;
    // Pitch is a factor on the rate read in SetFMODChannel: 1.5 on 44100 gives 66150. Starting
    // from the stored base keeps repeated calls from compounding.
    CHECK(m_FMODChannel->setFrequency(m_Pitch * m_BaseFrequency),
          "m_FMODChannel->setFrequency(m_Pitch * m_BaseFrequency)");
}

void SoundChannelInstance::UpdatePauseState()
{
    MAIN_THREAD_OR("void SoundChannelInstance::UpdatePauseState()", );
    if (m_FMODChannel == nullptr)
        return;
    CHECK(m_FMODChannel->setPaused(m_Paused), "m_FMODChannel->setPaused(paused)");
}

// Either branch may delete this instance, so callers must not touch it afterwards. With neither a
// pending play nor a kit channel it does nothing.
void SoundChannelInstance::Stop()
{
    MAIN_THREAD_OR("void SoundChannelInstance::Stop()", );
    if (m_PendingPlayNode.IsLinked())
    {
        // Waiting for its sound to open: no kit voice will end it, so it ends here.
        if (SoundHandle::Instance* sound = m_SoundHandle.GetInstance())
            sound->m_DeferredChannelStopped = true;
        // The sound is flagged before this because m_SoundHandle goes with the instance; no member
        // may be read afterwards.
        DeleteAudioObject(this);
        return;
    }
    if (m_FMODChannel != nullptr)
    {
        // The end callback deletes this instance inside the kit's stop.
        audiokit::Channel* channel = m_FMODChannel;
        CHECK(channel->stop(), "m_FMODChannel->stop()");
    }
}

// Handles only a position still pending from SetPositionPCM. A failed attempt keeps the bit and is
// not reported, since a stream that is not ready is expected; the next call tries again with the
// latest position.
void SoundChannelInstance::Update()
{
    MAIN_THREAD_OR("void SoundChannelInstance::Update()", );
    if (m_FMODChannel == nullptr || (m_Buffer.pending & kPendingPositionPCM) == 0)
        return;
    if (m_FMODChannel->setPosition(m_Buffer.position_pcm, audiokit::kTimeUnitPcm) == audiokit::kOk)
        m_Buffer.pending &= ~kPendingPositionPCM;
}

// Ends the instance when its kit channel ends. Null user data, user data with another tag and
// callbacks other than the end are ignored with kOk.
int SoundChannelInstance::FMODChannelCallback(audiokit::Channel* channel, int type, void*, void*)
{
    MAIN_THREAD_OR("static FMOD_RESULT SoundChannelInstance::FMODChannelCallback(FMOD_CHANNEL *, "
                   "FMOD_CHANNEL_CALLBACKTYPE, void *, void *)",
                   audiokit::kOk);
    void* raw = nullptr;
    CHECK(channel->getUserData(&raw), "fmodchannel->getUserData ((void**)&userData)");
    auto* userData = static_cast<SoundUserDataGeneric*>(raw);
    if (userData == nullptr || userData->tag != GetUserDataTag() || type != audiokit::kChannelCallbackEnd)
        return audiokit::kOk;
    if (userData->owner == nullptr)
        return audiokit::kOk;
    // Detached before the delete because userData lives inside the instance: a later callback on
    // this channel then finds null instead of freed memory.
    CHECK(channel->setUserData(nullptr), "fmodchannel->setUserData(NULL)");
    DeleteAudioObject(static_cast<SoundChannelInstance*>(userData->owner));
    return audiokit::kOk;
}

// Stops the collected channels when the list is destroyed. Each handle is resolved right before
// its Stop, since stopping one channel calls into its source, which may end another; handles
// without an instance are skipped. Off the main thread nothing is stopped.
SoundChannelStopList::~SoundChannelStopList()
{
    if (!EnsureMainThread("SoundChannelStopList::~SoundChannelStopList()"))
        return;
    for (const SoundChannel& channel : m_Channels)
        if (SoundChannelInstance* instance = channel.operator->())
            instance->Stop();
}
