/*
 * Expands the mesh call list into one RegisterInternalCall statement for each entry.
 */
#include "Runtime/Meshes/MeshInternalCallList.h"
#include "Runtime/Mono/InternalCallRegistry.h"

void RegisterMeshInternalCalls()
{
#define ORVEX_REGISTER_MESH_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_MESH_INTERNAL_CALLS(ORVEX_REGISTER_MESH_INTERNAL_CALL)
#undef ORVEX_REGISTER_MESH_INTERNAL_CALL
}
