#pragma once

// How steps find, create and store the objects they work on: the nested
// object or structure of a field, the array behind an array or list field,
// and the element instances of an array of nested classes.

#include "Runtime/Mono/Serialization/ScriptFieldPlan.h"

#include <cstddef>
#include <cstdint>

// A reference field or element: a counted slot holding the object's address.
inline brisol::Ref<brisol::Object>& ScriptReferenceSlot(char* address)
{
    return *reinterpret_cast<brisol::Ref<brisol::Object>*>(address);
}

// The array a container step works on. count -1: the field holds no array.
struct ScriptArrayRef
{
    ScriptingArrayRef array;
    int32_t count = -1;
    // A list field's list object (made when the field held none).
    ScriptingObjectRef list;
};

// The array the field holds (for a list, its backing array and its size);
// count -1 for a null array or when there is no instance.
ScriptArrayRef FetchScriptArray(const ScriptFieldStepArgs& args, const ScriptInstanceRef& instance);
// The array as the writing kinds see it: a null or absent one is empty.
// False when not even an empty array can be made.
bool FetchScriptArrayForWriting(const ScriptFieldStepArgs& args, const ScriptInstanceRef& instance,
                                ScriptArrayRef& array);
// Replaces the array by a new one of `count` elements unless it has that
// count already; false when the runtime cannot make it.
bool ResizeScriptArray(const ScriptFieldStepArgs& args, ScriptArrayRef& array, int32_t count);
// Stores the array into the field (a list: into its backing array and size).
void StoreScriptArray(const ScriptFieldStepArgs& args, const ScriptInstanceRef& instance,
                      const ScriptArrayRef& array);
// The address of element `index` (no bounds test).
inline char* ScriptArrayElement(const ScriptArrayRef& array, size_t index)
{
    return static_cast<char*>(ScriptingArrayGetElementAddress(array.array.Get(), index));
}

// The object in the slot; a new one of the class, built by its default
// constructor, when the slot is null. Null when the runtime cannot make it.
brisol::Object* GetOrCreateSlotObject(char* slot, ScriptingClassPtr klass);

// The instance of a nested class field inside its container: the structure
// in place, or the field's object (made when null). Without a container (the
// type tree of an array's elements) there is no address.
ScriptInstanceRef NestedInstanceRef(const ScriptFieldStepArgs& args, const ScriptInstanceRef& container);
// Element `index` of an array of nested classes: the structure in place, or
// the element object (made and stored when null).
ScriptInstanceRef ArrayElementRef(const ScriptFieldStepArgs& args, const ScriptArrayRef& array, size_t index);

// Runs a container's sub-steps on one instance; an object the runtime could
// not make is skipped for this transfer.
void RunSubSteps(const ScriptFieldStepArgs& args, const ScriptFieldStep* subSteps, void* transfer,
                 const ScriptInstanceRef& instance);
// Runs them on every element of an array of nested classes, in index order.
void RunSubStepsOnElements(const ScriptFieldStepArgs& args, const ScriptFieldStep* subSteps, void* transfer,
                           const ScriptArrayRef& array);
