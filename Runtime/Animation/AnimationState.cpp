/*
 * Keeps one state's playback: its time, wrap mode, speed, weight and fade, all driven by
 * UpdateAnimation. Time is held twice, as a running m_Time and as m_WrappedTime inside the clip's
 * range, and changes of time or wrap mode must update both. Setters that move the time also raise
 * m_TimeMoves, which tells a running update that an event handler interfered. Clips reach their
 * states through a linked list, so that a changed or vanishing clip can refresh or detach them.
 */
#include "Runtime/Animation/AnimationState.h"

#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/Animation/NonFiniteRefusal.h"
#include "Runtime/Animation/StateDirection.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/Logging/LogAssert.h"

#include <cmath>
#include <limits>

namespace
{
bool Clamps(int32_t mode)
{
    return mode == WrapMode::ClampOnce || mode == WrapMode::HoldLast;
}

// Repeat in single precision.
float RepeatInRange(float time, float start, float length)
{
    // With start 1 and length 2, time 6 gives 5 - 2 * 2 = 1 and so 2. Floor rounds down, so time 0
    // also wraps forward to 2.
    const float from = time - start;
    return start + (from - length * std::floor(from / length));
}

// Back and forth in single precision: up the range, then down.
float PingPongInRange(float time, float start, float length)
{
    // For start 0 and length 2, time 3 lies 3 into a cycle of 4 and gives 2 - |3 - 2| = 1, on the
    // way down.
    const float from = time - start;
    const float doubled = 2.0f * length;
    const float within = from - doubled * std::floor(from / doubled);
    return start + (length - std::fabs(within - length));
}
} // namespace

// A time inside the range passes unchanged in any mode. Exactly at the stop, Repeat jumps to the
// start while BackAndForth yields the stop itself.
float WrapTime(float time, float start, float stop, int32_t wrapMode)
{
    if (time >= stop)
    {
        if (Clamps(wrapMode))
            return stop;
    }
    else if (time >= start)
    {
        return time;
    }
    else if (Clamps(wrapMode))
    {
        return start;
    }
    const float length = stop - start;
    if (wrapMode != WrapMode::Repeat && wrapMode != WrapMode::BackAndForth)
        return time;
    // An empty range has nowhere to go but its start.
    if (!(length > 0.0f))
        return start;
    return wrapMode == WrapMode::Repeat ? RepeatInRange(time, start, length)
                                        : PingPongInRange(time, start, length);
}

AnimationState::AnimationState() = default;

AnimationState::~AnimationState() = default;

void AnimationState::Init(const std::string& name, AnimationClip* clip, double time, int32_t wrapMode,
                          bool isClone)
{
    m_IsClone = isClone;
    m_Clip = clip;
    if (clip != nullptr)
    {
        ReadClip();
        // The link is how OnClipChanged reaches this state.
        clip->GetStateList().PushBack(m_ClipLink);
        m_Name = name;
    }
    m_Weight = 0.0f;
    m_WrappedTime = 0.0f;
    m_Time = 0.0;
    m_LastUpdateTime = time;
    m_Layer = 0;
    m_Speed = 1.0f;
    m_FadeOutLength = 0.0f;
    m_NextEventIndex = -1;
    m_Fading = m_Enabled = m_StopWhenFaded = m_AutoCleanup = m_AutoFadeOutStarted = m_DeletePending = false;
    // Needs the range and speed set above, as it also derives the stop time from them.
    SetWrapMode(wrapMode);
    m_Time = 0.0;
    m_WrappedTime = WrapTime(0.0f, m_RangeStart, m_RangeStop, m_WrapMode);
    m_EventSeek = EventSeek::Pending;
    m_NeedsBindings = m_LayerChanged = true;
}

void AnimationState::ReadClip()
{
    const std::pair<float, float> range = m_Clip->GetTimeRange();
    m_RangeStart = range.first;
    m_RangeStop = range.second;
    m_ClipHasEvents = !m_Clip->m_Events.empty();
}

void AnimationState::SetTime(double seconds)
{
    if (RefuseNonFinite(seconds, "time", "in AnimationState::SetTime"))
        return;
    // The unwrapped time is kept, so a later change of wrap mode can wrap it anew.
    m_Time = seconds;
    m_WrappedTime = WrapTime(static_cast<float>(seconds), m_RangeStart, m_RangeStop, m_WrapMode);
    ++m_TimeMoves;
    m_EventSeek = EventSeek::Pending;
}

void AnimationState::SetWrapMode(int32_t mode)
{
    m_WrapMode = mode;
    m_WrappedTime = WrapTime(static_cast<float>(m_Time), m_RangeStart, m_RangeStop, m_WrapMode);
    ++m_TimeMoves;
    UpdateStopTime();
}

// Only NoWrap and ClampOnce end by themselves, at the range end they are heading for. Must be
// called again whenever the speed or mode changes.
void AnimationState::UpdateStopTime()
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (m_WrapMode == WrapMode::NoWrap || m_WrapMode == WrapMode::ClampOnce)
        m_StopTime = m_Speed < 0.0f ? m_RangeStart : m_RangeStop;
    else
        m_StopTime = m_Speed < 0.0f ? -kInfinity : kInfinity;
}

void AnimationState::SetEnabled(bool enabled)
{
    // Restarts the clock on the change from disabled to enabled, so the time spent disabled is not
    // played back in one jump.
    if (enabled && !m_Enabled)
        m_LastUpdateTime = ReadDelayedCallClock().activeTime;
    m_Enabled = enabled;
}

void AnimationState::SetSpeed(float speed)
{
    if (RefuseNonFinite(speed, "speed", "in AnimationState::SetSpeed"))
        return;
    if (m_EventSeek == EventSeek::StoppedAtEvent && speed != 0.0f)
    {
        // Resumed after a handler halted the state at its event: move past it.
        int direction = speed > 0.0f ? 1 : -1;
        const float length = RangeLength();
        if (m_WrapMode == WrapMode::BackAndForth && length > 0.0f)
        {
            // Odd cycles play downwards, so events come in reverse order. With a range of 0 to 2
            // and time 3, the cycle is floor(1.5) = 1, and a positive speed steps to the previous
            // event.
            const double cycle = std::floor((m_Time - m_RangeStart) / length);
            if (IsOddCycle(cycle))
                direction = -direction;
        }
        m_NextEventIndex += direction;
        m_EventSeek = EventSeek::None;
    }
    else if (SignOf(speed) != SignOf(m_Speed))
    {
        // Playing the other way invalidates the next event, so it must be sought again.
        m_EventSeek = EventSeek::Pending;
    }
    m_Speed = speed;
    UpdateStopTime();
}

void AnimationState::SetLayer(int32_t layer)
{
    m_Layer = layer;
    m_LayerChanged = true;
}

void AnimationState::SetWeightImmediate(float weight)
{
    m_Weight = weight;
    m_Fading = m_StopWhenFaded = m_AutoFadeOutStarted = false;
}

// Rewinds the state and ends its fade but leaves the weight alone. One marked for cleanup becomes
// pending deletion only if it was still enabled.
void AnimationState::Stop()
{
    if (m_Enabled && m_AutoCleanup)
        m_DeletePending = true;
    m_Enabled = false;
    m_Fading = m_StopWhenFaded = false;
    m_Time = 0.0;
    m_WrappedTime = WrapTime(0.0f, m_RangeStart, m_RangeStop, m_WrapMode);
    ++m_TimeMoves;
    m_EventSeek = EventSeek::Pending;
}

void AnimationState::Blend(float targetWeight, float fadeLength, bool stopWhenFaded)
{
    // Weight per second: going from 0.25 to 1 over 0.5 seconds gives 1.5. Very short fades skip
    // the division and use a steep rate instead.
    const float rate =
        fadeLength > 0.001f ? (targetWeight - m_Weight) / fadeLength : (targetWeight - m_Weight) * 100000.0f;
    // A fade already heading there faster keeps its pace.
    const bool fasterToSameTarget = m_Fading && std::fabs(m_FadeTarget - targetWeight) <= 0.0001f &&
                                    std::fabs(m_FadeSpeed) > std::fabs(rate);
    if (!fasterToSameTarget)
        m_FadeSpeed = rate;
    // A target equal to the present weight gives a rate of zero, which could never pass the
    // target. The steep rate makes the next step finish the fade.
    if (std::fabs(m_FadeSpeed) <= 0.0001f)
        m_FadeSpeed = 100000.0f;
    m_FadeTarget = targetWeight;
    m_Fading = true;
    m_StopWhenFaded = stopWhenFaded;
    m_AutoFadeOutStarted = false;
}

// Returns true only if the fade's end stopped the state, not whenever the target is reached. Force
// jumps to the target at once.
bool AnimationState::UpdateFading(float deltaTime, bool force)
{
    m_Weight += m_FadeSpeed * deltaTime;
    const bool reached = m_FadeSpeed > 0.0f ? m_Weight > m_FadeTarget : m_Weight < m_FadeTarget;
    if (!force && !reached)
        return false;
    m_Weight = m_FadeTarget;
    m_Fading = m_AutoFadeOutStarted = false;
    if (!m_StopWhenFaded)
        return false;
    // Must be saved before Stop rewinds the time, as the last sampling of an ended state reads it.
    m_StopTimeWrappedTime = m_WrappedTime;
    Stop();
    return true;
}

bool AnimationState::UpdateAnimation(double now, AnimationEventReceiver* receiver)
{
    const float deltaTime = static_cast<float>(now - m_LastUpdateTime);
    m_LastUpdateTime = now;
    const float advance = m_Speed * deltaTime;
    if (advance != 0.0f)
    {
        const double previousTime = m_Time;
        const double time = m_Time + advance;
        m_Time = time;
        const float before = m_WrappedTime;
        // Compared again after the event sweep to detect a handler that moved the time.
        const uint32_t moves = m_TimeMoves;
        const float start = m_RangeStart;
        const float stop = m_RangeStop;
        const float length = stop - start;
        float wrapped = before + advance;
        bool wrappedPast = false;
        bool wrappedBelow = false;
        bool sweep = m_ClipHasEvents && m_Clip != nullptr && receiver != nullptr;
        switch (m_WrapMode)
        {
        case WrapMode::NoWrap:
            break;
        case WrapMode::ClampOnce:
        case WrapMode::HoldLast:
            wrapped = std::min(std::max(static_cast<float>(time), start), stop);
            break;
        case WrapMode::Repeat:
            // Only a step that leaves the range is wrapped again, and then from the running time.
            // The flags tell the event sweep which end was crossed.
            if (!(start <= wrapped && wrapped < stop))
            {
                wrappedPast = wrapped >= stop;
                wrappedBelow = !wrappedPast;
                const double from = time - start;
                wrapped = length > 0.0f
                              ? static_cast<float>(start + (from - length * std::floor(from / length)))
                              : start;
            }
            break;
        case WrapMode::BackAndForth:
            wrapped = length > 0.0f ? PingPongInRange(static_cast<float>(time), start, length) : start;
            break;
        default:
            ReportLogMessage("Unknown wrapMode", 0, "", 0, kLogModeError);
            sweep = false;
            break;
        }
        if (sweep)
            SweepEvents(previousTime, time, wrapped, wrappedPast, wrappedBelow, *receiver);
        // A handler that moved the state keeps its own wrapped time.
        if (m_TimeMoves == moves)
            m_WrappedTime = wrapped;
    }

    bool stopped = false;
    if ((m_WrapMode == WrapMode::NoWrap || m_WrapMode == WrapMode::ClampOnce) && !m_AutoFadeOutStarted)
    {
        const float fadeOut = m_FadeOutLength;
        // Measures how far playback is past the point where fading out begins. At speed 1, with
        // stop time 2 and a fade of 0.5, time 1.6 is 0.1 past 1.5.
        const double overshoot =
            m_Speed >= 0.0f ? m_Time - (m_StopTime - fadeOut) : (m_StopTime + fadeOut) - m_Time;
        if (overshoot > 0.0)
        {
            Blend(0.0f, fadeOut, true);
            // Set after Blend, which clears it. It keeps later updates from starting the fade
            // again.
            m_AutoFadeOutStarted = true;
            stopped = UpdateFading(static_cast<float>(overshoot), fadeOut == 0.0f);
        }
    }
    // UpdateFading stands first so that an earlier stop does not skip it.
    if (m_Fading)
        stopped = UpdateFading(deltaTime, false) || stopped;
    return stopped;
}

void AnimationState::OnClipChanged(AnimationClip* clip, ClipStateList& states)
{
    if (clip != nullptr)
    {
        states.ForEach(
            [](AnimationState& state)
            {
                // The range and event flag are copies of clip data and go stale when the clip
                // changes; the curves need binding again too.
                state.ReadClip();
                state.m_NeedsBindings = true;
            });
        return;
    }
    states.ForEach(
        [](AnimationState& state)
        {
            state.m_Clip = nullptr;
            state.m_ClipHasEvents = false;
            state.m_NeedsBindings = true;
        });
    // Unlinked only after the walk, which follows these links.
    states.UnlinkAll();
}
