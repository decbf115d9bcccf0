/*
 * Checks that a clip started through ActiveAnimation advances on real time while the time scale is
 * zero, in both directions. The fixture builds a menu object with a one-clip legacy animation,
 * runs one frame, then stops game time. The test steps frames by hand and reads the menu's local
 * x, the finish count and the active state. The second play depends on the first having run
 * forward, so the two halves can't be swapped.
 */
#include "tests/support/FrameFixture.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/AnimationInternalCallList.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Closure.h"
#include "platform/brisol/New.h"
#include "scriptapi/Animation.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Time.h"
#include "toolkit/ActiveAnimation.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/UITools.h"

#include <gmock/gmock.h>

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using Toolkit::ActiveAnimation;
using Toolkit::PlayDirection;

// Global because the finish handler is a lambda without captures; SetUp zeroes it for each test.
int g_Finished = 0;

// A menu whose legacy clip "open" moves it along x from 0 to 0.5 in half a
// second, played while the game is paused.
class AnimatedMenuWhilePaused : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        Toolkit::RegisterToolkitClasses();
        RegisterAnimationClasses();
        FrameFixture::SetUp();
        RegisterAnimationInternalCalls();
        menu = brisol::New<GameObject>(brisol::NewStringFromUTF8("menu"));
        AnimationClip* clip = Make<AnimationClip>();
        clip->SetName("open");
        clip->m_Legacy = true;
        Vector3Curve curve;
        // The slope matches the straight line between the keys, 0.5 units in 0.5 seconds, so the
        // curve has no easing and x equals the clip time: 0.25 seconds in, x is 0.25.
        const Vector3f slope(1.0f, 0.0f, 0.0f);
        curve.curve.m_Curve.push_back(KeyframeTpl<Vector3f>(0.0f, Vector3f(0, 0, 0), slope, slope));
        curve.curve.m_Curve.push_back(KeyframeTpl<Vector3f>(0.5f, Vector3f(0.5f, 0, 0), slope, slope));
        clip->m_PositionCurves.push_back(curve);
        clip->AwakeFromLoad(kDidLoadFromDisk);
        animation = menu->AddComponent<OrvexEngine::Animation>();
        Animation& native = *static_cast<Animation*>(animation->m_NativeObjectPtr);
        native.SetClips({PPtr<AnimationClip>(clip)});
        native.SetClip(PPtr<AnimationClip>(clip));
        g_Finished = 0;
        Frame(0.02);
        // Set after the first frame, so that frame still runs at the earlier scale and the later
        // ones see game time standing still.
        OrvexEngine::Time::set_timeScale(0.0f);
    }
    void TearDown() override
    {
        // The time scale is global state, so it goes back to 1 for whatever runs next. The
        // references are dropped before the class statics are reset and the base fixture is torn
        // down.
        OrvexEngine::Time::set_timeScale(1.0f);
        animation = nullptr;
        menu = nullptr;
        brisol::ResetClassStatics();
        FrameFixture::TearDown();
    }
    float X() { return menu->get_transform()->get_localPosition().x; }

    Ref<GameObject> menu;
    Ref<OrvexEngine::Animation> animation;
};

TEST_F(AnimatedMenuWhilePaused, PlaysForwardThenBackOnRealTimeAndHidesAfterTheReversePlay)
{
    Ref<ActiveAnimation> player = ActiveAnimation::Play(animation, PlayDirection::Forward);
    ASSERT_TRUE(player);
    // Attached before the next frame, so the finish can't be missed.
    player->finishedHandler = brisol::MakeClosure<Toolkit::ActiveAnimationFinishedHandler>(
        [](Ref<ActiveAnimation>) { ++g_Finished; });
    Frame(0.25);
    EXPECT_NEAR(X(), 0.25f, 1e-3f) << "halfway while the game is paused";
    // Five more steps bring the total to 0.75 seconds, past the clip's 0.5, so x has to hold at
    // the end value and the finish must not be reported again on the extra frames.
    for (int frame = 0; frame < 5; ++frame)
        Frame(0.1);
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    EXPECT_FALSE(player->get_enabled());
    EXPECT_EQ(g_Finished, 1) << "reported once";
    EXPECT_TRUE(Toolkit::UITools::GetActive(menu));

    // Toggle picks the direction from the previous play, here forward, so this one runs backwards
    // from 0.5. AfterReverse makes the menu's deactivation depend on that direction.
    player = ActiveAnimation::Play(animation, nullptr, PlayDirection::Toggle,
                                   Toolkit::ActivationRule::LeaveInactive,
                                   Toolkit::DeactivationRule::AfterReverse);
    // Eight steps give 0.8 seconds, enough for the 0.5 second reverse play to finish and the
    // deactivation to follow.
    for (int frame = 0; frame < 8; ++frame)
        Frame(0.1);
    EXPECT_NEAR(X(), 0.0f, 1e-3f) << "a toggle after a forward play runs backwards";
    EXPECT_FALSE(Toolkit::UITools::GetActive(menu)) << "deactivated after the reverse play";
}

} // namespace
