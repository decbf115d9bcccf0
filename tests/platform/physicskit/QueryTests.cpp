/*
 * Places boxes in the fixture's scene and checks what rays and an overlap box find there. Hits
 * pass through a filter callback, which turns them into nothing, a touch or a block, and then
 * reach a result object that keeps the closest block or collects touches in batches. The layers
 * come from the filter word written by the fixture's AddShape. No test here runs a step: the
 * actors must be found as soon as they are added.
 */
#include "tests/platform/physicskit/KitFixture.h"

#include <algorithm>

namespace physicskit::testing
{
namespace
{
// Skips one layer before testing; drops hits at distance 0 after; reports
// everything else as the kind asked for.
class LayerQueryFilter final : public QueryFilterCallback
{
public:
    LayerQueryFilter(uint32_t skippedLayer, QueryHitType kind) : m_Skipped(skippedLayer), m_Kind(kind) {}
    QueryHitType PreFilter(const FilterData&, const Shape& shape, const RigidActor&, uint32_t&) override
    {
        ++preFiltered;
        // Returning none here removes the shape before its geometry is tested, so it can neither
        // be reported nor hide what lies behind it.
        return (shape.GetQueryFilterData().word0 & 0xFF) == m_Skipped ? kQueryHitNone : m_Kind;
    }
    QueryHitType PostFilter(const FilterData&, const RaycastHit& hit) override
    {
        // A ray that starts inside a box hits it at distance 0, which is known only after the
        // geometry test. That is why this check cannot sit in PreFilter.
        return hit.distance > 0.0f ? m_Kind : kQueryHitNone;
    }
    int preFiltered = 0;

private:
    uint32_t m_Skipped;
    QueryHitType m_Kind;
};

class CollectingRaycast final : public RaycastCallback
{
public:
    // Just the address of m_Buffer is passed on, as the member is not constructed yet when the
    // base constructor runs. Two slots are deliberately few: three touches need more than one
    // batch.
    CollectingRaycast() : RaycastCallback(m_Buffer, 2) {}
    bool ProcessTouches(const RaycastHit* buffer, uint32_t count) override
    {
        // The hits are copied out because the buffer is filled again for the next batch. Returning
        // true lets the query go on.
        all.insert(all.end(), buffer, buffer + count);
        return true;
    }
    std::vector<RaycastHit> all;

private:
    RaycastHit m_Buffer[2];
};

const QueryFilterData kFiltered{FilterData{}, kQueryStatic | kQueryDynamic | kQueryPreFilter | kQueryPostFilter};
const Vec3 kAlongX{1, 0, 0};

TEST_F(KitTest, RaycastSkipsFilteredLayersAndHitsFromInside)
{
    StaticBox(At(0, 0, 0), Vec3{1, 1, 1}, 3);  // the ray starts inside
    StaticBox(At(5, 0, 0), Vec3{1, 1, 1}, 8);  // skipped by layer
    StaticBox(At(10, 0, 0), Vec3{1, 1, 1}, 3); // the first real hit
    LayerQueryFilter filter(8, kQueryHitBlock);
    RaycastClosest closest;
    ASSERT_TRUE(scene->Raycast(Vec3{0, 0, 0}, kAlongX, 100.0f, closest, kHitPosition | kHitNormal | kHitDistance,
                               kFiltered, &filter));
    // The box at 10 reaches from 9 to 11. An answer of 4 would mean the skipped box at 5 still
    // blocks, and 0 that the starting box was not dropped.
    EXPECT_NEAR(closest.block.distance, 9.0f, 1e-3f);
    EXPECT_NEAR(closest.block.normal.x, -1.0f, 1e-3f);
    // A box has no triangle to name, so the index is the all-ones value instead.
    EXPECT_EQ(closest.block.faceIndex, 0xFFFFFFFFu);
    EXPECT_GT(filter.preFiltered, 0);

    RaycastClosest missed;
    // The boxes end at y = 1, well below this ray at y = 5.
    EXPECT_FALSE(scene->Raycast(Vec3{0, 5, 0}, kAlongX, 100.0f, missed, kHitDistance, kFiltered, &filter));
}

TEST_F(KitTest, TouchesArriveNearestFirstUpToTheBlock)
{
    // Created out of order, so that sorted hits cannot be a mere echo of the order of creation.
    for (float x : {12.0f, 3.0f, 9.0f, 6.0f})
        StaticBox(At(x, 0, 0), Vec3{0.5f, 0.5f, 0.5f}, 1);
    StaticBox(At(10.5f, 0, 0), Vec3{0.2f, 0.2f, 0.2f}, 2); // blocks before the box at 12
    struct Touching final : QueryFilterCallback
    {
        QueryHitType PreFilter(const FilterData&, const Shape& shape, const RigidActor&, uint32_t&) override
        {
            return (shape.GetQueryFilterData().word0 & 0xFF) == 2 ? kQueryHitBlock : kQueryHitTouch;
        }
        QueryHitType PostFilter(const FilterData&, const RaycastHit&) override { return kQueryHitTouch; }
    } filter;
    CollectingRaycast hits;
    // Without the post-filter flag the kind chosen in PreFilter stands; PostFilter would turn the
    // block into a touch.
    QueryFilterData preOnly{FilterData{}, kQueryStatic | kQueryPreFilter};
    ASSERT_TRUE(scene->Raycast(Vec3{0, 0, 0}, kAlongX, 100.0f, hits, kHitDistance, preOnly, &filter));
    ASSERT_TRUE(hits.hasBlock);
    // The block's near face is at 10.5 - 0.2 = 10.3. The box at 12 starts at 11.5, behind it, so
    // three touches remain, at 2.5, 5.5 and 8.5.
    EXPECT_NEAR(hits.block.distance, 10.3f, 1e-3f);
    ASSERT_EQ(hits.all.size(), 3u);
    EXPECT_NEAR(hits.all[0].distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hits.all[1].distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hits.all[2].distance, 8.5f, 1e-3f);
}

TEST_F(KitTest, QueryFlagsChooseStaticOrMovingActors)
{
    StaticBox(At(5, 0, 0), Vec3{0.5f, 0.5f, 0.5f});
    RigidDynamic* body = DynamicBox(At(3, 0, 0), Vec3{0.5f, 0.5f, 0.5f});
    body->SetActorFlag(kActorDisableGravity, true);
    RaycastClosest both, staticOnly;
    ASSERT_TRUE(scene->Raycast(Vec3{0, 0, 0}, kAlongX, 100.0f, both, kHitDistance, QueryFilterData{}));
    // The body's near face at 2.5 lies in front of the static box at 4.5. Restricting the flags to
    // static actors must look through the body, not just drop the hit.
    EXPECT_EQ(both.block.actor, body);
    ASSERT_TRUE(scene->Raycast(Vec3{0, 0, 0}, kAlongX, 100.0f, staticOnly, kHitDistance,
                               QueryFilterData{FilterData{}, kQueryStatic}));
    EXPECT_NEAR(staticOnly.block.distance, 4.5f, 1e-3f);
}

class CollectingOverlap final : public OverlapCallback
{
public:
    CollectingOverlap() : OverlapCallback(m_Buffer, 8) {}
    bool ProcessTouches(const OverlapHit* buffer, uint32_t count) override
    {
        all.insert(all.end(), buffer, buffer + count);
        return true;
    }
    std::vector<OverlapHit> all;

private:
    OverlapHit m_Buffer[8];
};

TEST_F(KitTest, BoxOverlapReportsTheShapesItTouches)
{
    RigidStatic* near = StaticBox(At(0, 0, 0), Vec3{0.5f, 0.5f, 0.5f}, 1);
    StaticBox(At(0.8f, 0, 0), Vec3{0.5f, 0.5f, 0.5f}, 8); // overlaps, skipped by the filter
    StaticBox(At(4, 0, 0), Vec3{0.5f, 0.5f, 0.5f}, 1);    // far away
    LayerQueryFilter filter(8, kQueryHitTouch);
    CollectingOverlap hits;
    // The query box spans -0.8 to 1.2 in x. It meets the box from -0.5 to 0.5 and the one from 0.3
    // to 1.3, which the filter skips, but not the one that starts at 3.5.
    ASSERT_TRUE(scene->OverlapBox(BoxGeometry{Vec3{1, 1, 1}}, At(0.2f, 0, 0), hits,
                                  QueryFilterData{FilterData{}, kQueryStatic | kQueryPreFilter}, &filter));
    ASSERT_EQ(hits.all.size(), 1u);
    EXPECT_EQ(hits.all[0].actor, near);
}
} // namespace
} // namespace physicskit::testing
