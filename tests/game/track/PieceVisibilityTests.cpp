#include "game/gameplay/CameraRig.h"
#include "game/objects/RunCameraRig.h"
#include "game/track/RunQueries.h"
#include "game/track/PieceLayout.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Object.h"
#include "tests/game/track/TrackFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::TrackPiece;
using OrvexEngine::Vector3;

// Pieces are 10 apart along z from the camera at the origin; the reach is
// the controller's view distance plus a piece's radius.
constexpr float kSpacing = 10.0f;
constexpr float kViewDistance = 45.0f;
constexpr float kRadius = 5.0f;

class PieceVisibilityTest : public TrackTest
{
protected:
    void SetUp() override
    {
        TrackTest::SetUp();
        m_Controller->detailRangeB = kViewDistance;
        m_Rig = brisol::New<OrvexEngine::GameObject>(Text("Rig"))->AddComponent<Game::CameraRig>();
        m_Rig->set_enabled(false);
        Game::CameraRig::SetInstance(m_Rig);
    }

    // One inactive piece of a kind: 'S' straight, 'L' or 'R' a turn, 'F' a
    // fork, at a distance from the camera.
    Ref<TrackPiece> Piece(char kind, float z)
    {
        Ref<TrackPiece> piece =
            brisol::New<OrvexEngine::GameObject>(Text(std::string(1, kind).c_str()))->AddComponent<TrackPiece>();
        piece->Definition = brisol::New<Game::PieceDefinition>();
        piece->Definition->TurnLeft = kind == 'L';
        piece->Definition->TurnRight = kind == 'R';
        piece->Definition->Fork = kind == 'F';
        piece->Layout = piece->get_gameObject()->AddComponent<Game::PieceLayout>();
        piece->Layout->Radius = kRadius;
        piece->Position = Vector3(0, 0, z);
        piece->get_gameObject()->SetActive(false);
        m_Pieces.push_back(piece);
        return piece;
    }

    // A chain of the kinds after `from` (linked by Next, or by Branch when
    // asked), each one spacing further than the one before.
    Ref<TrackPiece> Chain(const Ref<TrackPiece>& from, const std::string& kinds, bool branch = false)
    {
        Ref<TrackPiece> last = from;
        for (char kind : kinds)
        {
            Ref<TrackPiece> piece = Piece(kind, last->Position.z + kSpacing);
            piece->Previous = last;
            (branch && last == from ? last->Branch : last->Next) = piece;
            last = piece;
        }
        return last;
    }

    void Walk(const Ref<TrackPiece>& root)
    {
        m_Runner->SetCurrentPiece(root);
        root->UpdateVisibility(true, true, 0, false, 0);
    }

    // '+' active, '-' inactive, per piece in the order they were made.
    std::string Active()
    {
        std::string marks;
        for (const Ref<TrackPiece>& piece : m_Pieces)
            marks += piece->get_gameObject()->get_activeSelf() ? '+' : '-';
        return marks;
    }

    Ref<Game::CameraRig> m_Rig;
    std::vector<Ref<TrackPiece>> m_Pieces;
};

struct WalkCase
{
    const char* what;
    const char* kinds;
    const char* active;
};

// The chain after a straight root piece at the camera; the reach ends past
// the fifth piece (50 units).
class WalkOverChains : public PieceVisibilityTest, public testing::WithParamInterface<WalkCase>
{
};

TEST_P(WalkOverChains, ActivatesWhatIsInReachAndNotBehindTwoSameWayTurns)
{
    const WalkCase& c = GetParam();
    Ref<TrackPiece> root = Piece('S', 0.0f);
    Chain(root, c.kinds);
    Walk(root);
    EXPECT_EQ(Active(), c.active) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Chains, WalkOverChains,
    testing::Values(WalkCase{"in reach", "SSSS", "+++++"}, WalkCase{"the reach ends", "SSSSSSS", "++++++--"},
                    WalkCase{"two lefts hide what follows", "LLSS", "+++--"},
                    WalkCase{"two rights hide what follows", "SRRS", "++++-"},
                    WalkCase{"a left and a right cancel", "LRLR", "+++++"},
                    WalkCase{"a straight between does not cancel", "LSLS", "++++-"}));

// The run controller walks from the runner's piece every frame: a piece out
// of reach stays hidden until the camera nears it.
TEST_F(PieceVisibilityTest, TheControllerRevealsPiecesAsTheCameraNearsThem)
{
    Ref<TrackPiece> root = Piece('S', 0.0f);
    Chain(root, "SSSSSSS");
    // The runner's and the controller's own start come first: the runner
    // starts off any piece, the controller takes its tier's view distance.
    Frame(1.0 / 60.0);
    m_Controller->detailRangeB = kViewDistance;
    m_Controller->PrepareRun();
    m_Runner->SetCurrentPiece(root);
    Frame(1.0 / 60.0);
    EXPECT_EQ(Active(), "++++++--");
    Frame(1.0 / 60.0);
    EXPECT_EQ(Active(), "++++++--") << "nothing comes nearer while the camera stands";
    m_Rig->get_transform()->set_position(Vector3(0, 0, 20));
    Frame(1.0 / 60.0);
    EXPECT_EQ(Active(), "++++++++");
}

TEST_F(PieceVisibilityTest, TheCurrentPieceShowsAtAnyDistanceAndItsOwnTurnIsNotCounted)
{
    Ref<TrackPiece> root = Piece('L', 1000.0f);
    Ref<TrackPiece> near = Piece('L', 10.0f);
    root->Next = near;
    Chain(near, "S");
    Walk(root);
    EXPECT_EQ(Active(), "+++") << "the far root, then one left turn only";
}

TEST_F(PieceVisibilityTest, APieceBeyondReachHidesEveryPieceAfterItEvenACloseOne)
{
    Ref<TrackPiece> root = Piece('S', 0.0f);
    Ref<TrackPiece> far = Piece('S', 200.0f);
    Ref<TrackPiece> close = Piece('S', 10.0f);
    root->Next = far;
    far->Next = close;
    Walk(root);
    EXPECT_EQ(Active(), "+--");
}

TEST_F(PieceVisibilityTest, BelowTheRootAForkCountsALeftOnNextAndARightOnBranch)
{
    Ref<TrackPiece> root = Piece('S', 0.0f);
    Ref<TrackPiece> fork = Chain(root, "F");
    Chain(fork, "LS");
    Chain(fork, "LS", true);
    Walk(root);
    // root, fork, Next side (left then hidden), Branch side (cancelled).
    EXPECT_EQ(Active(), "+++-++");
}

TEST_F(PieceVisibilityTest, AtTheRootAForkCountsNothing)
{
    Ref<TrackPiece> fork = Piece('F', 0.0f);
    Chain(fork, "LS");
    Chain(fork, "RS", true);
    Walk(fork);
    EXPECT_EQ(Active(), "+++++");
}

TEST_F(PieceVisibilityTest, TheWalkNeverDeactivatesAPiece)
{
    Ref<TrackPiece> root = Piece('S', 0.0f);
    Ref<TrackPiece> far = Chain(root, "S");
    far->Position = Vector3(0, 0, 500);
    far->get_gameObject()->SetActive(true);
    Walk(root);
    EXPECT_EQ(Active(), "++");
}

TEST_F(PieceVisibilityTest, ShowingTwiceChangesNothingTheSecondTime)
{
    Ref<TrackPiece> piece = Piece('S', 0.0f);
    Ref<OrvexEngine::GameObject> prop = brisol::New<OrvexEngine::GameObject>(Text("Prop"));
    prop->get_transform()->set_parent(piece->get_transform());
    piece->SetVisible(true);
    ASSERT_TRUE(prop->get_activeSelf());
    prop->SetActive(false);
    piece->SetVisible(true);
    EXPECT_FALSE(prop->get_activeSelf()) << "the second call touched the tree";
    EXPECT_EQ(piece->VisibleState, 1);
}

TEST_F(PieceVisibilityTest, HidingAPieceNeverShownLeavesItAlone)
{
    Ref<TrackPiece> piece = Piece('S', 0.0f);
    piece->get_gameObject()->SetActive(true);
    piece->SetVisible(false);
    EXPECT_TRUE(piece->get_gameObject()->get_activeSelf());
}

TEST_F(PieceVisibilityTest, AChangeOfProtectionAloneSwitchesOnlyTheProtectedObjects)
{
    Ref<TrackPiece> piece = Piece('S', 0.0f);
    const auto under = [&](const char* name)
    {
        Ref<OrvexEngine::GameObject> child = brisol::New<OrvexEngine::GameObject>(Text(name));
        child->get_transform()->set_parent(piece->get_transform());
        return child;
    };
    Ref<OrvexEngine::GameObject> shield = under("Shield");
    Ref<OrvexEngine::GameObject> marker = under("Marker");
    Ref<OrvexEngine::GameObject> prop = under("Prop");
    piece->Layout->ProtectedObjects = brisol::New<Game::PieceLayout::TransformList>();
    piece->Layout->ProtectedObjects->Add(shield->get_transform());
    piece->Layout->ProtectedMarkers = brisol::New<Game::PieceLayout::TransformList>();
    piece->Layout->ProtectedMarkers->Add(marker->get_transform());

    piece->SetVisible(true);
    EXPECT_FALSE(shield->get_activeSelf());
    EXPECT_FALSE(marker->get_activeSelf());
    prop->SetActive(false);

    m_Runner->HasProtection = true;
    piece->SetVisible(true);
    EXPECT_TRUE(shield->get_activeSelf());
    EXPECT_TRUE(marker->get_activeSelf());
    EXPECT_FALSE(prop->get_activeSelf()) << "the rest of the piece was switched too";
    EXPECT_EQ(piece->ProtectedState, 1);

    m_Runner->HasProtection = false;
    piece->SetVisible(true);
    EXPECT_FALSE(shield->get_activeSelf());
    EXPECT_EQ(piece->ProtectedState, 2);
}

TEST_F(PieceVisibilityTest, WithoutACameraOnlyTheRunnersPieceShows)
{
    Ref<TrackPiece> root = Piece('S', 0.0f);
    Chain(root, "S");
    Game::CameraRig::SetInstance(nullptr);
    Walk(root);
    EXPECT_EQ(Active(), "+-");
}
} // namespace

namespace
{
// Hostile chains: a hundred thousand pieces walk without running out of
// stack, and a piece whose activation cuts the chain behind it ends the walk
// there.
class ChainCutter : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ChainCutter, OrvexEngine::MonoBehaviour)

public:
    void OnEnable()
    {
        if (piece.IsNull() || piece->Next.IsNull())
            return;
        OrvexEngine::Object::DestroyImmediate(piece->Next->get_gameObject());
        piece->Next = nullptr;
    }

    Ref<TrackPiece> piece;
};

// Walks the chain again from its root as its own piece is shown.
class NestedWalker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(NestedWalker, OrvexEngine::MonoBehaviour)

public:
    void OnEnable()
    {
        if (!root.IsNull())
            root->UpdateVisibility(true, true, 0, false, 0);
    }

    Ref<TrackPiece> root;
};
} // namespace

BRISOL_REGISTER_NAMED(ChainCutter, "Bilm", "Game", "ChainCutter")
void ChainCutter::Bind(brisol::ClassBuilder<ChainCutter>&) {}
BRISOL_REGISTER_NAMED(NestedWalker, "Bilm", "Game", "NestedWalker")
void NestedWalker::Bind(brisol::ClassBuilder<NestedWalker>&) {}

namespace
{
TEST_F(PieceVisibilityTest, AHundredThousandPiecesWalkWithoutRecursion)
{
    Ref<TrackPiece> root = Piece('S', 0.0f);
    Ref<TrackPiece> last = root;
    for (int i = 0; i < 100000; ++i)
    {
        Ref<TrackPiece> piece = brisol::New<OrvexEngine::GameObject>(Text("P"))->AddComponent<TrackPiece>();
        piece->Position = Vector3(0, 0, static_cast<float>(i + 1));
        piece->get_gameObject()->SetActive(false);
        last->Next = piece;
        last = piece;
    }
    Walk(root);
    EXPECT_TRUE(root->Next->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(last->get_gameObject()->get_activeSelf());
}

TEST_F(PieceVisibilityTest, APieceThatCutsTheChainWhenShownEndsTheWalkThere)
{
    brisol::RegisterClasses<ChainCutter>();
    Ref<TrackPiece> root = Piece('S', 0.0f);
    Ref<TrackPiece> cutting = Chain(root, "S");
    Chain(cutting, "SS");
    cutting->get_gameObject()->AddComponent<ChainCutter>()->piece = cutting;
    Walk(root);
    EXPECT_TRUE(cutting->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(m_Pieces[2])) << "the cut piece lives on";
    EXPECT_FALSE(m_Pieces[3]->get_gameObject()->get_activeSelf());
}
} // namespace

namespace
{
TEST_F(PieceVisibilityTest, AChainLoopedBackOnItselfIsWalkedOnce)
{
    Ref<TrackPiece> root = Piece('S', 0.0f);
    Ref<TrackPiece> last = Chain(root, "SS");
    last->Next = root;
    Walk(root);
    EXPECT_EQ(Active(), "+++");
}

TEST_F(PieceVisibilityTest, AWalkStartedWhileAPieceIsShownFinishesAndTheOuterWalkGoesOn)
{
    brisol::RegisterClasses<NestedWalker>();
    Ref<TrackPiece> root = Piece('S', 0.0f);
    Ref<TrackPiece> nesting = Chain(root, "S");
    Chain(nesting, "SSS");
    nesting->get_gameObject()->AddComponent<NestedWalker>()->root = root;
    Walk(root);
    EXPECT_EQ(Active(), "+++++");
}
} // namespace

namespace
{
// The pieces' near and far materials measure from the camera rig found by
// class name: the run camera, a subclass, is found as the rig.
TEST_F(TrackTest, TheTracksCameraQueryFindsTheRunCamera)
{
    Ref<Game::RunCameraRig> rig = brisol::New<OrvexEngine::GameObject>(Text("RunCamera"))->AddComponent<Game::RunCameraRig>();
    Frame(1.0 / 60.0);
    EXPECT_EQ(Game::RunQueries::CameraRigTransform().Get(), rig->get_transform().Get());
}

// A run's set-up starts the run camera over: no intro progress or drive
// left from the last run, the defaults in place.
TEST_F(TrackTest, ARunsSetUpStartsTheRunCameraFromItsDefaults)
{
    Ref<Game::RunCameraRig> rig =
        brisol::New<OrvexEngine::GameObject>(Text("RunCamera"))->AddComponent<Game::RunCameraRig>();
    Frame(1.0 / 60.0);
    rig->IntroProgress = 3.0f;
    rig->Driving = true;
    rig->DefaultHeight = 4.5f;
    m_Controller->PrepareRun();
    EXPECT_EQ(rig->IntroProgress, 0.0f);
    EXPECT_FALSE(rig->Driving);
    EXPECT_EQ(rig->height, 4.5f);
}
} // namespace
