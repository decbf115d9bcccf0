/*
 * Holds one element of a layout: its size limits and stretch on each axis, its style, and the
 * rectangle it is finally given. The style sets the stretch and the parameters then adjust limits
 * and stretch, so the style is applied first. The place methods only store what they are handed,
 * one axis at a time. ToString writes the item at the depth kept in the shared indent.
 */
#include "scriptapi/GUILayoutItem.h"

#include "scriptapi/FormatString.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/RectOffset.h"
#include "scriptapi/ScriptCast.h"

#include "platform/brisol/Type.h"

namespace OrvexEngine
{

namespace
{
constexpr const char* kIndentUnit = " ";
constexpr const char* kNoStyleMarker = "(no style)";
constexpr const char* kItemFormat = "{0} {1} x {2}..{3} y {4}..{5}";
constexpr const char* kWidthSeparator = "   w ";
constexpr const char* kRangeSeparator = "..";
constexpr const char* kHeightSeparator = "   h ";
constexpr const char* kStretchMarker = " (stretch)";

// Goes through FormatString, as the rectangle's numbers do, so that the numbers in an item's
// description are written alike.
std::string FloatText(float value)
{
    brisol::Ref<brisol::Array> arguments = brisol::NewArray(brisol::Object::StaticClass(), 1);
    arguments->SetObject(0, brisol::Box(value).Get());
    return brisol::StringToUTF8(FormatString(brisol::NewStringFromUTF8("{0}"), arguments).Get());
}
} // namespace

// Shared by all items: GUILayoutBlock::ToString raises it while its children describe themselves
// and then restores it, so nested blocks indent further at each level.
brisol::ClassStatic<int32_t> GUILayoutItem::indent(0);

BRISOL_REGISTER(GUILayoutItem, "OrvexEngine", "OrvexEngine")
void GUILayoutItem::Bind(brisol::ClassBuilder<GUILayoutItem>& c)
{
    c.Field("minWidth", &GUILayoutItem::minWidth);
    c.Field("maxWidth", &GUILayoutItem::maxWidth);
    c.Field("minHeight", &GUILayoutItem::minHeight);
    c.Field("maxHeight", &GUILayoutItem::maxHeight);
    c.Field("rect", &GUILayoutItem::rect);
    c.Field("stretchWidth", &GUILayoutItem::stretchWidth);
    c.Field("stretchHeight", &GUILayoutItem::stretchHeight);
    c.Field("style", &GUILayoutItem::style, brisol::kFieldPrivate);
    c.Method<static_cast<void (GUILayoutItem::*)(float, float, float, float, brisol::Ref<GUIStyle>)>(
        &GUILayoutItem::ctor)>(".ctor");
    c.Method<static_cast<void (GUILayoutItem::*)(float, float, float, float, brisol::Ref<GUIStyle>,
                                                 GUILayoutParams)>(&GUILayoutItem::ctor)>(".ctor");
    c.Method<&GUILayoutItem::get_style>("get_style");
    c.Method<&GUILayoutItem::set_style>("set_style");
    c.Method<&GUILayoutItem::get_margin>("get_margin");
    c.Method<&GUILayoutItem::MeasureWidth>("MeasureWidth");
    c.Method<&GUILayoutItem::MeasureHeight>("MeasureHeight");
    c.Method<&GUILayoutItem::PlaceHorizontally>("PlaceHorizontally");
    c.Method<&GUILayoutItem::PlaceVertically>("PlaceVertically");
    c.Method<&GUILayoutItem::ApplyStyle>("ApplyStyle");
    c.Method<&GUILayoutItem::ApplyParams>("ApplyParams");
    c.Method<&GUILayoutItem::ToString>("ToString");
}

// Takes a null style as the empty one. set_style ends in the virtual ApplyStyle, so for a block
// this already runs the block's override.
void GUILayoutItem::ctor(float minWidthValue, float maxWidthValue, float minHeightValue, float maxHeightValue,
                         brisol::Ref<GUIStyle> styleValue)
{
    rect = Rect(0.0f, 0.0f, 0.0f, 0.0f);
    style = GUIStyle::get_none();
    minWidth = minWidthValue;
    maxWidth = maxWidthValue;
    minHeight = minHeightValue;
    maxHeight = maxHeightValue;
    if (styleValue.IsNull())
        styleValue = GUIStyle::get_none();
    set_style(std::move(styleValue));
}

void GUILayoutItem::ctor(float minWidthValue, float maxWidthValue, float minHeightValue, float maxHeightValue,
                         brisol::Ref<GUIStyle> styleValue, GUILayoutParams params)
{
    minWidth = minWidthValue;
    maxWidth = maxWidthValue;
    minHeight = minHeightValue;
    maxHeight = maxHeightValue;
    // Unlike in the other ctor the style must not be null here, as ApplyStyle reads from it.
    // ApplyParams comes last so that the parameters win over the limits passed in and the stretch
    // taken from the style.
    style = styleValue;
    ApplyStyle(std::move(styleValue));
    ApplyParams(std::move(params));
}

void GUILayoutItem::set_style(brisol::Ref<GUIStyle> value)
{
    style = value;
    ApplyStyle(std::move(value));
}

// A plain item has just its style's margin; a block overrides this with ownMargin, which can come
// from its children instead.
brisol::Ref<RectOffset> GUILayoutItem::get_margin()
{
    return style->get_margin();
}

void GUILayoutItem::PlaceHorizontally(float x, float width)
{
    rect.x = x;
    rect.width = width;
}

void GUILayoutItem::PlaceVertically(float y, float height)
{
    rect.y = y;
    rect.height = height;
}

void GUILayoutItem::ApplyStyle(brisol::Ref<GUIStyle> value)
{
    // A fixed width rules out stretching even if the style asks for it. The result is a weight of
    // 0 or 1, which a stretch parameter can replace with another number.
    stretchWidth = value->get_fixedWidth() == 0.0f && value->get_stretchWidth() ? 1 : 0;
    stretchHeight = value->get_fixedHeight() == 0.0f && value->get_stretchHeight() ? 1 : 0;
    style = std::move(value);
}

// Parameters act in array order, so a later one overrides an earlier one: a maximum turns
// stretching off and a non-zero stretch parameter after it turns it on again, while the reverse
// order leaves it off.
void GUILayoutItem::ApplyParams(GUILayoutParams params)
{
    if (params.IsNull())
        return;
    const size_t count = params->GetLength();
    for (size_t index = 0; index < count; ++index)
    {
        const brisol::Ref<GUILayoutParam> param = CastTo<GUILayoutParam>(params->GetObject(index));
        switch (param->kind)
        {
        case GUILayoutParamKind::FixedWidth:
            minWidth = maxWidth = param->FloatValue();
            stretchWidth = 0;
            break;
        case GUILayoutParamKind::FixedHeight:
            minHeight = maxHeight = param->FloatValue();
            stretchHeight = 0;
            break;
        case GUILayoutParamKind::MinWidth:
            minWidth = param->FloatValue();
            // The newest limit wins and pulls the other along: after a fixed width of 30, a
            // minimum of 50 gives 50..50.
            if (maxWidth < minWidth)
                maxWidth = minWidth;
            break;
        case GUILayoutParamKind::MaxWidth:
            maxWidth = param->FloatValue();
            // Here the minimum gives way: with a minimum of 50, a maximum of 30 gives 30..30.
            if (minWidth > maxWidth)
                minWidth = maxWidth;
            stretchWidth = 0;
            break;
        case GUILayoutParamKind::MinHeight:
            minHeight = param->FloatValue();
            if (maxHeight < minHeight)
                maxHeight = minHeight;
            break;
        case GUILayoutParamKind::MaxHeight:
            maxHeight = param->FloatValue();
            if (minHeight > maxHeight)
                minHeight = maxHeight;
            stretchHeight = 0;
            break;
        case GUILayoutParamKind::StretchWidth:
            stretchWidth = param->IntValue();
            break;
        case GUILayoutParamKind::StretchHeight:
            stretchHeight = param->IntValue();
            break;
        default:
            break;
        }
    }
    // A maximum of 0 means "not set" and stays so.
    if (maxWidth != 0.0f && maxWidth < minWidth)
        maxWidth = minWidth;
    if (maxHeight != 0.0f && maxHeight < minHeight)
        maxHeight = minHeight;
}

std::string GUILayoutItem::IndentText(int32_t depth)
{
    std::string text;
    for (int32_t level = 0; level < depth; ++level)
        text += kIndentUnit;
    return text;
}

std::string GUILayoutItem::Describe()
{
    brisol::Ref<brisol::Array> arguments = brisol::NewArray(brisol::Object::StaticClass(), 6);
    brisol::Ref<brisol::String> styleName =
        style.IsNull() ? brisol::NewStringFromUTF8(kNoStyleMarker) : style->get_name();
    arguments->SetObject(0, styleName.Get());
    arguments->SetObject(1, brisol::Type::Of(GetClass())->get_Name().Get());
    arguments->SetObject(2, brisol::Box(rect.x).Get());
    // The rectangle is shown by its edges, not its size: x 10 with width 50 is written as 10..60.
    arguments->SetObject(3, brisol::Box(rect.x + rect.width).Get());
    arguments->SetObject(4, brisol::Box(rect.y).Get());
    arguments->SetObject(5, brisol::Box(rect.y + rect.height).Get());
    std::string text =
        brisol::StringToUTF8(FormatString(brisol::NewStringFromUTF8(kItemFormat), arguments).Get());
    text += kWidthSeparator + FloatText(minWidth) + kRangeSeparator + FloatText(maxWidth) +
            (stretchWidth != 0 ? kStretchMarker : "");
    text += kHeightSeparator + FloatText(minHeight) + kRangeSeparator + FloatText(maxHeight) +
            (stretchHeight != 0 ? kStretchMarker : "");
    return text;
}

// Reads the indent at the moment of the call, so the depth is the one the enclosing block has set.
brisol::Ref<brisol::String> GUILayoutItem::ToString()
{
    const std::string text = IndentText(*indent) + Describe();
    return brisol::NewStringFromUTF8(text.data(), text.size());
}

} // namespace OrvexEngine
