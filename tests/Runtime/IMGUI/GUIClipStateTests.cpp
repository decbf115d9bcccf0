/*
 * Drives GUIClipState with hand-made events and checks how the mouse position and delta are
 * rewritten in place. BeginOnGUI puts the root clip on the stack, a Push makes the event local to
 * a new clip, and EndOnGUI gives back the screen values and reports an unbalanced stack, so the
 * order of calls matters throughout. Errors are read from a LogCapture created before the calls
 * that log. The last two tests cover the matrix that maps a rectangle onto the clip texture, and
 * the empty state kept by SetGUIClipRect.
 */
#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEvent.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

InputEvent EventAt(int32_t type, float x, float y, float dx = 0.0f, float dy = 0.0f)
{
    InputEvent event;
    event.type = type;
    event.mousePosition = Vector2f(x, y);
    event.delta = Vector2f(dx, dy);
    return event;
}

// Take empties the capture, so a call returns the errors logged since the previous one. Entries of
// other types are discarded along with them.
std::vector<std::string> Errors(LogCapture& log)
{
    std::vector<std::string> errors;
    for (const LogCapture::Entry& entry : log.Take())
        if (entry.type == kLogTypeError)
            errors.push_back(entry.message);
    return errors;
}

TEST(GUIClipState, UnderTheRootLocalCoordinatesAreScreenCoordinates)
{
    GUIClipState clip;
    InputEvent event = EventAt(kGUIMouseDown, 37.5f, -12.0f, 2.0f, 3.0f);
    clip.BeginOnGUI(event);
    EXPECT_EQ(event.mousePosition, Vector2f(37.5f, -12.0f));
    EXPECT_EQ(event.delta, Vector2f(2.0f, 3.0f));
    // The root neither shifts nor bounds a point, so even one far off the screen comes back
    // unchanged.
    EXPECT_EQ(clip.Unclip(Vector2f(-300.0f, 9000.0f)), Vector2f(-300.0f, 9000.0f));
    EXPECT_TRUE(clip.IsMouseInClip());
}

TEST(GUIClipState, AClipOverItsParentsLeftEdgeKeepsTheLocalCoordinatesOfVisiblePoints)
{
    GUIClipState clip;
    InputEvent event = EventAt(kGUIMouseDown, 115.0f, 130.0f);
    clip.BeginOnGUI(event);
    // This makes the event local to the outer clip: (115, 130) becomes (15, 30).
    clip.Push(event, Rectf{100.0f, 100.0f, 200.0f, 200.0f}, Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f),
              false);
    // The inner clip starts 40 left of the outer one: only its right 60 are visible.
    clip.Push(event, Rectf{-40.0f, 10.0f, 100.0f, 50.0f}, Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f), false);

    const GUIClipEntry& inner = *clip.GetTop();
    // Unclipped, the inner rectangle would span x from 60 to 160 on the screen. The outer clip
    // starts at 100, which leaves a width of 60; y starts at 100 + 10 and keeps its full height.
    EXPECT_EQ(inner.physicalRect, (Rectf{100.0f, 110.0f, 60.0f, 50.0f}));
    // The 40 cut off on the left is kept as a negative scroll offset. Without it local x would
    // count from the visible edge and give 15 instead of 15 + 40 = 55.
    EXPECT_EQ(inner.scrollOffset, Vector2f(-40.0f, 0.0f));
    // The point 15 into the outer clip is 55 into the inner one, as without the edge.
    EXPECT_EQ(event.mousePosition, Vector2f(55.0f, 20.0f));
    EXPECT_TRUE(clip.IsMouseInClip());
    // The visible part is given in local coordinates, so it starts at 40, where the cut ends.
    EXPECT_EQ(clip.GetVisibleRect(), (Rectf{40.0f, 0.0f, 60.0f, 50.0f}));
}

TEST(GUIClipState, AClipEntirelyOutsideItsParentIsEmptyAndNeverHoldsTheMouse)
{
    GUIClipState clip;
    InputEvent event = EventAt(kGUIMouseDown, 350.0f, 150.0f);
    clip.BeginOnGUI(event);
    clip.Push(event, Rectf{0.0f, 0.0f, 200.0f, 200.0f}, Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f), false);
    // The requested rectangle does contain the mouse at (350, 150), but its parent ends at x 200.
    // The overlap must be clamped to a width of 0, not 300 to 200 taken as a negative width.
    clip.Push(event, Rectf{300.0f, 100.0f, 100.0f, 100.0f}, Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f),
              false);
    EXPECT_EQ(clip.GetTop()->physicalRect.width, 0.0f);
    EXPECT_FALSE(clip.IsMouseInClip());
}

TEST(GUIClipState, PopsAndPushesOutOfBalanceAreReportedWithTheirTexts)
{
    LogCapture log;
    GUIClipState clip;
    InputEvent event = EventAt(kGUIRepaint, 0.0f, 0.0f);

    clip.BeginOnGUI(event);
    // Only the root is on the stack, and Pop refuses to remove it.
    clip.Pop(event);
    EXPECT_THAT(Errors(log), ElementsAre("Invalid GUIClip stack popping"));
    EXPECT_EQ(clip.GetCount(), 1u) << "the root stays";

    clip.Push(event, Rectf{0.0f, 0.0f, 10.0f, 10.0f}, Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f), false);
    // One Push without its Pop leaves two entries where a balanced frame leaves just the root.
    clip.EndOnGUI(event);
    EXPECT_THAT(Errors(log),
                ElementsAre("GUI Error: You are pushing more GUIClips than you are popping. Make "
                            "sure they are balanced)"));

    // Without BeginOnGUI there is no root on this stack. EndOnGUI reads that as too many pops, and
    // Push is refused.
    GUIClipState emptied;
    emptied.EndOnGUI(event);
    EXPECT_THAT(Errors(log),
                ElementsAre("GUI Error: You are popping more GUIClips than you are pushing. Make "
                            "sure they are balanced)"));
    emptied.Push(event, Rectf{0.0f, 0.0f, 10.0f, 10.0f}, Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f), false);
    EXPECT_THAT(Errors(log), ElementsAre("GUIClip pushing empty stack not allowed."));
}

TEST(GUIClipState, UsedAndIgnoredEventsEndWithoutABalanceCheck)
{
    LogCapture log;
    for (int32_t type : {kGUIUsed, kGUIIgnore})
    {
        GUIClipState clip;
        InputEvent event = EventAt(kGUIMouseDown, 0.0f, 0.0f);
        clip.BeginOnGUI(event);
        clip.Push(event, Rectf{0.0f, 0.0f, 10.0f, 10.0f}, Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f), false);
        // The type changes while a clip is still left on the stack. For a Repaint event that
        // leftover would be reported, and so would ending on an empty stack.
        event.type = type;
        clip.EndOnGUI(event);
        clip.EndOnGUI(event);
        clip.EndOnGUI(event);
    }
    EXPECT_THAT(Errors(log), IsEmpty());
}

TEST(GUIClipState, EndingTheFrameGivesTheEventBackItsScreenPositionAndMotion)
{
    GUIClipState clip;
    InputEvent event = EventAt(kGUIMouseDrag, 60.0f, 70.0f, 4.0f, -2.0f);
    clip.BeginOnGUI(event);
    clip.Push(event, Rectf{50.0f, 50.0f, 100.0f, 100.0f}, Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f), false);
    // The clip's corner is subtracted from the position: 60 - 50 and 70 - 50.
    EXPECT_EQ(event.mousePosition, Vector2f(10.0f, 20.0f));
    clip.Pop(event);
    clip.EndOnGUI(event);
    EXPECT_EQ(event.mousePosition, Vector2f(60.0f, 70.0f));
    // Clips without a matrix only move the origin, so the motion is the same at every step.
    EXPECT_EQ(event.delta, Vector2f(4.0f, -2.0f));
}

TEST(GUIClipState, AScrollWheelKeepsItsScrollAmountWhereAMouseMoveGetsLocalMotion)
{
    Matrix4x4f doubled;
    doubled.SetScale(Vector3f(2.0f, 2.0f, 1.0f));
    for (int32_t type : {kGUIScrollWheel, kGUIMouseDrag})
    {
        GUIClipState clip;
        InputEvent event = EventAt(type, 40.0f, 40.0f, 0.0f, 6.0f);
        clip.BeginOnGUI(event);
        clip.SetMatrix(event, doubled);
        EXPECT_EQ(event.mousePosition, Vector2f(20.0f, 20.0f));
        // A scale of 2 halves local distances: the position 40 becomes 20 and a drag of 6 becomes
        // 3. A wheel's delta is an amount to scroll, not a distance on the screen, so it stays 6.
        EXPECT_EQ(event.delta, type == kGUIScrollWheel ? Vector2f(0.0f, 6.0f) : Vector2f(0.0f, 3.0f));
    }
}

TEST(GUIClipState, AMatrixWithoutInverseIsRefusedAndTheOldOneStays)
{
    LogCapture log;
    GUIClipState clip;
    InputEvent event = EventAt(kGUIMouseDown, 10.0f, 10.0f);
    clip.BeginOnGUI(event);
    Matrix4x4f flat;
    // A zero scale on Z alone is enough to make the matrix singular, although X and Y would still
    // map back.
    flat.SetScale(Vector3f(1.0f, 1.0f, 0.0f));
    clip.SetMatrix(event, flat);
    EXPECT_THAT(Errors(log),
                ElementsAre("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be "
                            "invertible. Did you scale by 0 on Z-axis?"));
    // Element 10 is the Z scale: 1 in the matrix that was kept, 0 had the flat one been taken.
    EXPECT_EQ(clip.GetMatrix().GetPtr()[10], 1.0f);
}

TEST(GUIClipRect, ARectangleMapsOntoTheOpaqueInteriorOfTheClipTexture)
{
    const Rectf rect{20.0f, 40.0f, 100.0f, 50.0f};
    const Matrix4x4f matrix = CalculateGUIClipMatrix(rect);
    const Vector3f low = matrix.MultiplyPoint3(Vector3f(rect.x, rect.y, 0.0f));
    const Vector3f high = matrix.MultiplyPoint3(Vector3f(rect.x + rect.width, rect.y + rect.height, 0.0f));
    // The near corner lands on 1/16 and the far corner on 15/16, which leaves a border of 1/16 on
    // every side for points outside the rectangle.
    EXPECT_FLOAT_EQ(low.x, 0.0625f);
    EXPECT_FLOAT_EQ(low.y, 0.0625f);
    EXPECT_FLOAT_EQ(high.x, 0.9375f);
    EXPECT_FLOAT_EQ(high.y, 0.9375f);
    SetGUIClipRect(rect);
    EXPECT_FALSE(GUIClipRectIsEmpty());
}

TEST(GUIClipRect, AnEmptyRectangleLeavesNothingVisibleAndNoNaNInTheMatrix)
{
    for (const Rectf& empty :
         {Rectf{0.0f, 0.0f, 0.0f, 30.0f}, Rectf{15.0f, 5.0f, 30.0f, 0.0f}, Rectf{0.0f, 0.0f, -4.0f, -4.0f}})
    {
        // Spreading the 14/16 between those borders over a width or height of zero would need an
        // infinite scale, and a negative size would mirror the mapping. Such rectangles get a
        // matrix that sends the points to zero instead.
        const Matrix4x4f matrix = CalculateGUIClipMatrix(empty);
        for (float element : matrix.m_Data)
            EXPECT_TRUE(std::isfinite(element));
        // Every point lands on the transparent border texel (0, 0).
        const Vector3f mapped = matrix.MultiplyPoint3(Vector3f(empty.x + 1.0f, empty.y + 1.0f, 0.0f));
        EXPECT_EQ(mapped.x, 0.0f);
        EXPECT_EQ(mapped.y, 0.0f);
        // This state is kept outside any object, so it is set anew for each rectangle before it is
        // read.
        SetGUIClipRect(empty);
        EXPECT_TRUE(GUIClipRectIsEmpty());
    }
}
} // namespace
