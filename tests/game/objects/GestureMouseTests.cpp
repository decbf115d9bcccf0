// The recognizer's mouse variant, which nothing in the game calls: a
// behaviour of the test calls it every frame in place of the touch
// bookkeeping. Its positions come from the touch array, empty here, so every
// position is (0, 0).

#include "tests/game/objects/GestureFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;

class MouseGestureTicker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(MouseGestureTicker, OrvexEngine::MonoBehaviour)

public:
    void Update()
    {
        if (!recognizer.IsNull())
            recognizer->UpdateMouse();
    }

    Ref<Game::GestureRecognizer> recognizer;
};

BRISOL_REGISTER(MouseGestureTicker, "Tests", "")
void MouseGestureTicker::Bind(brisol::ClassBuilder<MouseGestureTicker>& c)
{
    c.Method<&MouseGestureTicker::Update>("Update");
}

class GestureMouseTest : public GestureFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<MouseGestureTicker>();
        GestureFrameTest::SetUp();
        recognizer->set_enabled(false);
        Make("MouseTicker")->AddComponent<MouseGestureTicker>()->recognizer = recognizer;
        Step();
        log.entries.clear();
    }
};

TEST_F(GestureMouseTest, TheButtonIsOneFingerThatHoldsAndEndsAtItsRelease)
{
    driver->MouseButton(0, true);
    Step();
    ASSERT_EQ(recognizer->TrackedTouches->get_Count(), 1);
    EXPECT_EQ(log.Count("TouchBegan"), 1);
    Steps(6);
    EXPECT_EQ(log.Count("HoldBegan"), 1);
    EXPECT_EQ(log.Count("PinchBegan"), 0);
    driver->MouseButton(0, false);
    Step();
    EXPECT_EQ(recognizer->TrackedTouches->get_Count(), 0);
    Step();
    EXPECT_EQ(log.Count("TouchEnded"), 1);
    EXPECT_EQ(log.Count("HoldEnded"), 1);
    EXPECT_FLOAT_EQ(log.Last("HoldEnded")->position.x, 0.0f);
}
} // namespace
