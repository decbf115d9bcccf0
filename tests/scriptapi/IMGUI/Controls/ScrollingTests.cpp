/*
 * Checks scrollbars, scroll areas and sliders over several event passes. A test feeds the value
 * returned by one pass into the next, as script code does, while drag, repeat and wheel state is
 * kept by the GUI between the calls. The clock is set by hand, so repeat timing is exact.
 * SliderTest reuses the bar styles but drives SliderHandler directly, without the end buttons.
 */
#include "platform/brisol/Array.h"
#include "scriptapi/GUIScrollAreaState.h"
#include "scriptapi/SliderHandler.h"
#include "tests/scriptapi/IMGUI/Controls/ControlsFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{

using brisol::Ref;
using OrvexEngine::GUI;
using OrvexEngine::GUIStyle;
using OrvexEngine::Rect;
using OrvexEngine::Vector2;

class ScrollingTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        m_Bar = MakeStyle("bar");
        m_Thumb = MakeStyle("barthumb", 5);
        m_Left = MakeStyle("barleftbutton");
        m_Right = MakeStyle("barrightbutton");
        // On the 200-wide bar these widths put the left button at 0 to 20 and the right one at 180
        // to 200. Mouse positions 10 and 190 in the tests are the middles of the two.
        m_Left->set_fixedWidth(20.0f);
        m_Right->set_fixedWidth(20.0f);
    }

    // A 200-wide bar over 0 to 100 with a thumb of 10, its end buttons 20 wide.
    float Bar(float value, float left = 0.0f, float right = 100.0f)
    {
        return GUI::ScrollbarCore(Rect(0.0f, 0.0f, 200.0f, 20.0f), value, 10.0f, left, right, m_Bar, m_Thumb,
                                  m_Left, m_Right, true);
    }

    Ref<GUIStyle> m_Bar, m_Thumb, m_Left, m_Right;
};

TEST_F(ScrollingTest, AHeldEndButtonStepsAtOnceThenAfterTheDelayThenAtTheRepeatRate)
{
    float value = 0.0f;
    Pass(0, 190.0f, 10.0f);
    value = Bar(value);
    // The press alone does not move the value; the first step comes with the repaint that follows.
    ASSERT_EQ(value, 0.0f);

    // Milliseconds since the press at which a repaint comes, and the value after it.
    struct Step
    {
        double at;
        float value;
    };
    // The value steps at once, then 250 ms after the press, then every 30 ms: 280 and 310. The
    // repaints at 249, 270 and 339 each come just before a step is due and must change nothing.
    const Step steps[] = {{0, 10},   {100, 10}, {249, 10}, {250, 20},
                          {270, 20}, {280, 30}, {310, 40}, {339, 40}};
    for (const Step& step : steps)
    {
        ClockAt(step.at);
        Pass(7, 190.0f, 10.0f);
        value = Bar(value);
        EXPECT_EQ(value, step.value) << "at " << step.at << " ms";
    }

    // Releasing has to clear both the repeating button and the hot control, or the bar would go on
    // holding the mouse.
    Pass(1, 190.0f, 10.0f);
    value = Bar(value);
    EXPECT_EQ(*GUI::scrollControlId, 0);
    EXPECT_EQ(FakeGUI::Get().hotControl, 0);
}

TEST_F(ScrollingTest, ASkinsBarsFindTheirPartsByName)
{
    Ref<OrvexEngine::GUISkin> skin = GUI::s_Skin.Get();
    skin->BuildStyleTable();
    struct Case
    {
        bool horizontal;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {true,
         {"horizontalscrollbar", "horizontalscrollbarthumb", "horizontalscrollbarleftbutton",
          "horizontalscrollbarrightbutton"}},
        {false,
         {"verticalscrollbar", "verticalscrollbarthumb", "verticalscrollbarupbutton",
          "verticalscrollbardownbutton"}},
    };
    for (const Case& c : cases)
    {
        Pass(7);
        const Rect position(0.0f, 0.0f, 100.0f, 100.0f);
        if (c.horizontal)
            GUI::HorizontalScrollbar(position, 0.0f, 10.0f, 0.0f, 100.0f, skin->hScrollbarStyle);
        else
            GUI::VerticalScrollbar(position, 0.0f, 10.0f, 0.0f, 100.0f, skin->vScrollbarStyle);
        std::vector<std::string> drawn;
        for (const FakeGUI::Draw& draw : FakeGUI::Get().draws)
            drawn.push_back(draw.style);
        // Compares order as well as names: background, thumb, then the two end buttons.
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST_F(ScrollingTest, AReversedBarsFirstButtonIncreasesTheValueWithinItsRange)
{
    Pass(0, 10.0f, 10.0f);
    float value = Bar(50.0f, 100.0f, 0.0f);
    Pass(7, 10.0f, 10.0f);
    value = Bar(value, 100.0f, 0.0f);
    // With the ends swapped the first button adds the step of 10, so 50 becomes 60.
    EXPECT_EQ(value, 60.0f);

    // The clamp runs from the right value to the left value less the size.
    Pass(7, 10.0f, 10.0f);
    // 95 plus 10 would be 105; the limit is 100 less the size of 10, so the result is 90.
    EXPECT_EQ(Bar(95.0f, 100.0f, 0.0f), 90.0f);
}

TEST_F(ScrollingTest, AViewThatFitsGetsNoBarsAndNoScroll)
{
    Pass(7);
    // The 80 by 80 view is smaller than the area both ways, so the scroll of 30 passed in has to
    // come back as 0, and the clip keeps the full 100 by 100.
    const Vector2 scrolled = GUI::BeginScrollArea(Rect(10.0f, 10.0f, 100.0f, 100.0f), Vector2(30.0f, 30.0f),
                                                  Rect(0.0f, 0.0f, 80.0f, 80.0f), false, false, m_Bar, m_Bar,
                                                  GUIStyle::get_none());
    GUI::EndScrollArea(true);
    EXPECT_EQ(scrolled.x, 0.0f);
    EXPECT_EQ(scrolled.y, 0.0f);
    ASSERT_EQ(FakeGUI::Get().clipPushes.size(), 1u);
    const FakeGUI::ClipPush clip = FakeGUI::Get().clipPushes[0];
    EXPECT_EQ(clip.screenRect.width, 100.0f);
    EXPECT_EQ(clip.screenRect.height, 100.0f);
    EXPECT_TRUE(FakeGUI::Get().draws.empty());
    EXPECT_EQ(FakeGUI::Get().clipPops, 1);
}

TEST_F(ScrollingTest, TheLayoutEventTakesTheIdsTheBarsTakeLater)
{
    const auto area = [this]
    {
        GUI::BeginScrollArea(Rect(0.0f, 0.0f, 100.0f, 100.0f), Vector2(0.0f, 0.0f),
                             Rect(0.0f, 0.0f, 80.0f, 80.0f), false, false, m_Bar, m_Bar,
                             GUIStyle::get_none());
        GUI::EndScrollArea(true);
        return FakeGUI::Get().nextControlID;
    };
    Pass(8);
    const int32_t afterLayout = area();
    Pass(7);
    EXPECT_EQ(area(), afterLayout);
    // The counter starts at 1 and ends at 8, so seven ids are taken in either pass. If layout took
    // fewer, controls after the area would change ids between layout and repaint.
    EXPECT_EQ(afterLayout, 1 + 1 + 6);
}

TEST_F(ScrollingTest, AWheelOverTheAreaMovesItFromTheNextBegin)
{
    const Rect position(0.0f, 0.0f, 100.0f, 100.0f);
    const Rect view(0.0f, 0.0f, 100.0f, 1000.0f);
    const Ref<GUIStyle> none = GUIStyle::get_none();

    InputEvent& wheel = Pass(6, 50.0f, 50.0f);
    // Set after Pass, which prepares the event record that this reference points to.
    wheel.delta = Vector2f(0.0f, 3.0f);
    // Begin still returns the old position, because the wheel is handled when the area ends.
    EXPECT_EQ(GUI::BeginScrollArea(position, Vector2(0.0f, 0.0f), view, false, false, none, none, none).y,
              0.0f);
    GUI::EndScrollArea(true);
    EXPECT_EQ(CurrentType(), 12);

    Pass(7);
    // Zero is passed in again, yet 60 comes back: the wheel's 3 units became 60 pixels that were
    // kept since the last pass. The clip offset is the negative of it, which moves the content up.
    EXPECT_EQ(GUI::BeginScrollArea(position, Vector2(0.0f, 0.0f), view, false, false, none, none, none).y,
              60.0f);
    GUI::EndScrollArea(true);
    EXPECT_EQ(FakeGUI::Get().clipPushes.back().scrollOffset.y, -60.0f);

    // Outside the area the wheel is left to others.
    InputEvent& beside = Pass(6, 150.0f, 50.0f);
    beside.delta = Vector2f(0.0f, 3.0f);
    GUI::BeginScrollArea(position, Vector2(0.0f, 60.0f), view, false, false, none, none, none);
    GUI::EndScrollArea(true);
    // At x 150 the mouse is beside the 100-wide area, so the event keeps its type.
    EXPECT_EQ(CurrentType(), 6);
}

TEST_F(ScrollingTest, EndingAScrollAreaThatWasNeverBegunRaises)
{
    Pass(7);
    const RaisedScriptException raised = CatchRaised([] { GUI::EndScrollArea(true); });
    EXPECT_EQ(raised.exceptionClass, brisol::InvalidOperationException::StaticClass());
}

class SliderTest : public ScrollingTest
{
protected:
    float Slide(Rect position, float value, float start, float end)
    {
        // A new handler is built for every event, so a drag can only continue through state kept
        // under the control id. The id is fixed at 3 for that reason.
        OrvexEngine::SliderHandler handler(position, value, 0.0f, start, end, m_Bar, m_Thumb, true, 3);
        return handler.Handle();
    }
};

TEST_F(SliderTest, DraggingRightOnAReversedSliderLowersTheValue)
{
    const Rect track(0.0f, 0.0f, 110.0f, 20.0f);
    // 100 pixels for 0 to 100 after the 10-pixel thumb: a pixel per value.
    Pass(0, 55.0f, 10.0f);
    // At value 50 the 10-pixel thumb covers 50 to 60, so the press at 55 grabs it. Dragging 20
    // pixels right lowers the value by 20 to 30, and a drag far beyond the track stops at 0.
    float value = Slide(track, 50.0f, 100.0f, 0.0f);
    Pass(3, 75.0f, 10.0f);
    value = Slide(track, value, 100.0f, 0.0f);
    EXPECT_EQ(value, 30.0f);
    Pass(3, 500.0f, 10.0f);
    EXPECT_EQ(Slide(track, value, 100.0f, 0.0f), 0.0f);
}

TEST_F(SliderTest, WithNoRoomToMoveTheValueStays)
{
    // The thumb fills the track: no pixel is left for any value.
    const Rect track(0.0f, 0.0f, 10.0f, 20.0f);
    Pass(0, 5.0f, 10.0f);
    float value = Slide(track, 40.0f, 0.0f, 100.0f);
    EXPECT_EQ(value, 40.0f);
    // The track is 10 wide and so is the thumb, which leaves zero pixels per value. Dividing the
    // mouse movement by that would give infinity or NaN, so the value must stay at 40. The drag
    // still uses the event.
    Pass(3, 9.0f, 10.0f);
    value = Slide(track, value, 0.0f, 100.0f);
    EXPECT_EQ(value, 40.0f);
    EXPECT_FALSE(std::isnan(value));
    EXPECT_EQ(CurrentType(), 12);
}

TEST_F(SliderTest, ASliderWithoutRangeIgnoresPressesAndDrawsNoThumb)
{
    const Rect track(0.0f, 0.0f, 110.0f, 20.0f);
    Pass(0, 55.0f, 10.0f);
    // Start and end are both 5, so there is nothing to drag: the press stays unused for other
    // controls, and repaint draws only the background.
    EXPECT_EQ(Slide(track, 5.0f, 5.0f, 5.0f), 5.0f);
    EXPECT_EQ(CurrentType(), 0);
    Pass(7, 55.0f, 10.0f);
    Slide(track, 5.0f, 5.0f, 5.0f);
    ASSERT_EQ(FakeGUI::Get().draws.size(), 1u);
    EXPECT_EQ(FakeGUI::Get().draws[0].style, "bar");
}

} // namespace
