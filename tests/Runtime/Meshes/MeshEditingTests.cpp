/*
 * Edits meshes through their setters and checks that vertices, indices, sub-meshes, channels and
 * bounds stay consistent with one another. A case typically builds a mesh with one of the
 * fixture's makers, edits it, and reads it back through the float getters or straight from the
 * vertex data and index buffer. Refused edits are judged twice, by the logged message and by the
 * mesh they leave behind. Taking the captured log also empties it, so each check sees just the
 * entries since the previous one.
 */
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Meshes/Mesh.h"
#include "tests/Runtime/Meshes/MeshTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
using MeshEditing = MeshFixture;

// Two triangles over four vertices. The first three indices alone use only vertices 0 to 2, so
// passing a count of 3 gives a valid smaller list.
const uint16_t kQuadTriangles[6] = {0, 1, 2, 0, 2, 3};

TEST_F(MeshEditing, ANewMeshHasOneEmptySubMeshAndZeroBounds)
{
    Mesh* mesh = Make<Mesh>();
    EXPECT_EQ(mesh->GetSubMeshCount(), 1u);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 0u);
    // Masking with both bits and comparing with both requires the two flags together; a plain
    // non-zero test would pass with just one of them.
    EXPECT_EQ(mesh->GetMeshFlags() & (kMeshVerticesDirty | kMeshIndicesDirty),
              kMeshVerticesDirty | kMeshIndicesDirty);
    mesh->RecalculateBounds(false);
    EXPECT_EQ(mesh->GetLocalAABB(), AABB::zero) << "no vertices: zero bounds, not an inverted box";
}

TEST_F(MeshEditing, ReadersConvertTheStoredChannelsToFloats)
{
    Mesh* mesh = MakeRichMesh(); // byte colours, two-component UVs
    std::vector<Vector3f> positions(4);
    mesh->GetVertices(positions.data());
    EXPECT_EQ(positions[3], Vector3f(3.0f, 0.0f, -3.0f));

    std::vector<ColorRGBAf> colors(4);
    mesh->GetColors(colors.data());
    EXPECT_FLOAT_EQ(colors[1].g, 1.0f);
    // Byte 128 becomes 128 / 255, about 0.502 and not 0.5, so the divisor must be 255.
    EXPECT_NEAR(colors[1].a, 128.0f / 255.0f, 1e-6);
    EXPECT_NEAR(colors[3].r, 10.0f / 255.0f, 1e-6);

    std::vector<float> uv(8);
    mesh->GetUV(0, uv.data(), 2);
    // The output is tightly packed at the requested width: vertex 3 has its pair at elements 6 and
    // 7.
    EXPECT_EQ(uv, (std::vector<float>{0, 0, 1, 0, 1, 1, 0.25f, 0.75f}));

    // A set or width out of range writes nothing.
    std::vector<float> untouched(16, -7.0f);
    mesh->GetUV(4, untouched.data(), 2);
    mesh->GetUV(0, untouched.data(), 5);
    // No UV in the mesh's first set equals the filler -7, so a single written element would show.
    EXPECT_EQ(untouched, std::vector<float>(16, -7.0f));
}

// Tests both sides of the limit: 65535 vertices are taken without a log entry, one more is refused
// with exactly one entry.
TEST_F(MeshEditing, SixteenBitIndicesLimitVerticesTo65535)
{
    LogCapture log;
    Mesh* mesh = MakeLineOfVertices(65535);
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);
    EXPECT_TRUE(log.Take().empty());

    std::vector<Vector3f> tooMany(65536, Vector3f(1, 2, 3));
    EXPECT_FALSE(mesh->SetVertices(tooMany.data(), 65536));
    // The count check comes before any change, so the refused call leaves the earlier 65535
    // vertices in place.
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message,
              "Mesh.vertices is too large. A mesh may not have more than 65000 vertices.");
}

// The highest index in use sets the lowest vertex count allowed. Indices up to 3 need four
// vertices, so three are refused; once the highest index is 2, the same three are accepted.
TEST_F(MeshEditing, VerticesShrinkOnlyBelowTheIndicesInUse)
{
    LogCapture log;
    Mesh* mesh = MakeLineOfVertices(4);
    ASSERT_TRUE(mesh->SetIndices(kQuadTriangles, 6, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit));
    const Vector3f three[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    EXPECT_FALSE(mesh->SetVertices(three, 3));
    EXPECT_EQ(log.Take().size(), 1u);
    EXPECT_EQ(mesh->GetVertexCount(), 4u);

    // Replaces all six indices of sub-mesh 0 with the first three, which releases vertex 3.
    ASSERT_TRUE(mesh->SetIndices(kQuadTriangles, 3, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit));
    EXPECT_TRUE(mesh->SetVertices(three, 3));
    EXPECT_EQ(mesh->GetVertexCount(), 3u);
}

TEST_F(MeshEditing, SetIndicesKeepsSubMeshesPackedAndMeasuresTheirVertices)
{
    Mesh* mesh = MakeLineOfVertices(8);
    mesh->SetSubMeshCount(2, false);
    // The lowest index is 2 and the highest 5, so the sub-mesh must report first vertex 2 and 5 -
    // 2 + 1 = 4 vertices.
    const uint16_t first[6] = {2, 3, 4, 4, 5, 2};
    const uint16_t second[3] = {7, 6, 5};
    ASSERT_TRUE(mesh->SetIndices(first, 6, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit));
    ASSERT_TRUE(mesh->SetIndices(second, 3, 1, kPrimitiveTriangles, kMeshIndicesAre16Bit));
    EXPECT_EQ(mesh->GetSubMesh(0).firstVertex, 2u);
    EXPECT_EQ(mesh->GetSubMesh(0).vertexCount, 4u);
    // Sub-mesh 1 follows directly after six indices of two bytes each, at byte 12.
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 12u);

    const uint32_t shorter[3] = {1, 0, 2}; // 32-bit source
    // Without the 16-bit flag the source is read as 32-bit values, but it is stored in 16 bits.
    // Three indices now take 6 bytes, so sub-mesh 1 slides from byte 12 to byte 6 and the buffer
    // shrinks to 6 + 6 = 12 bytes.
    ASSERT_TRUE(mesh->SetIndices(shorter, 3, 0, kPrimitiveTriangles, 0));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);
    EXPECT_EQ(mesh->GetIndexBuffer().size(), 12u);
    std::vector<int32_t> triangles;
    mesh->GetTriangles(triangles);
    // Sub-mesh 1 must keep its values 7, 6, 5 after its bytes were moved.
    EXPECT_EQ(triangles, (std::vector<int32_t>{1, 0, 2, 7, 6, 5}));
}

TEST_F(MeshEditing, SetIndicesMeasuresTheWholeMeshAsWellAsItsSubMeshes)
{
    // Vertices moved without a change of count leave the bounds to the next
    // index change, which a renderer's culling then relies on.
    Mesh* mesh = MakeLineOfVertices(8);
    const Vector3f moved[8] = {{-9, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                               {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 7}};
    // The expected box is built from the positions alone, independently of the mesh: x from -9 to
    // 1, y from 0 to 1, z from 0 to 7.
    MinMaxAABB movedBox;
    for (const Vector3f& position : moved)
        movedBox.Encapsulate(position);
    ASSERT_TRUE(mesh->SetVertices(moved, 8));
    // Confirms that the bounds are still the old ones; otherwise the final check could pass
    // without SetIndices doing anything.
    ASSERT_NE(mesh->GetLocalAABB(), AABB(movedBox));

    // The triangle uses vertices 0 to 2, all with z = 0, while the expected box reaches z = 7
    // through vertex 7. Measuring only the indexed vertices would therefore fail.
    const uint16_t triangle[3] = {0, 1, 2};
    ASSERT_TRUE(mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit));
    EXPECT_EQ(mesh->GetLocalAABB(), AABB(movedBox));
}

TEST_F(MeshEditing, RefusedIndicesLeaveTheMeshAsItWas)
{
    LogCapture log;
    Mesh* mesh = MakeLineOfVertices(3);
    // Index 3 is the first one past a mesh of three vertices.
    const uint16_t outside[3] = {0, 1, 3};
    // The rows also fix the order of the checks. The second row has both a bad sub-mesh and a bad
    // index, and the sub-mesh is what gets reported. The third row passes only indices 0 and 1,
    // which are valid, so its count alone is at fault.
    const struct
    {
        const void* indices;
        uint32_t count, subMesh;
        const char* message;
    } cases[] = {
        {nullptr, 3, 0, "failed setting triangles. triangles is NULL"},
        {outside, 3, 1, "Failed setting triangles. Submesh index is out of bounds."},
        {outside, 2, 0,
         "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {outside, 3, 0,
         "Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: 3, "
         "VertexCount: 3"},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(
            mesh->SetIndices(c.indices, c.count, c.subMesh, kPrimitiveTriangles, kMeshIndicesAre16Bit));
        const std::vector<LogCapture::Entry> entries = log.Take();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].message, c.message);
        EXPECT_TRUE(mesh->GetIndexBuffer().empty());
    }
}

TEST_F(MeshEditing, TrianglesOfStripsAndQuads)
{
    Mesh* mesh = MakeLineOfVertices(4);
    mesh->SetSubMeshCount(3, false);
    // Read as a strip, this gives (0, 1, 2) and then two triangles that contain index 2 twice.
    // Those have no area and are dropped.
    const uint16_t strip[5] = {0, 1, 2, 2, 3};
    const uint16_t triangle[3] = {3, 2, 1};
    // Six indices hold one whole quad, which splits into (0, 1, 2) and (0, 2, 3). The two left
    // over yield no triangle, and SetIndices still accepts the count.
    const uint16_t quads[6] = {0, 1, 2, 3, 1, 2};
    ASSERT_TRUE(mesh->SetIndices(strip, 5, 0, kPrimitiveTriangleStrip, kMeshIndicesAre16Bit));
    ASSERT_TRUE(mesh->SetIndices(triangle, 3, 1, kPrimitiveTriangles, kMeshIndicesAre16Bit));
    ASSERT_TRUE(mesh->SetIndices(quads, 6, 2, kPrimitiveQuads, kMeshIndicesAre16Bit));
    std::vector<int32_t> strips;
    mesh->GetTriangles(strips, 0);
    EXPECT_EQ(strips, (std::vector<int32_t>{0, 1, 2})) << "the other strip triangles repeat an index";
    std::vector<int32_t> all;
    mesh->GetTriangles(all);
    // Without a sub-mesh argument the triangles of the sub-meshes are joined in order: 3 indices
    // from the strip, 3 from the list and 6 from the quad.
    EXPECT_EQ(all, (std::vector<int32_t>{0, 1, 2, 3, 2, 1, 0, 1, 2, 0, 2, 3}));

    LogCapture log;
    // Storing lines is allowed; it is the later conversion to triangles that fails.
    ASSERT_TRUE(mesh->SetIndices(strip, 4, 0, kPrimitiveLines, kMeshIndicesAre16Bit));
    std::vector<int32_t> none;
    EXPECT_FALSE(mesh->GetTriangles(none, 0));
    EXPECT_EQ(log.Take().at(0).message, "Failed getting triangles. Submesh topology is lines or points.");
}

TEST_F(MeshEditing, ChannelArraysMustMatchTheVertexCount)
{
    LogCapture log;
    Mesh* mesh = MakeLineOfVertices(3);
    const Vector3f normals[2] = {{0, 0, 1}, {0, 0, 1}};
    mesh->SetNormals(normals, 2);
    EXPECT_EQ(log.Take().at(0).message, "Mesh.normals is out of bounds. The supplied array needs to be the "
                                        "same size as the Mesh.vertices array.");
    // The size check must run before the layout changes, or a refused array would leave an
    // uninitialised normal channel behind.
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kShaderChannelNormal));

    // Fifteen floats are enough for three vertices of five components, so in the first call only
    // the width is wrong.
    const float uv[15] = {};
    mesh->SetUV(0, uv, 5, 3);
    mesh->SetUV(4, uv, 2, 3);
    EXPECT_TRUE(log.Take().empty()) << "a bad set or dimension is ignored silently";
    EXPECT_EQ(mesh->GetVertexData().GetChannelMask(), 1u << kShaderChannelVertex);
    // Here the set and width are valid and the count is not, which is logged. Set 1 appears as uv2
    // in the message.
    mesh->SetUV(1, uv, 2, 2);
    EXPECT_EQ(log.Take().at(0).message, "Mesh.uv2 is out of bounds. The supplied array needs to be the same "
                                        "size as the Mesh.vertices array.");
}

TEST_F(MeshEditing, BoundsChangeWithTheVertexCountOnly)
{
    Mesh* mesh = MakeLineOfVertices(4);
    const AABB before = mesh->GetLocalAABB();
    EXPECT_EQ(before.GetMax().x, 3.0f);
    std::vector<Vector3f> moved(4, Vector3f(50, 50, 50));
    mesh->SetVertices(moved.data(), 4);
    // A caller that moves vertices without changing their number has to refresh the bounds in
    // another way.
    EXPECT_EQ(mesh->GetLocalAABB(), before) << "same count: bounds kept";
    moved.push_back(Vector3f(60, 50, 50));
    mesh->SetVertices(moved.data(), 5);
    // Four vertices at x = 50 and one at x = 60 give centre 55 and half-size 5; y and z do not
    // vary, so their extents are 0.
    EXPECT_EQ(mesh->GetLocalAABB(), AABB(Vector3f(55, 50, 50), Vector3f(5, 0, 0)));
}

TEST_F(MeshEditing, GrowingVerticesInitialisesTheOtherChannels)
{
    Mesh* mesh = MakeLineOfVertices(2);
    const ColorRGBA32 colors[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    mesh->SetColors32(colors, 2);
    EXPECT_NE(mesh->GetMeshFlags() & kMeshColorsInDeviceLayout, 0);
    std::vector<Vector3f> three(3, Vector3f(1, 1, 1));
    mesh->SetVertices(three.data(), 3);
    // Colours are read back as raw 32-bit words, so a change of byte order would show as well as a
    // change of value.
    const std::vector<uint32_t> stored = ChannelValues<uint32_t>(*mesh, kShaderChannelColor);
    EXPECT_EQ(stored[0], colors[0].GetUInt32());
    EXPECT_EQ(stored[2], 0xFFFFFFFFu) << "new vertices are white";
}

TEST_F(MeshEditing, MeshesSharingGeometryCopyBeforeWriting)
{
    Mesh* original = MakeRichMesh();
    // The owner is just a fresh object other than the mesh itself; with it the call returns a new
    // mesh instead of the original.
    Mesh* instance = Mesh::InstantiateForOwner(original, *Make<Mesh>());
    ASSERT_NE(instance, original);
    // Snapshot taken by value before the write, because comparing the original with its own live
    // data would prove nothing.
    const std::vector<Vector3f> before = ChannelValues<Vector3f>(*original, kShaderChannelVertex);
    std::vector<Vector3f> moved(4, Vector3f(9, 9, 9));
    instance->SetVertices(moved.data(), 4);
    EXPECT_EQ(ChannelValues<Vector3f>(*original, kShaderChannelVertex), before);
    EXPECT_EQ(ChannelValues<Vector3f>(*instance, kShaderChannelVertex), moved);
    EXPECT_EQ(instance->GetIndexBuffer(), original->GetIndexBuffer());
    EXPECT_EQ(std::string(instance->GetName()), std::string(original->GetName()) + " Instance");
    // The instance did not come from Make, so the test destroys it itself.
    DeleteObjectUnderLock(instance);
}

TEST_F(MeshEditing, ClearKeepsTheLayoutOnlyWhenAsked)
{
    Mesh* mesh = MakeRichMesh();
    const uint32_t channels = mesh->GetVertexData().GetChannelMask();
    // Both forms empty the mesh; the argument decides whether the channel mask survives. A kept
    // layout has channels but no vertices.
    mesh->Clear(true);
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    EXPECT_EQ(mesh->GetVertexData().GetChannelMask(), channels);
    EXPECT_EQ(mesh->GetSubMeshCount(), 1u);
    EXPECT_TRUE(mesh->GetIndexBuffer().empty());
    Mesh* other = MakeRichMesh();
    other->Clear(false);
    EXPECT_EQ(other->GetVertexData().GetChannelMask(), 0u);
}

TEST_F(MeshEditing, ReducedSkinsRenormaliseTheStrongestBones)
{
    Mesh* mesh = MakeLineOfVertices(1);
    mesh->SetSkin({BoneInfluence{{0.3f, 0.1f, 0.6f, 0.0f}, {4, 5, 6, 7}}});
    // The reduction takes the leading entries as stored and does not sort: 0.3 and 0.1 sum to 0.4,
    // which gives 0.75 and 0.25 for bones 4 and 5. The 0.6 in third place is not used.
    const BoneInfluence2* two = static_cast<const BoneInfluence2*>(mesh->GetSkinInfluence(2));
    EXPECT_FLOAT_EQ(two->weight[0], 0.75f);
    EXPECT_FLOAT_EQ(two->weight[1], 0.25f);
    EXPECT_EQ(two->boneIndex[1], 5);
    // The one-bone form is a bare bone index without a weight, again from the first entry.
    EXPECT_EQ(*static_cast<const int32_t*>(mesh->GetSkinInfluence(1)), 4);
    EXPECT_EQ(mesh->GetSkinInfluence(3), nullptr);
}
} // namespace

namespace
{
// The setters accept pointers into the mesh's own storage. They must read the source before
// releasing or rearranging that storage, or they would copy from memory that is gone.
TEST_F(MeshEditing, SourcesInsideTheMeshsOwnDataAreReadBeforeItMoves)
{
    Mesh* mesh = MakeLineOfVertices(4);
    mesh->SetSubMeshCount(2, false);
    const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(mesh->SetIndices(quad, 6, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit));
    // Sub-mesh 1 gets sub-mesh 0's indices straight from the index buffer,
    // which grows under them.
    ASSERT_TRUE(
        mesh->SetIndices(mesh->GetSubMeshIndexPointer(0), 6, 1, kPrimitiveTriangles, kMeshIndicesAre16Bit));
    std::vector<int32_t> triangles;
    mesh->GetTriangles(triangles, 1);
    EXPECT_EQ(triangles, (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));

    // The normals from the mesh's own positions, while the layout gains the channel.
    const std::vector<Vector3f> positions = ChannelValues<Vector3f>(*mesh, kShaderChannelVertex);
    // Valid only until the layout changes. The comparison afterwards therefore uses the copy taken
    // above and not this pointer.
    const Vector3f* stored =
        reinterpret_cast<const Vector3f*>(mesh->GetVertexData().ChannelData(kShaderChannelVertex, 0));
    mesh->SetNormals(stored, 4);
    EXPECT_EQ(ChannelValues<Vector3f>(*mesh, kShaderChannelNormal), positions);
}
} // namespace
