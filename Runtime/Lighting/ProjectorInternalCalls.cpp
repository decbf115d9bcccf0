/*
 * Turns the script object into its native projector and returns the script wrapper for that
 * projector's material.
 */
#include "Runtime/Lighting/ProjectorInternalCalls.h"

#include "Runtime/Lighting/Projector.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Shaders/Material.h"

ScriptingObjectRef ProjectorGetMaterial(brisol::Object* self)
{
    return ScriptingWrapperFor(ScriptingObjectToNative<Projector>(self)->GetMaterial());
}
