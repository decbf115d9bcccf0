/*
 * Carries script calls on a Mesh over to the native mesh, turning script arrays into pointers and
 * counts and copying results into new script arrays. Calls that read or write mesh data first pass
 * through Readable, which logs and answers null when the mesh refuses access. Setters then do
 * nothing, and getters still answer an array, of length 0. Internal_Create is the one call that
 * makes the native mesh rather than looking it up.
 */
#include "Runtime/Meshes/MeshInternalCalls.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace MeshInternalCalls
{
namespace
{
// Clear and get_vertexCount use this directly, so they also work on a mesh that is not readable.
Mesh& Self(brisol::Object* self)
{
    return *ScriptingObjectToNative<Mesh>(self);
}

// The mesh when scripts may touch its data; otherwise logs the refusal
// (`format` takes the mesh's name) and answers null.
Mesh* Readable(brisol::Object* self, const char* format)
{
    Mesh& mesh = Self(self);
    if (mesh.IsReadable())
        return &mesh;
    const std::string message = FormatString(format, mesh.GetName());
    ReportLogMessage(message.c_str(), 0, "", __LINE__, kLogModeError);
    return nullptr;
}

// Script arrays cannot hold more elements than a mesh can count.
uint32_t Count(const brisol::Array* array)
{
    // Clamping before the cast keeps a huge length from wrapping: 4294967297 would turn into 1,
    // but gives 4294967295 here.
    return static_cast<uint32_t>(
        std::min<size_t>(ScriptingArrayGetLength(array), std::numeric_limits<uint32_t>::max()));
}

ScriptingClassPtr Vector3Class()
{
    return GetCoreScriptingClasses()->vector3;
}

ScriptingClassPtr Int32Class()
{
    return GetCommonScriptingClasses().int32;
}
} // namespace

void Internal_Create(brisol::Object* mono)
{
    auto* mesh = static_cast<Mesh*>(Object::Produce(ClassID::Mesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    // The mesh is bound before it awakes, so the script object and the mesh are already linked
    // when AwakeFromLoad runs.
    BindScriptingWrapper(ScriptingObjectRef(mono), mesh);
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

void Clear(brisol::Object* self, int32_t keepVertexLayout)
{
    Self(self).Clear(ScriptingBoolToNative(keepVertexLayout));
}

void set_vertices(brisol::Object* self, brisol::Array* vertices)
{
    if (Mesh* mesh = Readable(self, "Not allowed to access vertices on mesh '%s'"))
        mesh->SetVertices(ScriptingArrayElements<Vector3f>(vertices), Count(vertices));
}

ScriptingArrayRef get_normals(brisol::Object* self)
{
    Mesh* mesh = Readable(self, "Not allowed to access normals on mesh '%s'");
    // False for a refused mesh as well as for one without normals, so the uses of `mesh` below are
    // guarded by this flag.
    const bool hasNormals = mesh != nullptr && mesh->GetVertexData().HasChannel(kShaderChannelNormal);
    ScriptingArrayRef normals = ScriptingArrayNew(Vector3Class(), hasNormals ? mesh->GetVertexCount() : 0);
    // The array may be null if it could not be made, and with no vertices there is no first
    // element to take an address from. Otherwise three floats for each vertex go straight into the
    // array: 4 vertices fill 12 floats.
    if (hasNormals && normals.Get() != nullptr && mesh->GetVertexCount() != 0)
        mesh->GetVertexData().ReadChannelAsFloats(kShaderChannelNormal, 3,
                                                  &ScriptingArrayElements<Vector3f>(normals.Get())->x);
    return normals;
}

void set_normals(brisol::Object* self, brisol::Array* normals)
{
    if (Mesh* mesh = Readable(self, "Not allowed to access normals on mesh '%s'"))
        mesh->SetNormals(ScriptingArrayElements<Vector3f>(normals), Count(normals));
}

void set_tangents(brisol::Object* self, brisol::Array* tangents)
{
    if (Mesh* mesh = Readable(self, "Not allowed to access tangents on mesh '%s'"))
        mesh->SetTangents(ScriptingArrayElements<Vector4f>(tangents), Count(tangents));
}

void set_uv(brisol::Object* self, brisol::Array* uv)
{
    if (Mesh* mesh = Readable(self, "Not allowed to access uv on mesh '%s'"))
    {
        const Vector2f* values = ScriptingArrayElements<Vector2f>(uv);
        // SetUV takes plain floats and a component count. The array length is passed as the number
        // of vertices, not floats: 4 UVs are a count of 4 over 8 floats. A null array must stay a
        // null pointer instead of being read through for its x.
        mesh->SetUV(0, values != nullptr ? &values->x : nullptr, 2, Count(uv));
    }
}

void set_colors32(brisol::Object* self, brisol::Array* colors)
{
    if (Mesh* mesh = Readable(self, "Not allowed to access colors on mesh '%s'"))
        mesh->SetColors32(ScriptingArrayElements<ColorRGBA32>(colors), Count(colors));
}

void RecalculateBounds(brisol::Object* self)
{
    if (Mesh* mesh = Readable(self, "Not allowed to call RecalculateBounds() on mesh '%s'"))
        mesh->RecalculateBounds(true);
}

ScriptingArrayRef get_triangles(brisol::Object* self)
{
    // The indices are gathered in a vector first because the script array needs its length when it
    // is made. After a refusal the vector stays empty, which gives the empty array.
    std::vector<int32_t> indices;
    if (Mesh* mesh = Readable(self, "Not allowed to access triangles on mesh '%s'"))
        mesh->GetTriangles(indices);
    ScriptingArrayRef triangles = ScriptingArrayNew(Int32Class(), indices.size());
    if (!indices.empty() && triangles.Get() != nullptr)
        memcpy(ScriptingArrayElements<int32_t>(triangles.Get()), indices.data(), indices.size() * sizeof(int32_t));
    return triangles;
}

void set_triangles(brisol::Object* self, brisol::Array* triangles)
{
    Mesh* mesh = Readable(self, "Not allowed to access triangles on mesh '%s'");
    if (mesh == nullptr)
        return;
    // Reducing the mesh to one sub-mesh first makes the new indices its whole triangle list, with
    // nothing left from earlier sub-meshes.
    mesh->SetSubMeshCount(1, true);
    // Flags 0: the indices stay 32-bit through the vertex-count check, so
    // 65536 is refused rather than wrapping to vertex 0.
    mesh->SetIndices(ScriptingArrayElements<int32_t>(triangles), Count(triangles), 0, kPrimitiveTriangles, 0);
}

int32_t get_vertexCount(brisol::Object* self)
{
    return static_cast<int32_t>(Self(self).GetVertexCount());
}

} // namespace MeshInternalCalls
