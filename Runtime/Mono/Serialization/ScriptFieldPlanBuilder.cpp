/*
 * Compiles a script class into a flat list of steps by walking its base classes and its own
 * fields, taking the step function for an accepted field from the table of the plan's transfer
 * code. Nested classes and arrays of them recurse into BuildScriptFieldPlan with a plan of their
 * own, whose steps are then copied in behind the container step. Base classes recurse too, but
 * append straight to the same plan. AddBlockReads regroups the list at the very end, so all fields
 * must be in place by then.
 */
#include "Runtime/Mono/Serialization/ScriptFieldPlanBuilder.h"

#include "Runtime/Mono/Serialization/ScriptFieldSelection.h"
#include "Runtime/Mono/Serialization/ScriptFieldStepTable.h"
#include "Runtime/Mono/Serialization/ScriptFieldTypes.h"

namespace
{

ScriptFieldStepArgs FieldArgs(const ScriptFieldInfo& info)
{
    ScriptFieldStepArgs args;
    args.field = info.field;
    args.name = info.name;
    args.klass = info.klass;
    args.offset = static_cast<uint32_t>(ScriptingFieldGetOffset(info.field));
    args.metaFlags = info.metaFlags;
    args.typeKind = info.typeKind;
    return args;
}

void Append(ScriptFieldPlan& plan, ScriptFieldStepFunction function, const ScriptFieldStepArgs& args)
{
    plan.steps.push_back(ScriptFieldStep{function, args});
}

// The container step, then the element class's steps it runs itself.
void AppendWithSubPlan(ScriptFieldPlan& plan, ScriptFieldStepFunction function, ScriptFieldStepArgs args,
                       const ScriptFieldPlan& subPlan)
{
    // Counts every copied step, deeper ones included, because the cursor has to move past them all
    // in one go. Where block reads exist, a nested class of two adjacent ints gives a block step
    // and two field steps, so the count is 3.
    args.subStepCount = static_cast<uint32_t>(subPlan.steps.size());
    Append(plan, function, args);
    for (const ScriptFieldStep& step : subPlan.steps)
        plan.steps.push_back(step);
}

// Adds nothing when the walked class doesn't implement the receiver interface. The step stores the
// implementation the class resolves to, looked up here once, so that running the plan needs no
// lookup.
void AddSerializationCallbackStep(const ScriptFieldWalk& walk, ScriptFieldPlan& plan, bool beforeSerialize)
{
    const CoreScriptingClasses& core = *walk.core;
    ScriptingMethodPtr interfaceMethod = beforeSerialize ? core.onBeforeSerialize : core.onAfterDeserialize;
    if (core.iSerializationCallbackReceiver == nullptr || interfaceMethod == nullptr ||
        !ScriptingClassIsSubclassOf(walk.walked, core.iSerializationCallbackReceiver, true))
        return;
    // A scratch object without its constructor: the lookup needs an object
    // of the class, never its state.
    ScriptingObjectRef scratch = ScriptingObjectNew(walk.walked);
    ScriptingMethodPtr method = ScriptingObjectGetVirtualMethod(scratch.Get(), interfaceMethod);
    if (scratch.IsNull() || method == nullptr)
        return;
    ScriptFieldStepArgs args;
    args.klass = walk.walked;
    args.method = method;
    args.beforeSerialize = beforeSerialize;
    args.afterDeserialize = !beforeSerialize;
    Append(plan, GetScriptFieldStepTable(walk.key.code)->callback, args);
}

// Keeps the key, the core classes and `planned` of the outer walk; only the walked class changes
// and the depth grows by one.
ScriptFieldWalk NestedWalk(const ScriptFieldWalk& walk, ScriptingClassPtr klass)
{
    ScriptFieldWalk nested = walk;
    nested.walked = klass;
    nested.depth = walk.depth + 1;
    return nested;
}

void AppendNestedClassField(const ScriptFieldWalk& walk, ScriptFieldPlan& plan, const ScriptFieldInfo& info)
{
    ScriptFieldPlan subPlan;
    // The flag goes into the sub-plan and comes back below, so a report made inside the nested
    // class is known to the fields that follow it.
    subPlan.depthLimitReported = plan.depthLimitReported;
    BuildScriptFieldPlan(NestedWalk(walk, info.klass), subPlan, false);
    // A references-only plan drops a nested class whose sub-plan is empty. One with serialization
    // callbacks still has steps and stays, even if it holds no reference. A full plan keeps the
    // container step even with zero sub-steps.
    if (walk.key.referencesOnly == 0 || !subPlan.steps.empty())
    {
        ScriptFieldStepArgs args = FieldArgs(info);
        AppendWithSubPlan(plan, GetScriptFieldStepTable(walk.key.code)->nested, args, subPlan);
    }
    plan.depthLimitReported = plan.depthLimitReported || subPlan.depthLimitReported;
}

// The element class of an array or a list (the list's type argument, the
// element class of its backing array "_items").
ScriptingClassPtr ContainerElementClass(ScriptingClassPtr klass, ScriptFieldStepArgs& args)
{
    if (ScriptingClassGetTypeKind(klass) == ScriptingTypeKind::kSzArray)
        return ScriptingClassGetElementClass(klass);
    ScriptingFieldPtr items = ScriptingClassGetFieldFromName(klass, "_items");
    ScriptingFieldPtr size = ScriptingClassGetFieldFromName(klass, "_size");
    if (items == nullptr || size == nullptr)
        return nullptr;
    args.isList = true;
    args.listItemsOffset = static_cast<uint32_t>(ScriptingFieldGetOffset(items));
    args.listSizeOffset = static_cast<uint32_t>(ScriptingFieldGetOffset(size));
    return ScriptingClassGetElementClass(klass);
}

void AppendArrayField(const ScriptFieldWalk& walk, ScriptFieldPlan& plan, const ScriptFieldInfo& info)
{
    const ScriptFieldStepTable& table = *GetScriptFieldStepTable(walk.key.code);
    ScriptFieldStepArgs args = FieldArgs(info);
    ScriptingClassPtr elementClass = ContainerElementClass(info.klass, args);
    if (elementClass == nullptr)
        return;
    args.elementClass = elementClass;
    const ScriptingTypeKind elementKind = ScriptingClassGetTypeKind(elementClass);
    const ScriptFieldType element =
        ClassifyScriptFieldType(elementClass, elementKind, *walk.core, info.name, walk.walked);
    if (element.matched)
    {
        // Matched with kNone means the type is recognised but gets no step, so it must not fall
        // through to the nested-class path below.
        if (element.kind == ScriptFieldKind::kNone)
            return;
        if (walk.key.referencesOnly != 0 && !ScriptFieldKindReachesReferences(element.kind))
            return;
        // For an array step `kind` is the element's kind, so an int array carries kInt32 just like
        // a plain int field; BlockFieldSize compares step functions to tell them apart.
        args.kind = element.kind;
        args.metaFlags |= element.addedMetaFlags;
        Append(plan, table.array[static_cast<size_t>(element.kind)], args);
        return;
    }
    if ((elementKind != ScriptingTypeKind::kValueType && elementKind != ScriptingTypeKind::kClass) ||
        !IsSerializableNestedClass(elementClass))
        return;
    // Every array walk starts afresh: a cycle through an array is reported
    // by each walk that reaches it.
    ScriptFieldPlan subPlan;
    BuildScriptFieldPlan(NestedWalk(walk, elementClass), subPlan, false);
    if (walk.key.referencesOnly != 0 && subPlan.steps.empty())
        return;
    AppendWithSubPlan(plan, table.nestedArray, args, subPlan);
}

void AppendFieldSteps(const ScriptFieldWalk& walk, ScriptFieldPlan& plan, ScriptFieldInfo& info)
{
    // The order decides: containers first, then built-in kinds, and only an unmatched value type
    // or class is tried as a nested class. A field that fits none of these adds no step.
    if (IsArrayOrListType(info.klass))
    {
        AppendArrayField(walk, plan, info);
        return;
    }
    const ScriptFieldType type =
        ClassifyScriptFieldType(info.klass, info.typeKind, *walk.core, info.name, walk.walked);
    if (type.matched)
    {
        if (type.kind == ScriptFieldKind::kNone)
            return;
        if (walk.key.referencesOnly != 0 && !ScriptFieldKindReachesReferences(type.kind))
            return;
        // Must come before FieldArgs, which copies the flags into the step.
        info.metaFlags |= type.addedMetaFlags;
        ScriptFieldStepArgs args = FieldArgs(info);
        args.kind = type.kind;
        Append(plan, GetScriptFieldStepTable(walk.key.code)->field[static_cast<size_t>(type.kind)], args);
        return;
    }
    if ((info.typeKind == ScriptingTypeKind::kValueType || info.typeKind == ScriptingTypeKind::kClass) &&
        IsSerializableNestedClass(info.klass))
        AppendNestedClassField(walk, plan, info);
}

// The stored size of a field kind whose stream bytes are its memory bytes,
// unpadded; 0 for the others.
uint32_t BlockFieldSize(ScriptFieldKind kind)
{
    switch (kind)
    {
    case ScriptFieldKind::kInt32:
    case ScriptFieldKind::kUInt32:
    case ScriptFieldKind::kFloat:
        return 4;
    case ScriptFieldKind::kInt64:
    case ScriptFieldKind::kUInt64:
    case ScriptFieldKind::kDouble:
    case ScriptFieldKind::kVector2:
        return 8;
    case ScriptFieldKind::kVector3:
        return 12;
    case ScriptFieldKind::kVector4:
    case ScriptFieldKind::kQuaternion:
    case ScriptFieldKind::kColor:
        return 16;
    default:
        return 0;
    }
}

// Zero unless the step is the table's own field step for its kind. Array steps fail the function
// comparison and containers with sub-steps fail the count, so neither joins a run.
uint32_t BlockFieldSize(const ScriptFieldStep& step, const ScriptFieldStepTable& table)
{
    const size_t kind = static_cast<size_t>(step.args.kind);
    return step.args.subStepCount == 0 && kind < table.field.size() && step.function == table.field[kind]
               ? BlockFieldSize(step.args.kind)
               : 0;
}

// Puts a block read before each run of two or more plain fields that follow
// each other in memory; the steps of containers (and of earlier blocks) are
// kept as they are, having been grouped when their own plan was built.
void AddBlockReads(ScriptFieldPlan& plan, const ScriptFieldStepTable& table)
{
    if (table.block == nullptr)
        return;
    dynamic_array<ScriptFieldStep> grouped(kMemDynamicArray);
    grouped.reserve(plan.steps.size());
    const size_t count = plan.steps.size();
    size_t index = 0;
    while (index < count)
    {
        const ScriptFieldStep& first = plan.steps[index];
        // Starts past the step and all its sub-steps, so a container is copied as one unit and its
        // inner steps are not regrouped.
        size_t end = index + 1 + first.args.subStepCount;
        uint32_t bytes = BlockFieldSize(first, table);
        if (bytes != 0)
        {
            // An int at offset 16, a float at 20 and a Vector3 at 24 make `bytes` 4, 8, then 20.
            // The next field joins only at offset 36; a double aligned to 40 leaves a gap and ends
            // the run.
            for (; end < count; ++end)
            {
                const uint32_t size = BlockFieldSize(plan.steps[end], table);
                if (size == 0 || plan.steps[end].args.offset != first.args.offset + bytes)
                    break;
                bytes += size;
            }
            if (end - index >= 2)
            {
                ScriptFieldStepArgs args;
                args.name = first.args.name;
                args.offset = first.args.offset;
                args.byteCount = bytes;
                // The field steps stay in the list right after the block step, and this count
                // tells how many of them it stands in for. A run of one gets no block.
                args.subStepCount = static_cast<uint32_t>(end - index);
                grouped.push_back(ScriptFieldStep{table.block, args});
            }
        }
        for (; index < end; ++index)
            grouped.push_back(plan.steps[index]);
    }
    plan.steps.swap(grouped);
}

bool IsEngineBaseClass(ScriptingClassPtr klass, const CoreScriptingClasses& core)
{
    return klass == core.monoBehaviour || klass == core.scriptableObject || klass == core.object;
}

} // namespace

void BuildScriptFieldPlan(const ScriptFieldWalk& walk, ScriptFieldPlan& plan, bool baseClassWalk)
{
    if (!baseClassWalk)
        AddSerializationCallbackStep(walk, plan, true);

    ScriptingClassPtr parent = ScriptingClassGetParent(walk.walked);
    if (parent != nullptr && !IsEngineBaseClass(parent, *walk.core))
    {
        // The base walk keeps the depth and writes to the same plan, so a block can span the class
        // boundary: a base int at 24 and a derived float at 28 become one block of 8 bytes.
        ScriptFieldWalk baseWalk = walk;
        baseWalk.walked = parent;
        BuildScriptFieldPlan(baseWalk, plan, true);
    }

    const int fieldCount = ScriptingClassGetFieldCount(walk.walked);
    for (int index = 0; index < fieldCount; ++index)
    {
        ScriptFieldInfo info;
        info.field = ScriptingClassGetField(walk.walked, index);
        info.klass = ScriptingFieldGetType(info.field);
        info.typeKind = ScriptingClassGetTypeKind(info.klass);
        info.attributes = ScriptingFieldGetFlags(info.field);
        info.name = ScriptingFieldGetName(info.field);
        info.key = walk.key;
        info.depth = walk.depth;
        info.core = walk.core;
        if (IsSerializedScriptField(plan, walk.walked, walk.depth, info, *walk.core))
            AppendFieldSteps(walk, plan, info);
    }

    // The callbacks belong to the whole class, not to each base: the before step comes first and
    // the after step last, with inherited and own fields between them.
    if (!baseClassWalk)
    {
        AddSerializationCallbackStep(walk, plan, false);
        AddBlockReads(plan, *GetScriptFieldStepTable(walk.key.code));
    }
}
