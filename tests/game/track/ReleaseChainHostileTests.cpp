// Releasing a chain whose pieces are destroyed while it is released: a
// despawn handler on one piece destroys another the release has not
// reached yet.
#include "game/track/TrackPiece.h"
#include "scriptapi/MonoBehaviour.h"
#include "tests/game/track/PieceChainFixture.h"

#include <gtest/gtest.h>

namespace
{
class PieceWrecker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PieceWrecker, OrvexEngine::MonoBehaviour)

public:
    void OnDespawned()
    {
        if (OrvexEngine::Object::op_Implicit(victim))
            OrvexEngine::Object::DestroyImmediate(victim);
    }
    brisol::Ref<OrvexEngine::GameObject> victim;
};
} // namespace

BRISOL_REGISTER_NAMED(PieceWrecker, "Bilm", "Game", "PieceWrecker")
void PieceWrecker::Bind(brisol::ClassBuilder<PieceWrecker>& c)
{
    c.Method<&PieceWrecker::OnDespawned>("OnDespawned");
}

namespace
{
using Game::TrackPiece;

class ReleaseChainHostileTest : public PieceChainTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<PieceWrecker>();
        PieceChainTest::SetUp();
        BuildWithModels(0);
    }
};

TEST_F(ReleaseChainHostileTest, APieceDestroyedByAnotherPiecesDespawnIsSkipped)
{
    std::vector<brisol::Ref<TrackPiece>> chain;
    for (int i = 0; i < 4; ++i)
    {
        chain.push_back(TrackPiece::Create(9));
        ASSERT_FALSE(chain.back().IsNull());
        if (i > 0)
        {
            chain[static_cast<size_t>(i) - 1]->Next = chain.back();
            chain.back()->Previous = chain[static_cast<size_t>(i) - 1];
        }
    }
    // The last piece goes first; going, it destroys the one before it.
    chain[3]->get_gameObject()->AddComponent<PieceWrecker>()->victim = chain[2]->get_gameObject();
    EXPECT_NO_THROW(chain[0]->ReleaseChain());
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(chain[2]));
    for (const size_t i : {size_t(0), size_t(1), size_t(3)})
    {
        EXPECT_FALSE(chain[i]->get_gameObject()->get_activeSelf()) << i << " went back to its pool";
        EXPECT_TRUE(chain[i]->Next.IsNull()) << i;
    }
}
} // namespace
