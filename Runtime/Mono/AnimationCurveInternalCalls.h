#pragma once

// The native side of OrvexEngine.AnimationCurve: the script object owns one
// native float curve in its handle, made by Init and freed by Cleanup.

#include "Runtime/Mono/ScriptingAPI.h"

namespace AnimationCurveInternalCalls
{

// A new curve (clamped at both ends, rotation order z-x-y) with a copy of the
// keys, when given: keys whose time or value is not finite are dropped, the
// rest sorted by time.
void Init(brisol::Object* self, brisol::Array* keys);
// Clears the handle before freeing, so a later call finds no curve instead of
// freed memory; nothing when there is none.
void Cleanup(brisol::Object* self);

} // namespace AnimationCurveInternalCalls
