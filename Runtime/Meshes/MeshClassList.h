#pragma once

// The classes of the meshes library, registered after the engine's own list
// and before start-up builds the derivation table.
#define ORVEX_REGISTERED_MESH_CLASSES(X) X(Mesh) X(MeshFilter) X(MeshRenderer) X(SkinnedMeshRenderer)

void RegisterMeshClasses();
