/*
 * Builds a small model with a variant set under it and checks which arrangement is chosen, where
 * its props and path nodes end up, and how the props return to their pool. Spawn picks a variant
 * allowed at the generator's level and puts its props on their markers; TeardownUnder undoes this
 * for a whole model. Both rely on state outside the set: the named props pool, the generator and
 * the runner.
 */
#include "game/objects/PieceVariantSet.h"
#include "scriptapi/Random.h"
#include "scriptlibs/pool/PoolManager.h"
#include "tests/game/track/TrackFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using Game::PieceVariant;
using Game::PieceVariantSet;
using OrvexEngine::Vector3;

class PieceVariantSetTest : public TrackTest
{
protected:
    // The pool is created under the set's own pool name before any test spawns, since props are
    // spawned from it.
    void SetUp() override
    {
        TrackTest::SetUp();
        m_Pool = (*ScriptLibs::PoolManager::Pools)->Create(Text(PieceVariantSet::kPropsPoolName));
        m_Model = brisol::New<OrvexEngine::GameObject>(Text("Model"));
        brisol::Ref<OrvexEngine::GameObject> holder = brisol::New<OrvexEngine::GameObject>(Text("Props"));
        holder->get_transform()->set_parent(m_Model->get_transform());
        m_Set = holder->AddComponent<PieceVariantSet>();
        m_Prefab = brisol::New<OrvexEngine::GameObject>(Text("Barrier"));
    }

    // The parent is set before the position, so the point ends up at the given world position
    // whatever the model's transform is.
    brisol::Ref<OrvexEngine::Transform> Point(Vector3 position)
    {
        brisol::Ref<OrvexEngine::Transform> point = brisol::New<OrvexEngine::GameObject>(Text("Point"))->get_transform();
        point->set_parent(m_Model->get_transform());
        point->set_position(position);
        return point;
    }

    // Adds an arrangement with the given number of props. Markers and Prefabs are parallel lists,
    // with prop i standing at (i, 0, 5).
    brisol::Ref<PieceVariant> AddVariant(int32_t minLevel, int32_t props)
    {
        brisol::Ref<PieceVariant> variant = brisol::New<PieceVariant>();
        variant->MinLevel = minLevel;
        // The mode is 10 plus the variant's index, read before the variant is added, so the first
        // one gets 10 and a test can tell it from the fallback mode 1.
        variant->PickupMode = 10 + m_Set->Variants->get_Count();
        for (int32_t i = 0; i < props; ++i)
        {
            variant->Markers->Add(Point(Vector3(static_cast<float>(i), 0, 5)));
            variant->Prefabs->Add(m_Prefab);
        }
        m_Set->Variants->Add(variant);
        return variant;
    }

    // Nodes are attached below the set's own transform, and the order of adding them is the order
    // in which the path uses them.
    brisol::Ref<Game::PathNode> AddNode()
    {
        brisol::Ref<OrvexEngine::GameObject> object = brisol::New<OrvexEngine::GameObject>(Text("Node"));
        object->get_transform()->set_parent(m_Set->get_transform());
        return object->AddComponent<Game::PathNode>();
    }

    brisol::Ref<ScriptLibs::SpawnPool> m_Pool;
    brisol::Ref<OrvexEngine::GameObject> m_Model;
    brisol::Ref<PieceVariantSet> m_Set;
    brisol::Ref<OrvexEngine::GameObject> m_Prefab;
};

// At level 2 the variant with minimum level 3 drops out, leaving indices 0 and 2. LastRoll counts
// among the allowed ones, so index 2 corresponds to roll 1.
TEST_F(PieceVariantSetTest, OnlyArrangementsAllowedAtTheLevelAreChosenAndARollIsNotRepeatedAtOnce)
{
    AddVariant(0, 0);
    AddVariant(3, 0);
    AddVariant(0, 0);
    m_Generator->Level = 2;
    std::set<int32_t> chosen;
    // Over 200 picks, about 50 repeats are expected with the second roll and about 100 without it;
    // the limit of 80 lies between the two.
    int32_t repeats = 0;
    int32_t previous = -1;
    for (int32_t i = 0; i < 200; ++i)
    {
        // Clearing the index makes each pass choose afresh.
        m_Set->ChosenIndex = -1;
        m_Set->ChooseVariant();
        chosen.insert(m_Set->ChosenIndex);
        repeats += m_Set->ChosenIndex == previous ? 1 : 0;
        previous = m_Set->ChosenIndex;
        EXPECT_EQ(PieceVariantSet::LastRoll(), m_Set->ChosenIndex == 0 ? 0 : 1);
    }
    EXPECT_EQ((std::set<int32_t>{0, 2}), chosen);
    // A repeat needs two equal rolls in a row: about a quarter of the time
    // rather than a half.
    EXPECT_LT(repeats, 80);
}

// The one variant needs level 5, so its mode 10 and its two props stay unused. Spawn still leaves
// an empty list, not a null one, and logs a warning.
TEST_F(PieceVariantSetTest, WithNothingAllowedThePickupsFallBackAndNothingSpawns)
{
    AddVariant(5, 2);
    EXPECT_EQ(1, m_Set->GetPickupMode());
    EXPECT_EQ(0, m_Set->GetPickupOffsets()->get_Count());
    m_Set->Spawn(true);
    EXPECT_EQ(0, m_Set->Spawned->get_Count());
    EXPECT_FALSE(MessagesOfType(kLogTypeWarning).empty());
}

TEST_F(PieceVariantSetTest, PropsStandOnTheirMarkersAndAReusedModelHasNoOldProps)
{
    AddVariant(0, 2);
    m_Set->Spawn(true);
    ASSERT_EQ(2, m_Set->Spawned->get_Count());
    EXPECT_EQ(Vector3(1, 0, 5), m_Set->Spawned->get_Item(1)->get_transform()->get_position());
    EXPECT_EQ(10, m_Set->GetPickupMode());

    // The prop is kept in a local because teardown sets the Spawned list to null, and its pool
    // state is checked afterwards.
    brisol::Ref<OrvexEngine::GameObject> prop = m_Set->Spawned->get_Item(0);
    ASSERT_TRUE(m_Pool->IsSpawned(prop->get_transform()));

    PieceVariantSet::TeardownUnder(m_Model);
    EXPECT_TRUE(m_Set->Spawned.IsNull());
    EXPECT_FALSE(m_Pool->IsSpawned(prop->get_transform()));
}

TEST_F(PieceVariantSetTest, WithoutARunnerAModelGoingBackKeepsItsProps)
{
    AddVariant(0, 1);
    m_Set->Spawn(true);
    // DestroyImmediate takes effect at once, so the runner is already gone when the teardown runs;
    // the list then stays as it was.
    OrvexEngine::Object::DestroyImmediate(m_Runner);
    PieceVariantSet::TeardownUnder(m_Model);
    ASSERT_FALSE(m_Set->Spawned.IsNull());
    EXPECT_EQ(1, m_Set->Spawned->get_Count());
}

// Three points meet two existing nodes, so a third node has to be made and linked. The first node
// stays the head, and the chain ends in null after the last point.
TEST_F(PieceVariantSetTest, PathNodesFollowThePointsAndTheChainGrowsPastTheNodes)
{
    brisol::Ref<PieceVariant> variant = AddVariant(0, 0);
    brisol::Ref<Game::PathNode> first = AddNode();
    AddNode();
    for (const float z : {0.0f, 4.0f, 8.0f})
        variant->PathPoints->Add(Point(Vector3(0, 1, z)));
    m_Set->Spawn(true);
    ASSERT_EQ(first.Get(), m_Set->get_FirstPathNode().Get());
    brisol::Ref<Game::PathNode> node = first;
    for (const float z : {0.0f, 4.0f, 8.0f})
    {
        ASSERT_FALSE(node.IsNull()) << z;
        EXPECT_EQ(Vector3(0, 1, z), node->get_transform()->get_position());
        node = node->Next;
    }
    EXPECT_TRUE(node.IsNull());
}

// With no path points, the start and end markers are used, raised by 2: (0, 0, 1) becomes (0, 2,
// 1).
TEST_F(PieceVariantSetTest, WithoutPointsTheFirstTwoNodesGoAboveTheEnds)
{
    brisol::Ref<PieceVariant> variant = AddVariant(0, 0);
    brisol::Ref<Game::PathNode> first = AddNode();
    brisol::Ref<Game::PathNode> second = AddNode();
    variant->PathStart = Point(Vector3(0, 0, 1));
    variant->PathEnd = Point(Vector3(0, 0, 9));
    m_Set->Spawn(true);
    EXPECT_EQ(Vector3(0, 2, 1), first->get_transform()->get_position());
    EXPECT_EQ(Vector3(0, 2, 9), second->get_transform()->get_position());
}
} // namespace

namespace
{
// When the runner's next piece carries the set, its props come out (spawned
// by the set itself unless the track spawns them) and a prop switched off is
// switched on again, except while the runner is boosted past them.
TEST_F(PieceVariantSetTest, PropsComeOutWhenTheirPieceIsNext)
{
    AddVariant(0, 2);
    m_Set->OnPieceIsNext();
    ASSERT_FALSE(m_Set->Spawned.IsNull());
    ASSERT_EQ(m_Set->Spawned->get_Count(), 2);
    const brisol::Ref<OrvexEngine::GameObject> prop = m_Set->Spawned->get_Item(0);
    // The prop is switched off by hand so that the next calls show whether the set turns it on
    // again.
    prop->SetActive(false);
    m_Runner->boosted = true;
    m_Set->OnPieceIsNext();
    EXPECT_FALSE(prop->get_activeSelf());
    m_Runner->boosted = false;
    m_Set->OnPieceIsNext();
    EXPECT_TRUE(prop->get_activeSelf());
    EXPECT_EQ(m_Set->Spawned->get_Count(), 2) << "spawned once";
    // Reaching and leaving tell the props, destroyed ones skipped.
    OrvexEngine::Object::DestroyImmediate(m_Set->Spawned->get_Item(1));
    m_Set->OnPieceEntered();
    m_Set->OnPieceLeft();

    // Teardown clears the list first, so a list that is still null afterwards proves that nothing
    // was spawned.
    PieceVariantSet::TeardownUnder(m_Model);
    m_Set->SpawnOnActivate = false;
    m_Set->OnPieceIsNext();
    EXPECT_TRUE(m_Set->Spawned.IsNull()) << "the track spawns these";
}
} // namespace
