/*
 * Checks the arithmetic by which a GUILayoutBlock measures its children and divides the space it
 * is given. Blocks are built directly with the fixture's helpers, without going through
 * GUILayoutUtility's event handling. Some tests run the full measure and place sequence through
 * LayOut, others call a single step to look at its intermediate result. Outcomes are read from the
 * fields the steps leave behind: limits, own margin and rectangles. The last test covers the
 * cursor that hands recorded children out again in later events.
 */
#include "tests/scriptapi/IMGUI/Layout/LayoutFixture.h"

namespace
{

using namespace OrvexEngine;

class LayoutBlockTest : public LayoutTest
{
};

TEST_F(LayoutBlockTest, ARowSharesItsWidthByTheChildrensLimitsAndWeights)
{
    struct Case
    {
        const char* name;
        float minWidth;
        float maxWidth;
        int32_t firstWeight;
        int32_t secondWeight;
        float rowWidth;
        float firstWidth;
        float secondWidth;
    };
    // (100 - 40) / (120 - 40) = 0.75 of each range; 100 beyond the maximums
    // goes 1 : 3.
    const Case cases[] = {
        {"between the limits", 20, 60, 0, 0, 100, 50, 50},
        {"beyond the maximums", 100, 100, 1, 3, 300, 125, 175},
        {"below the minimums", 20, 60, 0, 0, 30, 20, 20},
    };
    // In the second case 300 - 200 leaves 100, shared as 25 and 75, hence 125 and 175. In the
    // third the children keep their minimum of 20 each, although 40 is more than the row's 30.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        brisol::Ref<GUILayoutItem> first = Item(c.minWidth, c.maxWidth, 10, 10);
        brisol::Ref<GUILayoutItem> second = Item(c.minWidth, c.maxWidth, 10, 10);
        first->stretchWidth = c.firstWeight;
        second->stretchWidth = c.secondWeight;
        brisol::Ref<GUILayoutBlock> row = Row({first, second});
        LayOut(*row, c.rowWidth, 10);
        EXPECT_EQ(first->rect.x, 0.0f);
        EXPECT_EQ(first->rect.width, c.firstWidth);
        // With neither margins nor spacing, the second child starts exactly where the first one
        // ends.
        EXPECT_EQ(second->rect.x, c.firstWidth);
        EXPECT_EQ(second->rect.width, c.secondWidth);
    }
}

TEST_F(LayoutBlockTest, PositionsAlongTheGroupRoundHalvesToEvenAndAcrossStayExact)
{
    struct Case
    {
        float width;
        float rounded;
    };
    // Rounding halves upwards would turn 12.5 into 13 and 2.5 into 3, so those two cases tell the
    // rules apart; 13.5 gives 14 under both.
    for (const Case c : {Case{12.5f, 12.0f}, Case{13.5f, 14.0f}, Case{2.5f, 2.0f}, Case{12.4f, 12.0f}})
    {
        SCOPED_TRACE(c.width);
        brisol::Ref<GUILayoutItem> first = Item(c.width, c.width, 0, 0);
        brisol::Ref<GUILayoutItem> second = Item(c.width, c.width, 0, 0);
        brisol::Ref<GUILayoutBlock> row = Row({first, second});
        // Equal limits and twice the width mean each child gets exactly its own size, so a
        // difference in the result can only come from rounding.
        LayOut(*row, 2 * c.width, 0);
        EXPECT_EQ(first->rect.width, c.rounded);
        EXPECT_EQ(second->rect.x, c.rounded);
    }
    // The horizontal direction runs across a column, so here 12.5 must survive unrounded.
    brisol::Ref<GUILayoutItem> spanning = Item(0, 100, 0, 0);
    brisol::Ref<GUILayoutBlock> column = Column({spanning});
    LayOut(*column, 12.5f, 0);
    EXPECT_EQ(spanning->rect.width, 12.5f);
}

TEST_F(LayoutBlockTest, NeighboursInARowShareTheLargerMarginAndASpacerAddsOnlyItsWidth)
{
    // The facing margins are 4 on this item's right and 6 on the second item's left; the larger,
    // 6, is the one that counts.
    brisol::Ref<GUILayoutItem> first = Item(10, 10, 5, 5, StyleWithMargin(2, 4, 0, 0));
    // The spacer style is what makes the block treat this item as a spacer, not its size or its
    // type.
    brisol::Ref<GUILayoutItem> spacer = Item(7, 7, 0, 0, GUILayoutUtility::get_spacerStyle());
    brisol::Ref<GUILayoutItem> second = Item(10, 10, 5, 5, StyleWithMargin(6, 1, 0, 0));
    brisol::Ref<GUILayoutBlock> row = Row({first, spacer, second});
    row->spacing = 3;
    row->MeasureWidth();
    // 10 and the spacing, the spacer alone, then 6 (not 4 + 6), 10 and the
    // spacing, less one spacing.
    EXPECT_EQ(row->minWidth, 10 + 3 + 7 + 6 + 10 + 3 - 3.0f);
    // The outer margins are not the row's to place: they pass up.
    EXPECT_EQ(row->ownMargin->get_left(), 2);
    // Each side comes from the outermost child there: left 2 from the first item, right 1 from the
    // last.
    EXPECT_EQ(row->ownMargin->get_right(), 1);
    row->PlaceHorizontally(0, row->minWidth);
    EXPECT_EQ(first->rect.x, 0.0f);
    EXPECT_EQ(spacer->rect.x, 13.0f);
    EXPECT_EQ(second->rect.x, 13 + 7 + 3 + 6.0f);
}

TEST_F(LayoutBlockTest, AColumnWithoutStylePassesItsChildrensMarginsUpToItsParent)
{
    brisol::Ref<GUILayoutItem> upper = Item(10, 10, 5, 5, StyleWithMargin(4, 2, 0, 0));
    brisol::Ref<GUILayoutItem> lower = Item(10, 10, 5, 5, StyleWithMargin(4, 3, 0, 0));
    brisol::Ref<GUILayoutBlock> column = Column({upper, lower});
    brisol::Ref<GUILayoutBlock> row = Row({column});
    // The row gets a real style so that it is not styleless too; the margins passed up by the
    // column then show as an offset inside it.
    row->set_style(brisol::New<GUIStyle>());
    LayOut(*row, 100, 100);
    EXPECT_EQ(column->ownMargin->get_left(), 4);
    // The children's right margins are 2 and 3, and the column reports the smaller one.
    EXPECT_EQ(column->ownMargin->get_right(), 2);
    EXPECT_EQ(column->rect.x, 4.0f);
    // The margin is applied once, by the row. Were the column to apply it again, the children
    // would sit at 8.
    EXPECT_EQ(upper->rect.x, 4.0f);
    EXPECT_EQ(lower->rect.x, 4.0f);
}

TEST_F(LayoutBlockTest, AHeightParameterKeepsAStylelessColumnsMarginsInsideAsPadding)
{
    brisol::Ref<GUILayoutItem> child = Item(10, 10, 5, 5, StyleWithMargin(4, 4, 0, 0));
    brisol::Ref<GUILayoutBlock> column = Column({child});
    // The parameter concerns height only, yet it changes how the horizontal margins are treated.
    column->ApplyParams(Params({FloatParam(GUILayoutParamKind::MinHeight, 20)}));
    column->MeasureWidth();
    EXPECT_EQ(column->ownMargin->get_left(), 0);
    // The margins now count inside the column: 4 + 10 + 4 = 18, with nothing left to pass up.
    EXPECT_EQ(column->minWidth, 18.0f);
}

TEST_F(LayoutBlockTest, AGroupWithoutChildrenMeasuresToItsPaddingAndKeepsItsWeights)
{
    brisol::Ref<GUILayoutBlock> block = Column({});
    // The order is left, right, top, bottom: 3 + 5 gives the width of 8 and 2 + 7 the height of 9.
    block->set_style(StyleWithPadding(3, 5, 2, 7));
    block->stretchWidth = 2;
    block->MeasureWidth();
    block->MeasureHeight();
    EXPECT_EQ(block->minWidth, 8.0f);
    EXPECT_EQ(block->maxWidth, 8.0f);
    EXPECT_EQ(block->minHeight, 9.0f);
    EXPECT_EQ(block->maxHeight, 9.0f);
    // With no children to derive a weight from, the one set beforehand must not be reset by
    // measuring.
    EXPECT_EQ(block->stretchWidth, 2);
}

TEST_F(LayoutBlockTest, AColumnStacksItsChildrenInsideItsPadding)
{
    brisol::Ref<GUILayoutItem> upper = Item(10, 50, 12, 12);
    brisol::Ref<GUILayoutItem> lower = Item(10, 50, 8, 8);
    brisol::Ref<GUILayoutBlock> column = Column({upper, lower});
    column->set_style(StyleWithPadding(3, 5, 2, 7));
    column->spacing = 4;
    LayOut(*column, 40, 100);
    // Spacing counts only between the two children, not after the last one, giving 33.
    EXPECT_EQ(column->minHeight, 2 + 12 + 4 + 8 + 7.0f);
    EXPECT_EQ(upper->rect.y, 2.0f);
    // The column received 100 but needs 33. The upper child still takes just 12, because its
    // limits are equal and it has no stretch weight.
    EXPECT_EQ(lower->rect.y, 2 + 12 + 4.0f);
    EXPECT_EQ(upper->rect.x, 3.0f);
    EXPECT_EQ(upper->rect.width, 40 - 5 - 3.0f);
}

TEST_F(LayoutBlockTest, ARequestBeyondTheRecordedChildrenRaisesTheMismatchError)
{
    brisol::Ref<GUILayoutItem> only = Item(1, 1, 1, 1);
    brisol::Ref<GUILayoutBlock> block = Column({only});
    // Set so that the error text below has a definite event type to name: 7 is Repaint's number.
    SetEventType(EventType::Repaint);
    EXPECT_EQ(block->NextItem().Get(), only.Get());
    try
    {
        block->NextItem();
        FAIL() << "a second request passed";
    }
    catch (const brisol::ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), brisol::ArgumentException::StaticClass());
        const std::string message = raised.GetException()->GetMessageUTF8();
        // The position counts from zero while the recorded figure is a total, so both read 1 here.
        // The trailing spaces keep 1 from matching the start of a longer number.
        EXPECT_NE(message.find("item 1 "), std::string::npos) << message;
        EXPECT_NE(message.find("recorded 1 "), std::string::npos) << message;
        EXPECT_NE(message.find("type 7"), std::string::npos) << message;
    }
    // Rewinding makes the children available again from the first, even after a request that
    // raised.
    block->Rewind();
    EXPECT_EQ(block->NextItem().Get(), only.Get());
}

} // namespace
