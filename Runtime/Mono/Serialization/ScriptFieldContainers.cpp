/*
 * Turns a field's offset into what a step works on: an array, a list's backing array, a structure
 * in place or an object made on demand. Array work goes in stages: fetch into a ScriptArrayRef,
 * resize or fill it, then store it, since a replaced array or a newly made list reaches the field
 * only at the store. Objects of nested classes need no such store, because they go into their slot
 * as soon as they are made.
 */
#include "Runtime/Mono/Serialization/ScriptFieldContainers.h"

#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/Serialization/DeferredScriptReferences.h"

namespace
{

// The list's fields are reached through offsets carried by the step, so `list` must be of the
// class those offsets belong to.
int32_t& ListSize(brisol::Object* list, const ScriptFieldStepArgs& args)
{
    return *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(list) + args.listSizeOffset);
}

brisol::Ref<brisol::Object>& ListItems(brisol::Object* list, const ScriptFieldStepArgs& args)
{
    return ScriptReferenceSlot(reinterpret_cast<char*>(list) + args.listItemsOffset);
}

ScriptingObjectRef NewObjectWithConstructor(ScriptingClassPtr klass)
{
    ScriptingObjectRef object = ScriptingObjectNew(klass);
    if (object.IsNull())
        return nullptr;
    // The object is used as the constructor left it.
    if (ScriptingExceptionRef raised = ScriptingObjectRunDefaultConstructor(object.Get()); !raised.IsNull())
        HandleEngineCalledScriptException(raised.Get(), 0);
    return object;
}

} // namespace

ScriptArrayRef FetchScriptArray(const ScriptFieldStepArgs& args, const ScriptInstanceRef& instance)
{
    ScriptArrayRef result;
    if (instance.address == nullptr)
        return result;
    brisol::Object* held = ScriptReferenceSlot(instance.FieldAddress(args.offset)).GetObject();
    if (!args.isList)
    {
        if (held != nullptr)
        {
            result.array = ScriptingArrayRef::FromObject(held);
            result.count = static_cast<int32_t>(ScriptingArrayGetLength(result.array.Get()));
        }
        return result;
    }
    // A list made here is not in the field yet; it travels in `result.list` until StoreScriptArray
    // puts it there. Without a backing array its count stays -1.
    result.list = held != nullptr ? ScriptingObjectRef(held) : NewObjectWithConstructor(args.klass);
    if (result.list.IsNull())
        return result;
    brisol::Object* items = ListItems(result.list.Get(), args).GetObject();
    if (items != nullptr)
    {
        result.array = ScriptingArrayRef::FromObject(items);
        const int32_t size = ListSize(result.list.Get(), args);
        const auto length = static_cast<int32_t>(ScriptingArrayGetLength(result.array.Get()));
        // Clamped to the backing array so that no step walks past its end: a size of 5 over a
        // length of 3 gives 3, and a size of -1 gives 0.
        result.count = size < 0 ? 0 : (size > length ? length : size);
    }
    return result;
}

bool FetchScriptArrayForWriting(const ScriptFieldStepArgs& args, const ScriptInstanceRef& instance,
                                ScriptArrayRef& array)
{
    array = FetchScriptArray(args, instance);
    // Covers a null array, a list without a backing array and a missing instance alike; the empty
    // array made here stays out of the field until it is stored.
    if (array.count < 0)
    {
        array.array = ScriptingArrayNew(args.elementClass, 0);
        array.count = 0;
    }
    return !array.array.IsNull();
}

bool ResizeScriptArray(const ScriptFieldStepArgs& args, ScriptArrayRef& array, int32_t count)
{
    // Compares the count, not the array's length: a list of 3 elements in a backing array of 4
    // keeps that array when 3 are asked for. A replacement receives none of the old elements, and
    // a failure leaves `array` as it was.
    if (array.count == count && !array.array.IsNull())
        return true;
    ScriptingArrayRef replacement = ScriptingArrayNew(args.elementClass, static_cast<size_t>(count));
    if (replacement.IsNull())
        return false;
    array.array = std::move(replacement);
    array.count = count;
    return true;
}

void StoreScriptArray(const ScriptFieldStepArgs& args, const ScriptInstanceRef& instance,
                      const ScriptArrayRef& array)
{
    // A count of -1 leaves the field as it is, where storing would put null over it.
    if (array.count < 0 || instance.address == nullptr)
        return;
    brisol::Ref<brisol::Object>& slot = ScriptReferenceSlot(instance.FieldAddress(args.offset));
    if (!args.isList)
    {
        slot = ScriptingObjectRef(array.array.Get());
        return;
    }
    if (array.list.IsNull())
        return;
    // An existing list object is updated in place, so script code that holds the same list sees
    // the new elements.
    ListItems(array.list.Get(), args) = ScriptingObjectRef(array.array.Get());
    ListSize(array.list.Get(), args) = array.count;
    slot = array.list;
}

brisol::Object* GetOrCreateSlotObject(char* slot, ScriptingClassPtr klass)
{
    brisol::Ref<brisol::Object>& reference = ScriptReferenceSlot(slot);
    // If no object can be made the slot stays null, and the null result becomes a null instance
    // address, which RunSubSteps skips.
    if (reference.IsNull())
        reference = NewObjectWithConstructor(klass);
    return reference.GetObject();
}

ScriptInstanceRef NestedInstanceRef(const ScriptFieldStepArgs& args, const ScriptInstanceRef& container)
{
    ScriptInstanceRef nested;
    nested.klass = args.klass;
    const bool isStructure = args.typeKind == ScriptingTypeKind::kValueType;
    nested.boxed = !isStructure;
    // Only the type tree runs steps without an instance: its nodes need no data.
    if (container.address == nullptr)
        return nested;
    if (isStructure)
    {
        nested.boxed = false;
        nested.address = container.FieldAddress(args.offset);
        return nested;
    }
    nested.address =
        reinterpret_cast<char*>(GetOrCreateSlotObject(container.FieldAddress(args.offset), args.klass));
    return nested;
}

ScriptInstanceRef ArrayElementRef(const ScriptFieldStepArgs& args, const ScriptArrayRef& array, size_t index)
{
    ScriptInstanceRef element;
    element.klass = args.elementClass;
    char* address = ScriptArrayElement(array, index);
    if (ScriptingClassIsValueType(args.elementClass))
    {
        element.boxed = false;
        element.address = address;
        return element;
    }
    // A null element is filled as a side effect, so merely visiting the elements can leave new
    // objects in the array.
    element.address = reinterpret_cast<char*>(GetOrCreateSlotObject(address, args.elementClass));
    return element;
}

void RunSubSteps(const ScriptFieldStepArgs& args, const ScriptFieldStep* subSteps, void* transfer,
                 const ScriptInstanceRef& instance)
{
    if (instance.address == nullptr)
        return;
    // Callbacks and constructors run by the steps may drop the container's
    // hold on the instance.
    ScriptingObjectRef keepAlive(instance.Object());
    // A structure in place lies in the container the caller runs in.
    ScopedScriptReferenceContainer container(instance.boxed ? instance.Object()
                                                            : CurrentScriptReferenceContainer());
    RunScriptFieldSteps(subSteps, subSteps + args.subStepCount, transfer, instance);
}

void RunSubStepsOnElements(const ScriptFieldStepArgs& args, const ScriptFieldStep* subSteps, void* transfer,
                           const ScriptArrayRef& array)
{
    // Structure elements lie inside the array and have no object of their own, so RunSubSteps
    // picks up the array set here as their container.
    ScopedScriptReferenceContainer container(array.array.Get());
    for (int32_t index = 0; index < array.count; ++index)
        RunSubSteps(args, subSteps, transfer, ArrayElementRef(args, array, static_cast<size_t>(index)));
}
