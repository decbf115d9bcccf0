#pragma once

// Runs a bound behaviour's method from its class's script method cache: a
// state message passes (animator, state record, layer), a machine message
// (animator, machine hash); the longer form of either also gets the
// controller playable, null here, as no script playable stands for an
// animator's own.

#include "Runtime/Animator/StateMachineBehaviourMessages.h"

class Object;

class StateMachineBehaviourScriptCalls final : public StateMachineBehaviourInvoker
{
public:
    // The object scripts receive as the animator.
    explicit StateMachineBehaviourScriptCalls(Object& animator) : m_Animator(animator) {}

    Outcome Invoke(int32_t behaviourInstanceID, const BehaviourMessageArguments& arguments) override;

private:
    Object& m_Animator;
};
