/*
 * Reads a mesh's vertices and sub-mesh indices, checks and welds them, and has the kit cook them
 * into a hull or a triangle mesh. CookToStream is the shared middle step: it extracts the data,
 * applies the optional matrix and writes the cooked form to a stream. CookKitMesh then creates a
 * live kit mesh from that stream, while CookToBytes copies the stream out for a chosen platform.
 * Both give an empty result when extraction or cooking fails. The kit's cooking object is shared
 * state, so CookToBytes puts its parameters back after use.
 */
#include "Runtime/Physics/CollisionMeshCooking.h"

#include "Runtime/BaseClasses/HierarchyPathText.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/PhysicsMemoryStream.h"
#include "Runtime/Physics/PhysicsMeshShape.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/WeldVertices.h"
#include "Runtime/Utilities/FormatString.h"

#include "platform/physicskit/KitPhysics.h"

#include <cmath>
#include <string>

namespace
{
constexpr uint32_t kTransformMirrored = 4;

const char* TopologyName(int32_t topology)
{
    static const char* const kNames[] = {"kPrimitiveTriangles", "kPrimitiveTriangleStrip", "kPrimitiveQuads",
                                         "kPrimitiveLines",     "kPrimitiveLineStrip",     "kPrimitivePoints"};
    // The topology value is the index into the table, so the names must stay in the order of the
    // values 0 to 5.
    return topology >= 0 && topology <= 5 ? kNames[topology] : "Unknown type";
}

std::string MeshDescription(const Mesh& mesh)
{
    std::string text = GetSceneHierarchyPathText(PPtrDereference(mesh.GetOwnerInstanceID()));
    text += ", Mesh asset path \"\" Mesh name \"";
    text += mesh.GetName();
    text += "\"";
    return text;
}

void ReportMeshError(const std::string& message, const Mesh& mesh, int32_t mode)
{
    ReportLogMessage((message + " " + MeshDescription(mesh)).c_str(), 0, "", 0, mode, mesh.GetInstanceID());
}

// Each index from the third on forms a triangle with the two before it, so n indices give at most
// n - 2 triangles. Writing the bound as i + 2 < count keeps strips of 0 or 1 indices from wrapping
// the unsigned subtraction.
void AppendStripAsTriangles(const uint16_t* strip, uint32_t count, std::vector<uint16_t>& out)
{
    for (uint32_t i = 0; i + 2 < count; ++i)
    {
        const uint16_t a = strip[i], b = strip[i + 1], c = strip[i + 2];
        // Repeated indices give a triangle without area, as used to join strips. Skipping it still
        // advances i, so the winding of later triangles is kept.
        if (a == b || b == c || a == c)
            continue;
        // Winding alternates along a strip, so odd triangles swap their first two indices: the
        // strip 0, 1, 2, 3 gives (0, 1, 2) and (2, 1, 3), both facing the same way.
        if ((i & 1) != 0)
            out.insert(out.end(), {b, a, c});
        else
            out.insert(out.end(), {a, b, c});
    }
}
} // namespace

// Appends all sub-meshes to one index list over one vertex array. A single bad sub-mesh fails the
// whole mesh, and `data` may then be partly filled, so callers must use it only on true.
bool ExtractCollisionData(const Mesh& mesh, CollisionMeshData& data)
{
    const uint32_t vertexCount = mesh.GetVertexCount();
    if (vertexCount == 0)
        return false;
    if (mesh.GetVertexData().GetDataPtr() == nullptr)
    {
        ReportMeshError("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible.",
                        mesh, kLogModeError);
        return false;
    }
    data.vertices.resize(vertexCount);
    mesh.GetVertices(data.vertices.data());
    for (uint32_t i = 0; i < vertexCount; ++i)
    {
        const Vector3f& v = data.vertices[i];
        if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))
            continue;
        ReportMeshError(FormatString("Collision mesh vertex at index %i contains a non-finite value (%f, %f, %f). "
                                     "This might cause a crash.",
                                     static_cast<int>(i), v.x, v.y, v.z),
                        mesh, kLogModeWarning);
        // Such a mesh is unusable: no shape rather than a kit fed non-finite points.
        return false;
    }
    data.indices.clear();
    for (uint32_t subMesh = 0; subMesh < mesh.GetSubMeshCount(); ++subMesh)
    {
        const SubMesh& range = mesh.GetSubMesh(subMesh);
        const uint16_t* indices = mesh.GetSubMeshIndexPointer(subMesh);
        if (indices == nullptr)
        {
            ReportMeshError(FormatString("Failed getting triangles. Submesh %u has no indices.", subMesh), mesh,
                            kLogModeError);
            return false;
        }
        if (range.topology == kPrimitiveTriangles)
        {
            data.indices.insert(data.indices.end(), indices, indices + range.indexCount);
            continue;
        }
        if (range.topology == kPrimitiveTriangleStrip)
        {
            AppendStripAsTriangles(indices, range.indexCount, data.indices);
            continue;
        }
        std::string message = FormatString("Failed to extract collision data: Submesh %u uses unsupported primitive "
                                           "type \"%s\".",
                                           subMesh, TopologyName(range.topology));
        if (range.topology == kPrimitiveQuads)
            message += " Please make sure you have unchecked \"Keep Quads\" on your model's Import Settings.";
        message += " Please use either \"TriangleStrip\" or \"Triangles\".";
        ReportMeshError(message, mesh, kLogModeError);
        return false;
    }
    std::vector<uint16_t> remap;
    // Welding has to wait until every sub-mesh is appended, since it works on the complete vertex
    // and index lists together. The remap table isn't needed afterwards.
    WeldVertices(data.vertices, data.indices, remap);
    return true;
}

bool CookToStream(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, uint32_t typeBits,
                  physicskit::OutputStream& stream)
{
    physicskit::Cooking* cooking = GetPhysicsCooking();
    CollisionMeshData data;
    if (cooking == nullptr || !ExtractCollisionData(mesh, data))
        return false;
    // Zero type bits mean the matrix isn't read at all, so a caller without a transform can pass
    // any matrix.
    if (typeBits != 0)
    {
        for (Vector3f& vertex : data.vertices)
            vertex = matrix.MultiplyPoint3(vertex);
    }
    // The hull is computed from the points alone; the indices were still extracted and checked
    // above, so an unsupported topology also fails a convex mesh.
    if (convex)
    {
        physicskit::ConvexMeshDesc desc;
        desc.points = data.vertices.data();
        desc.pointCount = static_cast<uint32_t>(data.vertices.size());
        desc.pointStride = sizeof(Vector3f);
        desc.flags = physicskit::ConvexMeshDesc::kConvexComputeHull;
        desc.vertexLimit = physicskit::kMaxHullVertices;
        return cooking->CookConvexMesh(desc, stream);
    }
    physicskit::TriangleMeshDesc desc;
    desc.points = data.vertices.data();
    desc.pointCount = static_cast<uint32_t>(data.vertices.size());
    desc.pointStride = sizeof(Vector3f);
    desc.triangles = data.indices.data();
    // Three indices make a triangle and the stride steps over three 16-bit values: 36 indices give
    // 12 triangles, 6 bytes apart.
    desc.triangleCount = static_cast<uint32_t>(data.indices.size() / 3);
    desc.triangleStride = 3 * sizeof(uint16_t);
    desc.flags = physicskit::TriangleMeshDesc::k16BitIndices;
    // A mirroring matrix turns each triangle's winding round, which would leave the surface facing
    // inwards; the flag makes up for it.
    if ((typeBits & kTransformMirrored) != 0)
        desc.flags |= physicskit::TriangleMeshDesc::kFlipNormals;
    return cooking->CookTriangleMesh(desc, stream);
}

PhysicsMeshShape* CookKitMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, uint32_t typeBits)
{
    physicskit::Physics* physics = GetPhysicsSDK();
    if (physics == nullptr)
        return nullptr;
    // The one stream takes the cooked data and is then read back by the kit to create the mesh.
    PhysicsMemoryStream stream(nullptr, 0);
    if (!CookToStream(mesh, convex, matrix, typeBits, stream))
        return nullptr;
    if (convex)
        return MakePhysicsMeshShape(physics->CreateConvexMesh(stream));
    return MakePhysicsMeshShape(physics->CreateTriangleMesh(stream));
}

void CookToBytes(const Mesh& mesh, bool convex, int32_t targetPlatform, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    physicskit::Cooking* cooking = GetPhysicsCooking();
    if (cooking == nullptr)
        return;
    // CookToStream fetches the cooking object by itself, so the platform is set on that object
    // rather than passed along. The old parameters are kept for the restore.
    const physicskit::CookingParams saved = cooking->GetParams();
    physicskit::CookingParams params = saved;
    params.targetPlatform = targetPlatform;
    cooking->SetParams(params);
    PhysicsMemoryStream stream(nullptr, 0);
    if (CookToStream(mesh, convex, Matrix4x4f(), 0, stream))
        bytes.assign(stream.GetData(), stream.GetData() + stream.GetLength());
    // Reached whether or not cooking succeeded; without it, later runtime cooking would go on
    // producing data for the other platform.
    cooking->SetParams(saved);
}
