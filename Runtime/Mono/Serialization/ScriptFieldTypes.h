#pragma once

// The field kind a script type is stored as: primitives, strings, the
// engine's value types, byte and int enumerations and engine-object
// references. Nested classes and containers are the plan builder's.

#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/Serialization/ScriptFieldPlan.h"

struct ScriptFieldType
{
    ScriptFieldKind kind = ScriptFieldKind::kNone;
    // Meta flags the kind adds to its field (bool, char).
    TransferMetaFlags addedMetaFlags = 0;
    // The type was recognised, step or not: later tests must not take it
    // for a nested class.
    bool matched = false;
};

// `fieldName` and `declaringClass` name the field in the unsupported-enum
// message, which is reported here.
ScriptFieldType ClassifyScriptFieldType(ScriptingClassPtr klass, ScriptingTypeKind typeKind,
                                        const CoreScriptingClasses& core, const char* fieldName,
                                        ScriptingClassPtr declaringClass);

// Steps of this kind can reach engine-object references.
inline bool ScriptFieldKindReachesReferences(ScriptFieldKind kind)
{
    return kind == ScriptFieldKind::kReference || kind == ScriptFieldKind::kGUIStyle;
}
