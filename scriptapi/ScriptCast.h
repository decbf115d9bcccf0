#pragma once

// Scripts' `(T)value` for reference types: null stays null, an object of
// another class raises InvalidCastException naming both types.

#include "platform/brisol/Array.h"
#include "platform/brisol/ClassOf.h"
#include "platform/brisol/Ref.h"

namespace OrvexEngine
{

[[noreturn]] void RaiseCastFailure(const brisol::Class* from, const brisol::Class* to);

template <typename T>
brisol::Ref<T> CastTo(const brisol::Ref<brisol::Object>& value)
{
    brisol::Object* object = value.GetObject();
    if (object == nullptr)
        return nullptr;
    T* typed = dynamic_cast<T*>(object);
    if (typed == nullptr)
        RaiseCastFailure(object->GetClass(), brisol::ClassOf<T>());
    return brisol::Ref<T>(typed);
}

// Scripts' cast of a returned array to an array of the element class: null
// stays null; anything else but an array of that class (or a class derived
// from it) raises InvalidCastException.
brisol::Ref<brisol::Array> CastToArrayOf(const brisol::Ref<brisol::Object>& value, const brisol::Class* elementClass);

// A new array of the element class holding the objects of `raw` in order:
// null stays null (the array and its elements); an element of another class
// raises InvalidCastException at that element, naming both types.
brisol::Ref<brisol::Array> ConvertObjectsTo(const brisol::Ref<brisol::Array>& raw,
                                            const brisol::Class* elementClass);

} // namespace OrvexEngine
