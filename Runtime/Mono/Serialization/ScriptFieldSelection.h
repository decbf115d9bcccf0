#pragma once

// Which fields of a script class take part in serialization, and the nesting
// depth limit that stops object composition cycles.

#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/Serialization/ScriptFieldPlan.h"

// Nesting depth from which class, array and list fields are dropped.
constexpr int kScriptFieldDepthLimit = 8;

// What the plan builder knows of a field while it plans it.
struct ScriptFieldInfo
{
    ScriptingFieldPtr field = nullptr;
    ScriptingClassPtr klass = nullptr;
    ScriptingTypeKind typeKind = ScriptingTypeKind::kEnd;
    uint16_t attributes = 0;
    const char* name = "";
    ScriptFieldPlanKey key;
    TransferMetaFlags metaFlags = kScriptFieldMetaFlags;
    int depth = 0;
    const CoreScriptingClasses* core = nullptr;
};

// `walked`: the class that declares the field. May report the depth-limit
// message (once per plan, through its reported byte).
bool IsSerializedScriptField(ScriptFieldPlan& plan, ScriptingClassPtr walked, int depth,
                             const ScriptFieldInfo& info, const CoreScriptingClasses& core);

// A one-dimensional zero-based array, or the core library's List`1.
bool IsArrayOrListType(ScriptingClassPtr klass);

// A class of the game's script assemblies marked serializable, concrete, no
// interface and not generic.
bool IsSerializableNestedClass(ScriptingClassPtr klass);

// Reports the depth-limit message unless the plan reported it already.
void ReportScriptFieldDepthLimit(ScriptFieldPlan& plan, ScriptingClassPtr walked);
