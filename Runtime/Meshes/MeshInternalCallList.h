#pragma once

// The internal calls of the meshes library, which the scripting bridge below
// it cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Meshes/MeshFilterInternalCalls.h"

#define ORVEX_MESH_INTERNAL_CALLS(X)                                                                         \
    X("OrvexEngine.MeshFilter::get_mesh", MeshFilterInternalCalls::get_mesh)                                 \
    X("OrvexEngine.MeshFilter::set_mesh", MeshFilterInternalCalls::set_mesh)                                 \
    X("OrvexEngine.MeshFilter::get_sharedMesh", MeshFilterInternalCalls::get_sharedMesh)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterMeshInternalCalls();
