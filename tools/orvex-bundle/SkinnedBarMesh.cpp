/*
 * Builds a small two-bone skinned mesh with one blend shape entirely in code. The faces are first
 * gathered in parallel arrays, where one index means the same vertex in positions, normals and
 * skin. The blend shape is then derived from the finished positions, and everything is handed to
 * the mesh, skin first and bounds last.
 */
#include "tools/orvex-bundle/SkinnedBarMesh.h"

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/BlendShapeData.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Files/Crc32.h"

#include <cstring>
#include <vector>

namespace
{
// Scales y and z only: box corners at -0.5 and 0.5 end up at -0.15 and 0.15.
constexpr float kThickness = 0.3f;

struct BarGeometry
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<BoneInfluence> skin;
    std::vector<uint16_t> triangles;

    // One face of box `bone` (a unit cube scaled to the bar's box and moved
    // to its place), corners clockwise seen from outside.
    void AddFace(int bone, const Vector3f& normal, const Vector3f& up)
    {
        // Needs normal and up to be perpendicular unit vectors; otherwise the four corners would
        // not form a unit square.
        const Vector3f right = Cross(normal, up);
        const Vector3f centre = normal * 0.5f;
        const Vector3f corners[4] = {centre - right * 0.5f - up * 0.5f, centre - right * 0.5f + up * 0.5f,
                                     centre + right * 0.5f + up * 0.5f, centre + right * 0.5f - up * 0.5f};
        // Taken before the corners are added, so it is the index of this face's first vertex. The
        // second face starts at 4 and gets the triangles 4, 5, 6 and 4, 6, 7. Faces share no
        // vertices, which lets each keep its flat normal.
        const uint16_t first = static_cast<uint16_t>(positions.size());
        for (const Vector3f& corner : corners)
        {
            // Adding 0.5 moves the cube's x range to 0..1, and the bone number shifts it on: box 1
            // covers 1..2.
            positions.emplace_back(corner.x + 0.5f + static_cast<float>(bone), corner.y * kThickness,
                                   corner.z * kThickness);
            normals.push_back(normal);
            skin.push_back(BoneInfluence{{1, 0, 0, 0}, {bone, 0, 0, 0}});
        }
        const uint16_t quad[6] = {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                                  first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3)};
        triangles.insert(triangles.end(), quad, quad + 6);
    }
};

BlendShapeData ThickShape(const std::vector<Vector3f>& positions)
{
    BlendShapeData shapes;
    for (uint32_t v = 0; v < positions.size(); ++v)
    {
        // Passes only the vertices at x = 2; the margin avoids an exact float comparison.
        if (positions[v].x < 1.99f)
            continue;
        BlendShapeVertex moved;
        // The shape stores an offset, not a position: a vertex at y = 0.15 moves by another 0.15
        // to 0.3, so the end grows from 0.3 to 0.6.
        moved.vertex = Vector3f(0.0f, positions[v].y, positions[v].z); // doubles the end's thickness
        moved.index = v;
        shapes.vertices.push_back(moved);
    }
    shapes.shapes.push_back(MeshBlendShape{0, static_cast<uint32_t>(shapes.vertices.size()), false, false});
    MeshBlendShapeChannel channel;
    channel.name = "Thick";
    // The hash covers the 5 characters of the name without the terminator; name, hash text and
    // length must change together.
    channel.nameHash = Crc32Finish(Crc32Update(Crc32Begin(), "Thick", 5));
    channel.frameIndex = 0;
    channel.frameCount = 1;
    shapes.channels.push_back(channel);
    shapes.fullWeights.push_back(100.0f);
    return shapes;
}
} // namespace

void BuildSkinnedBarMesh(Mesh& mesh)
{
    BarGeometry bar;
    const Vector3f axes[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    for (int bone = 0; bone < 2; ++bone)
        for (int axis = 0; axis < 3; ++axis)
        {
            // Taking the next axis as up keeps it perpendicular to the normal. Two boxes of six
            // faces give 48 vertices and 72 indices, well within 16-bit indices.
            bar.AddFace(bone, axes[axis], axes[(axis + 1) % 3]);
            bar.AddFace(bone, -axes[axis], axes[(axis + 1) % 3]);
        }
    mesh.Clear(false);
    // The skin first: a skinned mesh keeps positions and normals in stream 0.
    mesh.SetSkin(bar.skin);
    mesh.SetBlendShapeData(ThickShape(bar.positions));
    const uint32_t count = static_cast<uint32_t>(bar.positions.size());
    mesh.SetVertices(bar.positions.data(), count);
    mesh.SetNormals(bar.normals.data(), count);
    mesh.SetIndices(bar.triangles.data(), static_cast<uint32_t>(bar.triangles.size()), 0, kPrimitiveTriangles,
                    kMeshIndicesAre16Bit);
    // A bind pose takes mesh space to bone space, hence -1 for a bone that sits at x = 1. The
    // order of the list below must match the bone numbers in the skin.
    Matrix4x4f secondBindPose;
    secondBindPose.SetTranslate(Vector3f(-1, 0, 0));
    mesh.SetBindPoses({Matrix4x4f(), secondBindPose});
    mesh.RecalculateBounds(true);
}
