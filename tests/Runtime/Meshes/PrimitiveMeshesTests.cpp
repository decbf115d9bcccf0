/*
 * Checks the geometry of the built-in primitive meshes. One test builds each listed shape and
 * compares its counts and bounds, then tests that its normals have unit length and that its
 * triangles face the way those normals point. The other ties the quads' texture coordinates to
 * their corner positions, so that a flipped or mirrored texture is caught.
 */
#include "Runtime/Meshes/PrimitiveMeshes.h"
#include "Runtime/Math/Vector2.h"
#include "tests/Runtime/Meshes/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
using PrimitiveMeshes = MeshFixture;

TEST_F(PrimitiveMeshes, EveryShapeHasUnitNormalsAndClockwiseFrontFaces)
{
    // The cube has 6 faces of 4 vertices, so that each face keeps its own normals. The plane is a
    // grid of 10 by 10 cells with 11 * 11 vertices and 6 indices per cell. The sphere has 24 by 16
    // cells, again with one more vertex than cells each way.
    const struct
    {
        const char* name;
        std::function<void(Mesh&)> build;
        uint32_t vertices, indices;
        AABB bounds;
    } shapes[] = {
        {"quad", &BuildQuadMesh, 4, 6, AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0))},
        {"cube", &BuildCubeMesh, 24, 36, AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f))},
        {"plane", [](Mesh& m) { BuildPlaneMesh(m); }, 121, 600, AABB(Vector3f(0, 0, 0), Vector3f(5, 0, 5))},
        {"sphere", [](Mesh& m) { BuildSphereMesh(m); }, 25 * 17, 24 * 16 * 6,
         AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f))},
    };
    for (const auto& shape : shapes)
    {
        SCOPED_TRACE(shape.name);
        Mesh* mesh = Make<Mesh>();
        shape.build(*mesh);
        ASSERT_EQ(mesh->GetVertexCount(), shape.vertices);
        ASSERT_EQ(mesh->GetSubMesh(0).indexCount, shape.indices);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(mesh->GetLocalAABB().m_Center[axis], shape.bounds.m_Center[axis], 1e-5f);
            EXPECT_NEAR(mesh->GetLocalAABB().m_Extent[axis], shape.bounds.m_Extent[axis], 1e-5f);
        }
        const auto positions = ChannelValues<Vector3f>(*mesh, kShaderChannelVertex);
        const auto normals = ChannelValues<Vector3f>(*mesh, kShaderChannelNormal);
        for (const Vector3f& normal : normals)
            EXPECT_NEAR(Magnitude(normal), 1.0f, 1e-5f);
        std::vector<int32_t> triangles;
        mesh->GetTriangles(triangles);
        for (size_t t = 0; t < triangles.size(); t += 3)
        {
            // In the left-handed world a triangle clockwise seen from the
            // side its normal points to has (b - a) x (c - a) along that normal.
            const Vector3f& a = positions[triangles[t]];
            // For a = (0, 0, 0), b = (0, 1, 0), c = (1, 0, 0) this is (0, 0, -1): up then right is
            // clockwise seen from -z, and the result points at that viewer.
            const Vector3f facing = Cross(positions[triangles[t + 1]] - a, positions[triangles[t + 2]] - a);
            // Where a grid row shrinks to a point a triangle has no area, and its cross product no
            // usable direction.
            if (SqrMagnitude(facing) < 1e-12f)
                continue; // the sphere's pole cells
            EXPECT_GT(Dot(facing, normals[triangles[t]]), 0.0f) << "triangle " << t / 3;
        }
    }
}
// Seen from the front (from -z, +x to the right, +y up) the quad's texture
// stands upright: (0, 0) at the bottom left, (1, 1) at the top right; the
// lightmap quad lies so in its realtime lightmap as well.
TEST_F(PrimitiveMeshes, TheQuadShowsItsTextureUprightFromTheFront)
{
    const struct
    {
        const char* name;
        void (*build)(Mesh&);
        std::vector<ShaderChannel> layouts;
    } quads[] = {
        {"quad", &BuildQuadMesh, {kShaderChannelTexCoord0}},
        {"lightmap quad", &BuildLightmapQuadMesh, {kShaderChannelTexCoord0, kShaderChannelTexCoord2}},
    };
    for (const auto& quad : quads)
    {
        SCOPED_TRACE(quad.name);
        Mesh* mesh = Make<Mesh>();
        quad.build(*mesh);
        const auto positions = ChannelValues<Vector3f>(*mesh, kShaderChannelVertex);
        for (ShaderChannel channel : quad.layouts)
        {
            // Must hold before the channel is read, as ChannelValues does not check that it
            // exists.
            ASSERT_TRUE(mesh->GetVertexData().HasChannel(channel)) << "channel " << channel;
            const auto uvs = ChannelValues<Vector2f>(*mesh, channel);
            ASSERT_EQ(uvs.size(), positions.size()) << "channel " << channel;
            for (size_t i = 0; i < positions.size(); ++i)
            {
                SCOPED_TRACE(i);
                // The quad spans -0.5 to 0.5, so corner (-0.5, -0.5) maps to (0, 0) and (0.5, 0.5)
                // to (1, 1).
                EXPECT_FLOAT_EQ(uvs[i].x, positions[i].x + 0.5f);
                EXPECT_FLOAT_EQ(uvs[i].y, positions[i].y + 0.5f);
            }
        }
    }
}
} // namespace
