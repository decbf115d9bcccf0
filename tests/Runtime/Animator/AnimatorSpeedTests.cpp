#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "tests/Runtime/Animator/AnimatorRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using AnimatorSpeedTest = AnimatorFixture;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

float CurrentStateTime(AnimatorControllerPlayable& controller)
{
    AnimatorStateInfo info;
    return controller.GetLayerStateInfo(0, AnimatorControllerPlayable::kCurrentState, info) ? info.m_NormalizedTime
                                                                                             : -1.0f;
}

// A script's speed that is no number, for a frame or two (a division by
// zero, say), may hold the animator for those frames; once the speed is
// sound again the states and transitions move on from where they were.
TEST_F(AnimatorSpeedTest, ASpeedThatIsNoNumberForAFewFramesLeavesNoLastingMark)
{
    for (const float speed : {kNaN, kInf, -kInf})
    {
        SCOPED_TRACE(speed);
        Scene scene = MakeScene();
        Animator& animator = AddAnimator(*scene.root, scene.controller);
        RunFrame();
        AnimatorControllerPlayable& controller = *animator.GetControllerPlayable();

        animator.SetSpeed(speed);
        RunFrame();
        animator.SetSpeed(1.0f);
        RunFrame();
        EXPECT_TRUE(std::isfinite(CurrentStateTime(controller))) << "state A goes on";

        controller.SetTrigger(kGoTrigger);
        RunFrame(); // the transition starts
        animator.SetSpeed(speed);
        RunFrame();
        animator.SetSpeed(1.0f);
        for (int i = 0; i < 4; ++i)
            RunFrame();
        EXPECT_FALSE(controller.IsInTransition(0)) << "the 0.25 s transition ends";
        EXPECT_TRUE(std::isfinite(CurrentStateTime(controller)));
        EXPECT_NEAR(X(*scene.a), 3.0f, 1e-4f);
    }
}
} // namespace
