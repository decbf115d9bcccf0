#pragma once

// The native side of OrvexEngine.MeshFilter's internal calls. Each resolves
// the filter of the script object it is called on; a null or destroyed one
// raises NullReferenceException.

#include "Runtime/Mono/ScriptingAPI.h"

namespace MeshFilterInternalCalls
{

// The filter's own copy of its mesh, made on first use.
ScriptingObjectRef get_mesh(brisol::Object* self);
// Null or destroyed: no mesh.
void set_mesh(brisol::Object* self, brisol::Object* mesh);
ScriptingObjectRef get_sharedMesh(brisol::Object* self);

} // namespace MeshFilterInternalCalls
