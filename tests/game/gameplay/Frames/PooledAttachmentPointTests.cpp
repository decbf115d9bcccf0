// Pooled content hung at a track piece's attachment point.

#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include "game/gameplay/PooledAttachmentPoint.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/New.h"

#include <gtest/gtest.h>

namespace
{
using Game::PooledAttachmentPoint;

// Hangs pooled instances at an attachment point and checks both the transform hierarchy and the
// pool's own record of what is spawned. The set-up builds the pool, adds a prefab pool to it and
// registers that under a name; Attach then finds it by that name.
class PooledAttachmentPointTest : public RunnerFrameTest
{
protected:
    void SetUp() override
    {
        RunnerFrameTest::SetUp();
        pool = Make(Game::TrackPiece::kTrackPoolName)->AddComponent<ScriptLibs::SpawnPool>();
        brisol::Ref<OrvexEngine::GameObject> prefab = Make("Barrier");
        prefab->SetActive(false);
        brisol::Ref<ScriptLibs::PrefabPool> prefabPool = brisol::New<ScriptLibs::PrefabPool>(prefab->get_transform());
        pool->CreatePrefabPool(prefabPool);
        // The registry is reached through the class, not the point, so this entry must exist
        // before the first Attach of "barrier".
        PooledAttachmentPoint::get_Registry()->set_Item(Text("barrier"), prefabPool);
        point = Make("Point")->AddComponent<PooledAttachmentPoint>();
        Step();
    }

    brisol::Ref<ScriptLibs::SpawnPool> pool;
    brisol::Ref<PooledAttachmentPoint> point;
};

// Attaching twice leaves one instance under the point, the first back in
// the pool; an unknown name still releases what hung there; a child
// without a marker stays.
TEST_F(PooledAttachmentPointTest, OneInstanceHangsAtAPointAtATime)
{
    // This child never came from the pool, so no Attach may remove it.
    brisol::Ref<OrvexEngine::GameObject> plain = Make("Plain");
    plain->get_transform()->set_parent(point->get_transform());

    brisol::Ref<OrvexEngine::GameObject> first = point->Attach(Text("barrier"));
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(first->get_transform()->get_parent().Get(), point->get_transform().Get());
    brisol::Ref<OrvexEngine::GameObject> second = point->Attach(Text("barrier"));
    ASSERT_FALSE(second.IsNull());
    EXPECT_EQ(point->get_transform()->get_childCount(), 2) << "the plain child and one instance";
    // The pool may hand the released instance straight out again. Then first and second are the
    // same object, which is rightly spawned, so the check applies only when they differ.
    if (first.Get() != second.Get())
    {
        EXPECT_FALSE(pool->IsSpawned(first->get_transform()));
    }
    EXPECT_TRUE(pool->IsSpawned(second->get_transform()));

    // Nothing is registered under this name, so the result is null, yet the old instance is
    // released and the child count falls from 2 to 1.
    EXPECT_TRUE(point->Attach(Text("unknown")).IsNull());
    EXPECT_FALSE(pool->IsSpawned(second->get_transform()));
    ASSERT_EQ(point->get_transform()->get_childCount(), 1);
    EXPECT_EQ(point->get_transform()->GetChild(0).Get(), plain->get_transform().Get());
}
} // namespace
