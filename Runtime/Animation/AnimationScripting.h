#pragma once

// The animation module's script classes and the script side of states.

#include "Runtime/Mono/ScriptingAPI.h"

class AnimationState;

// "OrvexEngine.AnimationEvent" and "OrvexEngine.AnimationState"; null while
// no loaded assembly has them.
ScriptingClassPtr GetAnimationEventScriptClass();
ScriptingClassPtr GetAnimationStateScriptClass();

// A new script state bound to `state`; null without the class.
ScriptingObjectRef NewAnimationStateScriptObject(AnimationState& state);
// The state is going: later calls through its script object raise "GetRef".
void ClearAnimationStateScriptObject(brisol::Object* scriptObject);
// The state behind a script state; raises NullReferenceException "GetRef"
// for null or a state that is gone.
AnimationState& ScriptingObjectToAnimationState(brisol::Object* scriptObject);
