#pragma once

// OrvexEngine.MeshFilter: the component that holds the mesh its game
// object's renderer draws.

#include "scriptapi/Component.h"
#include "scriptapi/Mesh.h"

namespace OrvexEngine
{

class MeshFilter : public Component
{
    BRISOL_CLASS(MeshFilter, Component)

public:
    // The filter's own copy of its mesh, made on first use.
    Ref<Mesh> get_mesh();
    // Null clears the mesh.
    void set_mesh(Ref<Mesh> value);
    Ref<Mesh> get_sharedMesh();
};

} // namespace OrvexEngine
