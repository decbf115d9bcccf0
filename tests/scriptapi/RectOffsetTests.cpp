/*
 * Checks a four-sided margin whose numbers live in a native record that the script object reaches
 * through m_NativeHandle. The tests do arithmetic on a live record, then release it through
 * Finalize and expect later calls to raise. Ownership decides that release: while m_SourceStyle is
 * set, Finalize leaves the record alone.
 */
#include "platform/brisol/Finalizers.h"
#include "platform/brisol/New.h"
#include "scriptapi/RectOffset.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/scriptapi/ValueTypeTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using OrvexEngine::Rect;
using OrvexEngine::RectOffset;

class RectOffsetTest : public ValueTypeCallsTest
{
};

void ExpectRect(Rect actual, Rect expected)
{
    EXPECT_TRUE(actual == expected) << actual.x << " " << actual.y << " " << actual.width << " "
                                    << actual.height;
}

TEST_F(RectOffsetTest, MarginsSumAndShrinkARectangle)
{
    // The arguments are left, right, top and bottom, so horizontal is 1 + 2 = 3 and vertical is 3
    // + 4 = 7.
    brisol::Ref<RectOffset> offset = brisol::New<RectOffset>(1, 2, 3, 4);
    EXPECT_EQ(offset->get_left(), 1);
    EXPECT_EQ(offset->get_bottom(), 4);
    EXPECT_EQ(offset->get_horizontal(), 3);
    EXPECT_EQ(offset->get_vertical(), 7);
    // Remove moves the corner by left and top and takes both sums off the size: x 0 + 1, y 0 + 3,
    // width 10 - 3, height 10 - 7.
    ExpectRect(offset->Remove(Rect(0.0f, 0.0f, 10.0f, 10.0f)), Rect(1.0f, 3.0f, 7.0f, 3.0f));

    brisol::Ref<RectOffset> other = brisol::New<RectOffset>(2, 3, 4, 5);
    ExpectRect(other->Remove(Rect(10.0f, 10.0f, 100.0f, 50.0f)), Rect(12.0f, 14.0f, 95.0f, 41.0f));
    EXPECT_EQ(brisol::StringToUTF8(other->ToString().Get()), "RectOffset(left 2, right 3, top 4, bottom 5)");
}

TEST_F(RectOffsetTest, ANewOffsetStartsAtZero)
{
    brisol::Ref<RectOffset> offset = brisol::New<RectOffset>();
    EXPECT_EQ(offset->get_left() | offset->get_right() | offset->get_top() | offset->get_bottom(), 0);
    offset->set_top(9);
    EXPECT_EQ(offset->get_vertical(), 9);
}

TEST_F(RectOffsetTest, AfterTheRecordIsFreedEveryCallRaisesInsteadOfReadingIt)
{
    brisol::Ref<RectOffset> offset = brisol::New<RectOffset>(1, 2, 3, 4);
    offset->Finalize();
    EXPECT_EQ(offset->m_NativeHandle, nullptr);
    // A second release finds nothing to free.
    offset->Finalize();
    // The unary plus turns each lambda into a plain function pointer, which gives the braced list
    // one element type to deduce.
    for (const auto& call : {+[](RectOffset& o) { o.get_left(); }, +[](RectOffset& o) { o.set_bottom(1); },
                             +[](RectOffset& o) { o.get_horizontal(); },
                             +[](RectOffset& o) { o.Remove(Rect(0.0f, 0.0f, 1.0f, 1.0f)); }})
    {
        const RaisedScriptException raised = CatchRaised([&] { call(*offset); });
        EXPECT_EQ(raised.exceptionClass, brisol::NullReferenceException::StaticClass());
        EXPECT_EQ(raised.message, "GetRef");
    }
}

TEST_F(RectOffsetTest, TheRuntimeFinalizesEveryOffsetItMakes)
{
    brisol::Ref<RectOffset> offset = brisol::New<RectOffset>(1, 2, 3, 4);
    EXPECT_TRUE(brisol::IsRegisteredForFinalize(offset.Get()));
}

TEST_F(RectOffsetTest, AnOffsetSharingAStylesRecordLeavesItToTheStyle)
{
    brisol::Ref<RectOffset> offset = brisol::New<RectOffset>(1, 2, 3, 4);
    offset->m_SourceStyle = brisol::New<RectOffset>();
    offset->Finalize();
    EXPECT_NE(offset->m_NativeHandle, nullptr);
    EXPECT_EQ(offset->get_right(), 2);
    // Without a source style the offset owns its record again, so this second Finalize is the one
    // that releases it.
    offset->m_SourceStyle = nullptr;
    offset->Finalize();
}

} // namespace
