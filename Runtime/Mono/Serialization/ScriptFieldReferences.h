#pragma once

// Engine-object references in script fields travel as instance ids.

#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/Serialization/ScriptFieldPlan.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <cstdint>

// The instance id the script object carries; 0 for null.
int32_t ScriptReferenceInstanceID(brisol::Object* scriptObject);

// The script object of the engine object the id names, found as the
// transfer's reads find referenced objects (locked on the loading thread).
// Null when there is none, and when it is no instance of the field's class: a
// field never holds an object of another class.
ScriptingObjectRef ScriptObjectForReference(int32_t instanceID, ScriptingClassPtr fieldClass,
                                            TransferInstructionFlags flags);

// Stores the script object of the id into a reference slot. A behaviour not
// read yet has no script object: inside a behaviour's read the slot is left
// null and filled when that behaviour wakes (see DeferredScriptReferences);
// `container` is the counted object whose memory holds the slot (an array,
// a nested object), or null for one inside the instance being read.
void StoreScriptReference(char* slot, int32_t instanceID, ScriptingClassPtr fieldClass,
                          TransferInstructionFlags flags, brisol::Object* container = nullptr);

// The counted object an instance's fields lie in: the instance itself, or
// for a structure in place the object or array holding it.
brisol::Object* ScriptReferenceContainer(const ScriptInstanceRef& instance);
