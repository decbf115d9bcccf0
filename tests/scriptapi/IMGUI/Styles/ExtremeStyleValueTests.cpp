/*
 * Runs the measuring calls of a style over a table of extreme paddings, fixed sizes and font
 * sizes. It compares no results: a case passes when each call returns. Every case builds a new
 * style, so no value carries over to the next.
 */
#include "scriptapi/GUIContent.h"
#include "tests/scriptapi/IMGUI/Styles/StyleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
using brisol::Ref;
using OrvexEngine::GUIStyle;
using OrvexEngine::Vector2;

// Styles read from content or set by scripts may hold any value: measuring
// with them answers numbers (no undefined arithmetic), whatever they are.
TEST_F(StyleTest, MeasuringWithExtremeStyleValuesStaysDefined)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case
    {
        int32_t padding;
        float fixed;
        int32_t fontSize;
    };
    // Left and right padding are set alike, so their sum leaves the 32-bit range: twice the
    // maximum is 4294967294, and twice the minimum is -4294967296. The other rows bring in NaN,
    // both infinities and font sizes that are negative or very large.
    const Case cases[] = {{kMax, 0.0f, 0}, {kMin, 0.0f, 0},  {kMax, kNaN, -5},
                          {0, kInf, 0},    {0, -kInf, 800}, {kMin, 1e30f, kMin}};
    for (const Case& c : cases)
    {
        // Names the case in any failure message raised inside the loop.
        SCOPED_TRACE(testing::Message() << c.padding << " " << c.fixed << " " << c.fontSize);
        Ref<GUIStyle> style = brisol::New<GUIStyle>();
        for (Ref<OrvexEngine::RectOffset> offset : {style->get_padding(), style->get_margin(),
                                                     style->get_border(), style->get_overflow()})
        {
            offset->set_left(c.padding);
            offset->set_right(c.padding);
            offset->set_top(c.padding);
            offset->set_bottom(c.padding);
        }
        style->set_fixedWidth(c.fixed);
        // A fixed width of zero leaves the height unfixed too. NaN does not equal zero, so that
        // row gets a height of 10.
        style->set_fixedHeight(c.fixed == 0.0f ? 0.0f : 10.0f);
        style->set_fontSize(c.fontSize);
        // With wrapping on, the rows without a fixed height have a height that depends on the
        // width passed to CalcHeight.
        style->set_wordWrap(true);
        Ref<OrvexEngine::GUIContent> content = brisol::New<OrvexEngine::GUIContent>();
        content->set_text(brisol::NewStringFromUTF8("some text"));
        style->CalcSize(content);
        style->CalcScreenSize(Vector2(10.0f, 10.0f));
        style->CalcHeight(content, 100.0f);
        float minWidth = 0.0f;
        float maxWidth = 0.0f;
        style->CalcMinMaxWidth(content, minWidth, maxWidth);
        style->get_padding()->get_horizontal();
        style->get_padding()->get_vertical();
        style->get_lineHeight();
    }
}
} // namespace
