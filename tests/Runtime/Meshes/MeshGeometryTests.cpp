/*
 * Passes whole meshes to SetGeometry in one call and checks that the result matches what separate
 * setters would give. The source is a small interleaved vertex array that a helper describes with
 * pointers and strides, together with index parts chosen by each case. The success case starts
 * from a mesh with other contents, to show that they are replaced; the failure case checks that a
 * refused call changes nothing.
 */
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshGeometry.h"
#include "tests/Runtime/Meshes/MeshTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using MeshGeometryTest = MeshFixture;

// Interleaved as a maker of text lays its vertices out.
struct Vertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};

// No index list below uses vertex 4. It still counts for the vertex total and lies at the far
// corner of the whole mesh's bounds.
const Vertex kVertices[5] = {
    {{0, 0, 0}, ColorRGBA32(255, 0, 0, 255), {0.0f, 0.0f}},  {{4, 0, 0}, ColorRGBA32(0, 255, 0, 255), {1.0f, 0.0f}},
    {{4, 2, 0}, ColorRGBA32(0, 0, 255, 255), {1.0f, 1.0f}},  {{0, 2, 1}, ColorRGBA32(9, 9, 9, 128), {0.0f, 1.0f}},
    {{9, 9, 9}, ColorRGBA32(1, 2, 3, 4), {0.5f, 0.5f}},
};
const uint16_t kFirst[3] = {0, 1, 2};
const uint16_t kSecond[6] = {2, 3, 0, 0, 1, 3};

// The result only points at kVertices and at the caller's parts, so the parts must outlive it.
// Each stride is the size of a whole Vertex, which steps from one position, colour or UV to the
// next.
MeshGeometry Geometry(const MeshGeometryPart* parts, uint32_t partCount)
{
    MeshGeometry geometry;
    geometry.vertexCount = 5;
    geometry.positions = &kVertices[0].position;
    geometry.positionStride = sizeof(Vertex);
    geometry.colors = &kVertices[0].color;
    geometry.colorStride = sizeof(Vertex);
    geometry.uv0 = &kVertices[0].uv;
    geometry.uvStride = sizeof(Vertex);
    geometry.parts = parts;
    geometry.partCount = partCount;
    // Centre 4.5 with half-size 4.5 spans 0 to 9 on each axis, which includes the unindexed
    // vertex.
    geometry.bounds = AABB(Vector3f(4.5f, 4.5f, 4.5f), Vector3f(4.5f, 4.5f, 4.5f));
    return geometry;
}

TEST_F(MeshGeometryTest, OneCallGivesTheChannelsSubMeshesAndBoundsTheSettersWould)
{
    const MeshGeometryPart parts[2] = {
        {kFirst, 3, AABB(Vector3f(2, 1, 0), Vector3f(2, 1, 0))},
        {kSecond, 6, AABB(Vector3f(2, 1, 0.5f), Vector3f(2, 1, 0.5f))},
    };
    Mesh* mesh = MakeRichMesh(); // other channels and formats, to be replaced
    ASSERT_TRUE(mesh->SetGeometry(Geometry(parts, 2)));

    ASSERT_EQ(mesh->GetVertexCount(), 5u);
    std::vector<Vector3f> positions(5);
    mesh->GetVertices(positions.data());
    std::vector<ColorRGBAf> colors(5);
    mesh->GetColors(colors.data());
    std::vector<float> uvs(10);
    mesh->GetUV(0, uvs.data(), 2);
    for (size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(positions[i], kVertices[i].position);
        EXPECT_FLOAT_EQ(colors[i].r * 255.0f, kVertices[i].color.r);
        EXPECT_FLOAT_EQ(colors[i].a * 255.0f, kVertices[i].color.a);
        EXPECT_EQ(uvs[2 * i], kVertices[i].uv.x);
        EXPECT_EQ(uvs[2 * i + 1], kVertices[i].uv.y);
    }
    // Comparing the whole mask proves that channels of the earlier mesh are gone, not just that
    // the new ones exist.
    EXPECT_EQ(mesh->GetVertexData().GetChannelMask(),
              (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0));

    ASSERT_EQ(mesh->GetSubMeshCount(), 2u);
    // Part 0 has three 16-bit indices, so part 1 starts at byte 6. Its indices run from 0 to 3,
    // hence four vertices from vertex 0.
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);
    EXPECT_EQ(mesh->GetSubMesh(1).indexCount, 6u);
    EXPECT_EQ(mesh->GetSubMesh(1).firstVertex, 0u);
    EXPECT_EQ(mesh->GetSubMesh(1).vertexCount, 4u);
    EXPECT_EQ(mesh->GetSubMesh(0).localAABB, parts[0].bounds);
    EXPECT_EQ(mesh->GetSubMesh(1).localAABB, parts[1].bounds);
    EXPECT_EQ(mesh->GetLocalAABB(), Geometry(parts, 2).bounds);
    std::vector<int32_t> triangles;
    mesh->GetTriangles(triangles);
    EXPECT_EQ(triangles, (std::vector<int32_t>{0, 1, 2, 2, 3, 0, 0, 1, 3}));
    EXPECT_NE(mesh->GetMeshFlags() & kMeshColorsInDeviceLayout, 0);
}

TEST_F(MeshGeometryTest, RefusedGeometryLeavesTheMeshAsItWas)
{
    const uint16_t outside[3] = {0, 1, 5};
    const struct
    {
        MeshGeometryPart part;
        uint32_t vertexCount;
        const char* message;
    } cases[] = {
        {{nullptr, 3, AABB()}, 5, "failed setting triangles. triangles is NULL"},
        {{kSecond, 4, AABB()}, 5,
         "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {{outside, 3, AABB()}, 5,
         "Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: 3, "
         "VertexCount: 5"},
        {{kFirst, 3, AABB()}, 70000, kMeshTooManyVerticesMessage},
    };
    LogCapture log;
    Mesh* mesh = MakeLineOfVertices(3);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        MeshGeometry geometry = Geometry(&c.part, 1);
        // For the 70000 row the arrays still hold five vertices, so the count has to be refused
        // before any vertex is read.
        geometry.vertexCount = c.vertexCount;
        EXPECT_FALSE(mesh->SetGeometry(geometry));
        const std::vector<LogCapture::Entry> entries = log.Take();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].message, c.message);
        EXPECT_EQ(mesh->GetVertexCount(), 3u);
        EXPECT_TRUE(mesh->GetIndexBuffer().empty());
    }
}
} // namespace
