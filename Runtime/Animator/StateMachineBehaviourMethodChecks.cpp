/*
 * Connects the behaviour messages to the script method cache. Each message gets a checker that
 * compares a script method with the parameter lists the sender can supply, choosing the list by
 * the method's own parameter count. Registration and removal walk one table and take slot numbers
 * from the message code, so they touch the same slots.
 */
#include "Runtime/Animator/StateMachineBehaviourMethodChecks.h"

#include "Runtime/Animator/AnimationScriptingClasses.h"
#include "Runtime/Animator/StateMachineBehaviourMessages.h"
#include "Runtime/Animator/Halvane/StateMachineMessages.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoScriptCache.h"

namespace
{

ScriptingClassPtr AnimatorClass()
{
    return GetAnimationScriptingClasses().animator;
}

ScriptingClassPtr StateInfoClass()
{
    return GetAnimationScriptingClasses().animatorStateInfo;
}

ScriptingClassPtr ControllerPlayableClass()
{
    return GetAnimationScriptingClasses().animatorControllerPlayable;
}

// The longer form ends with the controller playable, which the sender adds.
// The sender has no arguments for any other count: such a method is refused
// with the count error of the shorter form rather than called wrongly.
ScriptingMethodPtr CheckStateMethod(ScriptingMethodPtr method, ScriptingClassPtr klass, const ::Object* owner)
{
    ScriptingClassPtr integer = GetCommonScriptingClasses().int32;
    // Four parameters select the long form. A method with three is compared type by type with the
    // short form; one with two or five also goes there and fails on its count.
    switch (ScriptingMethodGetParameterCount(method))
    {
    case 4:
        return CheckScriptMessageParameters(method, klass, owner,
                                            {AnimatorClass(), StateInfoClass(), integer, ControllerPlayableClass()});
    default:
        return CheckScriptMessageParameters(method, klass, owner, {AnimatorClass(), StateInfoClass(), integer});
    }
}

// Three parameters mean the long form here but the short form for a state message, so the two
// checkers cannot stand in for each other. The integer is the machine hash, not the layer.
ScriptingMethodPtr CheckMachineMethod(ScriptingMethodPtr method, ScriptingClassPtr klass, const ::Object* owner)
{
    ScriptingClassPtr integer = GetCommonScriptingClasses().int32;
    switch (ScriptingMethodGetParameterCount(method))
    {
    case 3:
        return CheckScriptMessageParameters(method, klass, owner,
                                            {AnimatorClass(), integer, ControllerPlayableClass()});
    default:
        return CheckScriptMessageParameters(method, klass, owner, {AnimatorClass(), integer});
    }
}

struct BehaviourMessage
{
    int32_t message;
    ScriptMessageChecker checker;
};

// Every message listed here also needs a row in the sender's slot table; without one its cache
// index would be -1 and its name null. The checker must suit the arguments the invoker passes for
// that message.
constexpr BehaviourMessage kMessages[] = {
    {halvane::animation::kStateEnter, &CheckStateMethod},
    {halvane::animation::kStateExit, &CheckStateMethod},
    {halvane::animation::kStateUpdate, &CheckStateMethod},
    {halvane::animation::kStateMove, &CheckStateMethod},
    {halvane::animation::kStateIK, &CheckStateMethod},
    {halvane::animation::kStateMachineEnter, &CheckMachineMethod},
    {halvane::animation::kStateMachineExit, &CheckMachineMethod},
};

} // namespace

void RegisterStateMachineBehaviourMessages()
{
    for (const BehaviourMessage& entry : kMessages)
        RegisterScriptMessage(BehaviourMessageCacheIndex(entry.message), entry.checker,
                              BehaviourMessageMethodName(entry.message));
}

void UnregisterStateMachineBehaviourMessages()
{
    // A null checker and a null name overwrite what registration stored in the slot.
    for (const BehaviourMessage& entry : kMessages)
        RegisterScriptMessage(BehaviourMessageCacheIndex(entry.message), nullptr, nullptr);
}
