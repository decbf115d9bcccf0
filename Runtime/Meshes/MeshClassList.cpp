/*
 * Registers each class in the mesh list by expanding the list macro with one that turns a name
 * into a RegisterEngineClassOf call.
 */
#include "Runtime/Meshes/MeshClassList.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"

void RegisterMeshClasses()
{
#define ORVEX_REGISTER_MESH_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_MESH_CLASSES(ORVEX_REGISTER_MESH_CLASS)
#undef ORVEX_REGISTER_MESH_CLASS
}
