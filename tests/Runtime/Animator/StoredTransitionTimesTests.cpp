/*
 * Compiles a two-state controller once per stored duration and offset, most of them unusable, and
 * drives it past its transition. Each round patches the description, compiles it, runs one frame,
 * sets the trigger and runs five more. The layer must then have left the transition and stand in
 * the destination state at a finite time.
 */
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "tests/Runtime/Animator/AnimatorRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using StoredTransitionTimesTest = AnimatorFixture;

// Ordered comparisons with NaN are false, so a test such as duration <= 0 lets it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A controller asset's transition durations and offsets are plain stored
// numbers: one that is no usable number may not hold the animator in a
// transition, or its state at a time that is no number, for good.
TEST_F(StoredTransitionTimesTest, ADurationOrOffsetThatIsNoUsableNumberEndsInTheDestinationAtASoundTime)
{
    // The sound row is the control: it shows that five frames are enough for an ordinary
    // transition of 0.25.
    const struct
    {
        const char* what;
        float duration;
        float offset;
        bool fixed;
    } cases[] = {
        {"sound", 0.25f, 0.0f, false},
        {"duration no number", kNaN, 0.0f, false},
        {"fixed duration no number", kNaN, 0.0f, true},
        {"negative duration", -1.0f, 0.0f, false},
        {"offset no number", 0.25f, kNaN, false},
        {"infinite offset", 0.25f, kInf, false},
        {"negative infinite offset", 0.25f, -kInf, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ControllerDescription description = TwoStateController(c.duration);
        description.machines[0].states[0].transitions[0].offset = c.offset;
        description.machines[0].states[0].transitions[0].fixedDuration = c.fixed;
        Scene scene = MakeScene();
        // Compile must come after the offset and fixedDuration are patched, since it reads them
        // from the description.
        scene.controller->Compile(description, scene.controller->GetAnimationClips());
        Animator& animator = AddAnimator(*scene.root, scene.controller);
        RunFrame();
        AnimatorControllerPlayable& controller = *animator.GetControllerPlayable();
        controller.SetTrigger(kGoTrigger);
        for (int i = 0; i < 5; ++i)
            RunFrame();

        EXPECT_FALSE(controller.IsInTransition(0));
        AnimatorStateInfo state;
        ASSERT_TRUE(controller.GetLayerStateInfo(0, AnimatorControllerPlayable::kCurrentState, state));
        EXPECT_EQ(state.m_NameHash, 1010u) << "state B";
        EXPECT_TRUE(std::isfinite(state.m_NormalizedTime)) << state.m_NormalizedTime;
        // The pose is checked too, as the right state name alone would not show that its clip is
        // applied.
        EXPECT_NEAR(X(*scene.a), 3.0f, 1e-4f);
    }
}
} // namespace
