#include "Runtime/Meshes/MeshClassList.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Meshes/Mesh.h"

void RegisterMeshClasses()
{
#define ORVEX_REGISTER_MESH_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_MESH_CLASSES(ORVEX_REGISTER_MESH_CLASS)
#undef ORVEX_REGISTER_MESH_CLASS
}
