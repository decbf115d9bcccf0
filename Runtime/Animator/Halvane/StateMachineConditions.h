#pragma once

#include "Runtime/Animator/Halvane/StateMachineConstant.h"
#include "Runtime/Animator/Halvane/ValueArray.h"

// Whether a transition's exit time and conditions let it fire. Parameters are
// found by id in the controller's parameter layout and read from its current
// values; one that is missing, of another kind than the mode asks for, or a
// mode this system does not know, never holds.
namespace halvane::animation
{
struct TransitionTest
{
    bool m_Fires = false;
    // How far past the exit time the source already is, in normalised time.
    float m_Remainder = 0.0f;
};

bool EvaluateCondition(const ConditionConstant& condition, const ValueArrayConstant* parameters,
                       const ValueArray& values);
bool AllConditionsHold(const ConditionArray& conditions, const ValueArrayConstant* parameters,
                       const ValueArray& values);

// `previous` and `current` are the source's normalised times before and after
// this frame. An exit time up to 1 is crossed once a cycle, a later one once.
TransitionTest EvaluateTransition(const TransitionConstant& transition, float current, float previous,
                                  const ValueArrayConstant* parameters, const ValueArray& values);
} // namespace halvane::animation
