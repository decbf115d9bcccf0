/*
 * Lets scripts read and replace a filter's mesh through native calls. Each getter passes only the
 * filter itself and narrows the object it gets back to Mesh. No mesh is cached on the script side,
 * so a repeated read asks native code again.
 */
#include "scriptapi/MeshFilter.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(MeshFilter, "OrvexEngine", "OrvexEngine")
void MeshFilter::Bind(brisol::ClassBuilder<MeshFilter>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&MeshFilter::get_mesh>("get_mesh");
    c.Method<&MeshFilter::set_mesh>("set_mesh");
    c.Method<&MeshFilter::get_sharedMesh>("get_sharedMesh");
}

Ref<Mesh> MeshFilter::get_mesh()
{
    static InternalCall<ScriptingObjectRef(brisol::Object*)> icall{"OrvexEngine.MeshFilter::get_mesh()"};
    // The call's return type names no class, hence the cast.
    return CastTo<Mesh>(icall(this));
}

void MeshFilter::set_mesh(Ref<Mesh> value)
{
    static InternalCall<void(brisol::Object*, brisol::Object*)> icall{
        "OrvexEngine.MeshFilter::set_mesh(OrvexEngine.Mesh)"};
    icall(this, value.Get());
}

Ref<Mesh> MeshFilter::get_sharedMesh()
{
    static InternalCall<ScriptingObjectRef(brisol::Object*)> icall{"OrvexEngine.MeshFilter::get_sharedMesh()"};
    return CastTo<Mesh>(icall(this));
}

} // namespace OrvexEngine
