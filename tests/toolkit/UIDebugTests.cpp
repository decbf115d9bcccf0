/*
 * Runs the debug helper on the frame loop and checks its two outputs: the bounded list of logged
 * lines and the segments drawn for a bounds. For drawing, the engine's line call is replaced by a
 * recorder that fills a static list, which the test compares in order.
 */
#include "tests/support/FrameFixture.h"

#include "Runtime/Mono/InternalCallRegistry.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/Color.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIDebug.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{

using brisol::Ref;
using OrvexEngine::Bounds;
using OrvexEngine::Color;
using OrvexEngine::Vector3;
using Toolkit::UIDebug;

struct DrawnLine
{
    float x0, y0, z0, x1, y1, z1;
    bool red;

    // Floats are compared exactly, which works because the expected coordinates are small whole
    // numbers.
    friend bool operator==(const DrawnLine&, const DrawnLine&) = default;
};

std::vector<DrawnLine>& DrawnLines()
{
    static std::vector<DrawnLine> lines;
    return lines;
}

// Copies the coordinates out of the pointers during the call and reduces the colour to one flag,
// true only for fully opaque pure red. The last two arguments are ignored.
void RecordDrawLine(const Vector3* start, const Vector3* end, const Color* color, float, int32_t)
{
    const bool red = color->r == 1.0f && color->g == 0.0f && color->b == 0.0f && color->a == 1.0f;
    DrawnLines().push_back({start->x, start->y, start->z, end->x, end->y, end->z, red});
}

class DebugHelperOnTheLoop : public FrameFixture
{
protected:
    // Both class sets are registered before the base fixture starts the loop.
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        Toolkit::RegisterToolkitClasses();
        FrameFixture::SetUp();
    }
    // Class statics are reset while the frame fixture is still up, so that state kept by one test
    // does not reach the next.
    void TearDown() override
    {
        brisol::ResetClassStatics();
        FrameFixture::TearDown();
    }
};

TEST_F(DebugHelperOnTheLoop, ThirtyLinesKeepTheLastTwentyOneInOrderOnOneObject)
{
    for (int line = 0; line < 30; ++line)
        UIDebug::Log(brisol::NewStringFromUTF8(("line " + std::to_string(line)).c_str()));

    std::vector<std::string> kept;
    for (int32_t index = 0; index < UIDebug::get_lines()->get_Count(); ++index)
        kept.push_back(UIDebug::get_lines()->get_Item(index)->ToUTF8());
    std::vector<std::string> expected;
    for (int line = 9; line < 30; ++line)
        expected.push_back("line " + std::to_string(line));
    EXPECT_EQ(kept, expected);

    ASSERT_TRUE(UIDebug::get_instance());
    EXPECT_EQ(UIDebug::get_instance()->get_gameObject()->get_name()->ToUTF8(),
              Toolkit::Literals::kDebugObjectName);
    EXPECT_EQ(OrvexEngine::Object::FindObjectsOfType<UIDebug>()->GetLength(), 1);
}

TEST_F(DebugHelperOnTheLoop, BoundsAreFourRedSegmentsInTheCentresPlane)
{
    DrawnLines().clear();
    RegisterInternalCall("OrvexEngine.Debug::INTERNAL_CALL_DrawLine", &RecordDrawLine);
    // Centre (1, 2, 3), half size (2, 1, 5): the rectangle x in [-1, 3], y in [1, 3] at z = 3.
    UIDebug::DrawBounds(Bounds(Vector3(1.0f, 2.0f, 3.0f), Vector3(4.0f, 2.0f, 10.0f)));
    // The order is part of the check: bottom, left, right, top. The depth of 10 plays no part, as
    // z stays at the centre's 3.
    EXPECT_THAT(DrawnLines(), ::testing::ElementsAre(
                                  DrawnLine{-1, 1, 3, 3, 1, 3, true}, DrawnLine{-1, 1, 3, -1, 3, 3, true},
                                  DrawnLine{3, 1, 3, 3, 3, 3, true}, DrawnLine{-1, 3, 3, 3, 3, 3, true}));
}

} // namespace
