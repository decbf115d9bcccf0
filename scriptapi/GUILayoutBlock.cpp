/*
 * Measures and places a group of layout items, running the same code along the width and along the
 * height through a GUILayoutAxis that picks the members to use. Measure first measures the
 * children, then turns their limits, margins and stretch into the block's own; Place hands each
 * child its position and length from those results, so an axis is measured before it is placed.
 * Nested groups recurse, because the axis calls the items' virtual methods. Append records
 * children in call order, and NextItem later gives them back in that order by way of the cursor.
 */
#include "scriptapi/GUILayoutBlock.h"

#include "scriptapi/GUILayoutAxis.h"
#include "scriptapi/GUILayoutEvents.h"
#include "scriptapi/GUILayoutMath.h"
#include "scriptapi/GUILayoutUtility.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/RectOffset.h"
#include "scriptapi/ScriptCast.h"

#include "platform/brisol/Exception.h"

#include <algorithm>
#include <string>

namespace OrvexEngine
{

namespace
{
constexpr const char* kChildrenMinHeightText = " childrenMinHeight ";
constexpr const char* kOpenText = " {\n";
constexpr const char* kLineEnd = "\n";
constexpr const char* kCloseText = "}";

float Near(const GUILayoutAxis& axis, RectOffset& offset)
{
    return static_cast<float>((offset.*axis.nearSide)());
}

float Far(const GUILayoutAxis& axis, RectOffset& offset)
{
    return static_cast<float>((offset.*axis.farSide)());
}

bool IsSpacer(GUILayoutItem& item)
{
    return GUILayoutUtility::IsSpacerStyle(item.style.Get());
}

void Measure(GUILayoutBlock& block, const GUILayoutAxis& axis);
void Place(GUILayoutBlock& block, const GUILayoutAxis& axis, float position, float length);
} // namespace

// The strings are the names these members are registered under, so they do not follow when a C++
// member is renamed.
BRISOL_REGISTER(GUILayoutBlock, "OrvexEngine", "OrvexEngine")
void GUILayoutBlock::Bind(brisol::ClassBuilder<GUILayoutBlock>& c)
{
    c.Field("items", &GUILayoutBlock::items);
    c.Field("vertical", &GUILayoutBlock::vertical);
    c.Field("resetCoordinates", &GUILayoutBlock::resetCoordinates);
    c.Field("spacing", &GUILayoutBlock::spacing);
    c.Field("isWindow", &GUILayoutBlock::isWindow);
    c.Field("windowId", &GUILayoutBlock::windowId);
    c.Field("cursor", &GUILayoutBlock::cursor);
    c.Field("stretchCountX", &GUILayoutBlock::stretchCountX, brisol::kFieldPrivate);
    c.Field("stretchCountY", &GUILayoutBlock::stretchCountY, brisol::kFieldPrivate);
    c.Field("heightParamGiven", &GUILayoutBlock::heightParamGiven, brisol::kFieldPrivate);
    c.Field("widthParamGiven", &GUILayoutBlock::widthParamGiven, brisol::kFieldPrivate);
    c.Field("childrenMinWidth", &GUILayoutBlock::childrenMinWidth, brisol::kFieldPrivate);
    c.Field("childrenMaxWidth", &GUILayoutBlock::childrenMaxWidth, brisol::kFieldPrivate);
    c.Field("childrenMinHeight", &GUILayoutBlock::childrenMinHeight, brisol::kFieldPrivate);
    c.Field("childrenMaxHeight", &GUILayoutBlock::childrenMaxHeight, brisol::kFieldPrivate);
    c.Field("ownMargin", &GUILayoutBlock::ownMargin, brisol::kFieldPrivate);
    c.Method<&GUILayoutBlock::get_margin>("get_margin");
    c.Method<&GUILayoutBlock::ApplyStyle>("ApplyStyle");
    c.Method<&GUILayoutBlock::ApplyParams>("ApplyParams");
    c.Method<&GUILayoutBlock::MeasureWidth>("MeasureWidth");
    c.Method<&GUILayoutBlock::MeasureHeight>("MeasureHeight");
    c.Method<&GUILayoutBlock::PlaceHorizontally>("PlaceHorizontally");
    c.Method<&GUILayoutBlock::PlaceVertically>("PlaceVertically");
    c.Method<&GUILayoutBlock::ToString>("ToString");
    c.Method<&GUILayoutBlock::Append>("Append");
    c.Method<&GUILayoutBlock::NextItem>("NextItem");
    c.Method<&GUILayoutBlock::Rewind>("Rewind");
}

void GUILayoutBlock::ctor()
{
    items = brisol::New<ItemList>();
    vertical = true;
    windowId = -1;
    stretchCountX = 100;
    stretchCountY = 100;
    childrenMinWidth = 100;
    childrenMaxWidth = 100;
    childrenMinHeight = 100;
    childrenMaxHeight = 100;
    // Has to exist before the base ctor runs: that one calls set_style, whose virtual ApplyStyle
    // lands in this class and writes the four sides into ownMargin.
    ownMargin = brisol::New<RectOffset>();
    GUILayoutItem::ctor(0.0f, 0.0f, 0.0f, 0.0f, GUIStyle::get_none());
}

void GUILayoutBlock::ApplyStyle(brisol::Ref<GUIStyle> value)
{
    GUILayoutItem::ApplyStyle(value);
    brisol::Ref<RectOffset> margin = value->get_margin();
    // The four numbers are copied instead of keeping the style's RectOffset, since Measure
    // overwrites the sides of ownMargin in an unstyled block.
    ownMargin->set_left(margin->get_left());
    ownMargin->set_right(margin->get_right());
    ownMargin->set_top(margin->get_top());
    ownMargin->set_bottom(margin->get_bottom());
}

void GUILayoutBlock::ApplyParams(GUILayoutParams params)
{
    if (params.IsNull())
        return;
    GUILayoutItem::ApplyParams(params);
    const size_t count = params->GetLength();
    for (size_t index = 0; index < count; ++index)
    {
        const brisol::Ref<GUILayoutParam> param = CastTo<GUILayoutParam>(params->GetObject(index));
        switch (param->kind)
        {
        case GUILayoutParamKind::FixedWidth:
        case GUILayoutParamKind::MinWidth:
        case GUILayoutParamKind::MaxWidth:
            // Measure checks this flag on the height axis: an unstyled block with a given width
            // counts its children's top and bottom margins in its own height instead of passing
            // them up.
            widthParamGiven = true;
            break;
        case GUILayoutParamKind::FixedHeight:
        case GUILayoutParamKind::MinHeight:
        case GUILayoutParamKind::MaxHeight:
            heightParamGiven = true;
            break;
        case GUILayoutParamKind::Spacing:
            spacing = static_cast<float>(param->IntValue());
            break;
        default:
            break;
        }
    }
}

void GUILayoutBlock::Append(brisol::Ref<GUILayoutItem> item)
{
    items->Add(std::move(item));
}

// Returns the child at the cursor and steps on. With 3 recorded items the cursor runs 0, 1, 2; the
// fourth request finds it at 3 and raises, leaving it there. The item number in the message is
// therefore counted from 0.
brisol::Ref<GUILayoutItem> GUILayoutBlock::NextItem()
{
    if (cursor < items->get_Count())
        return items->get_Item(cursor++);
    const std::string message = "The layout was asked for item " + std::to_string(cursor) +
                                " of a group that recorded " + std::to_string(items->get_Count()) +
                                " items in its layout event; current event type " +
                                std::to_string(CurrentEventRawType()) +
                                ". The GUI code must make the same layout calls in every event.";
    brisol::Raise<brisol::ArgumentException>(message.c_str());
}

// Compares object identity: a style with the same contents as the empty one still counts as a
// style.
bool GUILayoutBlock::HasStyle()
{
    return style.Get() != GUIStyle::get_none().Get();
}

void GUILayoutBlock::MeasureWidth()
{
    Measure(*this, GUILayoutAxis::Width());
}

void GUILayoutBlock::MeasureHeight()
{
    Measure(*this, GUILayoutAxis::Height());
}

void GUILayoutBlock::PlaceHorizontally(float x, float width)
{
    Place(*this, GUILayoutAxis::Width(), x, width);
}

void GUILayoutBlock::PlaceVertically(float y, float height)
{
    Place(*this, GUILayoutAxis::Height(), y, height);
}

brisol::Ref<brisol::String> GUILayoutBlock::ToString()
{
    // Kept because the shared indent is raised by 4 while the children are written, and the
    // closing brace, built in that same scope, belongs at the block's own depth.
    const int32_t ownIndent = *indent;
    std::string text = brisol::StringToUTF8(GUILayoutItem::ToString().Get());
    text += kChildrenMinHeightText + std::to_string(childrenMinHeight) + kOpenText;
    {
        // Lowered again even when a child's description raises.
        struct Deeper
        {
            Deeper() { *indent += 4; }
            ~Deeper() { *indent -= 4; }
        } deeper;
        const int32_t count = items->get_Count();
        for (int32_t index = 0; index < count; ++index)
            text += brisol::StringToUTF8(items->get_Item(index)->ToString().Get()) + kLineEnd;
        text += IndentText(ownIndent) + kCloseText;
    }
    return brisol::NewStringFromUTF8(text.data(), text.size());
}

namespace
{

// The children's margins left over at the two ends of the block, which Measure either merges with
// the padding or passes up through ownMargin.
struct EdgeMargins
{
    float nearEdge = 0;
    float farEdge = 0;
};

// Children one after another: their limits add up, with the spacing and the
// collapsed margin between neighbours.
EdgeMargins MeasureInSequence(GUILayoutBlock& block, const GUILayoutAxis& axis)
{
    float& childrenMin = block.*axis.childrenMin;
    float& childrenMax = block.*axis.childrenMax;
    int32_t& stretchCount = block.*axis.stretchCount;
    bool seenControl = false;
    float previousFar = 0;
    const int32_t count = block.items->get_Count();
    for (int32_t index = 0; index < count; ++index)
    {
        // The child is measured before its limits and margin are read, since measuring can change
        // both: a nested unstyled group fills its ownMargin only then.
        brisol::Ref<GUILayoutItem> child = block.items->get_Item(index);
        ((*child).*axis.measure)();
        if (IsSpacer(*child))
        {
            childrenMin += (*child).*axis.minSize;
            childrenMax += (*child).*axis.maxSize;
            // A spacer leaves previousFar and seenControl untouched, so the margins of the
            // controls on either side of it still collapse as if they were neighbours.
            stretchCount += (*child).*axis.stretch;
            continue;
        }
        brisol::Ref<RectOffset> margin = child->get_margin();
        // The larger of two facing margins counts, not their sum: 4 against 6 gives a gap of 6.
        // The first control has no gap, its near margin being an edge margin.
        const float gap = seenControl ? std::max(previousFar, Near(axis, *margin)) : 0.0f;
        childrenMin += (*child).*axis.minSize + block.spacing + gap;
        childrenMax += (*child).*axis.maxSize + block.spacing + gap;
        previousFar = Far(axis, *margin);
        stretchCount += (*child).*axis.stretch;
        seenControl = true;
    }
    // The loop adds the spacing once per control, one more than there are gaps between controls.
    // With spacing 2, margins of 4 and minimums of 50 and 30 the sum is 52 + 36 = 88, and 86 after
    // this line.
    childrenMin -= block.spacing;
    childrenMax -= block.spacing;
    EdgeMargins edges;
    if (count > 0)
        edges.nearEdge = Near(axis, *block.items->get_Item(0)->get_margin());
    edges.farEdge = seenControl ? previousFar : 0.0f;
    return edges;
}

// Children side by side: the largest limits, the smallest margins at either
// edge; spacers only lend their stretch.
EdgeMargins MeasureSideBySide(GUILayoutBlock& block, const GUILayoutAxis& axis)
{
    float& childrenMin = block.*axis.childrenMin;
    float& childrenMax = block.*axis.childrenMax;
    int32_t& stretchCount = block.*axis.stretchCount;
    bool seenControl = false;
    EdgeMargins edges;
    const int32_t count = block.items->get_Count();
    for (int32_t index = 0; index < count; ++index)
    {
        brisol::Ref<GUILayoutItem> child = block.items->get_Item(index);
        ((*child).*axis.measure)();
        if (IsSpacer(*child))
        {
            stretchCount += (*child).*axis.stretch;
            continue;
        }
        brisol::Ref<RectOffset> margin = child->get_margin();
        const float nearMargin = Near(axis, *margin);
        const float farMargin = Far(axis, *margin);
        edges.nearEdge = seenControl ? std::min(edges.nearEdge, nearMargin) : nearMargin;
        edges.farEdge = seenControl ? std::min(edges.farEdge, farMargin) : farMargin;
        seenControl = true;
        const float marginSum = axis.acrossAddsMargins ? nearMargin + farMargin : 0.0f;
        childrenMin = std::max(childrenMin, (*child).*axis.minSize + marginSum);
        childrenMax = std::max(childrenMax, (*child).*axis.maxSize + marginSum);
        stretchCount += (*child).*axis.stretch;
    }
    // Takes the edge margins out again, leaving the extent between them. In a column, a control of
    // 50 with margins 4 and 4 needs 58 and one of 60 with margins 10 and 2 needs 72; the edges are
    // 4 and 2, so the minimum is 72 - 6 = 66.
    if (axis.acrossAddsMargins)
    {
        childrenMin -= edges.nearEdge + edges.farEdge;
        childrenMax -= edges.nearEdge + edges.farEdge;
    }
    return edges;
}

void Measure(GUILayoutBlock& block, const GUILayoutAxis& axis)
{
    float& minSize = block.*axis.minSize;
    float& maxSize = block.*axis.maxSize;
    int32_t& stretch = block.*axis.stretch;
    GUIStyle& style = *block.style;
    brisol::Ref<RectOffset> padding = style.get_padding();
    // An empty block is just its padding. The children's sums keep their old values, which Place
    // does not read for a block without children.
    if (block.items->get_Count() == 0)
    {
        minSize = maxSize = Near(axis, *padding) + Far(axis, *padding);
        return;
    }
    // The sums are built up in place, so they start from 0 on each measuring; the 100 set by ctor
    // would otherwise be counted in.
    block.*axis.childrenMin = 0;
    block.*axis.childrenMax = 0;
    block.*axis.stretchCount = 0;
    const EdgeMargins edges =
        axis.Along(block) ? MeasureInSequence(block, axis) : MeasureSideBySide(block, axis);

    float nearPadding = 0;
    float farPadding = 0;
    // Padding and edge margins overlap: padding 6 with an edge margin of 4 gives an inset of 6,
    // not 10. In the other branch the block takes no inset and its parent sees the edge margins as
    // the block's own.
    if (block.HasStyle() || block.*axis.keepsMarginsInside)
    {
        nearPadding = std::max(Near(axis, *padding), edges.nearEdge);
        farPadding = std::max(Far(axis, *padding), edges.farEdge);
    }
    else
    {
        ((*block.ownMargin).*axis.setNearSide)(static_cast<int32_t>(edges.nearEdge));
        ((*block.ownMargin).*axis.setFarSide)(static_cast<int32_t>(edges.farEdge));
    }
    // Children can push the minimum above what a parameter asked for: a requested 30 around
    // children needing 40, with 4 of padding on each side, becomes 48, and the maximum is raised
    // to it below.
    minSize = std::max(minSize, block.*axis.childrenMin + nearPadding + farPadding);
    if (maxSize == 0.0f)
    {
        // A maximum of 0 was not set, so the block takes the children's maximum and adds up their
        // stretch, plus 1 if its style stretches. A maximum that was set turns stretching off.
        stretch += block.*axis.stretchCount + ((style.*axis.styleStretches)() ? 1 : 0);
        maxSize = block.*axis.childrenMax + nearPadding + farPadding;
    }
    else
    {
        stretch = 0;
    }
    maxSize = std::max(maxSize, minSize);
    // A fixed size in the style has the last word over parameters and children alike: 120 around
    // children needing 150 gives 120.
    const float fixedSize = (style.*axis.fixedSize)();
    if (fixedSize != 0.0f)
    {
        minSize = maxSize = fixedSize;
        stretch = 0;
    }
}

void PlaceChild(GUILayoutItem& child, const GUILayoutAxis& axis, float position, float length)
{
    (child.*axis.place)(position, length);
}

// Along the block's direction: the length is shared out by the children's
// limits and stretch weights, in whole numbers.
void Divide(GUILayoutBlock& block, const GUILayoutAxis& axis, float position, float length)
{
    const int32_t count = block.items->get_Count();
    if (block.HasStyle())
    {
        brisol::Ref<RectOffset> padding = block.style->get_padding();
        float nearInset = Near(axis, *padding);
        float farInset = Far(axis, *padding);
        if (count > 0)
        {
            // The margins at the two ends share the room of the padding, the larger one counting,
            // as in Measure.
            nearInset = std::max(nearInset, Near(axis, *block.items->get_Item(0)->get_margin()));
            farInset = std::max(farInset, Far(axis, *block.items->get_Item(count - 1)->get_margin()));
        }
        position += nearInset;
        length -= nearInset + farInset;
    }
    const float available = length - block.spacing * static_cast<float>(count - 1);
    const float childrenMin = block.*axis.childrenMin;
    const float childrenMax = block.*axis.childrenMax;
    const int32_t stretchCount = block.*axis.stretchCount;
    float scale = 0;
    // The children grow from minimum to maximum in step: with sums of 100 and 200 and 150
    // available, scale is 0.5. With less room than the minimums it is 0 and the children run past
    // the end of the block. Equal sums would divide by zero and leave it at 0.
    if (childrenMin != childrenMax)
        scale = LayoutClamp((available - childrenMin) / (childrenMax - childrenMin), 0.0f, 1.0f);
    float extraPerStretch = 0;
    // Room beyond the maximums goes to the children by weight: 260 available against 200 with a
    // stretchCount of 3 gives 20 per unit, so a child of weight 2 grows by 40. Without stretch the
    // rest stays empty at the end.
    if (available > childrenMax && stretchCount > 0)
        extraPerStretch = (available - childrenMax) / static_cast<float>(stretchCount);

    bool seenControl = false;
    float previousFar = 0;
    for (int32_t index = 0; index < count; ++index)
    {
        brisol::Ref<GUILayoutItem> child = block.items->get_Item(index);
        const float childMin = (*child).*axis.minSize;
        const float childMax = (*child).*axis.maxSize;
        const float childLength = childMin + (childMax - childMin) * scale +
                                  extraPerStretch * static_cast<float>((*child).*axis.stretch);
        if (!IsSpacer(*child))
        {
            brisol::Ref<RectOffset> margin = child->get_margin();
            if (seenControl)
                position += std::max(previousFar, Near(axis, *margin));
            previousFar = Far(axis, *margin);
            seenControl = true;
        }
        // Only the values handed to the child are rounded. The running position keeps its
        // fraction, so rounding errors do not add up over a long row.
        PlaceChild(*child, axis, LayoutRound(position), LayoutRound(childLength));
        position += childLength + block.spacing;
    }
}

// Across the block's direction: each child spans the block inside its
// margins (or the padding), unrounded.
void Span(GUILayoutBlock& block, const GUILayoutAxis& axis, float position, float length)
{
    const int32_t count = block.items->get_Count();
    const bool hasStyle = block.HasStyle();
    // With a style the padding keeps the children in; without one the
    // children's collapsed margins, which the block passed up, lie outside.
    float nearPadding = 0;
    float farPadding = 0;
    float start = position;
    float available = length;
    if (hasStyle)
    {
        brisol::Ref<RectOffset> padding = block.style->get_padding();
        nearPadding = Near(axis, *padding);
        farPadding = Far(axis, *padding);
    }
    else
    {
        // Moves out by the margins passed up, so that each child's own margin counts from the
        // outer edge. For a column 66 wide at 0 with ownMargin 4 and 2, start is -4 and available
        // 72; a child with margins 10 and 2 gets position 6 and length 60.
        const float ownNear = Near(axis, *block.ownMargin);
        start = position - ownNear;
        available = length + ownNear + Far(axis, *block.ownMargin);
    }
    for (int32_t index = 0; index < count; ++index)
    {
        brisol::Ref<GUILayoutItem> child = block.items->get_Item(index);
        brisol::Ref<RectOffset> margin = child->get_margin();
        const float nearMargin = Near(axis, *margin);
        const float farMargin = Far(axis, *margin);
        float childPosition;
        float childLength;
        if (hasStyle)
        {
            const float nearInset = std::max(nearMargin, nearPadding);
            childPosition = position + nearInset;
            childLength = length - std::max(farMargin, farPadding) - nearInset;
        }
        else
        {
            childPosition = start + nearMargin;
            childLength = available - (nearMargin + farMargin);
        }
        // A child without stretch keeps within its limits, so a maximum of 80 in a span of 100
        // gives 80; a stretching child takes the full span, even past its maximum.
        if ((*child).*axis.stretch == 0)
            childLength = LayoutClamp(childLength, (*child).*axis.minSize, (*child).*axis.maxSize);
        PlaceChild(*child, axis, childPosition, childLength);
    }
}

void Place(GUILayoutBlock& block, const GUILayoutAxis& axis, float position, float length)
{
    // The block's own rectangle is stored before the reset below, so it stays in the coordinates
    // its parent passed in, and it is set for an empty block too.
    block.rect.*axis.position = position;
    block.rect.*axis.length = length;
    if (block.items->get_Count() == 0)
        return;
    if (block.resetCoordinates)
        position = 0;
    if (axis.Along(block))
        Divide(block, axis, position, length);
    else
        Span(block, axis, position, length);
}

} // namespace

// True for the height axis in a column and for the width axis in a row. The test compares
// addresses, so it works for the objects returned by Width and Height but not for a copy of one.
bool GUILayoutAxis::Along(const GUILayoutBlock& block) const
{
    return (this == &Height()) == block.vertical;
}

// The initializers follow the order of the struct's members. Several neighbours share a type, so a
// swapped pair would still compile and mix up the sides.
const GUILayoutAxis& GUILayoutAxis::Width()
{
    static const GUILayoutAxis axis{&GUILayoutItem::minWidth,
                                    &GUILayoutItem::maxWidth,
                                    &GUILayoutItem::stretchWidth,
                                    &Rect::x,
                                    &Rect::width,
                                    &GUILayoutBlock::childrenMinWidth,
                                    &GUILayoutBlock::childrenMaxWidth,
                                    &GUILayoutBlock::stretchCountX,
                                    &GUILayoutBlock::heightParamGiven,
                                    true,
                                    &RectOffset::get_left,
                                    &RectOffset::get_right,
                                    &RectOffset::set_left,
                                    &RectOffset::set_right,
                                    &GUIStyle::get_fixedWidth,
                                    &GUIStyle::get_stretchWidth,
                                    &GUILayoutItem::MeasureWidth,
                                    &GUILayoutItem::PlaceHorizontally};
    return axis;
}

// Mirrors Width with the sides swapped, except that acrossAddsMargins is false: a row's children
// do not add their top and bottom margins to their heights.
const GUILayoutAxis& GUILayoutAxis::Height()
{
    static const GUILayoutAxis axis{&GUILayoutItem::minHeight,
                                    &GUILayoutItem::maxHeight,
                                    &GUILayoutItem::stretchHeight,
                                    &Rect::y,
                                    &Rect::height,
                                    &GUILayoutBlock::childrenMinHeight,
                                    &GUILayoutBlock::childrenMaxHeight,
                                    &GUILayoutBlock::stretchCountY,
                                    &GUILayoutBlock::widthParamGiven,
                                    false,
                                    &RectOffset::get_top,
                                    &RectOffset::get_bottom,
                                    &RectOffset::set_top,
                                    &RectOffset::set_bottom,
                                    &GUIStyle::get_fixedHeight,
                                    &GUIStyle::get_stretchHeight,
                                    &GUILayoutItem::MeasureHeight,
                                    &GUILayoutItem::PlaceVertically};
    return axis;
}

} // namespace OrvexEngine
