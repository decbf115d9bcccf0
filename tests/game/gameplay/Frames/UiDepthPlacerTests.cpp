// The depth placer puts its object one unit in front of the far end of the
// UI of the first UI root, once: it waits for a root, and later changes of
// the root's height leave it where it went.

#include "game/gameplay/UiDepthPlacer.h"
#include "scriptapi/Transform.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "toolkit/UIRoot.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using OrvexEngine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

class UiDepthPlacerTest : public GameFrameTest
{
protected:
    Ref<Toolkit::UIRoot> Root(int32_t height)
    {
        const Ref<Toolkit::UIRoot> root = Make("UIRoot")->AddComponent<Toolkit::UIRoot>();
        root->followScreen = false;
        root->fixedHeight = height;
        return root;
    }
};

TEST_F(UiDepthPlacerTest, TheObjectWaitsForARootAndThenMovesOnceBelowTheFirstRootsHeight)
{
    const Ref<OrvexEngine::Transform> placed = Make("Backdrop")->get_transform();
    placed->set_localPosition(Vector3(5.0f, 6.0f, 7.0f));
    placed->get_gameObject()->AddComponent<Game::UiDepthPlacer>();
    for (int frame = 0; frame < 3; ++frame)
        Frame(kFrame);
    EXPECT_EQ(placed->get_localPosition(), Vector3(5.0f, 6.0f, 7.0f)) << "no root yet";

    const Ref<Toolkit::UIRoot> first = Root(700);
    Root(900);
    Frame(kFrame);
    EXPECT_EQ(placed->get_localPosition(), Vector3(0.0f, 0.0f, 699.0f));

    first->fixedHeight = 500;
    placed->set_localPosition(Vector3(1.0f, 1.0f, 1.0f));
    for (int frame = 0; frame < 3; ++frame)
        Frame(kFrame);
    EXPECT_EQ(placed->get_localPosition(), Vector3(1.0f, 1.0f, 1.0f)) << "placed once only";
}
} // namespace
