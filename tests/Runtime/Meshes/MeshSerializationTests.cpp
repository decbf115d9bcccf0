/*
 * Checks that a mesh survives being written to bytes and read back, and that old, byte-swapped or
 * damaged data is upgraded or refused. Most tests build a mesh with MakeStoredMesh, turn it into
 * bytes with Written, change the mesh or the bytes, and read the result into a fresh mesh. Older
 * layouts are played by small Stored structs, which SafeReadStored writes together with a type
 * tree and reads back through the safe path. The device caps held by the fixture decide which
 * vertex formats a loaded mesh may keep.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Meshes/MeshSerializeTraits.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeDataWalker.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tests/Runtime/Meshes/MeshTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Reads the whole object through the transfer kind over the bytes.
template <class Kind, class T>
void ReadWith(T& into, const std::vector<uint8_t>& bytes, TransferInstructionFlags flags = 0)
{
    // The provider reads from this copy, so it is declared first and outlives both the provider
    // and the transfer.
    dynamic_array<uint8_t> stored(kMemTempAlloc);
    stored.assign(bytes.begin(), bytes.end());
    MemoryCacheReader provider(stored);
    Kind transfer(flags);
    transfer.GetCachedReader().InitRead(provider, 0, stored.size());
    into.Transfer(transfer);
    transfer.GetCachedReader().End();
}

// Gives the safe read a root of type Mesh and passes the transfer straight on to an existing mesh.
// The Stored roots carry the same type string, so both sides of the read agree on the root type.
struct MeshRoot
{
    Mesh* mesh;
    static const char* GetTypeString() { return "Mesh"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        mesh->Transfer(transfer);
    }
};

// A stored object of another shape (`T`), read into the mesh as a file of an
// older layout is.
template <class T>
void SafeReadStored(T& stored, Mesh& mesh, TransferInstructionFlags flags = 0)
{
    // The tree describes the layout of T, not that of the live mesh; the safe read needs it to
    // find its way through bytes laid out differently from what Mesh::Transfer asks for.
    TypeTree tree;
    TypeTreeGenTransfer generator(tree, 0, &stored, sizeof(stored));
    generator.Transfer(stored, "Base");
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    {
        // The writer is completed and gone before the size of the bytes is taken for the read
        // below.
        MemoryCacheWriter provider(bytes);
        StreamWriteTransfer writer;
        writer.GetCachedWriter().InitWrite(provider);
        writer.Transfer(stored, "Base");
        writer.GetCachedWriter().CompleteWriting();
    }
    SafeReadTransfer transfer;
    // The reader comes from the transfer and is set up with the stored tree first; only then is it
    // pointed at the bytes.
    CachedReader& reader = transfer.SetupForReading(tree.Root(), 0, bytes.size(), flags, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    MeshRoot root{&mesh};
    transfer.Transfer(root, "Base");
    reader.End();
}

// Every number of the stored data in the other byte order.
class SwapLeaves : public TypeTreeDataVisitor
{
public:
    void Leaf(TypeTreeIterator node, uint8_t* bytes) override
    {
        // Single bytes have no order, and leaves of other sizes are left alone. A four-byte 01 02
        // 03 04 becomes 04 03 02 01.
        const int32_t size = node.GetNode().m_ByteSize;
        if (size == 2 || size == 4 || size == 8)
            std::reverse(bytes, bytes + size);
    }
};

// Fixture with a device that takes half-float and SNorm8 vertices, so that the formats chosen in
// MakeStoredMesh can be kept on load.
class MeshSerialization : public MeshFixture
{
protected:
    void SetUp() override
    {
        MeshFixture::SetUp();
        // With this off, Float16 normals are read as floats and the byte comparisons after a round
        // trip would no longer hold. The test of the non-readable mesh turns it off on purpose.
        caps->hasHalfFloatVertex = true;
        caps->hasSNorm8Vertex = true;
    }

    // A rich mesh with a Float16 normal and SNorm8 tangent, a skin, bind
    // poses and a blend shape.
    Mesh* MakeStoredMesh()
    {
        Mesh* mesh = MakeRichMesh();
        ChannelFormatTable formats;
        memcpy(formats, kDefaultChannelFormats, sizeof(formats));
        formats[kShaderChannelNormal] = {kChannelFormatFloat16, 3};
        formats[kShaderChannelTangent] = {kChannelFormatSNorm8, 4};
        // Taken before the normal is dropped, so that the second resize can ask for the full set
        // of channels again.
        const uint32_t channels = mesh->GetVertexData().GetChannelMask();
        // Floats do not narrow to halves: the normal is added anew and filled.
        EXPECT_TRUE(mesh->ResizeVertices(4, channels & ~(1u << kShaderChannelNormal)));
        // The third argument names the two channels that take their layout from formats.
        EXPECT_TRUE(mesh->ResizeVertices(
            4, channels, (1u << kShaderChannelNormal) | (1u << kShaderChannelTangent), &formats));
        VertexData& vertices = mesh->GetSharedDataForWriting().m_VertexData;
        for (uint32_t v = 0; v < 4; ++v)
        {
            // The middle value differs per vertex, 0x3800 to 0x3803, so vertices stored in the
            // wrong order would change the bytes.
            const uint16_t halves[3] = {0x3C00, static_cast<uint16_t>(0x3800 + v), 0xBC00}; // 1, ~0.5, -1
            memcpy(vertices.ChannelData(kShaderChannelNormal, v), halves, sizeof(halves));
        }
        // One influence per vertex, as a skin of any other length is refused on load. The bone
        // indices used are 1 and 0, which the two bind poses below cover.
        mesh->SetSkin(std::vector<BoneInfluence>(4, BoneInfluence{{0.75f, 0.25f, 0, 0}, {1, 0, 0, 0}}));
        mesh->SetBindPoses(std::vector<Matrix4x4f>(2, Matrix4x4f()));
        BlendShapeData shapes;
        shapes.vertices.push_back(BlendShapeVertex{Vector3f(0, 5, 0), Vector3f(), Vector3f(), 2});
        shapes.shapes.push_back(MeshBlendShape{0, 1, false, false});
        // The hash is an arbitrary number rather than one worked out from the name, so finding it
        // again after a read shows that the stored value was used.
        shapes.channels.push_back(MeshBlendShapeChannel{"smile", 0x1234, 0, 1});
        shapes.fullWeights.push_back(100.0f);
        mesh->SetBlendShapeData(std::move(shapes));
        mesh->SetName("Stored");
        mesh->RecalculateBounds(false);
        return mesh;
    }

    // The test framework builds a new fixture for each test, so each test starts from the caps
    // that SetUp leaves.
    ScopedGraphicsCaps caps;
};

// Equal bytes alone would also come out if a channel or the skin were lost before the first write.
// The checks on the copy therefore look at the values themselves: formats, topology, skin, blend
// shape, bounds and name.
TEST_F(MeshSerialization, AReadableMeshWrittenReadAndWrittenAgainIsByteIdentical)
{
    Mesh* source = MakeStoredMesh();
    const std::vector<uint8_t> first = Written(*source);
    Mesh* copy = Make<Mesh>();
    Read(*copy, first);
    EXPECT_EQ(Written(*copy), first);

    EXPECT_EQ(copy->GetVertexData().GetChannel(kShaderChannelNormal).format, kChannelFormatFloat16);
    EXPECT_EQ(copy->GetVertexData().GetChannel(kShaderChannelTangent).format, kChannelFormatSNorm8);
    EXPECT_EQ(copy->GetSubMesh(1).topology, kPrimitiveTriangleStrip);
    EXPECT_EQ(copy->GetSkin().size(), 4u);
    EXPECT_EQ(copy->GetBlendShapeData().channels.at(0).nameHash, 0x1234u);
    EXPECT_EQ(copy->GetLocalAABB(), source->GetLocalAABB());
    EXPECT_EQ(std::string(copy->GetName()), "Stored");
}

// Writes one mesh three ways: compressed, compressed but for an in-memory copy, and uncompressed.
// The first two must be written while the level is still 1, since the level belongs to the mesh
// and not to the write.
TEST_F(MeshSerialization, ACompressedMeshStoresOnlyItsPackedStreams)
{
    Mesh* source = MakeRichMesh();
    source->SetMeshCompression(1);
    const std::vector<uint8_t> compressed = Written(*source);
    const std::vector<uint8_t> live = Written(*source, kTransferInMemoryCopy);
    source->SetMeshCompression(0);
    const std::vector<uint8_t> uncompressed = Written(*source);
    EXPECT_LT(compressed.size(), uncompressed.size());
    // Copied through memory, a compressed mesh travels as an uncompressed one
    // that only names its level.
    ASSERT_EQ(live.size(), uncompressed.size());
    // The sizes were asserted equal first, so the loop can index both arrays with one counter. The
    // single differing byte is the level, 1 against 0.
    size_t differences = 0;
    for (size_t i = 0; i < live.size(); ++i)
        differences += live[i] != uncompressed[i] ? 1 : 0;
    EXPECT_EQ(differences, 1u);

    Mesh* copy = Make<Mesh>();
    Read(*copy, compressed);
    EXPECT_EQ(copy->GetMeshCompression(), 1);
    EXPECT_EQ(copy->GetVertexCount(), 4u);
    EXPECT_EQ(copy->GetIndexBuffer(), source->GetIndexBuffer());
    EXPECT_EQ(copy->GetVertexData().GetChannelMask(), source->GetVertexData().GetChannelMask());
}

// Builds the swapped file by hand, reads it with the swapping transfer and expects the native
// bytes again. The type tree shows vertex data and indices only as plain bytes, so the leaf
// visitor cannot swap them; they are swapped in the twin before it is written.
TEST_F(MeshSerialization, ABigEndianFileReadsIntoNativeOrder)
{
    Mesh* source = MakeStoredMesh();
    const std::vector<uint8_t> native = Written(*source);
    // The big-endian form: every number swapped, vertex components and
    // indices too, colour bytes as they are.
    Mesh* twin = Make<Mesh>();
    Read(*twin, native);
    SharedMeshData& data = twin->GetSharedDataForWriting();
    data.m_VertexData.SwapEndian();
    // The buffer holds 16-bit indices as bytes, so each pair trades places. Testing i + 1 keeps an
    // empty or odd-sized buffer from being read past its end.
    for (size_t i = 0; i + 1 < data.m_IndexBuffer.size(); i += 2)
        std::swap(data.m_IndexBuffer[i], data.m_IndexBuffer[i + 1]);
    std::vector<uint8_t> bigEndian = Written(*twin);
    TypeTree tree;
    GenerateTypeTree(*twin, tree, 0);
    SwapLeaves swap;
    size_t consumed = 0;
    // A null result means that the walk reached the end without an error. The visitor changes the
    // bytes in place, so bigEndian holds the finished file afterwards.
    ASSERT_EQ(WalkTypeTreeData(tree.Root(), bigEndian.data(), bigEndian.size(), 0, false, swap, consumed),
              nullptr);

    Mesh* read = Make<Mesh>();
    ReadWith<SwappedStreamReadTransfer>(*read, bigEndian);
    EXPECT_EQ(Written(*read), native);
    EXPECT_EQ(ChannelValues<uint32_t>(*read, kShaderChannelColor),
              ChannelValues<uint32_t>(*source, kShaderChannelColor));
}

// The oldest layout: per-channel arrays and strip flags on the sub-meshes.
struct StoredSubMeshV1
{
    uint32_t firstByte = 0, indexCount = 0;
    int32_t topology = 0;
    uint32_t firstVertex = 0, vertexCount = 0;
    AABB localAABB;
    uint32_t isTriStrip = 0;
    static const char* GetTypeString() { return "SubMesh"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        TRANSFER(firstByte);
        TRANSFER(indexCount);
        TRANSFER(topology);
        TRANSFER(firstVertex);
        TRANSFER(vertexCount);
        TRANSFER(localAABB);
        TRANSFER(isTriStrip);
    }
};

// A version 5 mesh, where positions, uvs, normals and colours are separate arrays instead of one
// vertex block. An array left empty stands for a channel the mesh does not have.
struct StoredMeshV5
{
    std::vector<StoredSubMeshV1> m_SubMeshes;
    std::vector<uint8_t> m_IndexBuffer;
    std::vector<Vector3f> m_Vertices;
    std::vector<Vector2f> m_UV;
    std::vector<Vector3f> m_Normals;
    std::vector<ColorRGBA32> m_Colors;
    static const char* GetTypeString() { return "Mesh"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(5);
        TRANSFER(m_SubMeshes);
        TRANSFER(m_IndexBuffer);
        // The ten index bytes of the test below leave the stream off a four-byte boundary, so the
        // alignment comes before the float arrays.
        transfer.Align();
        TRANSFER(m_Vertices);
        TRANSFER(m_UV);
        TRANSFER(m_Normals);
        TRANSFER(m_Colors);
    }
};

// The flag has to win over the stored topology of 0, the arrays have to merge into one vertex
// block, and none of this may log anything.
TEST_F(MeshSerialization, VersionFiveArraysAndStripFlagsAreBroughtUpToDate)
{
    StoredMeshV5 stored;
    StoredSubMeshV1 strip;
    strip.indexCount = 5;
    strip.topology = 0;
    strip.isTriStrip = 1;
    stored.m_SubMeshes = {strip};
    const uint16_t indices[5] = {0, 1, 2, 2, 3};
    // Five 16-bit indices make ten bytes.
    stored.m_IndexBuffer.assign(reinterpret_cast<const uint8_t*>(indices),
                                reinterpret_cast<const uint8_t*>(indices) + 10);
    stored.m_Vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    stored.m_UV = {{0, 0}, {1, 0}, {1, 1}}; // one short: the fourth keeps zero
    stored.m_Colors = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    Mesh* mesh = Make<Mesh>();
    LogCapture log;
    SafeReadStored(stored, *mesh);
    EXPECT_TRUE(log.Take().empty());

    EXPECT_EQ(mesh->GetSubMesh(0).topology, kPrimitiveTriangleStrip);
    // m_Normals was left empty, so no normal channel may appear.
    EXPECT_EQ(mesh->GetVertexData().GetChannelMask(),
              (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0));
    EXPECT_EQ(ChannelValues<Vector3f>(*mesh, kShaderChannelVertex)[2], Vector3f(1, 1, 0));
    EXPECT_EQ(ChannelValues<Vector2f>(*mesh, kShaderChannelTexCoord0)[3], Vector2f(0, 0));
    EXPECT_EQ(ChannelValues<uint32_t>(*mesh, kShaderChannelColor)[1], ColorRGBA32(5, 6, 7, 8).GetUInt32());
    std::vector<int32_t> triangles;
    mesh->GetTriangles(triangles);
    // The strip 0 1 2 2 3 gives the triangles (0,1,2), (1,2,2) and (2,2,3). The last two repeat an
    // index and are left out.
    EXPECT_EQ(triangles, (std::vector<int32_t>{0, 1, 2}));
}

// Vertex data as version 8 meshes store it: a channel mask, a vertex count, channel records that
// may be missing, and one raw block.
struct StoredVertexData
{
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    std::vector<ChannelInfo> m_Channels;
    std::vector<uint8_t> bytes;
    static const char* GetTypeString() { return "VertexData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_CurrentChannels);
        TRANSFER(m_VertexCount);
        TRANSFER(m_Channels);
        // The byte count goes first and then exactly that many raw bytes, so both come from the
        // same vector.
        uint32_t size = static_cast<uint32_t>(bytes.size());
        transfer.TransferTypelessData("m_DataSize", size);
        transfer.TransferTypelessDataData(size, bytes.data());
    }
};

struct StoredMeshVertices
{
    StoredVertexData m_VertexData;
    static const char* GetTypeString() { return "Mesh"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(8);
        TRANSFER(m_VertexData);
    }
};

// Three forms of channel records: none at all, where the layout has to come from the mask; six in
// the old channel order; and seven, which fits no known layout.
TEST_F(MeshSerialization, OlderChannelRecordsAreUpgraded)
{
    StoredMeshVertices noRecords;
    noRecords.m_VertexData.m_CurrentChannels = 0x2B; // position, normal, uv, old tangent bit 5
    noRecords.m_VertexData.m_VertexCount = 2;
    // Per vertex 12 bytes of position, 12 of normal, 8 of uv and 16 of tangent, so 2 * 48 = 96
    // bytes.
    noRecords.m_VertexData.bytes.assign(2 * (12 + 12 + 8 + 16), 0);
    Mesh* first = Make<Mesh>();
    SafeReadStored(noRecords, *first);
    // 0x2B has bits 0, 1, 3 and 5 set. The tangent moves from bit 5 to bit 7 and the others stay,
    // which gives 0x8B.
    EXPECT_EQ(first->GetVertexData().GetChannelMask(), 0x8Bu);
    EXPECT_EQ(first->GetVertexCount(), 2u);

    StoredMeshVertices sixRecords;
    sixRecords.m_VertexData.m_VertexCount = 1;
    // The second number of a record is its offset and the last its component count. The colour at
    // 24 has one four-byte component and must come back with four. The fifth record is empty, so
    // there is no second uv set, and the sixth is the tangent: 36 + 16 = 52 bytes.
    sixRecords.m_VertexData.m_Channels = {{0, 0, 0, 3},  {0, 12, 0, 3}, {0, 24, 2, 1},
                                          {0, 28, 0, 2}, {0, 0, 0, 0},  {0, 36, 0, 4}};
    sixRecords.m_VertexData.bytes.assign(52, 0x11);
    Mesh* second = Make<Mesh>();
    SafeReadStored(sixRecords, *second);
    const VertexData& vertices = second->GetVertexData();
    EXPECT_EQ(vertices.GetChannel(kShaderChannelColor).dimension, 4);
    EXPECT_EQ(vertices.GetChannel(kShaderChannelTangent).dimension, 4);
    EXPECT_FALSE(vertices.HasChannel(kShaderChannelTexCoord1));
    EXPECT_EQ(vertices.GetDataSize(), 52u);

    // Capturing starts only here, so the first message belongs to the seven-record read. With no
    // message, at(0) throws and the test fails.
    LogCapture log;
    StoredMeshVertices sevenRecords;
    sevenRecords.m_VertexData.m_CurrentChannels = 1;
    sevenRecords.m_VertexData.m_Channels.assign(7, ChannelInfo{0, 0, 0, 3});
    SafeReadStored(sevenRecords, *Make<Mesh>());
    EXPECT_EQ(log.Take().at(0).message, "Unknown shader channel count");
}

// The vertex memory is gone after waking, yet the channel layout, kept indices and sub-meshes
// remain, and they are enough for a copy to report its counts without logging.
TEST_F(MeshSerialization, ANonReadableMeshFreesItsDataAndStillCopies)
{
    // Set before the mesh is stored and loaded, so the Float16 normal in the file has to be
    // widened on the way in.
    caps->hasHalfFloatVertex = false;
    Mesh* source = MakeStoredMesh();
    source->SetSkin({});
    source->SetIsReadable(false);
    source->SetKeepIndices(true);
    Mesh* loaded = Make<Mesh>();
    Read(*loaded, Written(*source));
    loaded->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(loaded->GetVertexData().GetDataPtr(), nullptr);
    EXPECT_EQ(loaded->GetVertexData().GetChannel(kShaderChannelNormal).format, kChannelFormatFloat)
        << "a device without half floats reads them as floats";
    EXPECT_EQ(loaded->GetIndexBuffer(), source->GetIndexBuffer()) << "kept indices";
    EXPECT_EQ(loaded->GetSubMeshCount(), 2u);

    LogCapture log;
    Mesh* copy = Make<Mesh>();
    CopySerialized(*loaded, *copy);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(copy->GetVertexCount(), 4u);
    EXPECT_EQ(copy->GetSubMeshCount(), 2u);
}

// Each case breaks one rule between the parts of a mesh. The reader must refuse the geometry as a
// whole with a single message, not keep the parts that still fit.
TEST_F(MeshSerialization, InconsistentLoadedGeometryIsRefusedAndLeftEmpty)
{
    const struct
    {
        const char* what;
        void (*corrupt)(SharedMeshData&);
    } cases[] = {
        {"an index past the vertices", [](SharedMeshData& d) { d.m_IndexBuffer[2] = 9; }},
        {"half an index", [](SharedMeshData& d) { d.m_IndexBuffer.push_back(0); }},
        {"a sub-mesh past the indices", [](SharedMeshData& d) { d.m_SubMeshes[1].indexCount = 50; }},
        {"a skin of another length", [](SharedMeshData& d) { d.m_Skin.resize(3); }},
        {"vertex bytes not matching the layout",
         [](SharedMeshData& d)
         {
             VertexData shorter = d.m_VertexData;
             shorter.AllocateData(d.m_VertexData.GetDataSize() - 16);
             d.m_VertexData = shorter;
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Built anew for each case, because corrupt changes the mesh itself.
        Mesh* source = MakeStoredMesh();
        c.corrupt(source->GetSharedDataForWriting());
        const std::vector<uint8_t> bytes = Written(*source);
        LogCapture log;
        Mesh* loaded = Make<Mesh>();
        Read(*loaded, bytes);
        EXPECT_EQ(log.Take().size(), 1u);
        EXPECT_EQ(loaded->GetVertexCount(), 0u);
        EXPECT_TRUE(loaded->GetIndexBuffer().empty());
        // A refused mesh ends with one sub-mesh, not with none.
        EXPECT_EQ(loaded->GetSubMeshCount(), 1u);
    }
}

// A sub-mesh's vertex range is what drawing and batching trust its indices
// to stay in: one read from a file that misses them, or reaches past the
// vertices, is taken from the indices again.
TEST_F(MeshSerialization, ALoadedSubMeshVertexRangeComesFromItsIndices)
{
    const struct
    {
        const char* what;
        uint32_t firstVertex, vertexCount;
    } cases[] = {
        {"missing the first index", 1, 3},
        {"past the vertices", 0, 200},
        {"empty", 0, 0},
        {"far beyond", 0xFFFFFFF0u, 0x20},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Mesh* source = MakeStoredMesh();
        SubMesh& stored = source->GetSharedDataForWriting().m_SubMeshes[1];
        stored.firstVertex = c.firstVertex;
        stored.vertexCount = c.vertexCount;
        const std::vector<uint8_t> bytes = Written(*source);
        Mesh* loaded = Make<Mesh>();
        Read(*loaded, bytes);
        ASSERT_EQ(loaded->GetSubMeshCount(), 2u);
        // Whatever was stored, the indices of the strip span vertices 0 to 3, so the range is 0
        // with a count of 4. Sub-mesh 0 was not touched and must keep its own.
        EXPECT_EQ(loaded->GetSubMesh(1).firstVertex, 0u);
        EXPECT_EQ(loaded->GetSubMesh(1).vertexCount, 4u);
        EXPECT_EQ(loaded->GetSubMesh(0).vertexCount, 4u);
    }
}

TEST_F(MeshSerialization, TruncatedAndInflatedStreamsEndInErrorsNotCrashes)
{
    const std::vector<uint8_t> bytes = Written(*MakeStoredMesh());
    LogCapture log;
    // Steps of three let the cuts fall at every position within a four-byte word, between values
    // as well as inside them.
    for (size_t length = 0; length < bytes.size(); length += 3)
    {
        Mesh* mesh = Make<Mesh>();
        Read(*mesh, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length)));
        // Memory for vertices must be bounded by what the file holds, not by a size it claims.
        EXPECT_LE(mesh->GetVertexData().GetDataSize(), bytes.size());
        DeleteObjectUnderLock(mesh);
    }
    // Every 32-bit word claiming four billion: counts the bytes cannot hold
    // read as nothing, and a vertex count past 65535 is refused.
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4)
    {
        // A fresh copy each time, so only one word is wrong per read.
        std::vector<uint8_t> inflated = bytes;
        memset(inflated.data() + at, 0xFF, 4);
        Mesh* mesh = Make<Mesh>();
        Read(*mesh, inflated);
        EXPECT_LE(mesh->GetVertexCount(), kMaxMeshVertices);
        EXPECT_LE(mesh->GetVertexData().GetDataSize(), bytes.size());
        DeleteObjectUnderLock(mesh);
        // Swapped, the vertex bytes are reordered before validation sees
        // them: only as far as the stored block reaches.
        Mesh* swapped = Make<Mesh>();
        ReadWith<SwappedStreamReadTransfer>(*swapped, inflated);
        DeleteObjectUnderLock(swapped);
    }
    // The number of messages depends on where the damage falls, so they are taken without being
    // checked.
    log.Take();
}
} // namespace
