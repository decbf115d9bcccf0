/*
 * Drives SpringPosition components and the clock behind their real-time mode through simulated
 * frames. Each test starts from a fresh object named mover, begins a motion on it, advances frames
 * and reads back its local position and the spring's enabled flag. Loops that wait for an arrival
 * have a frame limit, so a spring that never stops fails a check instead of hanging the run.
 */
#include "tests/support/FrameFixture.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Closure.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Time.h"
#include "toolkit/SpringPosition.h"
#include "toolkit/ToolkitClasses.h"

#include <gmock/gmock.h>

#include <vector>

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Time;
using OrvexEngine::Vector3;
using ::testing::ElementsAre;
using Toolkit::SpringPosition;

class SpringsOnTheLoop : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        Toolkit::RegisterToolkitClasses();
        FrameFixture::SetUp();
        mover = brisol::New<GameObject>(brisol::NewStringFromUTF8("mover"));
    }
    // Lets go of the mover before the class statics and the base fixture are torn down, the
    // reverse of the set-up order.
    void TearDown() override
    {
        mover = nullptr;
        brisol::ResetClassStatics();
        FrameFixture::TearDown();
    }

    Ref<GameObject> mover;
};

TEST_F(SpringsOnTheLoop, TheRealTimeClockHandsOutWholeMillisecondsAndCarriesTheRest)
{
    Ref<Toolkit::IgnoreTimeScale> clock = mover->AddComponent<Toolkit::IgnoreTimeScale>();
    Frame(0.1);
    clock->OnEnable();
    std::vector<int> deltas;
    for (int step = 0; step < 5; ++step)
    {
        foundation::AdvanceVirtualClock(0.0164);
        deltas.push_back(static_cast<int>(std::lround(clock->StepRealTime() * 1000.0f)));
    }
    EXPECT_THAT(deltas, ElementsAre(16, 17, 16, 17, 16));
}

TEST_F(SpringsOnTheLoop, ARealTimeSpringArrivesWhileTheGameIsPausedThenStops)
{
    Frame(0.05);
    Time::set_timeScale(0.0f);
    Ref<SpringPosition> spring = SpringPosition::Begin(mover, Vector3(100.0f, 0.0f, 0.0f), 13.0f);
    spring->useRealTime = true;
    Frame(0.05);
    const float early = mover->get_transform()->get_localPosition().x;
    EXPECT_GT(early, 0.0f) << "real time moves it at time scale 0";
    for (int frame = 0; frame < 200 && spring->get_enabled(); ++frame)
        Frame(0.05);
    EXPECT_FALSE(spring->get_enabled());
    EXPECT_EQ(mover->get_transform()->get_localPosition().x, 100.0f) << "snapped to the target";

    Ref<SpringPosition> scaled = SpringPosition::Begin(mover, Vector3(0.0f, 0.0f, 0.0f), 13.0f);
    // Set explicitly, because Begin may hand back the component that was just switched to real
    // time.
    scaled->useRealTime = false;
    Frame(0.05);
    EXPECT_EQ(mover->get_transform()->get_localPosition().x, 100.0f) << "game time stands still";
    Time::set_timeScale(1.0f);
}

TEST_F(SpringsOnTheLoop, AFinishedHandlerThatBeginsAnotherMotionKeepsTheSpringMoving)
{
    Ref<SpringPosition> spring = SpringPosition::Begin(mover, Vector3(100.0f, 0.0f, 0.0f), 13.0f);
    spring->finishedHandler = brisol::MakeClosure<Toolkit::SpringPositionFinishedHandler>(
        [](Ref<SpringPosition> finished)
        { SpringPosition::Begin(finished->get_gameObject(), Vector3(100.0f, 50.0f, 0.0f), 13.0f); });
    // Only y differs in the handler's target, so x reaching 100 marks the end of the first motion.
    for (int frame = 0; frame < 400 && mover->get_transform()->get_localPosition().x != 100.0f; ++frame)
        Frame(0.05);
    ASSERT_EQ(mover->get_transform()->get_localPosition().x, 100.0f);
    EXPECT_TRUE(spring->get_enabled()) << "the motion the handler began";
    for (int frame = 0; frame < 400 && spring->get_enabled(); ++frame)
        Frame(0.05);
    EXPECT_EQ(mover->get_transform()->get_localPosition().y, 50.0f);
}

} // namespace
