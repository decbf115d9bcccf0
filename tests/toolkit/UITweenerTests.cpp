/*
 * Plays tweens and a spring on a game object, one simulated frame at a time, and checks position,
 * progress, direction and the enabled flag after each. The fixture stops game time, so progress
 * comes from the real seconds passed to Frame. LinearTween prepares a tween whose x is 100 times
 * its progress, which lets the tests read progress off the object's position. Finished handlers
 * report through a global list that SetUp empties.
 */
#include "tests/support/FrameFixture.h"
#include "tests/support/LogCapture.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Closure.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Time.h"
#include "toolkit/SpringPosition.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/TweenAlpha.h"
#include "toolkit/TweenFOV.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/TweenSlider.h"
#include "toolkit/TweenVolume.h"
#include "toolkit/UIPanelAlpha.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Time;
using OrvexEngine::Vector3;
using Toolkit::PlayDirection;
using Toolkit::TweenEasing;
using Toolkit::TweenPlayback;
using Toolkit::TweenPosition;
using Toolkit::UITweener;

// The progress of each tween at the moment its handler ran, in call order. A repeated or lost call
// shows up as a wrong length.
std::vector<float> g_FinishedAt;

// Every tween here runs while the game is paused: real time drives it.
class TweensWhilePaused : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        Toolkit::RegisterToolkitClasses();
        FrameFixture::SetUp();
        // One ordinary frame runs before game time is stopped.
        Frame(0.02);
        Time::set_timeScale(0.0f);
        mover = brisol::New<GameObject>(brisol::NewStringFromUTF8("mover"));
        g_FinishedAt.clear();
    }
    void TearDown() override
    {
        // The time scale is global, so it is put back before the next test.
        Time::set_timeScale(1.0f);
        mover = nullptr;
        brisol::ResetClassStatics();
        FrameFixture::TearDown();
    }

    // A linear tween from x 0 to x 100 over one second, past its first frame.
    Ref<TweenPosition> LinearTween(TweenPlayback playback)
    {
        Ref<TweenPosition> tween = mover->AddComponent<TweenPosition>();
        tween->easing = TweenEasing::Linear;
        tween->playback = playback;
        tween->to = Vector3(100.0f, 0.0f, 0.0f);
        // This frame of zero seconds takes the tween past its first frame without advancing it, so
        // the seconds of the next Frame count in full.
        Frame(0.0);
        return tween;
    }

    float X() { return mover->get_transform()->get_localPosition().x; }

    Ref<GameObject> mover;
};

TEST_F(TweensWhilePaused, ProgressPastAnEndWrapsByPlaybackInBothDirections)
{
    struct Case
    {
        TweenPlayback playback;
        float start;
        bool forward;
        double seconds;
        float progress;
        PlayDirection direction;
    };
    // Ping-pong folds back at an end and turns round: 0.25 + 1.0 = 1.25 becomes 2 - 1.25 = 0.75 in
    // reverse, and 0.25 - 0.5 = -0.25 becomes 0.25 forward. A loop keeps its direction and drops
    // whole turns: 2.25 becomes 0.25, and -0.25 and -2.25 both become 0.75.
    const Case cases[] = {
        {TweenPlayback::PingPong, 0.25f, true, 1.0, 0.75f, PlayDirection::Reverse},
        {TweenPlayback::PingPong, 0.25f, false, 0.5, 0.25f, PlayDirection::Forward},
        {TweenPlayback::Loop, 0.25f, true, 2.0, 0.25f, PlayDirection::Forward},
        // A loop played backwards wraps below 0 as it does above 1.
        {TweenPlayback::Loop, 0.25f, false, 0.5, 0.75f, PlayDirection::Reverse},
        {TweenPlayback::Loop, 0.25f, false, 2.5, 0.75f, PlayDirection::Reverse},
    };
    for (const Case& c : cases)
    {
        Ref<TweenPosition> tween = LinearTween(c.playback);
        // The start is set before Play, so the single frame that follows runs from there in the
        // chosen direction.
        tween->progress = c.start;
        tween->Play(c.forward);
        Frame(c.seconds);
        EXPECT_NEAR(tween->get_progress(), c.progress, 1e-4f) << "start " << c.start << " for " << c.seconds;
        EXPECT_EQ(tween->get_direction(), c.direction);
        EXPECT_NEAR(X(), c.progress * 100.0f, 1e-2f);
        EXPECT_TRUE(tween->get_enabled()) << "only one-shot tweens end";
        // The tween still runs, so it is removed at once. Otherwise it would go on moving the
        // mover during the next case.
        GameObject::DestroyImmediate(tween);
    }
}

TEST_F(TweensWhilePaused, AOneShotTweenEndsOnceAtItsEndAndTellsItsHandler)
{
    Ref<TweenPosition> tween = LinearTween(TweenPlayback::Once);
    tween->finishedHandler = brisol::MakeClosure<Toolkit::UITweenerFinishedHandler>(
        [](Ref<UITweener> finished) { g_FinishedAt.push_back(finished->get_progress()); });
    Frame(0.5);
    EXPECT_NEAR(X(), 50.0f, 0.1f);
    // 0.5 + 0.75 = 1.25 is past the end, so a one-shot tween stops at exactly 1, and its handler
    // reads that value.
    Frame(0.75);
    EXPECT_EQ(X(), 100.0f) << "clamped to the end";
    EXPECT_FALSE(tween->get_enabled());
    // A further frame after the end must not call the handler again, so the list still holds one
    // entry.
    Frame(0.5);
    EXPECT_THAT(g_FinishedAt, ::testing::ElementsAre(1.0f));

    // Played backwards from its start it ends on its first step, at the start.
    tween->progress = 0.0f;
    // Play also enables the tween again, which its first end had disabled.
    tween->Play(false);
    Frame(0.1);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_FALSE(tween->get_enabled());
    EXPECT_THAT(g_FinishedAt, ::testing::ElementsAre(1.0f, 0.0f));
}

TEST_F(TweensWhilePaused, AFinishedHandlerMayDestroyItsTweenOrBeginAnotherOnTheSameObject)
{
    Ref<TweenPosition> tween = LinearTween(TweenPlayback::Once);
    // The tween must not touch itself after the handler returns, as the component may be gone by
    // then. The final position is written before the call, so x is 100 all the same.
    tween->finishedHandler = brisol::MakeClosure<Toolkit::UITweenerFinishedHandler>(
        [](Ref<UITweener> finished) { GameObject::DestroyImmediate(finished); });
    Frame(1.5);
    EXPECT_EQ(X(), 100.0f);
    EXPECT_FALSE(GameObject::op_Implicit(mover->GetComponent<TweenPosition>()));

    Ref<TweenPosition> first = LinearTween(TweenPlayback::Once);
    first->finishedHandler = brisol::MakeClosure<Toolkit::UITweenerFinishedHandler>([](Ref<UITweener> finished) {
        // Begin takes up the tween already on the object and starts from its current x of 100. The
        // end of the first run must not disable it after the handler has enabled it again, and
        // half a second of the one-second run then gives 50.
        TweenPosition::Begin(finished->get_gameObject(), 1.0f, Vector3(0.0f, 0.0f, 0.0f));
    });
    Frame(1.5);
    EXPECT_EQ(X(), 100.0f);
    EXPECT_TRUE(first->get_enabled()) << "begun again on the same object, it runs on";
    Frame(0.5);
    EXPECT_NEAR(X(), 50.0f, 0.5f);
}

TEST_F(TweensWhilePaused, ADelayedTweenWaitsInRealTimeEvenOnGameTime)
{
    Ref<TweenPosition> tween = mover->AddComponent<TweenPosition>();
    tween->easing = TweenEasing::Linear;
    tween->to = Vector3(100.0f, 0.0f, 0.0f);
    tween->useRealTime = false;
    // The first frame of 0.25 seconds is within the delay and the second one passes it. The tween
    // is then sampled at its preset progress of 0.5, which gives x 50, and stays there because
    // game time is stopped.
    tween->startDelay = 0.5f;
    tween->progress = 0.5f;
    Frame(0.25);
    EXPECT_EQ(X(), 0.0f) << "still waiting: nothing sampled";
    Frame(0.6);
    EXPECT_EQ(X(), 50.0f) << "sampled, but paused game time does not advance it";
}

TEST_F(TweensWhilePaused, BeginWithoutDurationShowsTheEndStateAndStaysDisabled)
{
    Ref<GameObject> faded = brisol::New<GameObject>(brisol::NewStringFromUTF8("faded"));
    Ref<Toolkit::UIPanelAlpha> group = faded->AddComponent<Toolkit::UIPanelAlpha>();
    // With a duration of 0 the alpha tween applies the new alpha of 0.25 within Begin, before any
    // frame runs.
    Ref<Toolkit::TweenAlpha> fade = Toolkit::TweenAlpha::Begin(faded, 0.0f, 0.25f);
    EXPECT_EQ(group->alpha, 0.25f);
    EXPECT_FALSE(fade->get_enabled());
    Frame(0.1);
    EXPECT_EQ(group->alpha, 0.25f);

    // Other tweens keep the values they are given for the next play and show
    // the end of the ones they held: for a new tween, the origin.
    mover->get_transform()->set_localPosition(Vector3(5.0f, 0.0f, 0.0f));
    // The steps inside Begin show in the values: x goes from 5 to the new tween's end at 0, from
    // is read as that 0, and only then does to become 40.
    Ref<TweenPosition> move = TweenPosition::Begin(mover, 0.0f, Vector3(40.0f, 0.0f, 0.0f));
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(move->from.x, 0.0f) << "read after the end state was shown";
    EXPECT_EQ(move->to.x, 40.0f);
    EXPECT_FALSE(move->get_enabled());
}

TEST_F(TweensWhilePaused, TweensWithoutTheirComponentReadZeroAndWriteNothing)
{
    // The mover has no camera, so the start value reads as 0. The tween still runs its half second
    // and ends like any other.
    Ref<Toolkit::TweenFOV> zoom = Toolkit::TweenFOV::Begin(mover, 0.5f, 30.0f);
    EXPECT_EQ(zoom->from, 0.0f);
    Frame(1.0);
    EXPECT_EQ(zoom->get_fieldOfView(), 0.0f);
    EXPECT_FALSE(zoom->get_enabled()) << "ran to its end without a camera";

    LogCapture log;
    // Unlike the field of view tween, the volume and slider tweens log a message and are disabled
    // within Begin, with no frame in between.
    Ref<Toolkit::TweenVolume> fade = Toolkit::TweenVolume::Begin(mover, 0.5f, 1.0f);
    EXPECT_EQ(fade->get_volume(), 0.0f);
    EXPECT_FALSE(fade->get_enabled());
    EXPECT_THAT(log.TakeMessages(),
                ::testing::Contains(::testing::HasSubstr(Toolkit::Literals::kMissingAudioSourceMessage)));

    Ref<Toolkit::TweenSlider> slide = Toolkit::TweenSlider::Begin(mover, 0.5f, 1.0f);
    EXPECT_EQ(slide->get_value(), 0.0f);
    EXPECT_FALSE(slide->get_enabled());
    EXPECT_THAT(log.TakeMessages(),
                ::testing::Contains(::testing::HasSubstr(Toolkit::Literals::kMissingSliderMessage)));
}

TEST(TweenCurves, TheBounceCurveRunsFromZeroToOneWithoutJumps)
{
    EXPECT_EQ(UITweener::BounceLogic(0.0f), 0.0f);
    EXPECT_NEAR(UITweener::BounceLogic(1.0f), 1.0f, 1e-6f);
    for (float threshold : {0.363636f, 0.727272f, 0.90909f})
        EXPECT_NEAR(UITweener::BounceLogic(std::nextafter(threshold, 0.0f)),
                    UITweener::BounceLogic(threshold), 1e-3f)
            << threshold;
}

TEST_F(TweensWhilePaused, ASpringStartedAtItsTargetArrivesOnItsFirstStep)
{
    mover->get_transform()->set_localPosition(Vector3(3.0f, 4.0f, 0.0f));
    Ref<Toolkit::SpringPosition> spring =
        Toolkit::SpringPosition::Begin(mover, Vector3(3.0f, 4.0f, 0.0f), 10.0f);
    // Game time stands still here, so the spring is switched to real time before its frame runs.
    spring->useRealTime = true;
    Frame(0.016);
    EXPECT_FALSE(spring->get_enabled());
    EXPECT_EQ(spring->threshold, 0.0f) << "recomputed at the next Begin";
}

} // namespace
