#pragma once
// The script classes the mesh library's internal calls hand out and take, as
// test-local stand-ins: OrvexEngine.Object's link words, the mesh, mesh
// filter, mesh renderer and material, and the vectors of the data calls.
// One registration for every test of the folder: two classes of one name in
// the image would leave the second unfindable by name.

#include "Runtime/Mono/EngineScriptObject.h"
#include "platform/brisol/Registration.h"

namespace MeshScripts
{
class EngineObject : public EngineScriptObject
{
    BRISOL_CLASS(EngineObject, brisol::Object)
};
class Mesh : public EngineObject
{
    BRISOL_CLASS(Mesh, EngineObject)
};
class MeshFilter : public EngineObject
{
    BRISOL_CLASS(MeshFilter, EngineObject)
};
class MeshRenderer : public EngineObject
{
    BRISOL_CLASS(MeshRenderer, EngineObject)
};
class Material : public EngineObject
{
    BRISOL_CLASS(Material, EngineObject)
};
struct Vector2
{
    BRISOL_CLASS(Vector2, void)

public:
    float x, y;
};
struct Vector3
{
    BRISOL_CLASS(Vector3, void)

public:
    float x, y, z;
};

// Registers all of them (again is harmless); tests call it before their
// scene starts.
void RegisterMeshScriptClasses();
} // namespace MeshScripts
