#pragma once

// The base of the toolkit's component tweens: drives a progress value from 0
// to 1 over a duration, after an optional real-time delay, once, looping or
// ping-ponging, on the real-time clock or on scaled game time; shapes it with
// an easing curve and hands it to the subclass, which applies it to one
// property. A one-shot tween that ends reports it (handler, then message by
// name) and disables itself unless a receiver turned it round.

#include "platform/brisol/Delegate.h"
#include "scriptapi/GameObject.h"
#include "toolkit/IgnoreTimeScale.h"

#include <cstdint>

namespace Toolkit
{

enum class TweenEasing : int32_t
{
    Linear = 0,
    EaseIn = 1,
    EaseOut = 2,
    EaseInOut = 3,
    BounceIn = 4,
    BounceOut = 5,
};

enum class TweenPlayback : int32_t
{
    Once = 0,
    Loop = 1,
    PingPong = 2,
};

// Shared by the tweens, the active animation and the buttons that start them.
enum class PlayDirection : int32_t
{
    Reverse = -1,
    Toggle = 0,
    Forward = 1,
};

class UITweener;

class UITweenerFinishedHandler : public brisol::DelegateType<void, brisol::Ref<UITweener>>
{
    BRISOL_CLASS(UITweenerFinishedHandler, brisol::MulticastDelegate)
};

class UITweener : public IgnoreTimeScale
{
    BRISOL_CLASS(UITweener, IgnoreTimeScale)

public:
    void ctor();

    float get_rate();
    float get_progress() const { return progress; }
    PlayDirection get_direction() const
    {
        return signedRate < 0.0f ? PlayDirection::Reverse : PlayDirection::Forward;
    }

    void OnEnable() override;
    void Start();
    void Update();
    void Sample(float factor, bool finished);
    static float BounceLogic(float t);
    void Play(bool forward);
    void Toggle();
    void ResetToStart();

    // Gets or adds the tween on the object, rewinds it and plays it forward
    // once; a duration of 0 or less shows the end state at once and leaves
    // the tween disabled.
    template <typename T>
    static brisol::Ref<T> Begin(brisol::Ref<OrvexEngine::GameObject> gameObject, float duration)
    {
        brisol::Ref<T> tween = gameObject->GetComponent<T>();
        if (!tween)
            tween = gameObject->AddComponent<T>();
        tween->Rewind(duration);
        return tween;
    }

    brisol::Ref<UITweenerFinishedHandler> finishedHandler;
    TweenEasing easing;
    TweenPlayback playback;
    bool useRealTime;
    float startDelay;
    float duration;
    bool sharpenCurve;
    int32_t groupId;
    brisol::Ref<OrvexEngine::GameObject> notifyTarget;
    brisol::Ref<brisol::String> finishedMessage;
    float startTime;
    float cachedDuration;
    float signedRate;
    float progress;

protected:
    virtual void ApplyFactor(float value, bool finished) = 0;

private:
    void Rewind(float newDuration);
    void Finish();
    float Ease(float value) const;
};

} // namespace Toolkit

BRISOL_ENUM(Toolkit::TweenEasing)
BRISOL_ENUM(Toolkit::TweenPlayback)
BRISOL_ENUM(Toolkit::PlayDirection)
