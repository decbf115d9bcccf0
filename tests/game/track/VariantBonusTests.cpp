// The gem a piece's prop arrangement may place on one of its bonus spots:
// its chance from the state registry and the special sequences completed,
// once per run and only past the special fork's spacing.

#include "game/objects/PieceVariantSet.h"
#include "scriptapi/Random.h"
#include "tests/game/track/PieceChainFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::PieceVariant;
using Game::PieceVariantSet;
using Game::TrackPiece;
using OrvexEngine::Vector3;

class VariantBonusTest : public PieceChainTest
{
protected:
    void SetUp() override
    {
        PieceChainTest::SetUp();
        BuildWithModels(0);
        m_Piece = TrackPiece::Create(9);
        ASSERT_TRUE(Exists(m_Piece));
        brisol::Ref<OrvexEngine::GameObject> holder = Child(m_Piece->Models->get_Item(0)->get_gameObject(), "Props", {});
        Child(holder, "Node", {})->AddComponent<Game::PathNode>();
        m_Set = holder->AddComponent<PieceVariantSet>();
        brisol::Ref<PieceVariant> variant = brisol::New<PieceVariant>();
        m_Spot = Child(holder, "Spot", {1, 0, 4})->get_transform();
        variant->BonusSpots->Add(m_Spot);
        m_Set->Variants->Add(variant);
        OrvexEngine::Random::set_seed(11);
    }

    // Spawns the set until it placed its gem; the number of tries, or -1.
    int SpawnUntilPlaced(int tries)
    {
        for (int i = 0; i < tries; ++i)
        {
            m_Set->Spawn(true);
            if (Placed() > 0)
                return i;
        }
        return -1;
    }

    int32_t Placed() { return m_Piece->Pickups.IsNull() ? 0 : m_Piece->Pickups->get_Count(); }

    brisol::Ref<TrackPiece> m_Piece;
    brisol::Ref<PieceVariantSet> m_Set;
    brisol::Ref<OrvexEngine::Transform> m_Spot;
};

TEST_F(VariantBonusTest, TheChanceGrowsWithTheSpecialSequencesWithinItsBounds)
{
    Registry().BonusBaseChance = 0.02f;
    EXPECT_NEAR(PieceVariantSet::BonusChance(10), 0.12f, 1e-6f);
    EXPECT_NEAR(PieceVariantSet::BonusChance(30), 0.2f, 1e-6f);
    Registry().BonusBaseChance = -1.0f;
    EXPECT_NEAR(PieceVariantSet::BonusChance(10), 0.05f, 1e-6f);
}

TEST_F(VariantBonusTest, OneGemARunOnABonusSpotPastTheSpecialForksSpacing)
{
    m_Controller->distance = 900.0f;
    EXPECT_EQ(SpawnUntilPlaced(300), -1) << "not at the spacing itself";

    m_Controller->distance = 901.0f;
    ASSERT_GE(SpawnUntilPlaced(300), 0);
    ASSERT_EQ(Placed(), 1);
    const brisol::Ref<Game::PooledPickup> gem = m_Piece->Pickups->get_Item(0);
    EXPECT_EQ(gem->Kind, 5);
    const Vector3 at = gem->get_transform()->get_position();
    EXPECT_NEAR((at - (m_Spot->get_position() + Vector3(0, 2, 0))).get_magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(gem->get_transform()->get_forward(), m_Spot->get_forward()), -1.0f, 1e-4f)
        << "turned about to face the runner";
    EXPECT_TRUE(m_Controller->bonusPlaced);
    EXPECT_EQ(SpawnUntilPlaced(300), 0) << "the one gem stays the only one";
    EXPECT_EQ(Placed(), 1);

    // The next run may place its own.
    m_Controller->ResetRunValues();
    EXPECT_FALSE(m_Controller->bonusPlaced);
}
} // namespace

namespace
{
// A bonus spot destroyed with its prop leaves no gem lying at the origin
// and keeps the run's one gem for later.
TEST_F(VariantBonusTest, ALostSpotPlacesNoGem)
{
    m_Controller->distance = 901.0f;
    OrvexEngine::Object::DestroyImmediate(m_Spot->get_gameObject());
    const brisol::Ref<ScriptLibs::PrefabPool> gems = m_Pickups->prefabPools->get_Item(5);
    for (int i = 0; i < 100; ++i)
        m_Set->Spawn(true);
    EXPECT_EQ(Placed(), 0);
    EXPECT_EQ(gems->spawnedInstances->get_Count(), 0);
    EXPECT_FALSE(m_Controller->bonusPlaced);
}
} // namespace
