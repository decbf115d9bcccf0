/*
 * Turns elapsed time into a progress value, eases it and hands the result to ApplyFactor. Update
 * adds rate times delta to progress, then goes to Sample, or to Finish when a one-shot tween has
 * run past an end. signedRate holds speed and direction together: Play, Toggle, Rewind and the
 * ping-pong turn change its sign, and get_rate recomputes it when duration no longer matches
 * cachedDuration. Code that sets a direction must therefore call get_rate first, or the
 * recomputation would overwrite the sign.
 */
#include "toolkit/UITweener.h"

#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Object.h"
#include "scriptapi/Time.h"

#include <cmath>

BRISOL_REGISTER_ENUM(Toolkit::TweenEasing, "Bilm", "", "UITweener/Easing")
{
    c.Value("Linear", Toolkit::TweenEasing::Linear);
    c.Value("EaseIn", Toolkit::TweenEasing::EaseIn);
    c.Value("EaseOut", Toolkit::TweenEasing::EaseOut);
    c.Value("EaseInOut", Toolkit::TweenEasing::EaseInOut);
    c.Value("BounceIn", Toolkit::TweenEasing::BounceIn);
    c.Value("BounceOut", Toolkit::TweenEasing::BounceOut);
}

BRISOL_REGISTER_ENUM(Toolkit::TweenPlayback, "Bilm", "", "UITweener/Playback")
{
    c.Value("Once", Toolkit::TweenPlayback::Once);
    c.Value("Loop", Toolkit::TweenPlayback::Loop);
    c.Value("PingPong", Toolkit::TweenPlayback::PingPong);
}

BRISOL_REGISTER_ENUM(Toolkit::PlayDirection, "Bilm", "", "PlayDirection")
{
    c.Value("Reverse", Toolkit::PlayDirection::Reverse);
    c.Value("Toggle", Toolkit::PlayDirection::Toggle);
    c.Value("Forward", Toolkit::PlayDirection::Forward);
}

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Mathf;
using OrvexEngine::Time;

namespace
{

constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
// Progress per second of a tween without a positive duration.
constexpr float kInstantRate = 1000.0f;

} // namespace

BRISOL_REGISTER_NAMED(UITweenerFinishedHandler, "Bilm", "", "UITweener/FinishedHandler")
void UITweenerFinishedHandler::Bind(brisol::ClassBuilder<UITweenerFinishedHandler>&) {}

BRISOL_REGISTER(UITweener, "Bilm", "")
void UITweener::Bind(brisol::ClassBuilder<UITweener>& c)
{
    c.Field("finishedHandler", &UITweener::finishedHandler);
    c.Field("easing", &UITweener::easing);
    c.Field("playback", &UITweener::playback);
    c.Field("useRealTime", &UITweener::useRealTime);
    c.Field("startDelay", &UITweener::startDelay);
    c.Field("duration", &UITweener::duration);
    c.Field("sharpenCurve", &UITweener::sharpenCurve);
    c.Field("groupId", &UITweener::groupId);
    c.Field("notifyTarget", &UITweener::notifyTarget);
    c.Field("finishedMessage", &UITweener::finishedMessage);
    c.Field("startTime", &UITweener::startTime);
    c.Field("cachedDuration", &UITweener::cachedDuration);
    c.Field("signedRate", &UITweener::signedRate);
    c.Field("progress", &UITweener::progress);
    c.Method<&UITweener::OnEnable>("OnEnable");
    c.Method<&UITweener::Start>("Start");
    c.Method<&UITweener::Update>("Update");
}

void UITweener::ctor()
{
    easing = TweenEasing::EaseInOut;
    playback = TweenPlayback::Once;
    useRealTime = true;
    duration = 1.0f;
    signedRate = 1.0f;
}

float UITweener::get_rate()
{
    // The rate is derived again only after a change of duration, so a reversed sign survives from
    // frame to frame. A new duration gives a positive rate, for example 0.5 seconds gives 2 per
    // second.
    if (duration != cachedDuration)
    {
        cachedDuration = duration;
        signedRate = duration > 0.0f ? std::fabs(1.0f / duration) : kInstantRate;
    }
    return signedRate;
}

void UITweener::OnEnable()
{
    IgnoreTimeScale::OnEnable();
    startTime = Time::get_realtimeSinceStartup() + startDelay;
}

void UITweener::Start()
{
    // Counts the delay from the first frame, then runs Update so that a tween without a delay
    // shows its first value at once.
    startTime = Time::get_realtimeSinceStartup() + startDelay;
    Update();
}

void UITweener::Update()
{
    const float delta = useRealTime ? StepRealTime() : Time::get_deltaTime();
    // The delay is measured in real time even when the tween itself runs on scaled time. The delta
    // just read is dropped while waiting, so progress does not move.
    if (Time::get_realtimeSinceStartup() < startTime)
        return;
    progress += get_rate() * delta;
    if (playback == TweenPlayback::Loop)
    {
        // Wraps at both ends, so a loop played in reverse keeps cycling too.
        if (progress > 1.0f || progress < 0.0f)
            progress -= std::floor(progress);
    }
    else if (playback == TweenPlayback::PingPong)
    {
        if (progress > 1.0f)
        {
            // Folds the overshoot back: 1.25 becomes 0.75 and the rate turns negative. At the
            // lower end -0.25 becomes 0.25. Taking only the fraction keeps progress in range after
            // a very long frame.
            progress = 1.0f - (progress - std::floor(progress));
            signedRate = -signedRate;
        }
        else if (progress < 0.0f)
        {
            progress = -progress;
            progress -= std::floor(progress);
            signedRate = -signedRate;
        }
    }
    if (playback == TweenPlayback::Once && (progress > 1.0f || progress < 0.0f))
        Finish();
    else
        Sample(progress, false);
}

void UITweener::Finish()
{
    // Clamping puts progress at exactly 0 or 1, which the equality tests at the end of this method
    // rely on. The final value is applied before the receivers are called, so they see the end
    // state.
    progress = Mathf::Clamp01(progress);
    Sample(progress, true);
    Ref<UITweener> self(this);
    if (finishedHandler)
        finishedHandler->Invoke(self);
    if (OrvexEngine::Object::op_Implicit(notifyTarget) && !brisol::IsNullOrEmpty(finishedMessage.Get()))
        notifyTarget->SendMessage(finishedMessage, self,
                                  OrvexEngine::SendMessageOptions::DontRequireReceiver);
    // A receiver that turned the tween round or rewound it keeps it running.
    if ((progress == 1.0f && signedRate > 0.0f) || (progress == 0.0f && signedRate < 0.0f))
        set_enabled(false);
}

void UITweener::Sample(float factor, bool finished)
{
    ApplyFactor(Ease(Mathf::Clamp01(factor)), finished);
}

// Expects v between 0 and 1, which Sample ensures by clamping. Linear and unlisted values return v
// unchanged.
float UITweener::Ease(float v) const
{
    switch (easing)
    {
    case TweenEasing::EaseIn:
        v = 1.0f - std::sin(kHalfPi * (1.0f - v));
        // At v = 0.5 the sine curve gives about 0.293, and sharpening squares it to about 0.086.
        return sharpenCurve ? v * v : v;
    case TweenEasing::EaseOut:
        v = std::sin(kHalfPi * v);
        return sharpenCurve ? 1.0f - (1.0f - v) * (1.0f - v) : v;
    case TweenEasing::EaseInOut:
    {
        v = v - std::sin(kTwoPi * v) / kTwoPi;
        if (!sharpenCurve)
            return v;
        // Sharpening works on the distance from the middle, mapped to -1..1. At v = 0.25 the plain
        // curve gives about 0.091, so w is -0.818, rest is 0.182 and the result is about 0.017.
        const float w = 2.0f * v - 1.0f;
        const float sign = w >= 0.0f ? 1.0f : -1.0f;
        const float rest = 1.0f - std::fabs(w);
        return sign * (1.0f - rest * rest) * 0.5f + 0.5f;
    }
    case TweenEasing::BounceIn:
        return BounceLogic(v);
    case TweenEasing::BounceOut:
        // Mirrors the bounce in both axes, which moves the small bounces from the end of the tween
        // to its start.
        return 1.0f - BounceLogic(1.0f - v);
    default:
        return v;
    }
}

// Four parabolas that meet at height 1, with low points of 0.75, 0.9375 and 0.984375 in the later
// three. At t = 0.5 the second gives about 0.766, and at t = 1 the last gives 1.
float UITweener::BounceLogic(float t)
{
    constexpr float k = 7.5625f;
    if (t < 0.363636f)
        return k * t * t;
    if (t < 0.727272f)
    {
        t -= 0.545454f;
        return k * t * t + 0.75f;
    }
    if (t < 0.90909f)
    {
        t -= 0.818181f;
        return k * t * t + 0.9375f;
    }
    t -= 0.9545454f;
    return k * t * t + 0.984375f;
}

void UITweener::Play(bool forward)
{
    const float magnitude = std::fabs(get_rate());
    signedRate = forward ? magnitude : -magnitude;
    set_enabled(true);
}

void UITweener::Toggle()
{
    // A tween at progress 0 can only go forward; anywhere else the current direction is reversed.
    signedRate = progress > 0.0f ? -get_rate() : std::fabs(get_rate());
    set_enabled(true);
}

void UITweener::ResetToStart()
{
    // Only moves progress. The new value reaches the subclass with the next Sample.
    progress = signedRate < 0.0f ? 1.0f : 0.0f;
}

void UITweener::Rewind(float newDuration)
{
    duration = newDuration;
    progress = 0.0f;
    // With an unchanged duration get_rate leaves signedRate alone, so an earlier reverse run has
    // to be undone here.
    signedRate = std::fabs(signedRate);
    playback = TweenPlayback::Once;
    // Receivers from an earlier use of the same component are dropped; callers set theirs after
    // Begin returns.
    notifyTarget = nullptr;
    finishedMessage = nullptr;
    finishedHandler = nullptr;
    set_enabled(true);
    if (newDuration <= 0.0f)
    {
        // Shows the end state without going through Finish, so progress stays at 0.
        Sample(1.0f, true);
        set_enabled(false);
    }
}

} // namespace Toolkit
