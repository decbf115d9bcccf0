#pragma once

// Turns a script class into the plan of one transfer kind.

#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/Serialization/ScriptFieldPlan.h"

struct ScriptFieldWalk
{
    // The class whose own fields are walked now (a base class in a base walk).
    ScriptingClassPtr walked = nullptr;
    // The class the plan is for.
    ScriptingClassPtr planned = nullptr;
    const CoreScriptingClasses* core = nullptr;
    int depth = 0;
    ScriptFieldPlanKey key;
};

// Appends the steps of the walk's class to the plan: its callback steps
// (unless this is a base-class walk), the fields of its base classes first,
// then its own, in declaration order.
void BuildScriptFieldPlan(const ScriptFieldWalk& walk, ScriptFieldPlan& plan, bool baseClassWalk);
