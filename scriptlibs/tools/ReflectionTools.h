#pragma once

// Field lookups by declared type on script objects.

#include "platform/brisol/Class.h"
#include "platform/brisol/ClassOf.h"
#include "platform/brisol/Object.h"

#include <vector>

namespace ScriptLibs::ReflectionTools
{

// Every instance field the object's class reports, public or not: its own in
// declaration order, then those its parents let it see (all but private).
std::vector<const brisol::Field*> InstanceFields(const brisol::Class* klass);

// The first instance field of the object's class whose declared type is
// exactly T's class (a derived or base class does not match), or null.
// NullReferenceException for a null object.
const brisol::Field* FindFieldOfClass(const brisol::Ref<brisol::Object>& object, const brisol::Class* type);
template <typename T>
const brisol::Field* FindFieldOfType(const brisol::Ref<brisol::Object>& object)
{
    return FindFieldOfClass(object, brisol::ClassOf<T>());
}

} // namespace ScriptLibs::ReflectionTools
