#pragma once

// The flat plan that transfers the serialized fields of one script class for
// one transfer kind: a list of steps, each a plain function with its
// arguments inline, so running a plan does no lookup by name. A container
// step (a nested class, an array of nested classes) is followed by the steps
// of its element class, which it runs itself on each instance.

#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>

// The transfer code of a plan key; 4 is not used.
enum ScriptFieldTransferCode : uint8_t
{
    kScriptFieldStreamRead = 1,
    kScriptFieldSwappedRead = 2,
    kScriptFieldStreamWrite = 3,
    kScriptFieldSafeRead = 5,
    kScriptFieldTypeTree = 6,
    kScriptFieldRemap = 7,
};

struct ScriptFieldPlanKey
{
    uint8_t code = 0;
    // Only the steps that can reach engine-object references.
    uint8_t referencesOnly = 0;

    friend bool operator==(ScriptFieldPlanKey, ScriptFieldPlanKey) = default;
};

// What a field (or an array element) holds, as far as its stored form goes.
enum class ScriptFieldKind : uint8_t
{
    kNone,
    kBool,
    kSInt8,
    kUInt8,
    kSInt16,
    kUInt16,
    kInt32,
    kUInt32,
    kInt64,
    kUInt64,
    kFloat,
    kDouble,
    kString,
    kVector2,
    kVector3,
    kVector4,
    kRect,
    kQuaternion,
    kMatrix4x4,
    kBounds,
    kColor,
    kColor32,
    kLayerMask,
    kReference,
    // Handle classes whose native value is stored in its own serialized form.
    kAnimationCurve,
    kGradient,
    kRectOffset,
    kGUIStyle,
    kCount
};

// Meta flags every script field carries, and those of bool and char fields.
constexpr TransferMetaFlags kScriptFieldMetaFlags = 0x800;
constexpr TransferMetaFlags kScriptBoolMetaFlags = 0x100;
constexpr TransferMetaFlags kScriptCharMetaFlags = 0x2000000;

// Where the fields a step works on live.
struct ScriptInstanceRef
{
    ScriptInstanceRef() = default;
    ScriptInstanceRef(bool isBoxed, char* instanceAddress, ScriptingClassPtr instanceClass)
        : boxed(isBoxed), address(instanceAddress), klass(instanceClass)
    {
    }

    // Boxed: `address` is a script object. Unboxed: raw value data (a
    // structure inside its container or an array element), whose fields lie
    // kBoxedValueOffset before their registered offsets.
    bool boxed = true;
    char* address = nullptr;
    ScriptingClassPtr klass = nullptr;

    char* FieldAddress(size_t offset) const
    {
        return address + offset - (boxed ? 0 : brisol::kBoxedValueOffset);
    }
    brisol::Object* Object() const { return boxed ? reinterpret_cast<brisol::Object*>(address) : nullptr; }
};

struct ScriptFieldStepArgs;
struct ScriptFieldStepContext;
using ScriptFieldStepFunction = void (*)(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context);

// The arguments of one step, inline in the plan.
struct ScriptFieldStepArgs
{
    ScriptingFieldPtr field = nullptr;
    const char* name = "";
    // The class of the field's type (a list or array class for containers).
    ScriptingClassPtr klass = nullptr;
    // Arrays and lists: the element class.
    ScriptingClassPtr elementClass = nullptr;
    // Callback steps.
    ScriptingMethodPtr method = nullptr;
    uint32_t offset = 0;
    TransferMetaFlags metaFlags = 0;
    // Containers: the steps that follow and belong to the element class.
    // Block reads: the field steps that follow, which it stands in for.
    uint32_t subStepCount = 0;
    // Block reads: the bytes of those fields, back to back.
    uint32_t byteCount = 0;
    // Lists: the backing array's and the size's offsets in the list object.
    uint32_t listItemsOffset = 0;
    uint32_t listSizeOffset = 0;
    // The field's kind, or the element kind of an array.
    ScriptFieldKind kind = ScriptFieldKind::kNone;
    ScriptingTypeKind typeKind = ScriptingTypeKind::kEnd;
    bool isList = false;
    bool beforeSerialize = false;
    bool afterDeserialize = false;
};

struct ScriptFieldStep
{
    ScriptFieldStepFunction function = nullptr;
    ScriptFieldStepArgs args;
};

struct ScriptFieldPlan
{
    dynamic_array<ScriptFieldStep> steps{kMemDynamicArray};
    // The depth-limit message was reported while this plan was built.
    bool depthLimitReported = false;
};

// The run of a plan (or of the sub-steps of a container) on one instance.
struct ScriptFieldStepContext
{
    ScriptInstanceRef instance;
    // Where the instance's field offsets count from (unboxed data lies
    // kBoxedValueOffset before them).
    char* fieldBase = nullptr;
    const ScriptFieldStep* current = nullptr;
    const ScriptFieldStep* end = nullptr;
    void* transfer = nullptr;

    char* FieldAddress(size_t offset) const { return fieldBase + offset; }
    // Null when the steps run without an instance (the type tree of an
    // array's elements).
    char* FieldAddressOrNull(size_t offset) const
    {
        return fieldBase != nullptr ? fieldBase + offset : nullptr;
    }

    template <class Transfer>
    Transfer& GetTransfer() const
    {
        return *static_cast<Transfer*>(transfer);
    }

    // Moves the cursor past the `count` steps that follow the running
    // container step; answers where they begin.
    const ScriptFieldStep* TakeSubSteps(uint32_t count)
    {
        const ScriptFieldStep* first = current;
        current += count;
        return first;
    }
};

// Runs the steps in order on the instance. Inline, so the context is built in
// place rather than copied from a caller's fresh stores.
inline void RunScriptFieldSteps(const ScriptFieldStep* begin, const ScriptFieldStep* end, void* transfer,
                                const ScriptInstanceRef& instance)
{
    ScriptFieldStepContext context;
    context.instance = instance;
    context.fieldBase = instance.address == nullptr ? nullptr : instance.FieldAddress(0);
    context.current = begin;
    context.end = end;
    context.transfer = transfer;
    // The cursor moves past a step before it runs, so a container step can
    // move it on past the sub-steps it ran itself.
    while (context.current < context.end)
    {
        const ScriptFieldStep* step = context.current++;
        step->function(step->args, context);
    }
}

template <class Transfer>
void RunScriptFieldPlan(const ScriptFieldPlan& plan, Transfer& transfer, const ScriptInstanceRef& instance)
{
    RunScriptFieldSteps(plan.steps.begin(), plan.steps.end(), &transfer, instance);
}
