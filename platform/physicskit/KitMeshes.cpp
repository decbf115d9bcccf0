/*
 * Turns point and triangle descriptions into cooked bytes, and cooked bytes back into mesh
 * objects. Cooking checks the description, reduces it (to hull corners, or to triangles with an
 * area) and writes header, counts and arrays through CookedWriter. Loading reads the same fields
 * in the same order with ReadHeader, ReadWord and ReadArray, checks them, and refuses the bytes as
 * a whole if one check fails. A change to what one side writes therefore needs the same change on
 * the other side, and a new CookedFormat::kVersion so that older bytes are refused.
 */
#include "platform/physicskit/BulletConversions.h"
#include "platform/physicskit/KitMeshObjects.h"
#include "platform/physicskit/KitWorld.h"

#include <LinearMath/btConvexHull.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cstring>

namespace physicskit
{
namespace
{
// Writes in order and keeps whether the stream took every byte.
class CookedWriter
{
public:
    // The header goes out on construction: four magic bytes, then version, kind and platform as
    // four-byte words, 16 bytes in all.
    CookedWriter(OutputStream& stream, uint32_t kind, int32_t targetPlatform) : m_Stream(stream)
    {
        Bytes(CookedFormat::kMagic, sizeof(CookedFormat::kMagic));
        Word(CookedFormat::kVersion);
        Word(kind);
        Word(static_cast<uint32_t>(targetPlatform));
    }
    void Word(uint32_t word) { Bytes(&word, sizeof(word)); }
    template <typename T>
    void Array(const std::vector<T>& items)
    {
        Bytes(items.data(), static_cast<uint32_t>(items.size() * sizeof(T)));
    }
    bool AllTaken() const { return m_AllTaken; }

private:
    void Bytes(const void* data, uint32_t count)
    {
        // After one short write nothing more is sent, so a later success cannot hide an earlier
        // failure.
        if (m_AllTaken)
            m_AllTaken = m_Stream.Write(data, count) == count;
    }

    OutputStream& m_Stream;
    bool m_AllTaken = true;
};

Vec3 PointAt(const void* points, uint32_t stride, uint32_t index)
{
    Vec3 point;
    // Copied bytewise because the caller's stride may leave a point unaligned; the offset is
    // computed in size_t rather than in the 32-bit type of the index.
    std::memcpy(&point, static_cast<const uint8_t*>(points) + size_t(index) * stride, sizeof(point));
    return point;
}

// Reads exactly count items, growing the array as bytes arrive, so a count
// larger than the bytes present fails without a large allocation first.
template <typename T>
bool ReadArray(InputStream& stream, uint32_t count, std::vector<T>& items)
{
    constexpr uint32_t kChunk = 4096;
    items.clear();
    for (uint32_t done = 0; done < count;)
    {
        // A count of 10000 is read as 4096, 4096 and 1808 items. A count of zero skips the loop
        // and gives an empty array and true.
        uint32_t now = std::min(kChunk, count - done);
        items.resize(done + now);
        uint32_t bytes = now * static_cast<uint32_t>(sizeof(T));
        if (stream.Read(items.data() + done, bytes) != bytes)
            return false;
        done += now;
    }
    return true;
}

bool ReadWord(InputStream& stream, uint32_t& word)
{
    return stream.Read(&word, sizeof(word)) == sizeof(word);
}

// The header of cooked bytes of the kind; false for anything else.
bool ReadHeader(InputStream& stream, uint32_t kind)
{
    uint8_t magic[4];
    uint32_t version = 0, storedKind = 0, platform = 0;
    // The chain stops at the first field that fails, which can leave the stream part-way through
    // the header. The platform word has to be present, but its value is not compared with
    // anything.
    return stream.Read(magic, sizeof(magic)) == sizeof(magic) &&
           std::memcmp(magic, CookedFormat::kMagic, sizeof(magic)) == 0 && ReadWord(stream, version) &&
           version == CookedFormat::kVersion && ReadWord(stream, storedKind) && storedKind == kind &&
           ReadWord(stream, platform);
}

// Takes a byte out of the stream if there is one, so it has to be the last read. The loaders use
// it to refuse trailing bytes.
bool AtEnd(InputStream& stream)
{
    uint8_t extra;
    return stream.Read(&extra, 1) == 0;
}

bool AllFinite(const std::vector<Vec3>& points)
{
    for (const Vec3& point : points)
        if (!IsFinite(point))
            return false;
    return true;
}

// Bullet's hull library keeps the most telling corners of the points (every
// step-th from first) up to the limit and appends them; false when it finds
// no hull.
bool KeepTellingCorners(const std::vector<Vec3>& points, size_t first, size_t step, uint32_t limit,
                        std::vector<Vec3>& kept)
{
    std::vector<btVector3> input;
    for (size_t i = first; i < points.size(); i += step)
        input.push_back(ToBullet(points[i]));
    HullDesc hullDesc(QF_TRIANGLES, static_cast<unsigned>(input.size()), input.data());
    hullDesc.mMaxVertices = limit;
    HullLibrary library;
    HullResult result;
    // Nothing has been appended to kept at this point; ThinCorners relies on that when it adds the
    // batch's original corners instead.
    if (library.CreateConvexHull(hullDesc, result) != QE_OK)
        return false;
    for (int i = 0; i < result.m_OutputVertices.size() && i < static_cast<int>(limit); ++i)
        kept.push_back(FromBullet(result.m_OutputVertices[i]));
    // The output points belong to the result, so they are copied out before it is released.
    library.ReleaseResult(result);
    return true;
}

// The hull library welds its input pair by pair, so a large hull reaches it
// in batches: each batch (every n-th corner, so that it spans the hull)
// keeps its telling corners, and the survivors are batched again while that
// still thins them. A batch with no hull of its own keeps all its corners.
std::vector<Vec3> ThinCorners(std::vector<Vec3> corners, uint32_t limit)
{
    constexpr size_t kBatch = 1024;
    while (corners.size() > kBatch)
    {
        // 3000 corners make (3000 + 1023) / 1024 = 3 batches of 1000: indices 0, 3, 6 and on, then
        // 1, 4, 7 and on, then 2, 5, 8 and on. If each finds a hull with a limit of 256, at most
        // 768 corners survive and the loop ends.
        size_t batches = (corners.size() + kBatch - 1) / kBatch;
        std::vector<Vec3> kept;
        for (size_t b = 0; b < batches; ++b)
        {
            if (KeepTellingCorners(corners, b, batches, limit, kept))
                continue;
            for (size_t i = b; i < corners.size(); i += batches)
                kept.push_back(corners[i]);
        }
        // A pass that removes nothing would repeat forever. The corners returned may still exceed
        // the limit, so the caller makes the final cut.
        if (kept.size() >= corners.size())
            break;
        corners = std::move(kept);
    }
    return corners;
}

void RefuseBytes(const char* what)
{
    if (Foundation* foundation = GetFoundation())
        foundation->Report(kErrorInvalidParameter, __FILE__, __LINE__, "%s: the bytes are not a cooked mesh", what);
}

class KitCooking final : public Cooking
{
public:
    explicit KitCooking(const CookingParams& params) : m_Params(params) {}
    const CookingParams& GetParams() const override { return m_Params; }
    void SetParams(const CookingParams& params) override { m_Params = params; }
    bool CookConvexMesh(const ConvexMeshDesc& desc, OutputStream& stream) override;
    bool CookTriangleMesh(const TriangleMeshDesc& desc, OutputStream& stream) override;
    void Release() override { delete this; }

private:
    CookingParams m_Params;
};

// Finds the exact hull, thins it if it has too many corners, and writes the corners alone, without
// faces. Points in one plane are refused by the face count: a flat hull can have four corners, but
// a solid needs at least four faces.
bool KitCooking::CookConvexMesh(const ConvexMeshDesc& desc, OutputStream& stream)
{
    if (desc.points == nullptr || desc.pointCount < 4 || desc.pointStride < sizeof(Vec3))
        return false;
    std::vector<Vec3> points(desc.pointCount);
    for (uint32_t i = 0; i < desc.pointCount; ++i)
        points[i] = PointAt(desc.points, desc.pointStride, i);
    if (!AllFinite(points))
        return false;

    // The exact hull comes first so that the vertex limit is measured against real corners: a
    // cube's 8 corners with a point at its centre give 8, not 9.
    btConvexHullComputer computer;
    if (computer.compute(&points[0].x, sizeof(Vec3), static_cast<int>(points.size()), 0.0f, 0.0f) < 0.0f)
        return false;
    std::vector<Vec3> corners;
    for (int i = 0; i < computer.vertices.size(); ++i)
        corners.push_back(FromBullet(computer.vertices[i]));
    // A limit of 0 becomes 4, the fewest corners a solid can have, and 1000 becomes 256, the most
    // CreateConvexMesh accepts.
    uint32_t limit = std::clamp<uint32_t>(desc.vertexLimit, 4u, kMaxHullVertices);
    if (corners.size() > limit)
    {
        std::vector<Vec3> thinned = ThinCorners(std::move(corners), limit);
        // A moved-from vector has no specified contents, so it is cleared before it is filled
        // again.
        corners.clear();
        if (!KeepTellingCorners(thinned, 0, 1, limit, corners))
            return false;
    }
    // A hull of fewer than 4 corners has no volume.
    if (corners.size() < 4 || computer.faces.size() < 4)
        return false;

    CookedWriter writer(stream, CookedFormat::kConvex, m_Params.targetPlatform);
    writer.Word(static_cast<uint32_t>(corners.size()));
    writer.Array(corners);
    return writer.AllTaken();
}

bool KitCooking::CookTriangleMesh(const TriangleMeshDesc& desc, OutputStream& stream)
{
    if ((desc.flags & TriangleMeshDesc::k16BitIndices) == 0 || desc.points == nullptr || desc.triangles == nullptr ||
        desc.pointCount == 0 || desc.pointCount > CookedFormat::kMaxTriangleVertices ||
        desc.pointStride < sizeof(Vec3) || desc.triangleStride < 3 * sizeof(uint16_t))
        return false;
    std::vector<Vec3> points(desc.pointCount);
    for (uint32_t i = 0; i < desc.pointCount; ++i)
        points[i] = PointAt(desc.points, desc.pointStride, i);
    if (!AllFinite(points))
        return false;

    std::vector<uint16_t> triangles;
    std::vector<uint32_t> remap;
    bool flip = (desc.flags & TriangleMeshDesc::kFlipNormals) != 0;
    for (uint32_t t = 0; t < desc.triangleCount; ++t)
    {
        uint16_t corner[3];
        std::memcpy(corner, static_cast<const uint8_t*>(desc.triangles) + size_t(t) * desc.triangleStride,
                    sizeof(corner));
        // Tested before the indices are used to fetch points; one bad index refuses the whole
        // mesh, unlike a degenerate triangle, which is just left out.
        if (corner[0] >= desc.pointCount || corner[1] >= desc.pointCount || corner[2] >= desc.pointCount)
            return false;
        // The cross product is zero when two corners coincide or all three lie on a line. The
        // comparison is exact, so a very thin triangle with a nonzero result stays.
        btVector3 a = ToBullet(points[corner[0]]), b = ToBullet(points[corner[1]]), c = ToBullet(points[corner[2]]);
        if ((b - a).cross(c - a).length2() == 0.0f)
            continue; // degenerate: no surface to hit
        if (flip)
            std::swap(corner[1], corner[2]);
        triangles.insert(triangles.end(), corner, corner + 3);
        // If triangle 1 of four is dropped, the remap is {0, 2, 3}: kept triangle 1 was triangle 2
        // of the description.
        remap.push_back(t);
    }
    if (remap.empty())
        return false;

    CookedWriter writer(stream, CookedFormat::kTriangles, m_Params.targetPlatform);
    writer.Word(static_cast<uint32_t>(points.size()));
    writer.Word(static_cast<uint32_t>(remap.size()));
    // The points are written whole, used or not, because the triangles keep their original
    // indices.
    writer.Array(points);
    writer.Array(triangles);
    writer.Array(remap);
    return writer.AllTaken();
}
} // namespace

KitTriangleMesh::KitTriangleMesh(std::vector<Vec3> vertices, std::vector<uint16_t> triangles,
                                 std::vector<uint32_t> remap)
    : m_Vertices(std::move(vertices)), m_Triangles(std::move(triangles)), m_Remap(std::move(remap))
{
    // Described from the members, since the moves above have emptied the parameters. Bullet keeps
    // these addresses and does not copy the data, so the vectors must not be changed while the
    // shape exists.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(m_Remap.size());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_Triangles.data());
    part.m_triangleIndexStride = 3 * sizeof(uint16_t);
    part.m_numVertices = static_cast<int>(m_Vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_Vertices.data());
    part.m_vertexStride = sizeof(Vec3);
    // Bullet reads PHY_SHORT indices as unsigned, so index 40000 stays 40000.
    part.m_indexType = PHY_SHORT;
    part.m_vertexType = PHY_FLOAT;
    m_Arrays = std::make_unique<btTriangleIndexVertexArray>();
    m_Arrays->addIndexedMesh(part, PHY_SHORT);
    // The flag turns on quantized box compression. The tree over the triangles is built within
    // this call, so the arrays have to be complete by now.
    m_Shape = std::make_unique<btBvhTriangleMeshShape>(m_Arrays.get(), true);
}

// Null for refused bytes. The count is checked before the corners are read, so at most
// kMaxHullVertices of them are loaded.
ConvexMesh* KitPhysics::CreateConvexMesh(InputStream& stream)
{
    uint32_t count = 0;
    std::vector<Vec3> vertices;
    if (!ReadHeader(stream, CookedFormat::kConvex) || !ReadWord(stream, count) || count < 4 ||
        count > kMaxHullVertices || !ReadArray(stream, count, vertices) || !AllFinite(vertices) || !AtEnd(stream))
    {
        RefuseBytes("Physics::CreateConvexMesh");
        return nullptr;
    }
    return new KitConvexMesh(std::move(vertices));
}

TriangleMesh* KitPhysics::CreateTriangleMesh(InputStream& stream)
{
    uint32_t vertexCount = 0, triangleCount = 0;
    std::vector<Vec3> vertices;
    std::vector<uint16_t> triangles;
    std::vector<uint32_t> remap;
    // The bound on triangleCount keeps triangleCount * 3 within 32 bits: 1431655765 * 3 is exactly
    // 0xFFFFFFFF, while one triangle more would wrap round to 2.
    bool good = ReadHeader(stream, CookedFormat::kTriangles) && ReadWord(stream, vertexCount) &&
                ReadWord(stream, triangleCount) && vertexCount > 0 &&
                vertexCount <= CookedFormat::kMaxTriangleVertices && triangleCount > 0 &&
                triangleCount <= 0xFFFFFFFFu / 3 && ReadArray(stream, vertexCount, vertices) &&
                AllFinite(vertices) && ReadArray(stream, triangleCount * 3, triangles) &&
                ReadArray(stream, triangleCount, remap) && AtEnd(stream);
    // The mesh's constructor makes Bullet fetch vertices by these indices, so an index past the
    // end has to be refused before then.
    for (size_t i = 0; good && i < triangles.size(); ++i)
        good = triangles[i] < vertexCount;
    // The remap names triangles of the original description in order.
    for (size_t i = 1; good && i < remap.size(); ++i)
        good = remap[i] > remap[i - 1];
    if (!good)
    {
        RefuseBytes("Physics::CreateTriangleMesh");
        return nullptr;
    }
    return new KitTriangleMesh(std::move(vertices), std::move(triangles), std::move(remap));
}

Cooking* CreateCooking(uint32_t version, Foundation&, const CookingParams& params)
{
    if (version != kKitVersion)
        return nullptr;
    return new KitCooking(params);
}
} // namespace physicskit
