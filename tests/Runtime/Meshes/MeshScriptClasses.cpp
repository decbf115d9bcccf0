/*
 * Binds the test-local script classes to the script runtime: each Bind names the fields that
 * script code can see, and RegisterMeshScriptClasses hands the whole set over in one call. The
 * four classes derived from EngineObject bind nothing of their own.
 */
#include "tests/Runtime/Meshes/MeshScriptClasses.h"

#include "Runtime/BaseClasses/Object.h"
#include "platform/brisol/ClassLibrary.h"

namespace MeshScripts
{
// Scripts see this class as Object, not under its C++ name.
BRISOL_REGISTER_NAMED(EngineObject, "OrvexEngine", "OrvexEngine", "Object")
void EngineObject::Bind(brisol::ClassBuilder<EngineObject>& c)
{
    // Both link words are inherited from EngineScriptObject; EngineObject itself declares no data.
    c.Field("m_InstanceID", &EngineObject::m_InstanceID);
    c.Field("m_NativeObjectPtr", &EngineObject::m_NativeObjectPtr);
}
BRISOL_REGISTER(Mesh, "OrvexEngine", "OrvexEngine")
void Mesh::Bind(brisol::ClassBuilder<Mesh>&) {}
BRISOL_REGISTER(MeshFilter, "OrvexEngine", "OrvexEngine")
void MeshFilter::Bind(brisol::ClassBuilder<MeshFilter>&) {}
BRISOL_REGISTER(MeshRenderer, "OrvexEngine", "OrvexEngine")
void MeshRenderer::Bind(brisol::ClassBuilder<MeshRenderer>&) {}
BRISOL_REGISTER(Material, "OrvexEngine", "OrvexEngine")
void Material::Bind(brisol::ClassBuilder<Material>&) {}
BRISOL_REGISTER(Vector2, "OrvexEngine", "OrvexEngine")
void Vector2::Bind(brisol::ClassBuilder<Vector2>& c)
{
    c.Field("x", &Vector2::x);
    c.Field("y", &Vector2::y);
}
BRISOL_REGISTER(Vector3, "OrvexEngine", "OrvexEngine")
void Vector3::Bind(brisol::ClassBuilder<Vector3>& c)
{
    c.Field("x", &Vector3::x);
    c.Field("y", &Vector3::y);
    c.Field("z", &Vector3::z);
}

void RegisterMeshScriptClasses()
{
    brisol::RegisterClasses<EngineObject, Mesh, MeshFilter, MeshRenderer, Material, Vector2, Vector3>();
}
} // namespace MeshScripts
