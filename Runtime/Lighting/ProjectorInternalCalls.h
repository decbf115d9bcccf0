#pragma once

#include "Runtime/Mono/ScriptingAPI.h"

namespace brisol
{
class Object;
}

// The native side of OrvexEngine.Projector's internal calls; a null or
// destroyed projector raises NullReferenceException.
ScriptingObjectRef ProjectorGetMaterial(brisol::Object* self);
