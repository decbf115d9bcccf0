/*
 * Compresses meshes into a CompressedMesh, decompresses them into another mesh and compares the
 * channels within the error their bit sizes allow. Other tests fill the streams by hand to pin
 * down how layouts and full 32-bit values are read. Streams altered after a valid compression must
 * be refused as a whole, with one log message and the target mesh unchanged. MeshFixture makes the
 * meshes for all of them.
 */
#include "Runtime/Meshes/CompressedMesh.h"
#include "tests/Runtime/Meshes/MeshTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using CompressedMeshTest = MeshFixture;

// The largest error of a value quantised to `bits` over `range`, with slack
// for float rounding.
float Step(float range, int bits)
{
    // Half of one quantisation step: a range of 7 at 16 bits gives 7 / 65535 / 2, about 5.3e-5,
    // plus the slack. The shift is done in 64 bits because shifting a 32-bit 1 by 32 is undefined.
    return range / static_cast<float>((uint64_t{1} << bits) - 1) * 0.5f + 1e-5f;
}

// Uses EXPECT, so a failed decompression is recorded and the mesh is still returned; the caller's
// own asserts decide whether to go on.
Mesh* Decompressed(Mesh* into, const CompressedMesh& compressed)
{
    EXPECT_TRUE(compressed.Decompress(*into));
    return into;
}

TEST_F(CompressedMeshTest, EachLevelReadsBackWithinItsQuantisation)
{
    Mesh* source = MakeRichMesh();
    const float uv3[12] = {0.5f, -2, 3, 1, 1, 1, 0, 0, 0, 7, 6, 5};
    source->SetUV(2, uv3, 3, 4);
    // The four vertices use two, one, four and three bones, so full, shared and implied weights
    // are all met.
    source->SetSkin({BoneInfluence{{0.5f, 0.5f, 0, 0}, {3, 1, 0, 0}},
                     BoneInfluence{{1, 0, 0, 0}, {2, 0, 0, 0}},
                     BoneInfluence{{0.25f, 0.25f, 0.25f, 0.25f}, {1, 2, 3, 4}},
                     BoneInfluence{{0.2f, 0.3f, 0.5f, 0}, {5, 6, 7, 0}}});
    for (uint8_t level = 1; level <= 3; ++level)
    {
        SCOPED_TRACE(level);
        const MeshCompressionBits bits = GetMeshCompressionBits(level);
        CompressedMesh compressed;
        compressed.Compress(*source, bits);
        Mesh* mesh = Decompressed(Make<Mesh>(), compressed);
        ASSERT_EQ(mesh->GetVertexCount(), 4u);
        // Indices are compared exactly: unlike the vertex channels they may lose nothing at any
        // level.
        EXPECT_EQ(mesh->GetIndexBuffer(), source->GetIndexBuffer());
        EXPECT_EQ(mesh->GetVertexData().GetChannelMask(), source->GetVertexData().GetChannelMask());

        const auto positions = ChannelValues<Vector3f>(*mesh, kShaderChannelVertex);
        const auto expectedPositions = ChannelValues<Vector3f>(*source, kShaderChannelVertex);
        for (int v = 0; v < 4; ++v)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(positions[v][axis], expectedPositions[v][axis],
                            Step(7.0f, bits.positions)); // -4 .. 3

        const auto normals = ChannelValues<Vector3f>(*mesh, kShaderChannelNormal);
        const auto expectedNormals = ChannelValues<Vector3f>(*source, kShaderChannelNormal);
        for (int v = 0; v < 4; ++v)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(normals[v][axis], expectedNormals[v][axis], 0.1f) << v;

        const auto tangents = ChannelValues<Vector4f>(*mesh, kShaderChannelTangent);
        const auto expectedTangents = ChannelValues<Vector4f>(*source, kShaderChannelTangent);
        for (int v = 0; v < 4; ++v)
        {
            // Tangent components lie in -1 .. 1, a range of 2. The w below carries a sign, so it
            // is compared exactly.
            EXPECT_NEAR(tangents[v].x, expectedTangents[v].x, Step(2.0f, bits.normals));
            EXPECT_EQ(tangents[v].w, expectedTangents[v].w);
        }

        const VertexData& vertices = mesh->GetVertexData();
        EXPECT_EQ(vertices.GetChannel(kShaderChannelTexCoord2).dimension, 3);
        // One range serves all texture coordinates, so the widest channel sets the error of the
        // others too.
        const float uvRange = 9.0f; // -2 .. 7 over every texture coordinate
        for (int v = 0; v < 4; ++v)
        {
            float value[3];
            memcpy(value, vertices.ChannelData(kShaderChannelTexCoord2, v), sizeof(value));
            // Texture coordinates are held to four bits more than the level's figure, which makes
            // the allowed step about 16 times finer.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(value[c], uv3[v * 3 + c], Step(uvRange, bits.texCoords + 4));
        }

        const auto colors = ChannelValues<ColorRGBA32>(*mesh, kShaderChannelColor);
        const auto expectedColors = ChannelValues<ColorRGBA32>(*source, kShaderChannelColor);
        // The error is scaled to byte units; the extra 1 allows for rounding back to a whole byte.
        for (int v = 0; v < 4; ++v)
            EXPECT_NEAR(colors[v].g, expectedColors[v].g, 255.0f * Step(1.0f, bits.colors) + 1) << v;

        const std::vector<BoneInfluence>& skin = mesh->GetSkin();
        ASSERT_EQ(skin.size(), 4u);
        // Weights are held in 31sts. 0.5 is 15.5 of them and is stored as 15; the second bone gets
        // 31 - 15 = 16, so the sum stays exactly 1.
        EXPECT_FLOAT_EQ(skin[0].weight[0], 15.0f / 31);
        EXPECT_FLOAT_EQ(skin[0].weight[1], 16.0f / 31);
        EXPECT_EQ(skin[0].weight[2], 0.0f);
        EXPECT_EQ(skin[0].boneIndex[1], 1);
        EXPECT_FLOAT_EQ(skin[1].weight[0], 1.0f);
        EXPECT_EQ(skin[2].boneIndex[3], 4) << "the fourth bone's weight is implied";
        EXPECT_FLOAT_EQ(skin[2].weight[0] + skin[2].weight[1] + skin[2].weight[2] + skin[2].weight[3], 1.0f);
    }
}

// Eight values over two vertices make four each. With no layout given in the stream they are read
// as two channels of two, not as one channel of four.
TEST_F(CompressedMeshTest, UnmarkedTexCoordsOfFourPerVertexAreTwoChannels)
{
    CompressedMesh compressed;
    const float positions[6] = {0, 0, 0, 1, 1, 1};
    // Two rows of three floats, 12 bytes apart. The texture coordinates below go in as a single
    // row of eight, so their stride of 0 does not matter.
    compressed.m_Vertices.PackFloats(positions, 3, 12, 2, 16, false);
    const float uv[8] = {0, 0.5f, 1, 0.25f, 0.75f, 0.125f, 1, 1};
    compressed.m_UV.PackFloats(uv, 8, 0, 1, 16, false);
    Mesh* mesh = Decompressed(Make<Mesh>(), compressed);
    const VertexData& vertices = mesh->GetVertexData();
    EXPECT_EQ(vertices.GetChannel(kShaderChannelTexCoord0).dimension, 2);
    EXPECT_EQ(vertices.GetChannel(kShaderChannelTexCoord1).dimension, 2);
    float second[2];
    memcpy(second, vertices.ChannelData(kShaderChannelTexCoord1, 1), sizeof(second));
    // Vertex 1 reads the last pair of the eight values, (1, 1), from the second channel.
    EXPECT_NEAR(second[0], 1.0f, 1e-4f);
}

// At 32 bits the largest code fills the whole word, where a mask built by a 32-bit shift would be
// undefined. The value 1000 is the top of the range and so takes that largest code.
TEST_F(CompressedMeshTest, AStoredBitSizeOf32Decodes)
{
    CompressedMesh compressed;
    const float positions[6] = {-1000, 0, 3, 1000, 0.5f, -3};
    compressed.m_Vertices.PackFloats(positions, 3, 12, 2, 32, false);
    ASSERT_EQ(compressed.m_Vertices.m_BitSize, 32);
    Mesh* mesh = Decompressed(Make<Mesh>(), compressed);
    const auto decoded = ChannelValues<Vector3f>(*mesh, kShaderChannelVertex);
    EXPECT_FLOAT_EQ(decoded[1].x, 1000.0f);
    EXPECT_FLOAT_EQ(decoded[0].z, 3.0f);
}

TEST_F(CompressedMeshTest, InconsistentStreamsAreRefusedAndChangeNothing)
{
    CompressedMesh valid;
    valid.Compress(*MakeRichMesh(), GetMeshCompressionBits(2));
    const struct
    {
        const char* what;
        void (*corrupt)(CompressedMesh&);
    } cases[] = {
        {"7 position values", [](CompressedMesh& c) { c.m_Vertices.m_NumItems = 7; }},
        {"normals of another count", [](CompressedMesh& c) { c.m_Normals.m_NumItems -= 2; }},
        {"bit size above 32", [](CompressedMesh& c) { c.m_Vertices.m_BitSize = 40; }},
        {"bytes shorter than the items", [](CompressedMesh& c) { c.m_Triangles.m_Data.pop_back(); }},
        {"texture coordinates short of the layout", [](CompressedMesh& c) { c.m_UVInfo |= 0x7000; }},
        {"a colour count that is not four a vertex",
         [](CompressedMesh& c) { c.m_FloatColors.m_NumItems = 4; }},
        {"weights without bones",
         [](CompressedMesh& c)
         {
             // 15 + 16 = 31 is one vertex's full weight, so the weights look complete in
             // themselves; what is wrong is that no bone indices go with them.
             const uint32_t weights[2] = {15, 16};
             c.m_Weights.PackInts(weights, 2);
         }},
        {"a zero-bit index stream of four billion",
         [](CompressedMesh& c)
         {
             // Items of zero bits need no bytes, so a check of the byte length alone would let
             // this count through and ask for four billion indices.
             c.m_Triangles.m_BitSize = 0;
             c.m_Triangles.m_Data.clear();
             c.m_Triangles.m_NumItems = 0xFFFFFFFFu;
         }},
    };
    LogCapture log;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh copy, so one corruption cannot hide behind an earlier
        // one.
        CompressedMesh corrupt = valid;
        c.corrupt(corrupt);
        // The target has two vertices and the compressed mesh four, so even a partly applied
        // result would show in the count.
        Mesh* mesh = MakeLineOfVertices(2);
        EXPECT_FALSE(corrupt.Decompress(*mesh));
        EXPECT_EQ(mesh->GetVertexCount(), 2u);
        // Take also empties the capture, so exactly one message is expected per case.
        const std::vector<LogCapture::Entry> entries = log.Take();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].message, "Corrupt compressed mesh");
    }
}
} // namespace

namespace
{
// NaN and infinity give no usable minimum or range to quantise over. No decoded value is checked,
// just that compressing finishes and the vertex count survives at each level.
TEST_F(CompressedMeshTest, NonFiniteValuesOfALoadedMeshStillCompress)
{
    const float nan = std::nanf("");
    const float infinity = std::numeric_limits<float>::infinity();
    Mesh* mesh = Make<Mesh>();
    const Vector3f positions[3] = {{nan, 0, 1}, {infinity, -infinity, 2}, {0, 0, 0}};
    mesh->SetVertices(positions, 3);
    const float uv[6] = {nan, infinity, 0, 1, -infinity, 2};
    mesh->SetUV(0, uv, 2, 3);
    // Covers a weight that is NaN, one below 0, one above 1, and a vertex whose weights are all
    // zero.
    mesh->SetSkin({BoneInfluence{{nan, -1, 2, 0}, {0, 0, 0, 0}}, BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}},
                   BoneInfluence{{0, 0, 0, 0}, {0, 0, 0, 0}}});
    for (uint8_t level = 1; level <= 3; ++level)
    {
        CompressedMesh compressed;
        compressed.Compress(*mesh, GetMeshCompressionBits(level));
        Mesh* decoded = Make<Mesh>();
        compressed.Decompress(*decoded);
        EXPECT_EQ(decoded->GetVertexCount(), 3u);
    }
}
} // namespace
