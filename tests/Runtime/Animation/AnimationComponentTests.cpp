/*
 * Drives whole Animation components on small transform hierarchies and looks at the positions they
 * write and the states they hold. Each test builds transforms and clips through the fixture, plays
 * or queues by name, then moves time on with Frame or FixedStep. Queued playback works on a clone
 * added to the state list, so many checks count states to see whether clones start, wait or go
 * away. The clock s_Time is shared with the fixture and moves with the frames.
 */
#include "tests/Runtime/Animation/AnimationFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using AnimationComponentTest = AnimationTest;

// Thirty steps of 1/60 s add up to 0.5 s of a one second clip, so x reaches 0.5. The tolerance
// takes up the rounding of the summed steps; y has no motion and must stay exactly 0.
TEST_F(AnimationComponentTest, ThirtyFramesOfASixtiethLeaveAOneSecondMoveHalfway)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Transform& a = MakeTransform("a", &root, Listener::kNone);
    AnimationClip& clip = MoveClip("move", "a", 1.0f);
    Animation& animation = AddAnimation(root, {&clip});
    ASSERT_TRUE(animation.IsPlaying());

    for (int frame = 0; frame < 30; ++frame)
        Frame(1.0 / 60.0);
    EXPECT_NEAR(a.GetLocalPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(a.GetLocalPosition().y, 0.0f);
}

TEST_F(AnimationComponentTest, AnimatingPhysicsAdvancesInFixedStepsOnly)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Transform& a = MakeTransform("a", &root, Listener::kNone);
    AnimationClip& clip = MoveClip("move", "a", 1.0f);
    Animation& animation = AddAnimation(root, {&clip}, false);
    // The mode is set before playing starts, so no ordinary frame gets to sample the clip first.
    animation.SetAnimatePhysics(true);
    animation.PlayDefault(kPlaySameLayerOnly);

    for (int frame = 0; frame < 10; ++frame)
        Frame(0.02);
    EXPECT_EQ(a.GetLocalPosition().x, 0.0f) << "frames do not sample it";
    // The ten frames moved the clock by 0.2 s without sampling. This step adds 0.05 s and lands on
    // 0.25, not 0.05, because the state measures from when it was played.
    FixedStep(0.05);
    EXPECT_NEAR(a.GetLocalPosition().x, 0.25f, 1e-4f) << "one step measures from the moment of playing";
}

TEST_F(AnimationComponentTest, PlayingQueuedAddsACloneThatWaitsForItsLayer)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    MakeTransform("a", &root, Listener::kNone);
    AnimationClip& walk = MoveClip("walk", "a", 1.0f);
    AnimationClip& jump = MoveClip("jump", "a", 1.0f);
    Animation& animation = AddAnimation(root, {&walk, &jump});
    ASSERT_EQ(animation.GetStateCount(), 2);

    animation.PlayState(*animation.FindState("jump"), kPlayQueued);
    ASSERT_EQ(animation.GetStateCount(), 3);
    // The two clips take indices 0 and 1, and the clone is appended behind them. Indices outside
    // the list, on either side, give null rather than failing.
    AnimationState& clone = *animation.GetStateAtIndex(2);
    EXPECT_EQ(clone.GetName(), "jump - Queued Clone");
    EXPECT_TRUE(clone.IsClone());
    EXPECT_FALSE(clone.IsEnabled()) << "waits while walk plays";
    EXPECT_TRUE(animation.FindState("walk")->IsEnabled());
    EXPECT_EQ(animation.GetStateAtIndex(-1), nullptr);
    EXPECT_EQ(animation.GetStateAtIndex(3), nullptr);
}

TEST_F(AnimationComponentTest, ACrossFadeQueuedBehindAClampedStateStartsItsFadeBeforeTheEnd)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    MakeTransform("a", &root, Listener::kNone);
    AnimationClip& lead = MoveClip("lead", "a", 2.0f, WrapMode::ClampOnce);
    AnimationClip& next = MoveClip("next", "a", 1.0f);
    Animation& animation = AddAnimation(root, {&lead, &next});
    // The fade has to overlap the end of the state before it: lead lasts 2 s and the fade 0.5 s,
    // so the clone is due at 2.0 - 0.5 = 1.5 s, which is frame 30.
    AnimationState* clone = animation.QueueByName("next", 0.5f, kQueueWaitInQueue, kPlaySameLayerOnly);
    ASSERT_NE(clone, nullptr);

    double startedAt = -1.0;
    // The cap of 120 frames, or 6 s, ends the loop if the clone never starts; startedAt then stays
    // at -1 and the check below fails.
    for (int frame = 1; frame <= 120 && startedAt < 0.0; ++frame)
    {
        Frame(0.05);
        if (clone->IsEnabled())
            startedAt = s_Time;
    }
    EXPECT_NEAR(startedAt, 1.5, 1e-6);
}

TEST_F(AnimationComponentTest, APlayQueuedBehindARepeatingStateNeverStarts)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    MakeTransform("a", &root, Listener::kNone);
    AnimationClip& loop = MoveClip("loop", "a", 1.0f, WrapMode::Repeat);
    AnimationClip& next = MoveClip("next", "a", 1.0f);
    Animation& animation = AddAnimation(root, {&loop, &next});
    AnimationState* clone = animation.QueueByName("next", 0.0f, kQueueWaitInQueue, kPlaySameLayerOnly);
    ASSERT_NE(clone, nullptr);
    // A hundred frames of 0.05 s take the loop through five full cycles, so reaching the end of a
    // cycle must not count as finishing.
    for (int frame = 0; frame < 100; ++frame)
        Frame(0.05);
    EXPECT_FALSE(clone->IsEnabled());
    // Stopping only this state keeps the queue, unlike StopAll, so the waiting clone is started by
    // the next frame.
    animation.FindState("loop")->Stop();
    Frame(0.05);
    EXPECT_TRUE(clone->IsEnabled()) << "starts once the state it waited for stops";
}

// Queued clones that never started are dropped with the queue: stopping
// everything or leaving the hierarchy must not leave them behind, or a
// queue-and-stop loop grows the state list without end.
TEST_F(AnimationComponentTest, QueuedClonesGoWhenTheQueueIsDropped)
{
    struct Case
    {
        const char* what;
        void (*drop)(Animation&);
    };
    const Case cases[] = {
        {"stop", [](Animation& animation) { animation.StopAll(); }},
        {"deactivate",
         [](Animation& animation)
         {
             // Leaving the hierarchy is what drops the queue; the object is made active again so
             // that the next round can play and update.
             animation.GetGameObject().SetActive(false);
             animation.GetGameObject().SetActive(true);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Transform& root = MakeTransform("root", nullptr, Listener::kNone);
        MakeTransform("a", &root, Listener::kNone);
        AnimationClip& loop = MoveClip("loop", "a", 1.0f, WrapMode::Repeat);
        AnimationClip& next = MoveClip("next", "a", 1.0f);
        Animation& animation = AddAnimation(root, {&loop, &next});
        // Each round queues one clone. If the drop left it behind, ten rounds would end with 12
        // states instead of the two that belong to the clips.
        for (int round = 0; round < 10; ++round)
        {
            animation.PlayDefault(kPlaySameLayerOnly);
            ASSERT_NE(animation.QueueByName("next", 0.0f, kQueueWaitInQueue, kPlaySameLayerOnly), nullptr);
            Frame(0.05);
            c.drop(animation);
            animation.PlayDefault(kPlaySameLayerOnly);
            Frame(0.05);
        }
        EXPECT_EQ(animation.GetStateCount(), 2);
    }
}

// An animation that is not updated (its object inactive, itself disabled or
// culled) still lets its discarded clones go: no update would ever come to
// destroy them, and a queue-and-stop loop would grow the state list.
TEST_F(AnimationComponentTest, AnAnimationThatIsNotUpdatedKeepsNoDiscardedClone)
{
    // The ways to keep an animation from being updated. Each is paired with each way of dropping a
    // queue below, nine pairs in all, since the clones must go without the help of an update.
    struct Idle
    {
        const char* what;
        void (*idle)(Animation&);
    };
    const Idle idles[] = {
        {"inactive", [](Animation& animation) { animation.GetGameObject().SetActive(false); }},
        {"disabled", [](Animation& animation) { animation.SetEnabled(false); }},
        {"culled",
         [](Animation& animation)
         {
             // No renderer of its hierarchy is ever seen.
             animation.SetCullingType(1);
             // The culling type is changed on a component that AddAnimation has already set up, so
             // it is added to the manager with the new type in place.
             animation.AddToManager();
         }},
    };
    struct Drop
    {
        const char* what;
        void (*drop)(Animation&);
    };
    const Drop drops[] = {
        {"stop", [](Animation& animation) { animation.StopAll(); }},
        {"play", [](Animation& animation) { animation.PlayDefault(kPlaySameLayerOnly); }},
        {"started and stopped",
         [](Animation& animation)
         {
             // A queue mode other than waiting starts this clone at once, so StopAll meets two
             // clones: the one still in the queue from the loop below and this one that already
             // runs.
             animation.QueueByName("next", 0.0f, kQueueWaitInQueue + 1, kPlaySameLayerOnly);
             animation.StopAll();
         }},
    };
    for (const Idle& idle : idles)
    {
        for (const Drop& drop : drops)
        {
            SCOPED_TRACE(std::string(idle.what) + ", " + drop.what);
            // Every pair gets its own hierarchy and component, so clones left by one pair cannot
            // raise the count of the next.
            Transform& root = MakeTransform("root", nullptr, Listener::kNone);
            MakeTransform("a", &root, Listener::kNone);
            AnimationClip& loop = MoveClip("loop", "a", 1.0f, WrapMode::Repeat);
            AnimationClip& next = MoveClip("next", "a", 1.0f);
            Animation& animation = AddAnimation(root, {&loop, &next});
            idle.idle(animation);
            for (int round = 0; round < 10; ++round)
            {
                animation.PlayDefault(kPlaySameLayerOnly);
                ASSERT_NE(animation.QueueByName("next", 0.0f, kQueueWaitInQueue, kPlaySameLayerOnly), nullptr);
                drop.drop(animation);
                // Time moves on but the idle animation is passed over, so the count below cannot
                // be put right by a regular update.
                Frame(0.05);
            }
            EXPECT_EQ(animation.GetStateCount(), 2);
        }
    }
}

TEST_F(AnimationComponentTest, UnknownNamesAreReportedAndChangeNothing)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    AnimationClip& clip = MoveClip("move", "", 1.0f);
    Animation& animation = AddAnimation(root, {&clip});
    // Capturing starts only after the setup, so the list compared below holds just what the two
    // failing calls report.
    LogCapture log;
    animation.CrossFadeByName("fly", 0.3f, kPlaySameLayerOnly, true);
    EXPECT_EQ(animation.QueueByName("fly", 0.0f, kQueueWaitInQueue, kPlaySameLayerOnly), nullptr);
    const std::string expected =
        "The animation state fly could not be played because it couldn't be found!\n"
        "Please attach an animation clip with the name 'fly' or call this function only "
        "for existing animations.";
    // The cross fade and the queue call report the same text, once each, hence two equal entries.
    EXPECT_EQ(log.TakeMessages(), (std::vector<std::string>{expected, expected}));
    // The name is looked up before anything is stopped: a failed cross fade leaves the playing
    // state enabled.
    EXPECT_TRUE(animation.FindState("move")->IsEnabled());
}
} // namespace
