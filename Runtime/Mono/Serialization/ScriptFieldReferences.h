#pragma once

// Engine-object references in script fields travel as instance ids.

#include "Runtime/Mono/ScriptingAPI.h"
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

// Stores the script object of the id into a reference slot.
void StoreScriptReference(char* slot, int32_t instanceID, ScriptingClassPtr fieldClass,
                          TransferInstructionFlags flags);
