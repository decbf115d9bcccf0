/*
 * Feeds frames of a chosen length to the frame rate label and the frame rate window, then reads
 * back their text, tint and counters. A rate is first run until the clock has settled, then the
 * display is added and run past its first sample, and it is destroyed before the next rate so that
 * no old frames enter the new average. The window's tint is judged by the same three colour
 * constants as the label's. The target rate and the time scale belong to the engine, so the
 * fixture restores them after each test.
 */
#include "game/gameplay/FrameRateGraph.h"
#include "game/services/FrameRateLabel.h"
#include "game/services/FrameRateWindow.h"
#include "scriptapi/Application.h"
#include "scriptapi/Screen.h"
#include "scriptapi/Time.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "toolkit/UITextLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using brisol::Ref;
using Game::FrameRateLabel;
using Game::FrameRateWindow;
using OrvexEngine::Color;

bool Same(const Color& a, const Color& b)
{
    // Exact comparison is enough because a display is expected to take one of the constants as it
    // is; a blended colour counts as different.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

std::string ColourName(const Color& colour)
{
    return Same(colour, FrameRateLabel::kRed)      ? "red"
           : Same(colour, FrameRateLabel::kYellow) ? "yellow"
           : Same(colour, FrameRateLabel::kGreen)  ? "green"
                                                   : "other";
}

class FrameRateDisplayTest : public GameFrameTest
{
protected:
    void TearDown() override
    {
        // A target left at 45 or a time scale left at 0 would carry over into the tests that
        // follow.
        OrvexEngine::Application::set_targetFrameRate(-1);
        OrvexEngine::Time::set_timeScale(1.0f);
        GameFrameTest::TearDown();
    }

    // Frames at a steady rate for the given game seconds. The clock's first
    // frames after a change of pace are its own, so a display is added once
    // the pace has settled.
    void RunAt(double fps, double seconds)
    {
        // Counts the lengths it feeds in, not the game clock, so it also ends at time scale zero.
        // It may overshoot by part of a frame: 0.5 seconds at 5 frames a second run 3 frames, or
        // 0.6 seconds.
        for (double run = 0.0; run < seconds; run += 1.0 / fps)
            Frame(1.0 / fps);
    }
};

struct RateCase
{
    double fps;
    const char* colour;
};

TEST_F(FrameRateDisplayTest, TheLabelShowsEachHalfSecondsAverageRedBelowTenYellowBelowThirtyElseGreen)
{
    // 30 is the edge itself and must already be green, since yellow ends just below it.
    for (const RateCase& rate : {RateCase{5, "red"}, RateCase{20, "yellow"}, RateCase{30, "green"}})
    {
        RunAt(rate.fps, 0.5);
        const Ref<OrvexEngine::GameObject> holder = Make("FrameRate");
        const Ref<Toolkit::UITextLabel> label = holder->AddComponent<Toolkit::UITextLabel>();
        holder->AddComponent<FrameRateLabel>();
        // Long enough for two half-second averages, so the text read below is a measured one.
        RunAt(rate.fps, 1.2);
        EXPECT_EQ(ColourName(label->get_color()), rate.colour) << rate.fps;
        // Searching backwards from position 0 makes this a test of the beginning only: "20" must
        // lead the text, whatever decimals or words follow.
        EXPECT_EQ(brisol::StringToUTF8(label->get_text().Get()).rfind(std::to_string(int(rate.fps)), 0), 0u)
            << brisol::StringToUTF8(label->get_text().Get());
        OrvexEngine::Object::DestroyImmediate(holder);
    }
}

// A stopped clock takes no game time: its frames count as 0, not as a
// division by zero, and they reach the graph as such.
TEST_F(FrameRateDisplayTest, AtTimeScaleZeroTheSamplesAreZeroAndReachTheGraph)
{
    const Ref<Game::FrameRateGraph> graph = Make("Graph")->AddComponent<Game::FrameRateGraph>();
    const Ref<OrvexEngine::GameObject> holder = Make("FrameRate");
    holder->AddComponent<Toolkit::UITextLabel>();
    const Ref<FrameRateLabel> counter = holder->AddComponent<FrameRateLabel>();
    Frame(0.02);
    Frame(0.02);
    ASSERT_EQ(Game::FrameRateGraph::get_Instance().Get(), graph.Get());
    // Samples up to here were taken with the clock running, so only those from this index on are
    // expected to be 0.
    const int32_t before = graph->samples->get_Count();
    EXPECT_GE(before, 1);
    const float accumulated = counter->Accumulated;
    const int32_t frames = counter->Frames;
    OrvexEngine::Time::set_timeScale(0.0f);
    RunAt(50, 0.2);
    ASSERT_GT(graph->samples->get_Count(), before);
    for (int32_t i = before; i < graph->samples->get_Count(); ++i)
        EXPECT_EQ(graph->samples->get_Item(i), 0.0f) << i;
    // The sum stands still while the frame count grows: a stopped frame adds 0 but still counts,
    // and so pulls the average down.
    EXPECT_EQ(counter->Accumulated, accumulated);
    EXPECT_GT(counter->Frames, frames);
    m_Log.Take();
}

// The window shows 0 before its first sample, then tints against the target:
// with 45 yellow from 22 (the whole half), green from 45, red below 22.
TEST_F(FrameRateDisplayTest, TheWindowShowsZeroFirstThenTintsAgainstTheTargetsWholeHalf)
{
    // Half of 45 is 22.5, cut to 22. Were the fraction kept, the case at 22 below would turn red
    // instead of yellow.
    OrvexEngine::Application::set_targetFrameRate(45);
    const Ref<FrameRateWindow> window = Make("Window")->AddComponent<FrameRateWindow>();
    Frame(0.02);
    EXPECT_EQ(brisol::StringToUTF8(window->FpsText.Get()), "0.0");
    EXPECT_EQ(ColourName(window->TextColor), "red");
    OrvexEngine::Object::DestroyImmediate(window->get_gameObject());
    for (const RateCase& rate :
         {RateCase{21, "red"}, RateCase{22, "yellow"}, RateCase{44, "yellow"}, RateCase{45, "green"}})
    {
        RunAt(rate.fps, 0.5);
        const Ref<FrameRateWindow> timed = Make("Window")->AddComponent<FrameRateWindow>();
        // Just over half a second: at 21 frames a second this runs 12 frames, about 0.57 seconds,
        // enough for a first sample.
        RunAt(rate.fps, 0.55);
        EXPECT_EQ(ColourName(timed->TextColor), rate.colour) << rate.fps;
        EXPECT_EQ(brisol::StringToUTF8(timed->FpsText.Get()), std::to_string(int(rate.fps)) + ".0");
        OrvexEngine::Object::DestroyImmediate(timed->get_gameObject());
    }
}

TEST_F(FrameRateDisplayTest, TheWindowsDigitsAreClampedToNoneAndTenAndItsTargetDefaultsToSixty)
{
    const Ref<FrameRateWindow> window = Make("Window")->AddComponent<FrameRateWindow>();
    Frame(0.02);
    struct DigitsCase
    {
        int32_t decimals;
        const char* text;
    };
    // The sum of 60 over 2 frames gives 30. Twelve digits are cut to ten and -1 is raised to none,
    // but only for the text: the field keeps the value it was given.
    for (const DigitsCase& digits :
         {DigitsCase{12, "30.0000000000"}, DigitsCase{-1, "30"}, DigitsCase{2, "30.00"}})
    {
        window->Decimals = digits.decimals;
        window->Accumulated = 60.0f;
        window->Frames = 2;
        window->Refresh();
        EXPECT_EQ(brisol::StringToUTF8(window->FpsText.Get()), digits.text) << digits.decimals;
        EXPECT_EQ(window->Decimals, digits.decimals);
    }
    // With no usable target the limits are 60 and its half, 30, so 59 falls between them and is
    // yellow.
    OrvexEngine::Application::set_targetFrameRate(0);
    window->Accumulated = 59.0f;
    window->Frames = 1;
    window->Refresh();
    EXPECT_EQ(ColourName(window->TextColor), "yellow") << "59 is below the default 60";
}

// Anchored to the bottom-left at start: its height above the screen's
// bottom edge less the offset (by default 10 units below it).
TEST_F(FrameRateDisplayTest, TheWindowStartsAnchoredToTheBottomLeft)
{
    const Ref<FrameRateWindow> window = Make("Window")->AddComponent<FrameRateWindow>();
    Frame(0.02);
    EXPECT_EQ(window->WindowRect.x, 0.0f);
    // 50 is the window's height and 10 the default offset, so on a screen 600 high the window
    // starts at 560 and its last 10 units lie below the edge.
    EXPECT_EQ(window->WindowRect.y, static_cast<float>(OrvexEngine::Screen::get_height()) - 50.0f + 10.0f);
    EXPECT_EQ(window->WindowRect.width, 75.0f);
}
} // namespace
