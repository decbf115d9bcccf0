/*
 * Cooks triangle meshes and convex hulls into bytes, builds meshes from those bytes, and tests
 * both directions, including input that must be refused. Data runs from a desc through the cooking
 * object into a ByteStream, which is then handed to the physics object as its input. CookQuad
 * supplies the same small mesh to several tests, so its 92-byte layout is shared knowledge between
 * it, the damage table and the size check in front of that table's use. The cooking object lives
 * inside the kit made by the base fixture and has to be released before it.
 */
#include "tests/platform/physicskit/KitFixture.h"

#include <cmath>
#include <cstring>

namespace physicskit::testing
{
namespace
{
// Serves as the target of cooking and then as the source of loading. Writing appends at the end
// and leaves position alone, so a freshly cooked stream can be read from its first byte without a
// rewind. Reading moves position on for good: a second mesh needs a new stream over the same
// bytes.
class ByteStream final : public OutputStream, public InputStream
{
public:
    ByteStream() = default;
    explicit ByteStream(std::vector<uint8_t> data) : bytes(std::move(data)) {}
    uint32_t Write(const void* data, uint32_t count) override
    {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + count);
        return count;
    }
    uint32_t Read(void* destination, uint32_t count) override
    {
        // A request past the end is cut to what is left, and 0 comes back once nothing is left.
        // With 92 bytes and position 88, asking for 12 copies 4. The subtraction relies on
        // position never passing the size, which holds as long as bytes does not shrink after a
        // read.
        uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(bytes.size() - position));
        if (n > 0)
            std::memcpy(destination, bytes.data() + position, n);
        position += n;
        return n;
    }
    std::vector<uint8_t> bytes;
    size_t position = 0;
};

class CookingTest : public KitTest
{
protected:
    void SetUp() override
    {
        // The base comes first because it creates the foundation that CreateCooking dereferences.
        KitTest::SetUp();
        cooking = CreateCooking(kKitVersion, *foundation, CookingParams{});
    }
    void TearDown() override
    {
        // Reverse of SetUp: the cooking object goes while the foundation it was made from still
        // exists.
        cooking->Release();
        KitTest::TearDown();
    }

    // A quad of two triangles plus a degenerate one between them.
    std::vector<uint8_t> CookQuad(uint32_t flags)
    {
        TriangleMeshDesc desc;
        desc.points = quad;
        desc.pointCount = 4;
        desc.triangles = quadTriangles;
        desc.triangleCount = 3;
        // The indices are uint16_t, so the 16-bit flag has to be set whatever else the caller asks
        // for.
        desc.flags = TriangleMeshDesc::k16BitIndices | flags;
        ByteStream out;
        EXPECT_TRUE(cooking->CookTriangleMesh(desc, out));
        return out.bytes;
    }

    Cooking* cooking = nullptr;
    const Vec3 quad[4] = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    // The middle triple names corner 1 twice and so has no area. The outer two wind so that their
    // normals point to +y: for 0, 2, 1 the edges (2, 0, 2) and (2, 0, 0) have the cross product
    // (0, 4, 0). A ray coming down from above therefore meets their front.
    const uint16_t quadTriangles[9] = {0, 2, 1, 1, 1, 2, 0, 3, 2};
};

TEST_F(CookingTest, HullKeepsItsCornersAndAtMost256)
{
    std::vector<Vec3> points;
    for (int i = 0; i < 8; ++i)
        points.push_back(Vec3{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
    // The ninth point is not a corner, so the hull must drop it and end with 8 vertices. The loop
    // above takes one sign from each bit of i: 5 gives (1, -1, 1).
    points.push_back(Vec3{0, 0, 0.5f}); // inside
    ConvexMeshDesc desc;
    desc.points = points.data();
    desc.pointCount = static_cast<uint32_t>(points.size());
    ByteStream cube;
    ASSERT_TRUE(cooking->CookConvexMesh(desc, cube));
    ConvexMesh* mesh = physics->CreateConvexMesh(cube);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 8u);
    mesh->Release();

    std::vector<Vec3> sphere;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j)
        {
            // The half step keeps theta off 0 and pi, where a whole ring of 40 points would fall
            // together at a pole. The 1600 points are thus distinct and far above the vertex
            // limit.
            float theta = 3.14159265f * (float(i) + 0.5f) / 40.0f, phi = 6.2831853f * float(j) / 40.0f;
            sphere.push_back(Vec3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)});
        }
    desc.points = sphere.data();
    desc.pointCount = static_cast<uint32_t>(sphere.size());
    ByteStream round;
    ASSERT_TRUE(cooking->CookConvexMesh(desc, round));
    mesh = physics->CreateConvexMesh(round);
    ASSERT_NE(mesh, nullptr);
    EXPECT_LE(mesh->GetVertexCount(), kMaxHullVertices);
    // The lower bound catches a reduction that meets the limit by throwing away nearly the whole
    // shape.
    EXPECT_GE(mesh->GetVertexCount(), 16u);
    mesh->Release();

    // All four points have y = 0 and enclose no volume. The cooking must fail before it writes
    // anything, hence the check for an empty stream.
    Vec3 flat[4] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    desc.points = flat;
    desc.pointCount = 4;
    ByteStream none;
    EXPECT_FALSE(cooking->CookConvexMesh(desc, none));
    EXPECT_TRUE(none.bytes.empty());
}

// Every point is a corner of the hull: the reduction to the limit sees all
// of them, which must stay close to linear in their count.
TEST_F(CookingTest, HullOfAHundredThousandCornersKeepsAtMost256ThatSpanIt)
{
    constexpr int kCount = 100000;
    std::vector<Vec3> sphere;
    for (int i = 0; i < kCount; ++i)
    {
        // Heights go down in even steps from 0.99999 to -0.99999, and ring is the circle's radius
        // at that height, which puts each point on the unit sphere. The fixed turn of about 137.5
        // degrees per point spreads neighbours in height around the axis.
        float y = 1.0f - 2.0f * (float(i) + 0.5f) / float(kCount), ring = std::sqrt(1.0f - y * y);
        float angle = 2.39996323f * float(i);
        sphere.push_back(Vec3{ring * std::cos(angle), y, ring * std::sin(angle)});
    }
    ConvexMeshDesc desc;
    desc.points = sphere.data();
    desc.pointCount = kCount;
    ByteStream cooked;
    ASSERT_TRUE(cooking->CookConvexMesh(desc, cooked));
    ConvexMesh* mesh = physics->CreateConvexMesh(cooked);
    ASSERT_NE(mesh, nullptr);
    ASSERT_LE(mesh->GetVertexCount(), kMaxHullVertices);
    EXPECT_GE(mesh->GetVertexCount(), 64u);
    // The hull library hands corners back within a small fraction of the hull's size.
    Vec3 low{1, 1, 1}, high{-1, -1, -1};
    uint32_t offTheSphere = 0;
    for (uint32_t i = 0; i < mesh->GetVertexCount(); ++i)
    {
        const Vec3& v = mesh->GetVertices()[i];
        // Adds 1 for a vertex whose squared length is off by more than 0.002, which is about 0.001
        // in radius. A reduction that invents or averages corners would land inside the sphere and
        // be counted.
        offTheSphere += std::fabs(v.x * v.x + v.y * v.y + v.z * v.z - 1.0f) > 2e-3f;
        low = Vec3{std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = Vec3{std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
    EXPECT_EQ(offTheSphere, 0u);
    // The lows are negated so that one bound serves all six directions. A reduction that kept 256
    // neighbours on one side would pass the count but fail here.
    for (float extent : {-low.x, -low.y, -low.z, high.x, high.y, high.z})
        EXPECT_GT(extent, 0.9f);
    mesh->Release();
}

TEST_F(CookingTest, TriangleMeshRoundTripsAndAnswersRaysWithItsOwnTriangles)
{
    ByteStream bytes(CookQuad(0));
    TriangleMesh* mesh = physics->CreateTriangleMesh(bytes);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetTriangleCount(), 2u); // the degenerate one is gone
    // The remap leads from a kept triangle to its number in the desc: kept 0 was 0, and kept 1 was
    // 2 because the degenerate 1 dropped out.
    EXPECT_EQ(mesh->GetTrianglesRemap()[0], 0u);
    EXPECT_EQ(mesh->GetTrianglesRemap()[1], 2u);
    EXPECT_EQ(mesh->GetVertexCount(), 4u);

    RigidStatic* ground = physics->CreateRigidStatic(At(0, 0, 0));
    AddShape(*ground, TriangleMeshGeometry{mesh, Vec3{2, 1, 2}}, 0);
    scene->AddActor(*ground);
    actors.push_back(ground);
    RaycastClosest hit;
    ASSERT_TRUE(scene->Raycast(Vec3{-1.5f, 1, 1.0f}, Vec3{0, -1, 0}, 10.0f, hit, kHitDistance | kHitUV,
                               QueryFilterData{}));
    EXPECT_NEAR(hit.block.distance, 1.0f, 1e-4f);
    // The hit reports the number from the desc, not the kept index 1. The kept triangle 0, 3, 2
    // covers the half where z is at least x, and 0.5 is above -0.75.
    EXPECT_EQ(hit.block.faceIndex, 2u); // scaled by 2: (-0.75, 0.5) lies in the second kept triangle
    EXPECT_GE(hit.block.u, 0.0f);
    EXPECT_GE(hit.block.v, 0.0f);
    EXPECT_LE(hit.block.u + hit.block.v, 1.0f);
    // The ground is released by hand so that it goes before the mesh its shape uses. Without the
    // clear, ReleaseKit would release it a second time.
    actors.clear();
    ground->Release();
    mesh->Release();
}

TEST_F(CookingTest, FlippedNormalsReverseEveryKeptTriangle)
{
    ByteStream plain(CookQuad(0)), flipped(CookQuad(TriangleMeshDesc::kFlipNormals));
    TriangleMesh* a = physics->CreateTriangleMesh(plain);
    TriangleMesh* b = physics->CreateTriangleMesh(flipped);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (uint32_t t = 0; t < a->GetTriangleCount(); ++t)
    {
        const uint16_t* x = a->GetTriangles() + 3 * t;
        const uint16_t* y = b->GetTriangles() + 3 * t;
        EXPECT_EQ(x[0], y[0]);
        // Corner 0 stays and the other two trade places, so 0, 2, 1 becomes 0, 1, 2, which turns
        // the normal round.
        EXPECT_EQ(x[1], y[2]);
        EXPECT_EQ(x[2], y[1]);
    }
    a->Release();
    b->Release();
}

// One way to spoil good bytes, with the label that a failing check prints. The function pointer
// accepts the table's lambdas because they capture nothing.
struct Damage
{
    const char* what;
    void (*apply)(std::vector<uint8_t>&);
};

// Overwrites four bytes in place without growing the vector, so at + 4 must not exceed its size.
// The last remap entry sits at 24 + 48 + 12 + 4 = 88, exactly the last four of 92 bytes.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, sizeof(value));
}

// Offsets in the quad's bytes: 16 header, vertex count, triangle count,
// 4 vertices (48), 6 indices (12), 2 remap entries (8).
const Damage kDamages[] = {
    {"truncated", [](std::vector<uint8_t>& b) { b.resize(b.size() - 3); }},
    {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
    {"magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
    {"version", [](std::vector<uint8_t>& b) { Put32(b, 4, 9); }},
    {"kind", [](std::vector<uint8_t>& b) { Put32(b, 8, 1); }},
    {"huge vertex count", [](std::vector<uint8_t>& b) { Put32(b, 16, 60000); }},
    {"huge triangle count", [](std::vector<uint8_t>& b) { Put32(b, 20, 0x40000000); }},
    {"no triangles", [](std::vector<uint8_t>& b) { Put32(b, 20, 0); }},
    {"index out of range", [](std::vector<uint8_t>& b) { b[24 + 48] = 4; }},
    {"not finite", [](std::vector<uint8_t>& b) { Put32(b, 24, 0x7FC00000); }},
    {"remap out of order", [](std::vector<uint8_t>& b) { Put32(b, 24 + 48 + 12 + 4, 0); }},
    {"trailing bytes", [](std::vector<uint8_t>& b) { b.push_back(0); }},
};

// A stream that takes only so many bytes, as a full disk would.
class ShortStream final : public OutputStream
{
public:
    explicit ShortStream(uint32_t room) : m_Room(room) {}
    uint32_t Write(const void*, uint32_t count) override
    {
        // Grants what still fits and then 0 for good. With room for 10, writes of 8 and 4 return 8
        // and 2. The short count is the sole sign of failure, so the cooking has to compare it
        // with what it asked for.
        uint32_t taken = std::min(count, m_Room);
        m_Room -= taken;
        return taken;
    }

private:
    uint32_t m_Room;
};

TEST_F(CookingTest, StreamThatTakesTooFewBytesFailsTheCooking)
{
    TriangleMeshDesc triangles;
    triangles.points = quad;
    triangles.pointCount = 4;
    triangles.triangles = quadTriangles;
    triangles.triangleCount = 3;
    triangles.flags = TriangleMeshDesc::k16BitIndices;
    const Vec3 cube[8] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    ConvexMeshDesc hull;
    hull.points = cube;
    hull.pointCount = 8;
    // In the quad's layout these rooms end before the header, inside the 16-byte header and inside
    // the vertices, so a failure is provoked at different stages of writing.
    for (uint32_t room : {0u, 10u, 40u})
    {
        ShortStream forTriangles(room), forHull(room);
        EXPECT_FALSE(cooking->CookTriangleMesh(triangles, forTriangles)) << room;
        EXPECT_FALSE(cooking->CookConvexMesh(hull, forHull)) << room;
    }
}

TEST_F(CookingTest, DamagedBytesAreRefused)
{
    std::vector<uint8_t> good = CookQuad(0);
    // Guards the fixed offsets in kDamages: if the cooked layout changes size, the test stops here
    // rather than spoiling the wrong fields.
    ASSERT_EQ(good.size(), 24u + 48u + 12u + 8u);
    for (const Damage& damage : kDamages)
    {
        // Each damage starts from a fresh copy, so a refusal can be put down to that one change
        // alone.
        std::vector<uint8_t> bytes = good;
        damage.apply(bytes);
        ByteStream in(bytes);
        EXPECT_EQ(physics->CreateTriangleMesh(in), nullptr) << damage.what;
    }
    // The bytes are intact here, and only their kind is wrong for a convex mesh.
    ByteStream asConvex(good);
    EXPECT_EQ(physics->CreateConvexMesh(asConvex), nullptr);
    EXPECT_FALSE(errors.messages.empty());
}
} // namespace
} // namespace physicskit::testing
