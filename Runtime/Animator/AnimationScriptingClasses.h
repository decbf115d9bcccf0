#pragma once

// The animation module's script classes native code names, looked up once
// and again after the scripting runtime reloads its assemblies. The optional
// ones may be null silently; a missing required one is reported.

#include "Runtime/Mono/ScriptingAPI.h"

struct AnimationScriptingClasses
{
    ScriptingClassPtr animationEvent = nullptr;
    ScriptingClassPtr animationState = nullptr;     // optional
    ScriptingClassPtr animator = nullptr;           // optional
    ScriptingClassPtr animatorClipInfo = nullptr;   // optional
    ScriptingClassPtr animatorStateInfo = nullptr;
    ScriptingClassPtr animatorTransitionInfo = nullptr;
    ScriptingClassPtr animatorControllerPlayable = nullptr; // optional
    ScriptingClassPtr humanBone = nullptr;
    ScriptingClassPtr skeletonBone = nullptr;
};

const AnimationScriptingClasses& GetAnimationScriptingClasses();
