/*
 * Checks that the real-time clock's delta and its wait go on while the time scale is zero. One
 * probe component reads the delta in its Update and another waits in a coroutine, while the tests
 * step frames of known length and compare the results with real time. The time scale is global, so
 * the fixture puts it back to 1 after each test.
 */
#include "game/objects/RealTimeClock.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Time.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace ClockProbes
{
// Reads the real-time delta in its own frame update, as menus do.
class DeltaReader : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(DeltaReader, OrvexEngine::MonoBehaviour)

public:
    void Update() { deltas.push_back(Game::RealTimeClock::GetDeltaTime()); }

    std::vector<float> deltas;
};

// Waits real seconds and notes the real time it ended.
class RealWaiter : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RealWaiter, OrvexEngine::MonoBehaviour)

public:
    // A coroutine: the code after the yield runs once the wait is over, so endedAt holds the real
    // time of the frame that resumed it.
    brisol::Ref<brisol::IEnumerator> Wait(float seconds)
    {
        co_yield Game::RealTimeClock::WaitRealSeconds(seconds);
        endedAt = OrvexEngine::Time::get_realtimeSinceStartup();
    }

    // Negative until the wait has ended; the test's loop uses that as its sign to keep stepping.
    float endedAt = -1.0f;
};
} // namespace ClockProbes

BRISOL_REGISTER_NAMED(ClockProbes::DeltaReader, "Bilm", "ClockProbes", "DeltaReader")
void ClockProbes::DeltaReader::Bind(brisol::ClassBuilder<DeltaReader>& c)
{
    c.Method<&DeltaReader::Update>("Update");
}

BRISOL_REGISTER_NAMED(ClockProbes::RealWaiter, "Bilm", "ClockProbes", "RealWaiter")
void ClockProbes::RealWaiter::Bind(brisol::ClassBuilder<RealWaiter>& c)
{
    c.Method<&RealWaiter::Wait>("Wait");
}

namespace
{
class RealTimeClockTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<ClockProbes::DeltaReader, ClockProbes::RealWaiter>();
        GameFrameTest::SetUp();
    }
    void TearDown() override
    {
        OrvexEngine::Time::set_timeScale(1.0f);
        GameFrameTest::TearDown();
    }
};

TEST_F(RealTimeClockTest, AtTimeScaleZeroAnUpdateReadsOneFrameOfRealTime)
{
    const brisol::Ref<ClockProbes::DeltaReader> reader = Make("Menu")->AddComponent<ClockProbes::DeltaReader>();
    Frame(1.0 / 30.0);
    Game::RealTimeClock::Create();
    OrvexEngine::Time::set_timeScale(0.0f);
    for (int frame = 0; frame < 5; ++frame)
        Frame(1.0 / 30.0);
    // Stops the test when there are too few readings, since size() - 4 on an unsigned size would
    // wrap round.
    ASSERT_GE(reader->deltas.size(), 5u);
    // Just the last four readings are compared, which leaves out those around the clock's creation
    // and the change of time scale.
    for (size_t i = reader->deltas.size() - 4; i < reader->deltas.size(); ++i)
        EXPECT_NEAR(reader->deltas[i], 1.0f / 30.0f, 1e-3f) << i;
}

TEST_F(RealTimeClockTest, TheFirstReadingMakesTheClockAndAnswersAboutOneFrame)
{
    Frame(1.0 / 30.0);
    Frame(1.0 / 30.0);
    EXPECT_NEAR(Game::RealTimeClock::GetDeltaTime(), OrvexEngine::Time::get_deltaTime(), 1e-4f);
    const brisol::Ref<Game::RealTimeClock> clock = Game::RealTimeClock::get_Instance();
    EXPECT_EQ(clock.Get(), Game::RealTimeClock::get_Instance().Get());
    // With its object destroyed, the clock must be made anew by the next get_Instance instead of
    // being handed out dead.
    OrvexEngine::Object::DestroyImmediate(brisol::Ref<OrvexEngine::Object>(clock->get_gameObject().Get()));
    EXPECT_TRUE(OrvexEngine::Object::op_Implicit(Game::RealTimeClock::get_Instance()));
}

TEST_F(RealTimeClockTest, AWaitOfThreeRealSecondsEndsWhileTheGameIsPaused)
{
    const brisol::Ref<ClockProbes::RealWaiter> waiter = Make("Countdown")->AddComponent<ClockProbes::RealWaiter>();
    Frame(0.1);
    OrvexEngine::Time::set_timeScale(0.0f);
    const float start = OrvexEngine::Time::get_realtimeSinceStartup();
    waiter->StartCoroutine(waiter->Wait(3.0f));
    // Forty frames of 0.1 are 4 seconds, a limit that ends the loop if the wait never does.
    for (int frame = 0; frame < 40 && waiter->endedAt < 0.0f; ++frame)
        Frame(0.1);
    EXPECT_GE(waiter->endedAt - start, 3.0f - 1e-3f);
    // The wait can end only on a frame, so it may overrun by up to one frame of 0.1.
    EXPECT_LE(waiter->endedAt - start, 3.1f + 1e-3f);
}
} // namespace
