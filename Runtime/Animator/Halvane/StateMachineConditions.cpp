/*
 * Decides whether a transition fires in the current frame. The exit time is tested first and the
 * conditions after it, and all of them have to hold. A condition finds its parameter by id in the
 * layout, whose type and index then select the array and element to read. Values are only read, so
 * a trigger that let a transition fire is still set afterwards.
 */
#include "Runtime/Animator/Halvane/StateMachineConditions.h"

#include <cmath>

namespace halvane::animation
{
namespace
{
bool HoldsForNumber(uint32_t mode, float value, float threshold, bool isInteger)
{
    switch (mode)
    {
    case kConditionGreater:
        return value > threshold;
    case kConditionLess:
        return value < threshold;
    case kConditionEquals:
        // Equality modes are for integers; on a float parameter neither of them holds, not even
        // kConditionNotEqual.
        return isInteger && value == threshold;
    case kConditionNotEqual:
        return isInteger && value != threshold;
    default:
        return false;
    }
}

// Where the exit time falls between the two times, if it does.
TransitionTest CrossExitTime(float exitTime, float previous, float current)
{
    if (exitTime > 1.0f)
    {
        // Open at previous and closed at current, so frames that follow on from each other neither
        // miss a crossing nor count it twice. Exit time 2.5 between 2.25 and 2.75 fires with
        // remainder 0.25.
        if (previous < exitTime && exitTime <= current)
            return {true, current - exitTime};
        return {};
    }
    const float previousFraction = previous - std::trunc(previous);
    const float currentFraction = current - std::trunc(current);
    // Wrapped into a new cycle: the crossing may lie on either side of it.
    const bool wrapped = previousFraction > currentFraction;
    // Going from 0.9 to 1.2, the fractions are 0.9 and 0.2. Seen from the new cycle the frame
    // spans -0.1 to 0.2, which catches exit time 0.1 with remainder 0.1; seen from the old one it
    // spans 0.9 to 1.2, which catches 0.95 with remainder 0.25.
    const float low = wrapped ? previousFraction - 1.0f : previousFraction;
    const float high = wrapped ? currentFraction + 1.0f : currentFraction;
    if (low < exitTime && exitTime <= currentFraction)
        return {true, currentFraction - exitTime};
    if (previousFraction < exitTime && exitTime <= high)
        return {true, high - exitTime};
    return {};
}
} // namespace

bool EvaluateCondition(const ConditionConstant& condition, const ValueArrayConstant* parameters,
                       const ValueArray& values)
{
    const int32_t slot = FindValueIndex(parameters, condition.m_ParameterID);
    if (slot < 0)
        return false;
    const ValueConstant& parameter = parameters->m_ValueArray.data()[slot];
    // The slot is a position in the layout, while m_Index is a position within the array of the
    // parameter's own type.
    const auto index = static_cast<int32_t>(parameter.m_Index);
    switch (parameter.m_Type)
    {
    case kBoolValue:
    case kTriggerValue:
    {
        const bool* value = ElementAt(values.m_BoolValues, index);
        if (value == nullptr)
            return false;
        return condition.m_ConditionMode == kConditionIf      ? *value
               : condition.m_ConditionMode == kConditionIfNot ? !*value
                                                              : false;
    }
    case kIntValue:
    {
        const int32_t* value = ElementAt(values.m_IntValues, index);
        return value != nullptr && HoldsForNumber(condition.m_ConditionMode, static_cast<float>(*value),
                                                  condition.m_Threshold, true);
    }
    case kFloatValue:
    {
        const float* value = ElementAt(values.m_FloatValues, index);
        return value != nullptr &&
               HoldsForNumber(condition.m_ConditionMode, *value, condition.m_Threshold, false);
    }
    default:
        return false;
    }
}

bool AllConditionsHold(const ConditionArray& conditions, const ValueArrayConstant* parameters,
                       const ValueArray& values)
{
    for (uint32_t i = 0; i < conditions.size(); ++i)
    {
        // An empty slot fails the whole list, whereas a list with no entries holds.
        const ConditionConstant* condition = RecordAt(conditions, i);
        if (condition == nullptr || !EvaluateCondition(*condition, parameters, values))
            return false;
    }
    return true;
}

TransitionTest EvaluateTransition(const TransitionConstant& transition, float current, float previous,
                                  const ValueArrayConstant* parameters, const ValueArray& values)
{
    const bool hasConditions = transition.m_ConditionConstantArray.size() != 0;
    // With neither conditions nor an exit time the transition stays at false and does not fire.
    TransitionTest test{hasConditions, 0.0f};
    if (transition.m_HasExitTime)
    {
        test = CrossExitTime(transition.m_ExitTime, previous, current);
        if (!test.m_Fires)
            return test;
    }
    // Conditions count only in a frame that crosses the exit time, when there is one; if they turn
    // true just after, an exit time up to 1 has to be crossed again in a later cycle.
    if (hasConditions)
        test.m_Fires = AllConditionsHold(transition.m_ConditionConstantArray, parameters, values);
    return test;
}
} // namespace halvane::animation
