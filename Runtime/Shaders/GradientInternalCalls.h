#pragma once

// The native side of OrvexEngine.Gradient: a colour gradient record the
// script object owns, made by Init and freed by Cleanup. A null object or a
// missing record raises NullReferenceException "GetRef".

#include "Runtime/Mono/ScriptingAPI.h"

namespace GradientInternalCalls
{

// A default gradient: two white keys of each kind.
void Init(brisol::Object* self);
// The handle is cleared before the record is freed, so a second Cleanup
// raises instead of freeing it again.
void Cleanup(brisol::Object* self);

} // namespace GradientInternalCalls
