/*
 * Forwards script calls on a mesh to native code, one internal call per operation, and registers
 * them under their script names. Each call is named by a full script signature and receives the
 * mesh itself first, then the argument if there is one. Nothing here looks at array contents or
 * lengths, so no such check happens before the native side. A mesh has to go through ctor before
 * the other members have a native mesh to work on.
 */
#include "scriptapi/Mesh.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

namespace
{

using ArraySet = InternalCall<void(brisol::Object*, brisol::Array*)>;
using ArrayGet = InternalCall<ScriptingArrayRef(brisol::Object*)>;

} // namespace

BRISOL_REGISTER(Mesh, "OrvexEngine", "OrvexEngine")
void Mesh::Bind(brisol::ClassBuilder<Mesh>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&Mesh::ctor>(".ctor");
    c.Method<&Mesh::Internal_Create>("Internal_Create");
    // The cast selects the overload, as the address of Clear alone is ambiguous; the argumentless
    // one runs Clear(true).
    c.Method<static_cast<void (Mesh::*)(bool)>(&Mesh::Clear)>("Clear");
    c.Method<static_cast<void (Mesh::*)()>(&Mesh::Clear)>("Clear");
    c.Method<&Mesh::set_vertices>("set_vertices");
    c.Method<&Mesh::get_normals>("get_normals");
    c.Method<&Mesh::set_normals>("set_normals");
    c.Method<&Mesh::set_tangents>("set_tangents");
    c.Method<&Mesh::set_uv>("set_uv");
    c.Method<&Mesh::set_colors32>("set_colors32");
    c.Method<&Mesh::RecalculateBounds>("RecalculateBounds");
    c.Method<&Mesh::get_triangles>("get_triangles");
    c.Method<&Mesh::set_triangles>("set_triangles");
    c.Method<&Mesh::get_vertexCount>("get_vertexCount");
}

void Mesh::ctor()
{
    Internal_Create(Ref<Mesh>(this));
}

void Mesh::Internal_Create(Ref<Mesh> mono)
{
    // Built on the first call and reused afterwards; the string uses script type names, not C++
    // ones.
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.Mesh::Internal_Create(OrvexEngine.Mesh)"};
    icall(mono.Get());
}

void Mesh::Clear(bool keepVertexLayout)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{"OrvexEngine.Mesh::Clear(System.Boolean)"};
    icall(this, keepVertexLayout ? 1 : 0);
}

void Mesh::set_vertices(Ref<brisol::ArrayOf<Vector3>> value)
{
    // ArraySet takes an untyped array, so the compiler can't see a signature string that disagrees
    // with the element type of value.
    static ArraySet icall{"OrvexEngine.Mesh::set_vertices(OrvexEngine.Vector3[])"};
    icall(this, value.Get());
}

Ref<brisol::ArrayOf<Vector3>> Mesh::get_normals()
{
    static ArrayGet icall{"OrvexEngine.Mesh::get_normals()"};
    return icall(this);
}

void Mesh::set_normals(Ref<brisol::ArrayOf<Vector3>> value)
{
    static ArraySet icall{"OrvexEngine.Mesh::set_normals(OrvexEngine.Vector3[])"};
    icall(this, value.Get());
}

void Mesh::set_tangents(Ref<brisol::ArrayOf<Vector4>> value)
{
    static ArraySet icall{"OrvexEngine.Mesh::set_tangents(OrvexEngine.Vector4[])"};
    icall(this, value.Get());
}

void Mesh::set_uv(Ref<brisol::ArrayOf<Vector2>> value)
{
    static ArraySet icall{"OrvexEngine.Mesh::set_uv(OrvexEngine.Vector2[])"};
    icall(this, value.Get());
}

void Mesh::set_colors32(Ref<brisol::ArrayOf<Color32>> value)
{
    static ArraySet icall{"OrvexEngine.Mesh::set_colors32(OrvexEngine.Color32[])"};
    icall(this, value.Get());
}

void Mesh::RecalculateBounds()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.Mesh::RecalculateBounds()"};
    icall(this);
}

Ref<brisol::ArrayOf<int32_t>> Mesh::get_triangles()
{
    static ArrayGet icall{"OrvexEngine.Mesh::get_triangles()"};
    return icall(this);
}

void Mesh::set_triangles(Ref<brisol::ArrayOf<int32_t>> value)
{
    // Two triangles sharing an edge take six indices but only four vertices, so this length and
    // get_vertexCount differ.
    static ArraySet icall{"OrvexEngine.Mesh::set_triangles(System.Int32[])"};
    icall(this, value.Get());
}

int32_t Mesh::get_vertexCount()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.Mesh::get_vertexCount()"};
    return icall(this);
}

} // namespace OrvexEngine
