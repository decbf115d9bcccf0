// Handlers that switch the recognizer's object off while it walks the
// fingers: the object is inactive but alive, so routines can no longer be
// started on it.

#include "tests/game/objects/GestureFrameFixture.h"

#include "scriptapi/GameObject.h"
#include "scriptapi/Object.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::GestureRecognizer;
using Game::PositionHandler;
using OrvexEngine::Vector2;

using GestureDeactivationTest = GestureFrameTest;

TEST_F(GestureDeactivationTest, AHandlerThatSwitchesTheRecognizerOffStartsNothingMoreAndRaisesNothing)
{
    GestureRecognizer::add_TouchBegan(brisol::MakeClosure<PositionHandler>(
        [](Ref<GestureRecognizer> target, Vector2)
        {
            if (target->get_gameObject()->get_activeSelf())
                target->get_gameObject()->SetActive(false);
        },
        recognizer));
    Down(0, Vector2(100.0f, 100.0f));
    Down(1, Vector2(200.0f, 100.0f));
    Step();
    EXPECT_FALSE(recognizer->get_gameObject()->get_activeSelf());
    Steps(3);
    Up(0, Vector2(100.0f, 100.0f));
    Up(1, Vector2(200.0f, 100.0f));
    Steps(3);
    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
}
} // namespace
