/*
 * Measures and places a scroll area's content in four passes that depend on each other: width
 * measurement, horizontal placement, height measurement, vertical placement. The horizontal
 * placement decides needsHorizontalBar, which the height passes read to leave room for the bar.
 * The measured fields keep the content's real size, while the inherited minimum and maximum hold
 * what the parent is told. When the height overflows, the vertical placement can run the
 * horizontal placement and height measurement again with a narrower width.
 */
#include "scriptapi/GUIScrollBlock.h"

#include "scriptapi/GUIStyle.h"
#include "scriptapi/RectOffset.h"

namespace OrvexEngine
{

BRISOL_REGISTER(GUIScrollBlock, "OrvexEngine", "OrvexEngine")
void GUIScrollBlock::Bind(brisol::ClassBuilder<GUIScrollBlock>& c)
{
    c.Field("measuredMinWidth", &GUIScrollBlock::measuredMinWidth);
    c.Field("measuredMaxWidth", &GUIScrollBlock::measuredMaxWidth);
    c.Field("measuredMinHeight", &GUIScrollBlock::measuredMinHeight);
    c.Field("measuredMaxHeight", &GUIScrollBlock::measuredMaxHeight);
    c.Field("clientWidth", &GUIScrollBlock::clientWidth);
    c.Field("clientHeight", &GUIScrollBlock::clientHeight);
    c.Field("allowHorizontalScroll", &GUIScrollBlock::allowHorizontalScroll);
    c.Field("allowVerticalScroll", &GUIScrollBlock::allowVerticalScroll);
    c.Field("needsHorizontalBar", &GUIScrollBlock::needsHorizontalBar);
    c.Field("needsVerticalBar", &GUIScrollBlock::needsVerticalBar);
    c.Field("horizontalBarStyle", &GUIScrollBlock::horizontalBarStyle);
    c.Field("verticalBarStyle", &GUIScrollBlock::verticalBarStyle);
    c.Method<&GUIScrollBlock::MeasureWidth>("MeasureWidth");
    c.Method<&GUIScrollBlock::MeasureHeight>("MeasureHeight");
    c.Method<&GUIScrollBlock::PlaceHorizontally>("PlaceHorizontally");
    c.Method<&GUIScrollBlock::PlaceVertically>("PlaceVertically");
}

void GUIScrollBlock::ctor()
{
    // The block's own construction has run already.
    allowHorizontalScroll = true;
    allowVerticalScroll = true;
}

float GUIScrollBlock::VerticalBarWidth()
{
    // The bar's left margin counts too, as it separates the bar from the content: a fixed width of
    // 15 and a margin of 4 take 19.
    return verticalBarStyle->get_fixedWidth() + static_cast<float>(verticalBarStyle->get_margin()->get_left());
}

float GUIScrollBlock::HorizontalBarHeight()
{
    return horizontalBarStyle->get_fixedHeight() + static_cast<float>(horizontalBarStyle->get_margin()->get_top());
}

void GUIScrollBlock::MeasureWidth()
{
    // Limits already set on the block are saved and cleared first, so the base measurement yields
    // the content's own width. They come back below, where 0 means that no limit was set.
    const float givenMin = minWidth;
    const float givenMax = maxWidth;
    if (allowHorizontalScroll)
    {
        minWidth = 0;
        maxWidth = 0;
    }
    GUILayoutBlock::MeasureWidth();
    measuredMinWidth = minWidth;
    measuredMaxWidth = maxWidth;
    if (!allowHorizontalScroll)
        return;
    // Content with a minimum of 300 reports 32 here, while measuredMinWidth keeps 300 for
    // placement. A given minimum of 100 then replaces the 32.
    if (minWidth > kScrollLimit)
        minWidth = kScrollLimit;
    if (givenMin != 0.0f)
        minWidth = givenMin;
    if (givenMax != 0.0f)
    {
        maxWidth = givenMax;
        // A fixed maximum rules out stretching past it.
        stretchWidth = 0;
    }
}

void GUIScrollBlock::PlaceHorizontally(float x, float width)
{
    float contentWidth = width;
    if (needsVerticalBar)
        contentWidth -= VerticalBarWidth();
    // With a width of 200 and a measured minimum of 300, the children are laid out across 300 and
    // the bar scrolls over the remaining 100.
    if (allowHorizontalScroll && contentWidth < measuredMinWidth)
    {
        needsHorizontalBar = true;
        minWidth = measuredMinWidth;
        maxWidth = measuredMaxWidth;
        GUILayoutBlock::PlaceHorizontally(x, measuredMinWidth);
        // The base call was given the content's width. The block itself still occupies only the
        // width its parent assigned.
        rect.width = width;
        clientWidth = measuredMinWidth;
        return;
    }
    needsHorizontalBar = false;
    if (allowHorizontalScroll)
    {
        // Placement has to work with the content's real limits, not the reduced ones reported to
        // the parent.
        minWidth = measuredMinWidth;
        maxWidth = measuredMaxWidth;
    }
    GUILayoutBlock::PlaceHorizontally(x, contentWidth);
    rect.width = width;
    clientWidth = contentWidth;
}

void GUIScrollBlock::MeasureHeight()
{
    const float givenMin = minHeight;
    const float givenMax = maxHeight;
    if (allowVerticalScroll)
    {
        minHeight = 0;
        maxHeight = 0;
    }
    GUILayoutBlock::MeasureHeight();
    measuredMinHeight = minHeight;
    measuredMaxHeight = maxHeight;
    // The bar's height is added after the measured values are stored, so those describe the
    // content alone. The cap below still applies when scrolling vertically: 20 of content plus a
    // bar of 15 gives 35, reported as 32.
    if (needsHorizontalBar)
    {
        const float barHeight = HorizontalBarHeight();
        minHeight += barHeight;
        maxHeight += barHeight;
    }
    if (!allowVerticalScroll)
        return;
    if (minHeight > kScrollLimit)
        minHeight = kScrollLimit;
    if (givenMin != 0.0f)
        minHeight = givenMin;
    if (givenMax != 0.0f)
    {
        maxHeight = givenMax;
        stretchHeight = 0;
    }
}

void GUIScrollBlock::PlaceVertically(float y, float height)
{
    float contentHeight = height;
    if (needsHorizontalBar)
        contentHeight -= HorizontalBarHeight();
    if (allowVerticalScroll && contentHeight < measuredMinHeight)
    {
        if (!needsHorizontalBar && !needsVerticalBar)
        {
            // The vertical bar appears and narrows the content, which may
            // now need a horizontal bar as well.
            clientWidth = rect.width - VerticalBarWidth();
            if (clientWidth < measuredMinWidth)
                clientWidth = measuredMinWidth;
            // Placing the content again sets rect.width to the narrowed client width, so the full
            // width is put back afterwards. The heights are measured again in between because a
            // narrower width can change them, as with wrapped text.
            const float savedWidth = rect.width;
            PlaceHorizontally(rect.x, clientWidth);
            MeasureHeight();
            rect.width = savedWidth;
        }
        // The base placement needs the measured limits, but the limits reported to the parent are
        // put back after it. With a height of 100 and a measured minimum of 400, the children
        // spread over 400, rect.height ends at 100 and clientHeight at 400.
        const float savedMin = minHeight;
        const float savedMax = maxHeight;
        minHeight = measuredMinHeight;
        maxHeight = measuredMaxHeight;
        GUILayoutBlock::PlaceVertically(y, measuredMinHeight);
        minHeight = savedMin;
        maxHeight = savedMax;
        rect.height = height;
        clientHeight = measuredMinHeight;
        return;
    }
    if (allowVerticalScroll)
    {
        minHeight = measuredMinHeight;
        maxHeight = measuredMaxHeight;
    }
    GUILayoutBlock::PlaceVertically(y, contentHeight);
    rect.height = height;
    clientHeight = contentHeight;
}

} // namespace OrvexEngine
