/*
 * Plays one sound or one DSP unit into the stereo mix and holds the settings the application makes
 * on it. Start or StartDSP puts the channel into use; for each block WantsMix tells whether it has
 * work, and Mix adds its samples to the output and queues the channel once it has ended. Finish
 * runs the end callback and gives the slot back. The calls for the application take the system's
 * lock and fail with kErrInvalidHandle while the channel is not active; the other methods take no
 * lock themselves.
 */
#include "platform/audiokit/KitChannel.h"

#include "platform/audiokit/KitDSP.h"
#include "platform/audiokit/KitSystem.h"

#include <algorithm>
#include <cmath>

namespace audiokit
{
namespace
{
uint64_t Join(uint32_t high, uint32_t low)
{
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    return uint64_t(high) << 32 | low;
}
} // namespace

// Belongs at the top of a method: it declares the lock in the method's own scope, so it is held
// until the return. The mutex is recursive, so a callback running under the lock can call channel
// methods on the same thread.
#define AUDIOKIT_CHANNEL_GUARD                                      \
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());    \
    if (!m_Active)                                                  \
        return kErrInvalidHandle

// Wipes what an earlier use of the slot left behind. Loop, 3D mode, frequency and priority are not
// touched, so both start methods must set all four.
void Channel::Reset(ChannelGroup* group, bool paused)
{
    m_Active = true;
    m_Ended = false;
    m_Mute = false;
    m_Volume = 1.0f;
    m_Pan = 0.0f;
    m_Position = 0.0;
    std::fill(std::begin(m_DelayHigh), std::end(m_DelayHigh), 0u);
    std::fill(std::begin(m_DelayLow), std::end(m_DelayLow), 0u);
    m_Position3D = Vector3();
    m_Velocity = Vector3();
    m_MinDistance = 1.0f;
    m_MaxDistance = 10000.0f;
    m_PanLevel = 1.0f;
    m_Spread = 0.0f;
    m_DopplerLevel = 1.0f;
    m_Reverb = ReverbChannelProperties();
    m_Callback = nullptr;
    m_UserData = nullptr;
    m_Virtual = false;
    m_Moved = false;
    m_Sound = nullptr;
    m_PlayedDSP = nullptr;
    m_Group = group;
    m_Paused = paused;
}

void Channel::Start(Sound* sound, ChannelGroup* group, bool paused)
{
    Reset(group, paused);
    m_Sound = sound;
    m_Loop = (sound->Mode() & kModeLoopNormal) != 0;
    m_Mode3D = (sound->Mode() & kMode3D) != 0;
    sound->getDefaults(&m_Frequency, nullptr, nullptr, &m_Priority);
}

void Channel::StartDSP(DSP* dsp, ChannelGroup* group, bool paused, int outputRate)
{
    Reset(group, paused);
    m_PlayedDSP = dsp;
    m_Loop = false;
    m_Mode3D = false;
    // MixDSP does not resample, so this value is what getFrequency reports and a later
    // setFrequency does not change the pitch of a unit.
    m_Frequency = float(outputRate);
    m_Priority = 128;
}

void Channel::Finish()
{
    // The channel is still active while its callback runs, so a callback that calls stop comes
    // back here; m_Finishing keeps it from running the callback again.
    if (!m_Active || m_Finishing)
        return;
    m_Finishing = true;
    System& system = m_System;
    system.EnterCallbacks();
    if (m_Callback)
        m_Callback(this, kChannelCallbackEnd, nullptr, nullptr);
    // Cleared after the callback, which can therefore still query the channel, and before the slot
    // is given back.
    m_Active = false;
    m_PlayedDSP = nullptr;
    m_Finishing = false;
    system.ReleaseChannelSlot(this);
    system.LeaveCallbacks(); // may close the system, and this channel with it
}

int Channel::stop()
{
    AUDIOKIT_CHANNEL_GUARD;
    Finish();
    return kOk;
}

// Any active channel counts as playing, also a paused one or one waiting for its delayed start.
// Once it has finished, the caller gets kErrInvalidHandle and not a false.
int Channel::isPlaying(bool* playing)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (!playing)
        return kErrInvalidParam;
    *playing = true;
    return kOk;
}

int Channel::setPaused(bool paused)
{
    AUDIOKIT_CHANNEL_GUARD;
    m_Paused = paused;
    return kOk;
}

int Channel::getPaused(bool* paused)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (!paused)
        return kErrInvalidParam;
    *paused = m_Paused;
    return kOk;
}

int Channel::setVolume(float volume)
{
    AUDIOKIT_CHANNEL_GUARD;
    // A NaN or infinite volume becomes silence without an error. Finite values are not clamped, so
    // 2 doubles the level.
    m_Volume = std::isfinite(volume) ? volume : 0.0f;
    return kOk;
}

int Channel::getVolume(float* volume)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (!volume)
        return kErrInvalidParam;
    *volume = m_Volume;
    return kOk;
}

int Channel::setFrequency(float frequency)
{
    AUDIOKIT_CHANNEL_GUARD;
    // Zero and negative values are accepted: zero holds the position still and a negative one
    // plays backwards.
    if (!std::isfinite(frequency))
        return kErrInvalidParam;
    m_Frequency = frequency;
    return kOk;
}

int Channel::getFrequency(float* frequency)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (!frequency)
        return kErrInvalidParam;
    *frequency = m_Frequency;
    return kOk;
}

int Channel::setPan(float pan)
{
    AUDIOKIT_CHANNEL_GUARD;
    m_Pan = std::clamp(pan, -1.0f, 1.0f);
    return kOk;
}

int Channel::setMute(bool mute)
{
    AUDIOKIT_CHANNEL_GUARD;
    m_Mute = mute;
    return kOk;
}

int Channel::setPriority(int priority)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (priority < 0 || priority > 256)
        return kErrInvalidParam;
    m_Priority = priority;
    return kOk;
}

int Channel::getPriority(int* priority)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (!priority)
        return kErrInvalidParam;
    *priority = m_Priority;
    return kOk;
}

int Channel::setMode(uint32_t mode)
{
    AUDIOKIT_CHANNEL_GUARD;
    // With both flags set 3D wins, and with neither the current mode stays. The loop flags below
    // work the same way.
    if (mode & kMode3D)
        m_Mode3D = true;
    else if (mode & kMode2D)
        m_Mode3D = false;
    if (mode & kModeLoopNormal)
        m_Loop = true;
    else if (mode & kModeLoopOff)
        m_Loop = false;
    return kOk;
}

int Channel::setPosition(uint32_t position, TimeUnit unit)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (!m_Sound)
        return unit == kTimeUnitPcm || unit == kTimeUnitMs ? kOk : kErrInvalidParam; // a unit has no length
    float frequency = 0.0f;
    m_Sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
    double frame = position;
    // Milliseconds are counted at the sound's own rate, not at the channel's current frequency:
    // 500 ms of a 44100 Hz sound is frame 22050 whatever the pitch.
    if (unit == kTimeUnitMs)
        frame = double(position) * frequency / 1000.0;
    else if (unit != kTimeUnitPcm)
        return kErrInvalidParam;
    // The frame count itself is already out of range, so Mix is never sent past the last frame
    // from here.
    if (frame >= double(m_Sound->Frames()))
        return kErrInvalidParam;
    m_Position = frame;
    // Marks the position as chosen, so that a channel playing backwards and set to 0 is not sent
    // to the last frame by Mix.
    m_Moved = true;
    return kOk;
}

int Channel::getPosition(uint32_t* position, TimeUnit unit)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (!position)
        return kErrInvalidParam;
    if (!m_Sound)
    {
        *position = 0;
        return unit == kTimeUnitPcm || unit == kTimeUnitMs ? kOk : kErrInvalidParam;
    }
    float frequency = 0.0f;
    m_Sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
    if (unit == kTimeUnitMs)
        *position = frequency > 0.0f ? uint32_t(m_Position * 1000.0 / frequency) : 0;
    else if (unit == kTimeUnitPcm)
        *position = uint32_t(m_Position);
    else
        return kErrInvalidParam;
    return kOk;
}

int Channel::setDelay(DelayType type, uint32_t high, uint32_t low)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (type < 0 || type >= kDelayTypeCount)
        return kErrInvalidParam;
    // The two halves form one 64-bit time on the DSP clock. A start of 0 is due at once and an end
    // of 0 means no end.
    m_DelayHigh[type] = high;
    m_DelayLow[type] = low;
    return kOk;
}

int Channel::getDelay(DelayType type, uint32_t* high, uint32_t* low)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (type < 0 || type >= kDelayTypeCount || !high || !low)
        return kErrInvalidParam;
    *high = m_DelayHigh[type];
    *low = m_DelayLow[type];
    return kOk;
}

int Channel::setChannelGroup(ChannelGroup* group)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (!group)
        return kErrInvalidParam;
    m_Group = group;
    return kOk;
}

int Channel::getChannelGroup(ChannelGroup** group)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (!group)
        return kErrInvalidParam;
    *group = m_Group;
    return kOk;
}

int Channel::set3DAttributes(const Vector3* position, const Vector3* velocity)
{
    AUDIOKIT_CHANNEL_GUARD;
    // Both vectors are tested before either is stored, so a bad velocity leaves the position
    // unchanged too. A null one keeps its old value.
    if ((position && !IsFinite(*position)) || (velocity && !IsFinite(*velocity)))
        return kErrInvalidParam;
    if (position)
        m_Position3D = *position;
    if (velocity)
        m_Velocity = *velocity;
    return kOk;
}

int Channel::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    AUDIOKIT_CHANNEL_GUARD;
    // The comparisons are written negated so that NaN, for which every comparison is false, is
    // refused as well.
    if (!(minDistance >= 0.0f) || !(maxDistance >= minDistance))
        return kErrInvalidParam;
    m_MinDistance = minDistance;
    m_MaxDistance = maxDistance;
    return kOk;
}

int Channel::get3DMinMaxDistance(float* minDistance, float* maxDistance)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (minDistance)
        *minDistance = m_MinDistance;
    if (maxDistance)
        *maxDistance = m_MaxDistance;
    return kOk;
}

int Channel::set3DPanLevel(float level)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (!(level >= 0.0f && level <= 1.0f))
        return kErrInvalidParam;
    m_PanLevel = level;
    return kOk;
}

int Channel::set3DSpread(float angle)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (!(angle >= 0.0f && angle <= 360.0f))
        return kErrInvalidParam;
    m_Spread = angle;
    return kOk;
}

int Channel::set3DDopplerLevel(float level)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (!(level >= 0.0f && level <= 5.0f))
        return kErrInvalidParam;
    m_DopplerLevel = level;
    return kOk;
}

int Channel::setReverbProperties(const ReverbChannelProperties* properties)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (!properties)
        return kErrInvalidParam;
    m_Reverb = *properties;
    return kOk;
}

int Channel::getReverbProperties(ReverbChannelProperties* properties)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (!properties)
        return kErrInvalidParam;
    *properties = m_Reverb;
    return kOk;
}

int Channel::setCallback(ChannelCallback callback)
{
    AUDIOKIT_CHANNEL_GUARD;
    m_Callback = callback;
    return kOk;
}

int Channel::setUserData(void* userData)
{
    AUDIOKIT_CHANNEL_GUARD;
    m_UserData = userData;
    return kOk;
}

int Channel::getUserData(void** userData)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (!userData)
        return kErrInvalidParam;
    *userData = m_UserData;
    return kOk;
}

int Channel::isVirtual(bool* isVirtual)
{
    AUDIOKIT_CHANNEL_GUARD;
    if (!isVirtual)
        return kErrInvalidParam;
    *isVirtual = m_Virtual;
    return kOk;
}

#undef AUDIOKIT_CHANNEL_GUARD

bool Channel::PlaysFrom(const Sound* sound) const
{
    // Also matches when the given sound is the container of the sub-sound being played.
    return m_Sound && (m_Sound == sound || m_Sound->Container() == sound);
}

bool Channel::Is3D() const
{
    return m_Mode3D;
}

bool Channel::WantsMix(uint64_t clock, unsigned int frames) const
{
    if (!m_Active || m_Ended || m_Paused)
        return false;
    // One paused group anywhere up the chain of parents holds the channel. Its position does not
    // move meanwhile, since Mix is what advances it.
    for (const ChannelGroup* group = m_Group; group; group = group->Parent())
        if (group->Paused())
            return false;
    const uint64_t start = Join(m_DelayHigh[kDelayDspClockStart], m_DelayLow[kDelayDspClockStart]);
    // With a 512-frame block at clock 10000, a start at 10600 lets the channel wait. If its end is
    // 10300 it is wanted all the same, so that Mix can end it.
    const uint64_t end = Join(m_DelayHigh[kDelayDspClockEnd], m_DelayLow[kDelayDspClockEnd]);
    // An end due in this block, or not after the start, ends the channel even
    // though its start is still to come.
    return start < clock + frames || (end != 0 && (end < clock + frames || end <= start));
}

void Channel::Mix(float* out, unsigned int frames, uint64_t clock, int outputRate, bool audible, float gain)
{
    m_Virtual = !audible;
    if (m_PlayedDSP)
    {
        MixDSP(out, frames, clock, audible, gain);
        return;
    }
    const uint64_t start = Join(m_DelayHigh[kDelayDspClockStart], m_DelayLow[kDelayDspClockStart]);
    const uint64_t end = Join(m_DelayHigh[kDelayDspClockEnd], m_DelayLow[kDelayDspClockEnd]);
    // Frames before the start are left as they are: at clock 10000 a start of 10200 gives first =
    // 200. The minimum is taken in 64 bits, so a distant start is not cut down to a small number.
    unsigned int first = start > clock ? unsigned(std::min<uint64_t>(start - clock, frames)) : 0;
    unsigned int last = frames;
    // An end at 10300 in that block gives last = 300. An end at or before the first frame leaves
    // nothing to mix.
    if (end != 0 && end < clock + frames)
        last = end > clock + first ? unsigned(end - clock) : first;

    // Source frames per output frame: a 22050 Hz sound in a 44100 Hz mix moves by 0.5. A negative
    // step walks backwards.
    const double step = double(m_Frequency) / double(outputRate);
    const uint64_t total = m_Sound->Frames();
    // A channel that starts out backwards begins at the last frame, because from frame 0 it would
    // end after one. m_Moved makes this happen on the first mix at most, and not after
    // setPosition.
    if (step < 0.0 && !m_Moved && m_Position == 0.0)
        m_Position = double(total - 1);
    m_Moved = true;

    const float* samples = m_Sound->Samples();
    const int channels = m_Sound->ChannelCount();
    const double loopStart = double(m_Sound->LoopStart());
    // The loop end is inclusive and held to the last frame, so a loop from 100 to 199 spans 100
    // frames.
    const double loopEnd = double(std::min<uint64_t>(m_Sound->LoopEnd(), total - 1));
    const double span = loopEnd + 1.0 - loopStart;
    const float volume = m_Mute ? 0.0f : m_Volume * gain;
    // Pan lowers the side it moves away from and leaves the other at full level: 0.5 gives left
    // 0.5 and right 1.
    const float left = volume * (m_Pan > 0.0f ? 1.0f - m_Pan : 1.0f);
    const float right = volume * (m_Pan < 0.0f ? 1.0f + m_Pan : 1.0f);
    // A mono sound feeds both sides from its one channel; of a sound with more than two channels
    // the first two are heard.
    const int rightChannel = channels > 1 ? 1 : 0;

    // Inside [low, high) the next frame of every position is the following
    // one, so that run needs no loop or end checks.
    const double low = m_Loop ? loopStart : 0.0;
    const double high = m_Loop ? loopEnd : double(total - 1);
    unsigned int i = first;
    while (i < last)
    {
        if (m_Loop && span > 0.0)
        {
            // Playing forwards, a position before the loop start is left alone, so the part ahead
            // of the loop is heard once.
            if (m_Position >= loopEnd + 1.0 || (m_Position < loopStart && step < 0.0))
            {
                // For a loop from 100 to 199, position 200.5 wraps to 100.5. Going backwards, 99
                // gives -1, which the next line turns into 199. The remainder also copes with a
                // step longer than the loop.
                m_Position = std::fmod(m_Position - loopStart, span);
                m_Position += m_Position < 0.0 ? loopStart + span : loopStart;
            }
        }
        else if (m_Position >= double(total) || m_Position < 0.0)
        {
            m_Ended = true;
            break;
        }
        // An inaudible channel adds nothing but still advances below, so it is at the right place
        // when it is heard again.
        if (audible)
        {
            double position = m_Position;
            for (; i < last && position < high && position >= low; ++i)
            {
                const uint64_t i0 = uint64_t(position);
                const float frac = float(position - double(i0));
                const float* a = samples + i0 * uint64_t(channels);
                const float* b = a + channels;
                out[2 * i] += (a[0] + (b[0] - a[0]) * frac) * left;
                out[2 * i + 1] += (a[rightChannel] + (b[rightChannel] - a[rightChannel]) * frac) * right;
                position += step;
            }
            m_Position = position;
            if (i >= last)
                break;
            if (m_Position >= double(total) || m_Position < 0.0 || (m_Loop && m_Position >= loopEnd + 1.0))
                continue; // wraps or ends above
            // One frame at the edges of the fast run: ahead of the loop start, or on the last
            // frame, where the following frame is not simply the next in memory.
            const uint64_t i0 = uint64_t(m_Position);
            const float frac = float(m_Position - double(i0));
            uint64_t i1 = i0 + 1;
            // The last frame of a loop blends into its first, which keeps the seam smooth. At the
            // end of the sound the frame blends with itself, so nothing is read past the samples.
            if (m_Loop && double(i1) > loopEnd)
                i1 = uint64_t(loopStart);
            else if (i1 >= total)
                i1 = i0;
            const float* a = samples + i0 * uint64_t(channels);
            const float* b = samples + i1 * uint64_t(channels);
            out[2 * i] += (a[0] + (b[0] - a[0]) * frac) * left;
            out[2 * i + 1] += (a[rightChannel] + (b[rightChannel] - a[rightChannel]) * frac) * right;
        }
        ++i;
        m_Position += step;
    }
    // Catches a channel whose last frame was the last of this block, so it ends now and not one
    // block later.
    if (!m_Loop && (m_Position >= double(total) || m_Position < 0.0))
        m_Ended = true;
    if (end != 0 && (end <= clock + frames || end <= start))
        m_Ended = true;
    // Queued and not finished on the spot, since Finish runs the application's callback and gives
    // the slot away. WantsMix refuses an ended channel, so it is not mixed again.
    if (m_Ended)
        m_System.QueueEnded(this);
}

void Channel::MixDSP(float* out, unsigned int frames, uint64_t clock, bool audible, float gain)
{
    const uint64_t start = Join(m_DelayHigh[kDelayDspClockStart], m_DelayLow[kDelayDspClockStart]);
    const uint64_t end = Join(m_DelayHigh[kDelayDspClockEnd], m_DelayLow[kDelayDspClockEnd]);
    const unsigned int first = start > clock ? unsigned(std::min<uint64_t>(start - clock, frames)) : 0;
    unsigned int last = frames;
    if (end != 0 && end < clock + frames)
        last = end > clock + first ? unsigned(end - clock) : first;
    // The unit is not run while the channel is inaudible or outside its start and end, so unlike a
    // sound it does not advance then.
    if (audible && first < last)
    {
        const unsigned int count = last - first;
        const size_t samples = size_t(count) * kOutputChannels;
        // The unit gets a silent input block of just the frames due. Both buffers are members, so
        // their storage is used again from block to block.
        m_DSPBlock.assign(samples, 0.0f);
        m_DSPScratch.resize(samples);
        m_PlayedDSP->Process(m_DSPBlock.data(), m_DSPScratch.data(), count, kOutputChannels);
        // Its read callback may have released the unit, and this channel with it.
        if (!m_Active)
            return;
        const float volume = m_Mute ? 0.0f : m_Volume * gain;
        const float left = volume * (m_Pan > 0.0f ? 1.0f - m_Pan : 1.0f);
        const float right = volume * (m_Pan < 0.0f ? 1.0f + m_Pan : 1.0f);
        for (unsigned int i = 0; i < count; ++i)
        {
            out[2 * (first + i)] += m_DSPBlock[2 * i] * left;
            out[2 * (first + i) + 1] += m_DSPBlock[2 * i + 1] * right;
        }
    }
    // A unit has no length of its own; here it ends by its end time alone.
    if (end != 0 && (end <= clock + frames || end <= start))
    {
        m_Ended = true;
        m_System.QueueEnded(this);
    }
}
} // namespace audiokit
