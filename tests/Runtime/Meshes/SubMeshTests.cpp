/*
 * Exercises the functions that turn a mesh's raw index bytes and submesh ranges into upload
 * indices, draw ranges, primitive counts, vertex ranges, bounds and a validity verdict. Small
 * helpers build the 16-bit index bytes, the submeshes and the position data that the tests pass
 * in. Some of the functions write their results back into the submesh, so a test calls them first
 * and then reads its fields.
 */
#include "Runtime/Meshes/SubMesh.h"
#include "Runtime/Meshes/VertexData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
std::vector<uint8_t> IndexBytes(const std::vector<uint16_t>& indices)
{
    std::vector<uint8_t> bytes(indices.size() * 2);
    memcpy(bytes.data(), indices.data(), bytes.size());
    return bytes;
}

SubMesh Range(int32_t topology, uint32_t firstIndex, uint32_t count)
{
    SubMesh subMesh;
    subMesh.topology = topology;
    // Submeshes are addressed in bytes, and an index takes two of them, so first index 3 becomes
    // byte 6.
    subMesh.firstByte = firstIndex * 2;
    subMesh.indexCount = count;
    return subMesh;
}

VertexData Positions(const std::vector<Vector3f>& points)
{
    VertexData data;
    data.Resize(static_cast<uint32_t>(points.size()), 1u << kShaderChannelVertex, 0, kSingleStreamLayout,
                kDefaultChannelFormats);
    // Each position is copied through ChannelData, so the helper does not depend on the stride of
    // the layout.
    for (uint32_t v = 0; v < points.size(); ++v)
        memcpy(data.ChannelData(kShaderChannelVertex, v), &points[v], sizeof(Vector3f));
    return data;
}
} // namespace

// The converted lists are appended after the 14 original indices. The strip 0, 1, 2, 2, 3 yields
// one triangle, since the other two repeat vertex 2 and are dropped. Of the six quad indices, 4 to
// 7 form a quad, split into 4, 5, 6 and 4, 6, 7, and the leftover 8 and 9 are ignored.
TEST(SubMesh, StripsAndQuadsUploadAsTriangleLists)
{
    const std::vector<uint8_t> indices = IndexBytes({7, 8, 9, 0, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9});
    std::vector<SubMesh> subMeshes = {Range(kPrimitiveTriangles, 0, 3), Range(kPrimitiveTriangleStrip, 3, 5),
                                      Range(kPrimitiveQuads, 8, 6)};
    const std::vector<uint16_t> upload = BuildUploadIndices(indices, subMeshes);
    ASSERT_EQ(upload.size(), 14u + 3 + 6);
    EXPECT_EQ(std::vector<uint16_t>(upload.begin() + 14, upload.begin() + 17), (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(std::vector<uint16_t>(upload.begin() + 17, upload.end()), (std::vector<uint16_t>{4, 5, 6, 4, 6, 7}));

    // BuildUploadIndices has to run before this, as it records in the submesh where the converted
    // list begins. The strip's starts at index 14, byte 28, and the quads' three indices later at
    // byte 34.
    const DrawBuffersRange strip = GetSubMeshDrawRange(subMeshes[1], true);
    EXPECT_EQ(strip.topology, kPrimitiveTriangles);
    EXPECT_EQ(strip.firstIndexByte, 28);
    EXPECT_EQ(strip.indexCount, 3);
    // With false the strip is drawn as a strip; the quads below use their converted list even so.
    EXPECT_EQ(GetSubMeshDrawRange(subMeshes[1], false).topology, kPrimitiveTriangleStrip);
    const DrawBuffersRange quads = GetSubMeshDrawRange(subMeshes[2], false);
    EXPECT_EQ(quads.firstIndexByte, 34);
    EXPECT_EQ(quads.indexCount, 6);

    std::vector<SubMesh> plain = {Range(kPrimitiveTriangles, 0, 3)};
    // An empty result means nothing needed converting.
    EXPECT_TRUE(BuildUploadIndices(indices, plain).empty());
}

TEST(SubMesh, PrimitiveCountsAndVertexRanges)
{
    std::vector<SubMesh> subMeshes = {Range(kPrimitiveTriangles, 0, 7), Range(kPrimitiveTriangleStrip, 0, 5),
                                      Range(kPrimitiveQuads, 0, 9),     Range(kPrimitiveLines, 0, 5),
                                      Range(kPrimitiveLineStrip, 0, 5), Range(kPrimitivePoints, 0, 5)};
    // Incomplete primitives are not counted: 7 / 3 gives 2 triangles, a strip of 5 gives 3, 9 / 4
    // gives 2 quads counted as 4 triangles, 5 / 2 gives 2 lines, a line strip of 5 gives 4, and
    // there are 5 points.
    EXPECT_EQ(GetMeshPrimitiveCount(subMeshes), 2u + 3 + 4 + 2 + 4 + 5);

    const std::vector<uint8_t> indices = IndexBytes({9, 4, 6});
    SubMesh used = Range(kPrimitiveTriangles, 0, 3);
    UpdateSubMeshVertexRange(used, indices);
    // The range runs from the lowest to the highest index used, 4 to 9, which is 6 vertices
    // although only three are named.
    EXPECT_EQ(used.firstVertex, 4u);
    EXPECT_EQ(used.vertexCount, 6u);
    // This range starts just where the index buffer ends, so it has no vertices and no index
    // pointer.
    SubMesh outside = Range(kPrimitiveTriangles, 3, 3);
    UpdateSubMeshVertexRange(outside, indices);
    EXPECT_EQ(outside.vertexCount, 0u);
    EXPECT_EQ(GetSubMeshIndices(outside, indices), nullptr);
}

TEST(SubMesh, BoundsOfNoVerticesAreZeroNotInverted)
{
    std::vector<SubMesh> subMeshes = {Range(kPrimitiveTriangles, 0, 3), Range(kPrimitiveTriangles, 9, 3)};
    VertexData empty;
    const AABB none = RecalculateMeshBounds(empty, {}, subMeshes);
    EXPECT_EQ(none.m_Extent.x, 0.0f);
    EXPECT_EQ(none.m_Center.x, 0.0f);

    const VertexData points = Positions({{0, 0, 0}, {2, 4, 6}, {-2, 0, 0}, {10, 10, 10}});
    const AABB all = RecalculateMeshBounds(points, IndexBytes({0, 1, 2}), subMeshes);
    // The mesh bounds take in every vertex, indexed or not: x runs from -2 to 10, so the centre is
    // 4 and the extent 6.
    EXPECT_EQ(all.m_Center.x, 4.0f);
    EXPECT_EQ(all.m_Extent.x, 6.0f);
    EXPECT_EQ(subMeshes[0].localAABB.m_Center.y, 2.0f); // vertex 3 is not in it
    EXPECT_EQ(subMeshes[0].localAABB.m_Extent.z, 3.0f);
    EXPECT_EQ(subMeshes[1].localAABB.m_Extent.x, 0.0f); // outside the buffer
}

// ValidateMeshGeometry returns null for good geometry and a message otherwise. Absent indices or
// skin are accepted, but data that is present has to agree with the rest.
TEST(SubMesh, InconsistentGeometryIsRefusedAndMissingDataIsNot)
{
    const VertexData three = Positions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    std::vector<uint8_t> odd = IndexBytes({0, 1, 2});
    odd.push_back(0);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> indices;
        std::vector<SubMesh> subMeshes;
        // Number of bone influences: 0 stands for no skin, and 3 matches the three vertices.
        size_t skin;
        bool valid;
    };
    const Case cases[] = {
        {"consistent", IndexBytes({0, 1, 2}), {Range(kPrimitiveTriangles, 0, 3)}, 3, true},
        {"no indices kept", {}, {Range(kPrimitiveTriangles, 0, 3)}, 0, true},
        {"partial index", odd, {Range(kPrimitiveTriangles, 0, 3)}, 0, false},
        {"index past the vertices", IndexBytes({0, 1, 3}), {Range(kPrimitiveTriangles, 0, 3)}, 0, false},
        {"range past the buffer", IndexBytes({0, 1, 2}), {Range(kPrimitiveTriangles, 1, 3)}, 0, false},
        {"huge index count", IndexBytes({0, 1, 2}), {Range(kPrimitiveTriangles, 0, 0xFFFFFFFFu)}, 0, false},
        {"unknown topology", IndexBytes({0, 1, 2}), {Range(9, 0, 3)}, 0, false},
        {"short skin", IndexBytes({0, 1, 2}), {Range(kPrimitiveTriangles, 0, 3)}, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateMeshGeometry(three, c.indices, c.subMeshes, c.skin) == nullptr, c.valid) << c.name;
}

TEST(SubMesh, SixtyFiveThousandFiveHundredThirtyFiveVerticesPassOneMoreDoesNot)
{
    VertexData data;
    data.ComputeLayout(kMaxMeshVertices, 1u << kShaderChannelVertex, 0, kSingleStreamLayout, kDefaultChannelFormats);
    EXPECT_EQ(ValidateMeshGeometry(data, {}, {}, 0), nullptr);
    // No channels are laid out this time, so the vertex count alone has to cause the refusal.
    data.ComputeLayout(kMaxMeshVertices + 1, 0, 0, kSingleStreamLayout, kDefaultChannelFormats);
    EXPECT_EQ(std::string(ValidateMeshGeometry(data, {}, {}, 0)),
              "Mesh.vertices is too large. A mesh may not have more than 65000 vertices.");
}

TEST(SubMesh, RangesAndIndexChecksSeeEveryIndexOfALongBuffer)
{
    // 77 indices: two runs of 32, one block of 8 and a tail of 5, read in
    // blocks; the extremes straddle 0x8000 and sit at every kind of place.
    constexpr uint32_t kCount = 77;
    // Read as a signed 16-bit number, 0x8001 would be negative and sort below 3, so swapped
    // extremes would reveal a signed comparison. The filler 0x7FFF lies between the two.
    constexpr uint16_t kLow = 3;
    constexpr uint16_t kHigh = 0x8001;
    const uint32_t places[] = {0, 9, 17, 31, 32, 44, 63, 64, 71, 72, 76};
    for (const uint32_t low : places)
    {
        for (const uint32_t high : places)
        {
            if (low == high)
                continue;
            std::vector<uint16_t> values(kCount, 0x7FFF);
            values[low] = kLow;
            values[high] = kHigh;
            const std::vector<uint8_t> indices = IndexBytes(values);

            SubMesh whole = Range(kPrimitiveTriangles, 0, kCount);
            UpdateSubMeshVertexRange(whole, indices);
            EXPECT_EQ(whole.firstVertex, kLow) << low << " " << high;
            EXPECT_EQ(whole.vertexCount, kHigh - kLow + 1u) << low << " " << high;

            // Starting one index in moves every index to another lane.
            SubMesh shifted = Range(kPrimitiveTriangles, 1, kCount - 1);
            UpdateSubMeshVertexRange(shifted, indices);
            // Leaving out index 0 loses whichever extreme sat there, and the filler takes its
            // place. With the low one gone the range is 0x7FFF to 0x8001, 3 vertices; with the
            // high one gone it is 3 to 0x7FFF, 0x7FFD vertices.
            EXPECT_EQ(shifted.firstVertex, low == 0 ? 0x7FFFu : kLow) << low << " " << high;
            EXPECT_EQ(shifted.vertexCount, high == 0 ? 0u + 0x7FFF - shifted.firstVertex + 1
                                                     : kHigh - shifted.firstVertex + 1u)
                << low << " " << high;

            VertexData vertices;
            const std::vector<SubMesh> subMeshes = {whole};
            // With 0x8001 vertices the last valid index is 0x8000, so the high index is one too
            // far; a single extra vertex makes it valid.
            vertices.ComputeLayout(kHigh, 1u << kShaderChannelVertex, 0, kSingleStreamLayout, kDefaultChannelFormats);
            EXPECT_NE(ValidateMeshGeometry(vertices, indices, subMeshes, 0), nullptr) << low << " " << high;
            vertices.ComputeLayout(kHigh + 1u, 0, 0, kSingleStreamLayout, kDefaultChannelFormats);
            EXPECT_EQ(ValidateMeshGeometry(vertices, indices, subMeshes, 0), nullptr) << low << " " << high;
        }
    }
}
