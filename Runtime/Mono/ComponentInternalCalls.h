#pragma once

// The native side of OrvexEngine.Component's internal calls: its transform,
// its game object and its tag.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace ComponentInternalCalls
{

ScriptingObjectRef get_transform(brisol::Object* self);
ScriptingObjectRef get_gameObject(brisol::Object* self);
int32_t CompareTag(brisol::Object* self, brisol::String* tag);

} // namespace ComponentInternalCalls
