/*
 * Checks how a scroll block keeps apart the size it takes in its parent and the size of the
 * content inside it. ScrollAround builds a block with one item of fixed size and bars 15 thick,
 * and the tests then run the measuring and placing steps on it. Placing on each axis settles
 * whether that axis needs a bar, the outer rectangle and the client size. Since a bar on one axis
 * takes room on the other, the order of the steps matters.
 */
#include "scriptapi/GUIScrollBlock.h"
#include "tests/scriptapi/IMGUI/Layout/LayoutFixture.h"

namespace
{

using namespace OrvexEngine;

class ScrollBlockTest : public LayoutTest
{
protected:
    static constexpr float kBarThickness = 15;

    // A scroll area's block as the laid-out scroll area sets it up, around
    // content of the given size.
    static brisol::Ref<GUIScrollBlock> ScrollAround(float contentWidth, float contentHeight,
                                                    brisol::Ref<GUILayoutItem>* content = nullptr)
    {
        brisol::Ref<GUIScrollBlock> block = brisol::New<GUIScrollBlock>();
        block->vertical = true;
        block->resetCoordinates = true;
        block->stretchWidth = 1;
        block->stretchHeight = 1;
        block->horizontalBarStyle = brisol::New<GUIStyle>();
        // A bar's thickness lies across its direction: a height for the horizontal bar, a width
        // for the vertical one.
        block->horizontalBarStyle->set_fixedHeight(kBarThickness);
        block->verticalBarStyle = brisol::New<GUIStyle>();
        block->verticalBarStyle->set_fixedWidth(kBarThickness);
        // Equal limits mean the content cannot shrink to fit, so an overflow has to show up as a
        // bar.
        brisol::Ref<GUILayoutItem> item = Item(contentWidth, contentWidth, contentHeight, contentHeight);
        block->Append(item);
        if (content != nullptr)
            *content = item;
        return block;
    }
};

TEST_F(ScrollBlockTest, WideContentAsksLittleGetsAHorizontalBarAndItsFullWidthInside)
{
    brisol::Ref<GUILayoutItem> content;
    brisol::Ref<GUIScrollBlock> block = ScrollAround(500, 20, &content);
    block->MeasureWidth();
    // A block that can scroll does not force its parent to be 500 wide; it asks only for the
    // scroll limit.
    EXPECT_EQ(block->minWidth, GUIScrollBlock::kScrollLimit);
    block->PlaceHorizontally(0, 200);
    EXPECT_TRUE(block->needsHorizontalBar);
    EXPECT_EQ(block->rect.width, 200.0f);
    // Inside, the content keeps its 500 although the block itself is 200 wide.
    EXPECT_EQ(block->clientWidth, 500.0f);
    EXPECT_EQ(content->rect.width, 500.0f);
    // Must follow the horizontal placement, which is where the need for the horizontal bar is
    // decided.
    block->MeasureHeight();
    // The bar's height counts towards the height asked for, and the scroll
    // limit applies after it.
    EXPECT_EQ(block->measuredMinHeight, 20.0f);
    EXPECT_EQ(block->maxHeight, 20 + kBarThickness);
    // The maximum is 20 + 15 = 35, while the minimum is cut down to the limit.
    EXPECT_EQ(block->minHeight, GUIScrollBlock::kScrollLimit);
}

TEST_F(ScrollBlockTest, NarrowContentGetsNoBarAndTheWidthLessAnAlwaysShownVerticalBar)
{
    brisol::Ref<GUIScrollBlock> block = ScrollAround(100, 20);
    // Set by hand before the layout, as for an area that shows its vertical bar regardless of
    // content.
    block->needsVerticalBar = true;
    LayOut(*block, 200, 100);
    EXPECT_FALSE(block->needsHorizontalBar);
    EXPECT_EQ(block->clientWidth, 200 - kBarThickness);
    // The content is only 20 high, but the client area fills the whole 100 of the block.
    EXPECT_EQ(block->clientHeight, 100.0f);
}

TEST_F(ScrollBlockTest, ParametersFixWhatTheAreaAsksOfItsParent)
{
    brisol::Ref<GUIScrollBlock> wide = ScrollAround(500, 20);
    wide->ApplyParams(Params({FloatParam(GUILayoutParamKind::MinWidth, 150)}));
    wide->MeasureWidth();
    // An explicit minimum replaces the small scroll limit that such wide content would otherwise
    // ask for.
    EXPECT_EQ(wide->minWidth, 150.0f);

    brisol::Ref<GUIScrollBlock> tall = ScrollAround(100, 500);
    tall->ApplyParams(Params({FloatParam(GUILayoutParamKind::FixedHeight, 300)}));
    LayOut(*tall, 200, 300);
    EXPECT_EQ(tall->stretchHeight, 0);
    EXPECT_EQ(tall->maxHeight, 300.0f);
    EXPECT_EQ(tall->rect.height, 300.0f);
    // The fixed height binds the outer block alone; the content still gets its 500.
    EXPECT_EQ(tall->clientHeight, 500.0f);
}

TEST_F(ScrollBlockTest, ContentTooTallMakesRoomForTheVerticalBarButNotBelowItsOwnWidth)
{
    struct Case
    {
        float contentWidth;
        float clientWidth;
    };
    // The vertical bar leaves 200 - 15 = 185. Content of 100 gets all of that, while content of
    // 190 stays at 190, since the client width never drops below what the content needs.
    for (const Case c : {Case{100, 200 - kBarThickness}, Case{190, 190}})
    {
        SCOPED_TRACE(c.contentWidth);
        brisol::Ref<GUILayoutItem> content;
        brisol::Ref<GUIScrollBlock> block = ScrollAround(c.contentWidth, 500, &content);
        LayOut(*block, 200, 100);
        // Content of 190 fits the 200 given, so no horizontal bar appears even though the vertical
        // bar takes 15 of it.
        EXPECT_FALSE(block->needsHorizontalBar);
        EXPECT_EQ(block->clientWidth, c.clientWidth);
        EXPECT_EQ(block->rect.width, 200.0f);
        EXPECT_EQ(block->rect.height, 100.0f);
        EXPECT_EQ(block->clientHeight, 500.0f);
        EXPECT_EQ(content->rect.height, 500.0f);
    }
}

} // namespace
