/*
 * Starts an animation through the static Play calls, then lets Update drive it until the component
 * switches itself off. Play finds or adds the player on the animated object, drops the callbacks
 * of an earlier play and hands over to PlayClips, which sets speeds and start times. Update then
 * takes a real-time step, has StepClips move and sample the states, and calls Notify once none of
 * them is still running. The direction PlayClips stores is what a later Toggle, Rewind and the
 * deactivation test in Notify go by.
 */
#include "toolkit/ActiveAnimation.h"

#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Object.h"
#include "toolkit/UITools.h"

#include <cmath>

BRISOL_REGISTER_ENUM(Toolkit::ActivationRule, "Bilm", "", "ActivationRule")
{
    c.Value("LeaveInactive", Toolkit::ActivationRule::LeaveInactive);
    c.Value("ActivateFirst", Toolkit::ActivationRule::ActivateFirst);
}

BRISOL_REGISTER_ENUM(Toolkit::DeactivationRule, "Bilm", "", "DeactivationRule")
{
    c.Value("AfterReverse", Toolkit::DeactivationRule::AfterReverse);
    c.Value("Never", Toolkit::DeactivationRule::Never);
    c.Value("AfterForward", Toolkit::DeactivationRule::AfterForward);
}

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Animation;
using OrvexEngine::AnimationState;

BRISOL_REGISTER_NAMED(ActiveAnimationFinishedHandler, "Bilm", "", "ActiveAnimation/FinishedHandler")
void ActiveAnimationFinishedHandler::Bind(brisol::ClassBuilder<ActiveAnimationFinishedHandler>&) {}

BRISOL_REGISTER(ActiveAnimation, "Bilm", "")
void ActiveAnimation::Bind(brisol::ClassBuilder<ActiveAnimation>& c)
{
    c.Field("finishedHandler", &ActiveAnimation::finishedHandler);
    c.Field("notifyTarget", &ActiveAnimation::notifyTarget);
    c.Field("finishedMessage", &ActiveAnimation::finishedMessage);
    c.Field("animation", &ActiveAnimation::animation);
    c.Field("lastDirection", &ActiveAnimation::lastDirection);
    c.Field("deactivateDirection", &ActiveAnimation::deactivateDirection);
    c.Field("notifyPending", &ActiveAnimation::notifyPending);
    c.Method<&ActiveAnimation::Update>("Update");
}

// The animation is used before any test, so it must refer to an object. When the inactive object
// makes this return null, nothing has been changed yet: an earlier player keeps its callbacks and
// direction.
Ref<ActiveAnimation> ActiveAnimation::Play(Ref<Animation> animation, Ref<brisol::String> clipName,
                                           PlayDirection direction, ActivationRule activation,
                                           DeactivationRule deactivation)
{
    Ref<OrvexEngine::GameObject> animated = animation->get_gameObject();
    if (!UITools::GetActive(animated))
    {
        if (activation != ActivationRule::ActivateFirst)
            return nullptr;
        UITools::SetActive(animated, true);
    }
    Ref<ActiveAnimation> player = animated->GetComponent<ActiveAnimation>();
    // Update disables the component at the end of a play, so a reused one must be enabled again to
    // be stepped.
    if (player)
        player->set_enabled(true);
    else
        player = animated->AddComponent<ActiveAnimation>();
    player->deactivateDirection = static_cast<int32_t>(deactivation);
    // Callbacks belong to a single play. Callers set them on the returned player, since values set
    // before this call are lost here.
    player->notifyTarget = nullptr;
    player->finishedMessage = nullptr;
    player->finishedHandler = nullptr;
    player->animation = animation;
    player->PlayClips(clipName, direction);
    return player;
}

Ref<ActiveAnimation> ActiveAnimation::Play(Ref<Animation> animation, Ref<brisol::String> clipName,
                                           PlayDirection direction)
{
    return Play(animation, clipName, direction, ActivationRule::LeaveInactive, DeactivationRule::Never);
}

Ref<ActiveAnimation> ActiveAnimation::Play(Ref<Animation> animation, PlayDirection direction)
{
    return Play(animation, nullptr, direction, ActivationRule::LeaveInactive, DeactivationRule::Never);
}

void ActiveAnimation::PlayClips(const Ref<brisol::String>& clipName, PlayDirection direction)
{
    if (!OrvexEngine::Object::op_Implicit(animation))
        return;
    // This component advances the clips; the engine must not as well.
    animation->set_enabled(false);
    // Toggle is resolved first because the code below needs a real direction. Anything but a
    // stored Forward turns into Forward.
    if (direction == PlayDirection::Toggle)
        direction = lastDirection == static_cast<int32_t>(PlayDirection::Forward) ? PlayDirection::Reverse
                                                                                  : PlayDirection::Forward;
    const bool named = !brisol::IsNullOrEmpty(clipName.Get());
    if (!named)
    {
        // Clips already playing are not started again, so a change of direction halfway carries on
        // from the current time.
        if (!animation->get_isPlaying())
            animation->Play();
    }
    else if (!animation->IsPlaying(clipName))
    {
        animation->Play(clipName);
    }
    const float sign = static_cast<float>(direction);
    const int32_t count = animation->GetStateCount();
    for (int32_t index = 0; index < count; ++index)
    {
        Ref<AnimationState> state = animation->GetStateAtIndex(index);
        if (named && !brisol::StringEquals(state->get_name().Get(), clipName.Get()))
            continue;
        // Taking the absolute value first makes the result independent of earlier plays: a speed
        // of -2 played backward again stays -2 instead of flipping to 2.
        state->set_speed(std::fabs(state->get_speed()) * sign);
        const float length = state->get_length();
        // A clip resting at the end it would run towards starts from the opposite one. Exact
        // comparison works because StepClips clamps to exactly 0 or the length. With length 2,
        // Forward at time 2 restarts at 0, while at 0.7 it continues from 0.7.
        if (direction == PlayDirection::Forward && state->get_time() == length)
            state->set_time(0.0f);
        else if (direction == PlayDirection::Reverse && state->get_time() == 0.0f)
            state->set_time(length);
    }
    lastDirection = static_cast<int32_t>(direction);
    notifyPending = true;
}

// Moves the states back to where the last direction starts: the end for Reverse, 0 for Forward.
// Only the times change; the pose is not sampled here.
void ActiveAnimation::Rewind()
{
    if (!OrvexEngine::Object::op_Implicit(animation))
        return;
    const int32_t count = animation->GetStateCount();
    for (int32_t index = 0; index < count; ++index)
    {
        Ref<AnimationState> state = animation->GetStateAtIndex(index);
        if (lastDirection == static_cast<int32_t>(PlayDirection::Reverse))
            state->set_time(state->get_length());
        else if (lastDirection == static_cast<int32_t>(PlayDirection::Forward))
            state->set_time(0.0f);
    }
}

void ActiveAnimation::Update()
{
    const float delta = StepRealTime();
    if (delta == 0.0f)
        return;
    // If the animation no longer tests true, the component is disabled without reporting a finish.
    if (OrvexEngine::Object::op_Implicit(animation))
    {
        if (StepClips(delta))
            return;
        if (notifyPending)
            Notify();
    }
    set_enabled(false);
}

bool ActiveAnimation::StepClips(float delta)
{
    bool playing = false;
    const int32_t count = animation->GetStateCount();
    for (int32_t index = 0; index < count; ++index)
    {
        Ref<AnimationState> state = animation->GetStateAtIndex(index);
        const float move = state->get_speed() * delta;
        float time = state->get_time() + move;
        const float length = state->get_length();
        // The sign of the move decides which end counts. With length 2 and a step of 0.5, time 1.9
        // becomes 2.4 and is held at 2; at speed -1, time 0.3 becomes -0.2 and is held at 0. Both
        // count as finished.
        if (move < 0.0f)
        {
            if (time > 0.0f)
                playing = true;
            else
                time = 0.0f;
        }
        else if (time < length)
        {
            playing = true;
        }
        else
        {
            time = length;
        }
        state->set_time(time);
    }
    // Sampling also happens on the finishing step, so the end pose is applied before Notify runs.
    // The animation is enabled just for this call and then handed back disabled, as PlayClips left
    // it.
    animation->set_enabled(true);
    animation->Sample();
    animation->set_enabled(false);
    return playing;
}

void ActiveAnimation::Notify()
{
    // Lowered before the callbacks, so a nested Update during one of them cannot report the same
    // finish twice.
    notifyPending = false;
    Ref<ActiveAnimation> self(this);
    if (finishedHandler)
        finishedHandler->Invoke(self);
    if (OrvexEngine::Object::op_Implicit(notifyTarget) && !brisol::IsNullOrEmpty(finishedMessage.Get()))
        notifyTarget->SendMessage(finishedMessage, self,
                                  OrvexEngine::SendMessageOptions::DontRequireReceiver);
    // Never is 0 and is ruled out by the first test; the other rules use the stored direction's
    // number, so AfterReverse (-1) matches only a direction stored as -1.
    if (deactivateDirection != 0 && deactivateDirection == lastDirection)
        UITools::SetActive(get_gameObject(), false);
}

} // namespace Toolkit
