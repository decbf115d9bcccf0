#pragma once

// Plays the clips of an Animation forward or backward on the real-time
// clock, so animated menus keep playing while the game is paused: it moves
// the clip times itself and samples the animation each frame, then, when
// every clip has reached its end, reports once (handler, then message by
// name) and can deactivate its object.

#include "platform/brisol/Delegate.h"
#include "scriptapi/Animation.h"
#include "scriptapi/GameObject.h"
#include "toolkit/IgnoreTimeScale.h"
#include "toolkit/UITweener.h"

#include <cstdint>

namespace Toolkit
{

enum class ActivationRule : int32_t
{
    LeaveInactive = 0,
    ActivateFirst = 1,
};

enum class DeactivationRule : int32_t
{
    AfterReverse = -1,
    Never = 0,
    AfterForward = 1,
};

class ActiveAnimation;

class ActiveAnimationFinishedHandler : public brisol::DelegateType<void, brisol::Ref<ActiveAnimation>>
{
    BRISOL_CLASS(ActiveAnimationFinishedHandler, brisol::MulticastDelegate)
};

class ActiveAnimation : public IgnoreTimeScale
{
    BRISOL_CLASS(ActiveAnimation, IgnoreTimeScale)

public:
    // Null when the animated object is inactive and may not be activated.
    static brisol::Ref<ActiveAnimation> Play(brisol::Ref<OrvexEngine::Animation> animation,
                                             brisol::Ref<brisol::String> clipName, PlayDirection direction,
                                             ActivationRule activation, DeactivationRule deactivation);
    static brisol::Ref<ActiveAnimation> Play(brisol::Ref<OrvexEngine::Animation> animation,
                                             brisol::Ref<brisol::String> clipName, PlayDirection direction);
    static brisol::Ref<ActiveAnimation> Play(brisol::Ref<OrvexEngine::Animation> animation,
                                             PlayDirection direction);

    void Rewind();
    void Update();

    brisol::Ref<ActiveAnimationFinishedHandler> finishedHandler;
    brisol::Ref<OrvexEngine::GameObject> notifyTarget;
    brisol::Ref<brisol::String> finishedMessage;
    brisol::Ref<OrvexEngine::Animation> animation;
    int32_t lastDirection;
    int32_t deactivateDirection;
    bool notifyPending;

private:
    void PlayClips(const brisol::Ref<brisol::String>& clipName, PlayDirection direction);
    bool StepClips(float delta);
    void Notify();
};

} // namespace Toolkit

BRISOL_ENUM(Toolkit::ActivationRule)
BRISOL_ENUM(Toolkit::DeactivationRule)
