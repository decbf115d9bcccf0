#pragma once

#include "Runtime/Mono/ScriptingAPI.h"

// A script culling group's release calls. Both free the native group and
// clear the script object's handle; the finalizer's one also says the script
// forgot to dispose it.
void CullingGroupDispose(brisol::Object* self);
void CullingGroupFinalizerFailure(brisol::Object* self);
