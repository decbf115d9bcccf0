/*
 * Sends a press, a drag and a third pass through the slider handler with a thumb larger than the
 * slider's range, and checks the value after the press and the drag. Each pass sets up one event
 * and a newly built handler then processes it, so only the GUI state outside the handler and the
 * value passed back in link the steps. A case therefore has to run its passes in this order.
 */
#include "scriptapi/SliderHandler.h"
#include "tests/scriptapi/IMGUI/Controls/ControlsFixture.h"

#include <algorithm>

namespace
{

using brisol::Ref;
using OrvexEngine::GUIStyle;
using OrvexEngine::Rect;

// A bar whose thumb stands for more than the whole range (a view larger than
// its content): wherever it is pressed or dragged, the value stays between
// the bar's ends.
class OversizedThumbTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        m_Bar = MakeStyle("bar");
        m_Thumb = MakeStyle("barthumb", 5);
    }

    float Slide(float value, float start, float end)
    {
        // The thumb size of 50 is five times the span of 10 that the cases use, which makes it
        // oversized.
        OrvexEngine::SliderHandler handler(Rect(0.0f, 0.0f, 110.0f, 20.0f), value, 50.0f, start, end, m_Bar,
                                           m_Thumb, true, 3);
        return handler.Handle();
    }

    Ref<GUIStyle> m_Bar, m_Thumb;
};

TEST_F(OversizedThumbTest, PressesAndDragsKeepTheValueBetweenTheEnds)
{
    struct Case
    {
        float start;
        float end;
        float pressX;
        float dragX;
    };
    const Case cases[] = {{0.0f, 10.0f, 55.0f, 75.0f},
                          {0.0f, 10.0f, 105.0f, 2.0f},
                          {10.0f, 0.0f, 55.0f, 75.0f},
                          {10.0f, 0.0f, 2.0f, 105.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << ", press " << c.pressX);
        // Two cases run from 10 down to 0, so the bounds are sorted first. Checking against start
        // and end directly would ask for a value of at least 10 and at most 0.
        const float low = std::min(c.start, c.end);
        const float high = std::max(c.start, c.end);
        Pass(0, c.pressX, 10.0f);
        float value = Slide(0.0f, c.start, c.end);
        EXPECT_GE(value, low);
        EXPECT_LE(value, high);
        Pass(3, c.dragX, 10.0f);
        value = Slide(value, c.start, c.end);
        EXPECT_GE(value, low);
        EXPECT_LE(value, high);
        Pass(1, c.dragX, 10.0f);
        Slide(value, c.start, c.end);
    }
}

} // namespace
