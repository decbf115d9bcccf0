// The gesture recognizer as the built bundle holds it: the game scene's
// touch input object carries it, and a finger through the platform's touch
// entry points taps on it.

#include "Runtime/PlatformEntry/TouchRecorder.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "game/objects/GestureRecognizer.h"
#include "platform/brisol/Closure.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Touch.h"
#include "platform/foundation/ViewTree.h"
#include "scriptapi/GameObject.h"
#include "tests/support/GameScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::GestureRecognizer;
using OrvexEngine::Vector2;

// Runs the game scene from the built bundle and plays a single finger on it. Send hands a touch to
// the platform's entry points, but the scene sees it only in the next Frame, which publishes
// touches before it steps.
class GestureSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* arguments[] = {"test", "--bundle", ORVEX_BUILT_BUNDLE};
        // The arguments name the bundle and must be set before the scene is created from it.
        foundation::SetProcessArguments(3, arguments);
        GameScene::ForgetEarlierStarts();
        m_Scene = std::make_unique<GameScene>(std::string(ORVEX_BUILT_BUNDLE) + "/Data");
        ASSERT_TRUE(m_Scene->Loaded()) << m_Scene->Failure();
        // Two frames give the scene's objects time to wake before a test asks for the recognizer's
        // instance.
        m_Scene->Step(2);
    }
    // m_Scene is declared before the view and the finger, so without this reset it would be
    // destroyed after them.
    void TearDown() override { m_Scene.reset(); }

    // One frame, with the fingers sent since the last one published first,
    // as the shell does.
    void Frame()
    {
        UpdateTouchesPerFrame();
        m_Scene->Step(1);
    }

    // Only begin and end are told apart; every phase other than began goes out as an end.
    void Send(int32_t phase, float x, float y)
    {
        m_Finger.view = &m_View;
        m_Finger.previousLocation = m_Finger.location;
        m_Finger.location = foundation::Point{x, y};
        m_Finger.phase = phase;
        foundation::TouchEvent event;
        event.changedTouches = {&m_Finger};
        // A new touch has no earlier position, so the one left from the last touch is overwritten
        // with the current one.
        if (phase == foundation::kTouchPhaseBegan)
            m_Finger.previousLocation = m_Finger.location;
        // A lifted finger is still listed among the changed touches but no longer among those on
        // the screen.
        if (phase != foundation::kTouchPhaseEnded)
            event.allTouches = {&m_Finger};
        if (phase == foundation::kTouchPhaseBegan)
            TouchesBegan(event.changedTouches, event);
        else
            TouchesEnded(event.changedTouches, event);
    }

    std::unique_ptr<GameScene> m_Scene;
    foundation::View m_View{foundation::Rect{0, 0, 320, 568}};
    foundation::Touch m_Finger;
};

TEST_F(GestureSceneTest, TheTouchInputObjectCarriesTheRecognizerAndATapReachesItsListeners)
{
    const Ref<GestureRecognizer> recognizer = GestureRecognizer::get_Instance();
    ASSERT_TRUE(OrvexEngine::Object::op_Implicit(recognizer));
    EXPECT_EQ(brisol::StringToUTF8(recognizer->get_gameObject()->get_name().Get()), "TouchInput");
    EXPECT_TRUE(recognizer->get_enabled());

    std::vector<Vector2> taps;
    // The closure keeps the address of taps, so it may only be raised while this test is running.
    GestureRecognizer::add_Tap(brisol::MakeClosure<Game::PositionHandler>(
        [](std::vector<Vector2>* into, Vector2 at) { into->push_back(at); }, &taps));
    // The finger goes down and up at the same point, with frames in between so that the recognizer
    // sees it down first.
    Send(foundation::kTouchPhaseBegan, 300.0f, 540.0f);
    Frame();
    Frame();
    Send(foundation::kTouchPhaseEnded, 300.0f, 540.0f);
    Frame();
    Frame();
    EXPECT_EQ(taps.size(), 1u);
    // The lifted finger must also be forgotten, or it would still count as down for the next
    // gesture.
    EXPECT_EQ(recognizer->TrackedTouches->get_Count(), 0);
}
} // namespace
