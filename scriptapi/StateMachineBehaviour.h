#pragma once

// OrvexEngine.StateMachineBehaviour: the base of scripts attached to the
// states and state machines of an animator controller. A subclass receives
// the state messages it binds by name (OnStateEnter, OnStateExit,
// OnStateUpdate, OnStateMove, OnStateIK, OnStateMachineEnter,
// OnStateMachineExit); each animator gets its own copy unless the class
// carries SharedBetweenAnimatorsAttribute.

#include "scriptapi/ScriptableObject.h"

namespace OrvexEngine
{

class StateMachineBehaviour : public ScriptableObject
{
    BRISOL_CLASS(StateMachineBehaviour, ScriptableObject)
};

} // namespace OrvexEngine
