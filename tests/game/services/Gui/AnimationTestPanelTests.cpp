/*
 * Presses the buttons of an animation test panel through simulated clicks and reads the outcome
 * from the Animation component on the same object. SetUp gives that component a native clip, then
 * adds the panel and names the clip for it; one Step lets the panel run before the first click.
 * Rows 0, 1 and 2 play, stop and hold the first frame.
 */
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/AnimationInternalCallList.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "game/services/AnimationTestPanel.h"
#include "scriptapi/Animation.h"
#include "scriptapi/AnimationState.h"
#include "tests/game/hud/console/ConsoleFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::AnimationTestPanel;

// The panel over an object whose Animation holds one looping clip "wave";
// the panel's buttons are 40 high in a column from the screen's corner.
class AnimationTestPanelTest : public ConsoleFrameTest
{
protected:
    void SetUp() override
    {
        RegisterAnimationClasses();
        ConsoleFrameTest::SetUp();
        RegisterAnimationInternalCalls();
        const Ref<OrvexEngine::GameObject> holder = Make("Figure");
        AnimationClip* clip = FrameFixture::Make<AnimationClip>();
        clip->SetName("wave");
        clip->m_Legacy = true;
        // Called once the name and the legacy flag are set, so the clip wakes with both in place.
        clip->AwakeFromLoad(kDidLoadFromDisk);
        animation = holder->AddComponent<OrvexEngine::Animation>();
        auto* native = static_cast<Animation*>(animation->m_NativeObjectPtr);
        native->SetClips({PPtr<AnimationClip>(clip)});
        native->SetClip(PPtr<AnimationClip>(clip));
        // State() looks the clip up by name, so this has to follow SetClips. Looping keeps the
        // clip from ending by itself, which leaves the buttons as the cause of a stop.
        State()->set_wrapMode(OrvexEngine::WrapMode::Loop);
        panel = holder->AddComponent<AnimationTestPanel>();
        panel->clipName = brisol::NewStringFromUTF8("wave");
        Step();
    }

    Ref<OrvexEngine::AnimationState> State()
    {
        return animation->get_Item(brisol::NewStringFromUTF8("wave"));
    }
    // Aims at the middle of a row: with a height of 40, row 2 is pressed at y = 100.
    void ClickRow(int row) { Click(100.0f, AnimationTestPanel::kButtonHeight * (row + 0.5f)); }

    Ref<OrvexEngine::Animation> animation;
    Ref<AnimationTestPanel> panel;
};

TEST_F(AnimationTestPanelTest, TheButtonsPlayStopAndHoldTheFirstFrame)
{
    EXPECT_FALSE(animation->get_isPlaying());
    ClickRow(0);
    EXPECT_TRUE(animation->IsPlaying(panel->clipName));
    ClickRow(1);
    EXPECT_FALSE(animation->get_isPlaying());

    ClickRow(0);
    // Moves away from the start first; otherwise the later check for time 0 would pass even if the
    // button did nothing.
    State()->set_time(0.5f);
    ASSERT_EQ(State()->get_time(), 0.5f);
    ClickRow(2);
    EXPECT_EQ(State()->get_time(), 0.0f);
    EXPECT_FALSE(animation->IsPlaying(panel->clipName)) << "held, not running on";
    Step();
    EXPECT_EQ(State()->get_time(), 0.0f);
}

TEST_F(AnimationTestPanelTest, APressBesideTheColumnDoesNothing)
{
    // Level with the Play button but 40 past the column's right edge, so the horizontal position
    // alone makes the press miss.
    Click(AnimationTestPanel::kColumnWidth + 40.0f, AnimationTestPanel::kButtonHeight * 0.5f);
    EXPECT_FALSE(animation->get_isPlaying());
}
} // namespace
