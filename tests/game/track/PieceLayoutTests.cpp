/*
 * Builds small object trees by hand, bakes a PieceLayout from each and checks what the bake
 * collected: waypoints, branch waypoints, path length, shielded objects and markers. The Child
 * helper hangs named objects under a parent, so the tree a test builds is the whole input of its
 * bake. The layout component sits on the same root that is passed to Bake, and the tree has to be
 * complete before that call.
 */
#include "game/track/PieceLayout.h"
#include "tests/game/track/TrackFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::PieceLayout;

class PieceLayoutTest : public TrackTest
{
protected:
    // Every parent used here stays at the origin, so a position means the same in world space and
    // under its parent.
    brisol::Ref<OrvexEngine::GameObject> Child(const brisol::Ref<OrvexEngine::GameObject>& parent,
                                               const char* name, OrvexEngine::Vector3 position = {})
    {
        brisol::Ref<OrvexEngine::GameObject> child = brisol::New<OrvexEngine::GameObject>(Text(name));
        child->get_transform()->set_parent(parent->get_transform());
        child->get_transform()->set_position(position);
        return child;
    }
};

// "wp_a", "wp_b", "wp_d": the gap at c ends the path; the length runs over
// the two kept waypoints; a second container's waypoints follow the first's.
TEST_F(PieceLayoutTest, LetteredWaypointsStopAtTheFirstGap)
{
    brisol::Ref<OrvexEngine::GameObject> model = brisol::New<OrvexEngine::GameObject>(Text("Model"));
    brisol::Ref<OrvexEngine::GameObject> holder = Child(model, "Parts");
    brisol::Ref<OrvexEngine::GameObject> waypoints = Child(holder, "Waypoints");
    Child(waypoints, "wp_a", {0, 0, 0});
    Child(waypoints, "wp_b", {0, 0, 3});
    Child(waypoints, "wp_d", {0, 0, 50});
    brisol::Ref<OrvexEngine::GameObject> end = Child(model, "WaypointsEnd");
    Child(end, "wp_a", {4, 0, 3});
    brisol::Ref<PieceLayout> layout = model->AddComponent<PieceLayout>();
    layout->Bake(model);
    // Two waypoints from the first container and one from the end container make 3. The length is
    // 3 from (0,0,0) to (0,0,3) plus 4 to (4,0,3), so the step between the containers counts too.
    ASSERT_EQ(layout->Waypoints->get_Count(), 3);
    EXPECT_FLOAT_EQ(layout->PathLength, 7.0f);
    EXPECT_TRUE(layout->BranchWaypoints.IsNull()) << "no branch container, no branch list";
    EXPECT_EQ(layout->ProtectedObjects->get_Count(), 0);
    EXPECT_FLOAT_EQ(layout->Radius, 0.0f) << "no renderers";
}

TEST_F(PieceLayoutTest, ASingleWaypointHasNoLengthAndMarkersNeedTheirComponent)
{
    brisol::Ref<OrvexEngine::GameObject> model = brisol::New<OrvexEngine::GameObject>(Text("Model"));
    Child(Child(model, "BranchWaypoints"), "wp_a", {1, 0, 0});
    Child(Child(model, "Waypoints"), "wp_a", {1, 0, 0});
    brisol::Ref<OrvexEngine::GameObject> shielded = Child(model, "coin_SHIELDED");
    shielded->AddComponent<Game::ProtectedObjectMarker>();
    // Named like its siblings but without a marker component; the counts of one below show that
    // neither list takes it.
    Child(model, "ShieldedPlain");
    brisol::Ref<OrvexEngine::GameObject> exact = Child(model, "Shielded_sign");
    exact->AddComponent<Game::ProtectedMarker>();
    brisol::Ref<PieceLayout> layout = model->AddComponent<PieceLayout>();
    layout->Bake(model);
    EXPECT_EQ(layout->Waypoints->get_Count(), 1);
    EXPECT_EQ(layout->BranchWaypoints->get_Count(), 1);
    EXPECT_FLOAT_EQ(layout->PathLength, 0.0f);
    ASSERT_EQ(layout->ProtectedObjects->get_Count(), 1);
    EXPECT_EQ(layout->ProtectedObjects->get_Item(0)->get_gameObject().Get(), shielded.Get());
    ASSERT_EQ(layout->ProtectedMarkers->get_Count(), 1);
    EXPECT_EQ(layout->ProtectedMarkers->get_Item(0)->get_gameObject().Get(), exact.Get());
}

} // namespace
