/*
 * Plays a prop's clip when the runner enters its trigger, at a pace taken from the runner's speed.
 * Awake finds the animation, ResetPose holds the prop at the clip's start, and OnTriggerEnter
 * calls Play once it has recognised the runner. MessageRelay is a separate component that forwards
 * a call as a message to its target.
 */
#include "game/track/RunnerTouchAnimation.h"

#include "game/common/EnginePresence.h"
#include "game/gameplay/RunnerState.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/String.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/Transform.h"

namespace Game
{
namespace
{
PlayerCharacter& RequiredRunner()
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!IsPresent(runner))
        brisol::RaiseNullReference("The run has no runner");
    return *runner;
}
} // namespace

BRISOL_REGISTER(RunnerTouchAnimation, "Bilm", "Game")
void RunnerTouchAnimation::Bind(brisol::ClassBuilder<RunnerTouchAnimation>& c)
{
    c.Field("ClipName", &RunnerTouchAnimation::ClipName);
    c.Method<&RunnerTouchAnimation::ResetPose>("ResetPose");
    c.Method<&RunnerTouchAnimation::Play>("Play");
}

void RunnerTouchAnimation::ctor()
{
    ClipName = brisol::NewStringFromUTF8(kDefaultClip);
}

void RunnerTouchAnimation::Awake()
{
    PropAnimation = GetComponentInChildren<OrvexEngine::Animation>();
}

void RunnerTouchAnimation::ResetPose()
{
    if (!IsPresent(PropAnimation))
        return;
    PropAnimation->Stop();
    PropAnimation->Play(ClipName);
    if (const Ref<OrvexEngine::AnimationState> state = PropAnimation->get_Item(ClipName); !state.IsNull())
    {
        // The clip stays started but at speed zero and time zero, which holds the prop in its
        // first pose.
        state->set_speed(0.0f);
        state->set_normalizedTime(0.0f);
    }
}

void RunnerTouchAnimation::OnTriggerEnter(Ref<OrvexEngine::Collider> other)
{
    PlayerCharacter& runner = RequiredRunner();
    // The objects are compared by identity, so a collider on another object, even a child of the
    // runner, does not start the clip.
    if (IsPresent(other) && other->get_gameObject().Get() == runner.get_gameObject().Get())
        Play();
}

// A missing runner or animation raises here, whereas ResetPose returns quietly without an
// animation.
void RunnerTouchAnimation::Play()
{
    PlayerCharacter& runner = RequiredRunner();
    if (!IsPresent(PropAnimation))
        brisol::RaiseNullReference("The prop has no animation");
    // A speed of 15 plays the clip at 1.5. With no run speed the state keeps the speed it had,
    // which is zero after ResetPose.
    if (runner.GetRunSpeed() > 0.0f)
    {
        if (const Ref<OrvexEngine::AnimationState> state = PropAnimation->get_Item(ClipName); !state.IsNull())
            state->set_speed(runner.GetSpeed() / 10.0f);
    }
    PropAnimation->Play(ClipName);
}

BRISOL_REGISTER(MessageRelay, "Bilm", "Game")
void MessageRelay::Bind(brisol::ClassBuilder<MessageRelay>& c)
{
    c.Field("Target", &MessageRelay::Target);
    c.Method<&MessageRelay::Relay>("Relay");
}

void MessageRelay::Start()
{
    // A Target that is already present is kept. An object without a parent leaves it unset, and
    // Relay then does nothing.
    if (!IsPresent(Target) && IsPresent(get_transform()->get_parent()))
        Target = get_transform()->get_parent()->get_gameObject();
}

void MessageRelay::Relay(Ref<brisol::Object> argument)
{
    if (IsPresent(Target))
        Target->SendMessage(brisol::NewStringFromUTF8(kMessage), argument,
                            OrvexEngine::SendMessageOptions::DontRequireReceiver);
}
} // namespace Game
