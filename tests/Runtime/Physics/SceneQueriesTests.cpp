/*
 * Casts rays and segments into a kit scene filled with boxes and checks which shape comes back, at
 * what distance and in what order. The fixture owns the scene and is also the host from which
 * SceneRaycast gets its context, its buffers and the owner of a hit, so a test steers a query by
 * changing fixture fields before the call. Colliders are invented addresses kept in a shape's
 * userData. They travel through the query unread and are compared as plain pointers at the end.
 */
#include "tests/Runtime/Physics/KitSceneFixture.h"

#include "Runtime/Physics/SceneRaycast.h"

#include <cmath>
#include <limits>

namespace
{
// Gives a distinct, 16-byte aligned address for a nonzero number: 1 becomes 0x10, 2 becomes 0x20.
// There is no object behind it, so it may be compared but never dereferenced; 0 would give null,
// which means no collider.
Collider* FakeCollider(uintptr_t n)
{
    return reinterpret_cast<Collider*>(n * 16);
}

class SceneQueriesTest : public KitSceneFixture, public SceneQueryHost
{
protected:
    // Built anew for each call, so a change of queriesHitTriggers counts from the next query on.
    SceneQueryContext GetSceneQueryContext() override { return SceneQueryContext{scene, queriesHitTriggers}; }
    SceneQueryBuffers& GetSceneQueryBuffers() override { return buffers; }
    GameObject* GetColliderHitOwner(const Collider& collider) override
    {
        // Takes just the address. The reference can come from FakeCollider, so reading a member
        // through it would touch memory that holds no collider.
        askedOwnerOf = &collider;
        return nullptr;
    }

    // A box whose shape stands for the numbered collider.
    physicskit::Shape* Named(physicskit::Shape* shape, uintptr_t n)
    {
        // A query reports this pointer as the hit's collider, which is how a test tells one box
        // from another.
        shape->userData = FakeCollider(n);
        return shape;
    }

    static Ray Along(Vector3f origin, Vector3f direction) { return Ray{origin, direction}; }

    // The scene-wide setting, which decides when a query passes kQueryTriggerUseGlobal.
    bool queriesHitTriggers = true;
    SceneQueryBuffers buffers;
    const Collider* askedOwnerOf = nullptr;
    SceneRaycast raycast{*this};
};

TEST_F(SceneQueriesTest, LayerMaskPicksTheBoxesLayer)
{
    // The box is on layer 8, which the mask 0x100 (1 << 8) selects. With its centre at x = 5 and a
    // half extent of 1, its near face is at x = 4 and looks back along the ray, hence distance 4
    // and normal -1.
    Named(StaticBox(At(5, 0, 0), physicskit::Vec3{1, 1, 1}, 8), 1);
    RaycastHit hit{};
    Ray ray = Along(Vector3f(0, 0, 0), Vector3f(1, 0, 0));
    ASSERT_TRUE(raycast.Raycast(ray, 100.0f, 0x100, kQueryTriggerUseGlobal, hit));
    EXPECT_EQ(hit.collider, FakeCollider(1));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hit.faceIndex, -1);
    // 0xFFFFFEFF has all bits but bit 8, so the same ray now misses. The 77 shows that a miss
    // leaves the caller's hit as it was.
    RaycastHit untouched{};
    untouched.distance = 77.0f;
    EXPECT_FALSE(raycast.Raycast(ray, 100.0f, 0xFFFFFEFF, kQueryTriggerUseGlobal, untouched));
    EXPECT_EQ(untouched.distance, 77.0f);
}

TEST_F(SceneQueriesTest, RayStartingInsideABoxHitsTheOneBehind)
{
    // Spans -1 to 1 and so encloses the ray's origin. A shape the ray starts in is not reported,
    // which leaves the second box, whose near face is at 6 - 1 = 5.
    Named(StaticBox(At(0, 0, 0), physicskit::Vec3{1, 1, 1}), 1);
    Named(StaticBox(At(6, 0, 0), physicskit::Vec3{1, 1, 1}), 2);
    RaycastHit hit{};
    // An infinite length is a valid request and must still give a finite hit distance.
    ASSERT_TRUE(raycast.Raycast(Along(Vector3f(0, 0, 0), Vector3f(1, 0, 0)),
                                std::numeric_limits<float>::infinity(), 0xFFFFFFFF, kQueryTriggerUseGlobal, hit));
    EXPECT_EQ(hit.collider, FakeCollider(2));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
}

struct TriggerCase
{
    bool queriesHitTriggers;
    QueryTriggerInteraction handling;
    // Number of the collider that must be hit: 1 is the trigger in front, 2 the solid box behind
    // it.
    uintptr_t expected;
};

class TriggerHandlingTest : public SceneQueriesTest, public ::testing::WithParamInterface<TriggerCase>
{
};

TEST_P(TriggerHandlingTest, DecidesWhetherTheTriggerInFrontIsHit)
{
    // The last argument makes this box a trigger. Its near face at 2.5 comes before the solid one
    // at 5.5, so the trigger wins whenever triggers count.
    Named(StaticBox(At(3, 0, 0), physicskit::Vec3{0.5f, 0.5f, 0.5f}, 0, true), 1);
    Named(StaticBox(At(6, 0, 0), physicskit::Vec3{0.5f, 0.5f, 0.5f}), 2);
    queriesHitTriggers = GetParam().queriesHitTriggers;
    RaycastHit hit{};
    ASSERT_TRUE(raycast.Raycast(Along(Vector3f(0, 0, 0), Vector3f(1, 0, 0)), 100.0f, 0xFFFFFFFF,
                                GetParam().handling, hit));
    EXPECT_EQ(hit.collider, FakeCollider(GetParam().expected));
}

// The first two rows follow the global setting. The last two contradict it: Ignore skips the
// trigger though the setting is on, and Collide hits it though the setting is off.
INSTANTIATE_TEST_SUITE_P(Handling, TriggerHandlingTest,
                         ::testing::Values(TriggerCase{true, kQueryTriggerUseGlobal, 1},
                                           TriggerCase{false, kQueryTriggerUseGlobal, 2},
                                           TriggerCase{true, kQueryTriggerIgnore, 2},
                                           TriggerCase{false, kQueryTriggerCollide, 1}));

TEST_F(SceneQueriesTest, RaycastAllReturnsOverlappingBoxesNearestFirst)
{
    // The farther box is added first, so returning hits in the order of creation would fail. The
    // boxes span 5 to 7 and 4 to 6, and their near faces give the distances 5 and 4.
    Named(StaticBox(At(6, 0, 0), physicskit::Vec3{1, 1, 1}), 1);
    Named(StaticBox(At(5, 0, 0), physicskit::Vec3{1, 1, 1}), 2);
    dynamic_array<RaycastHit> hits;
    hits.push_back(RaycastHit{}); // the caller's entries stay
    raycast.RaycastAll(Along(Vector3f(0, 0, 0), Vector3f(1, 0, 0)), 100.0f, 0xFFFFFFFF, kQueryTriggerUseGlobal, hits);
    // One entry from the caller plus two hits appended after it, so the results start at index 1.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].collider, FakeCollider(2));
    EXPECT_NEAR(hits[1].distance, 4.0f, 1e-3f);
    EXPECT_EQ(hits[2].collider, FakeCollider(1));
    EXPECT_NEAR(hits[2].distance, 5.0f, 1e-3f);

    // The manager's array is reused: the next query replaces it.
    const dynamic_array<RaycastHit>& again = RaycastAll(GetSceneQueryContext(), buffers,
                                                        Along(Vector3f(0, 5, 0), Vector3f(1, 0, 0)), 100.0f,
                                                        0xFFFFFFFF, kQueryTriggerUseGlobal);
    // At y = 5 the ray passes above both boxes, which end at y = 1. Any entry here would be left
    // over from an earlier query.
    EXPECT_EQ(again.size(), 0u);
}

TEST_F(SceneQueriesTest, BodyThatDetectsNoCollisionsIsNeverHit)
{
    // Its near face at 2.5 would make it the nearest hit. It has no numbered collider, so
    // reporting it would fail the comparison with collider 2 below.
    physicskit::RigidDynamic* ghost = DynamicBox(At(3, 0, 0), physicskit::Vec3{0.5f, 0.5f, 0.5f}, true);
    ghost->SetActorFlag(physicskit::kActorDisableGravity, true);
    Named(StaticBox(At(6, 0, 0), physicskit::Vec3{0.5f, 0.5f, 0.5f}), 2);
    RaycastHit hit{};
    ASSERT_TRUE(raycast.Raycast(Along(Vector3f(0, 0, 0), Vector3f(1, 0, 0)), 100.0f, 0xFFFFFFFF,
                                kQueryTriggerUseGlobal, hit));
    EXPECT_EQ(hit.collider, FakeCollider(2));
}

TEST_F(SceneQueriesTest, HitOwnerAsksTheColliderSideAndNullHasNone)
{
    RaycastHit hit{};
    // A hit without a collider is answered with null before the host is asked, so askedOwnerOf
    // stays null.
    EXPECT_EQ(raycast.GetHitOwner(hit), nullptr);
    EXPECT_EQ(askedOwnerOf, nullptr);
    hit.collider = FakeCollider(3);
    raycast.GetHitOwner(hit);
    EXPECT_EQ(askedOwnerOf, FakeCollider(3));
}

TEST_F(SceneQueriesTest, BatchIntersectKeepsTheNearestSolidHitOfEachSegment)
{
    // Along the y axis the solid boxes cover -0.5 to 0.5 and 1.5 to 2.5, with the trigger between
    // them from 0.6 to 1.4. A segment coming down from y = 4 therefore meets the upper box first,
    // at 2.5.
    StaticBox(At(0, 0, 0), physicskit::Vec3{0.5f, 0.5f, 0.5f});
    StaticBox(At(0, 2, 0), physicskit::Vec3{0.5f, 0.5f, 0.5f});
    StaticBox(At(0, 1, 0), physicskit::Vec3{0.4f, 0.4f, 0.4f}, 0, true); // triggers never count
    dynamic_array<ParticleRay> rays;
    rays.push_back(ParticleRay{10, Vector3f(0, 4, 0), Vector3f(0, -4, 0), 0.1f}); // through all three
    rays.push_back(ParticleRay{11, Vector3f(5, 4, 0), Vector3f(5, -4, 0), 0.1f}); // misses
    rays.push_back(ParticleRay{12, Vector3f(0, 1, 0), Vector3f(0, 1, 0), 0.1f});  // too short
    // Starts inside the trigger and below the upper box, so the first solid face on its way down
    // is at y = 0.5.
    rays.push_back(ParticleRay{13, Vector3f(0, 1.2f, 0), Vector3f(0, -4, 0), 0.1f});
    dynamic_array<ParticleRayHit> hits;
    // The limit of 16 leaves room for both hits. Triggers are left out even though
    // kQueryTriggerCollide asks for them.
    ASSERT_EQ(raycast.BatchIntersect(rays, hits, 0xFFFFFFFF, false, 16, kQueryTriggerCollide, false), 2);
    EXPECT_EQ(hits[0].rayIndex, 0);
    EXPECT_NEAR(hits[0].point.y, 2.5f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(hits[0].colliderInstanceID, 0); // no collider behind these shapes
    // rayIndex is the position in the rays array, not the number 13 given to the ray. Segments
    // that miss leave no entry, so hits[1] belongs to ray 3.
    EXPECT_EQ(hits[1].rayIndex, 3);
    EXPECT_NEAR(hits[1].point.y, 0.5f, 1e-3f);
    // With a limit of 0 no hit may be written, whatever the segments cross.
    EXPECT_EQ(raycast.BatchIntersect(rays, hits, 0xFFFFFFFF, false, 0, kQueryTriggerCollide, false), 0);
}

TEST_F(SceneQueriesTest, BatchIntersectSegmentWithANonFiniteEndLeavesTheOthersTheirHits)
{
    StaticBox(At(0, 0, 0), physicskit::Vec3{0.5f, 0.5f, 0.5f});
    float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    // Each value is tried as a start and as an end. The segment from y = 4 towards minus infinity
    // would cross the box on paper, yet it must give no hit.
    const Vector3f badEnds[] = {Vector3f(0, nan, 0), Vector3f(0, -inf, 0), Vector3f(inf, inf, inf)};
    for (const Vector3f& bad : badEnds)
    {
        dynamic_array<ParticleRay> rays;
        rays.push_back(ParticleRay{0, bad, Vector3f(0, -4, 0), 0.1f});
        rays.push_back(ParticleRay{1, Vector3f(0, 4, 0), bad, 0.1f});
        // The good segment comes last, so it also shows that the bad ones before it neither stop
        // the batch nor shift its index.
        rays.push_back(ParticleRay{2, Vector3f(0, 4, 0), Vector3f(0, -4, 0), 0.1f});
        dynamic_array<ParticleRayHit> hits;
        ASSERT_EQ(raycast.BatchIntersect(rays, hits, 0xFFFFFFFF, false, 16, kQueryTriggerCollide, false), 1)
            << bad.y;
        EXPECT_EQ(hits[0].rayIndex, 2);
        EXPECT_NEAR(hits[0].point.y, 0.5f, 1e-3f);
    }
}

TEST_F(SceneQueriesTest, NoSceneNoHits)
{
    // A default context has no scene. The free function takes it directly, because the fixture's
    // host would supply a real one.
    SceneQueryContext none;
    RaycastHit hit{};
    EXPECT_FALSE(Raycast(none, Along(Vector3f(0, 0, 0), Vector3f(1, 0, 0)), 10.0f, hit, ~0u, kQueryTriggerUseGlobal));
}
} // namespace
