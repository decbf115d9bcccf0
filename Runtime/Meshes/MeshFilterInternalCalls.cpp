/*
 * Turns script calls on a MeshFilter into calls on its native object and wraps the meshes it
 * answers.
 */
#include "Runtime/Meshes/MeshFilterInternalCalls.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"

namespace MeshFilterInternalCalls
{

ScriptingObjectRef get_mesh(brisol::Object* self)
{
    return ScriptingWrapperFor(ScriptingObjectToNative<MeshFilter>(self)->GetInstantiatedMesh());
}

void set_mesh(brisol::Object* self, brisol::Object* mesh)
{
    MeshFilter& filter = *ScriptingObjectToNative<MeshFilter>(self);
    // The cast gives null for a native object of another class, so that clears the filter's mesh
    // just as null does.
    filter.SetInstantiatedMesh(dynamic_cast<Mesh*>(ScriptingObjectGetNativePtr(mesh)));
}

ScriptingObjectRef get_sharedMesh(brisol::Object* self)
{
    return ScriptingWrapperFor(ScriptingObjectToNative<MeshFilter>(self)->GetSharedMesh());
}

} // namespace MeshFilterInternalCalls
