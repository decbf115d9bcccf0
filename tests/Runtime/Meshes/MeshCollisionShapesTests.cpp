/*
 * Checks how a mesh makes, keeps, marks stale and releases its collision shapes. A
 * RecordingPhysics declared in a test acts as the physics module: it logs cooks, creations and
 * releases as text and numbers the shapes it hands out, so tests can compare whole call lists.
 * Shapes arrive by three routes: the getters, loading with usage flags, and reading stored cooked
 * bytes. In the log, the number after "create" is a byte count, while the one after "release" is a
 * shape number.
 */
#include "tests/Runtime/Meshes/MeshTestSupport.h"
#include "tests/support/RecordingPhysics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using MeshCollisionShapes = MeshFixture;
using Calls = std::vector<std::string>;

TEST_F(MeshCollisionShapes, AShapeIsCookedOnceAndAFailedCookIsTriedAgain)
{
    RecordingPhysics physics;
    Mesh* mesh = MakeRichMesh();
    // A failed cook must not be cached as an answer. The log then shows "cook triangles" twice,
    // once for the failure and once for the retry, while the repeated getter calls after a success
    // add nothing.
    physics.failCooking = true;
    EXPECT_EQ(mesh->GetCollisionTriangleShape(), nullptr);
    physics.failCooking = false;
    PhysicsMeshShape* triangles = mesh->GetCollisionTriangleShape();
    EXPECT_NE(triangles, nullptr);
    EXPECT_EQ(mesh->GetCollisionTriangleShape(), triangles);
    PhysicsMeshShape* convex = mesh->GetCollisionConvexShape();
    EXPECT_EQ(mesh->GetCollisionConvexShape(), convex);
    EXPECT_EQ(physics.calls, (Calls{"cook triangles", "cook triangles", "cook convex"}));

    DeleteObjectUnderLock(mesh);
    // The failed cook used up no number, so triangles are shape 1 and convex is shape 2. Deleting
    // the mesh releases both, triangles first.
    EXPECT_EQ(physics.calls.back(), "release convex 2");
    EXPECT_EQ(physics.calls[physics.calls.size() - 2], "release triangles 1");
}

TEST_F(MeshCollisionShapes, ChangedGeometryMakesOnlyCookedShapesOutOfDate)
{
    RecordingPhysics physics;
    Mesh* mesh = MakeRichMesh();
    const Vector3f moved[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    // The flag depends on a shape being cached: new vertices on an uncooked mesh leave it clear,
    // while the index change further down sets it because a convex shape exists by then.
    mesh->SetVertices(moved, 4);
    EXPECT_FALSE(mesh->GetCollisionCache().outOfDate) << "nothing cooked, nothing out of date";

    mesh->GetCollisionConvexShape();
    const Vector3f normals[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh->SetNormals(normals, 4);
    EXPECT_FALSE(mesh->GetCollisionCache().outOfDate) << "normals do not shape collisions";
    const uint16_t triangle[3] = {0, 1, 2};
    mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
    EXPECT_TRUE(mesh->GetCollisionCache().outOfDate);
    EXPECT_NE(mesh->GetCollisionCache().convex, nullptr) << "the shape stays until colliders cook again";
}

TEST_F(MeshCollisionShapes, LoadingCooksWhatTheUsageFlagsAskFor)
{
    const struct
    {
        int32_t usage;
        // Expected calls in order. With both flags set, triangles are cooked before convex.
        Calls cooked;
    } cases[] = {
        {0, {}},
        {kMeshUsageCookConvex, {"cook convex"}},
        {kMeshUsageCookTriangles, {"cook triangles"}},
        {kMeshUsageCookConvex | kMeshUsageCookTriangles, {"cook triangles", "cook convex"}},
    };
    for (const auto& c : cases)
    {
        RecordingPhysics physics;
        Mesh* mesh = MakeRichMesh();
        mesh->SetMeshUsageFlags(c.usage);
        mesh->AwakeFromLoad(kDidLoadFromDisk);
        // The second load finds the shapes already cached, so the expected lists hold no repeated
        // cook.
        mesh->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_EQ(physics.calls, c.cooked) << c.usage;
        // The mesh goes while this pass's physics object is still alive, since deleting it
        // releases shapes through that object.
        DeleteObjectUnderLock(mesh);
    }
}

TEST_F(MeshCollisionShapes, CookedBytesStoredWithAMeshBecomeItsShapes)
{
    // A written mesh ends with the two cooked-byte arrays, both empty; a file
    // of another tool may hold bytes there. Convex: 3 bytes (padded to 4);
    // triangles: 2 bytes the kit refuses (padded to 4).
    Mesh* source = MakeRichMesh();
    std::vector<uint8_t> bytes = Written(*source);
    ASSERT_GE(bytes.size(), 8u);
    ASSERT_TRUE(std::all_of(bytes.end() - 8, bytes.end(), [](uint8_t b) { return b == 0; }));
    bytes.resize(bytes.size() - 8);
    // Each array is a four-byte little-endian length, then its bytes, then padding to a multiple
    // of four: length 3 with 7, 8, 9 and one pad byte, then length 2 with 0, 5 and two pad bytes.
    for (uint8_t b : {3, 0, 0, 0, 7, 8, 9, 0, 2, 0, 0, 0, 0, 5, 0, 0})
        bytes.push_back(b);

    {
        Mesh* mesh = MakeRichMesh();
        Read(*mesh, bytes);
        EXPECT_EQ(mesh->GetCollisionCache().convex, nullptr) << "no physics module, nothing made";
        DeleteObjectUnderLock(mesh);
    }

    RecordingPhysics physics;
    Mesh* mesh = MakeRichMesh();
    Read(*mesh, bytes);
    EXPECT_EQ(physics.calls, (Calls{"create convex 3", "create triangles 2"}));
    EXPECT_EQ(mesh->GetCollisionCache().convex, RecordingPhysics::ShapeNumber(1));
    EXPECT_EQ(mesh->GetCollisionCache().triangles, nullptr);
    // The made shape is the cached one: asking cooks only what was refused.
    EXPECT_EQ(mesh->GetCollisionConvexShape(), RecordingPhysics::ShapeNumber(1));
    // The refused triangle bytes took no number, so this cook yields shape 2, after convex shape
    // 1.
    EXPECT_EQ(mesh->GetCollisionTriangleShape(), RecordingPhysics::ShapeNumber(2));

    // Read again: the shapes it replaces are released, not leaked.
    physics.calls.clear();
    // Four from the end is the first triangle byte, after which come 5 and two pad bytes; it
    // changes from 0 to 6.
    bytes[bytes.size() - 4] = 6; // the triangle bytes are accepted now
    Read(*mesh, bytes);
    EXPECT_EQ(physics.calls, (Calls{"release convex 1", "create convex 3", "release triangles 2",
                                    "create triangles 2"}));
    // The second read makes convex shape 3 and then triangle shape 4. Each old shape is released
    // just before its replacement is created.
    EXPECT_EQ(mesh->GetCollisionCache().triangles, RecordingPhysics::ShapeNumber(4));
    DeleteObjectUnderLock(mesh);
    DeleteObjectUnderLock(source);
}

TEST_F(MeshCollisionShapes, WithoutAPhysicsModuleNothingIsCooked)
{
    Mesh* mesh = MakeRichMesh();
    mesh->SetMeshUsageFlags(kMeshUsageCookConvex | kMeshUsageCookTriangles);
    mesh->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(mesh->GetCollisionTriangleShape(), nullptr);
    EXPECT_EQ(mesh->GetCollisionConvexShape(), nullptr);
}
} // namespace
