/*
 * Paints a style in layers: the background, then selection or cursor bars, then text and image, so
 * the bars lie behind the glyphs. The position first takes the style's fixed size and is rounded
 * to whole pixels, and the padding is then taken off to give the content rectangle. Layout is
 * worked out as plain rectangles before any content is drawn. The GUI clip rectangle is shared
 * state: it is set before drawing and put back to the visible rectangle after a narrower one was
 * used.
 */
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleDrawing.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/Textures/Builtin/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace
{

ColorRGBAf Multiply(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// Halves go up for negative values too: -2.5 gives -2, where std::round would give -3. Moving a
// rectangle by whole pixels therefore never changes how it rounds.
float RoundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}

// Whole pixels, so edges land where the skin's borders expect them.
Rectf RoundedRect(const Rectf& rect)
{
    // The edges are rounded and the size follows from them, so two rectangles that share an edge
    // still meet. With x 10.4 and width 5.2 the edges become 10 and 16, giving width 6; rounding
    // the width alone would give 5.
    const float x = RoundHalfUp(rect.x);
    const float y = RoundHalfUp(rect.y);
    return Rectf{x, y, RoundHalfUp(rect.x + rect.width) - x, RoundHalfUp(rect.y + rect.height) - y};
}

// Each axis is decided separately, and 0 means no fixed size. The top left corner stays where it
// is.
Rectf FixedSized(const GUIStyle& style, const Rectf& position)
{
    return Rectf{position.x, position.y, style.m_FixedWidth != 0.0f ? style.m_FixedWidth : position.width,
                 style.m_FixedHeight != 0.0f ? style.m_FixedHeight : position.height};
}

// The size is not clamped: a width of 10 with padding 8 and 8 gives -6. Each side is converted
// before subtracting, so large offsets cannot overflow an int.
Rectf Padded(const Rectf& rect, const RectOffsetRecord& padding)
{
    return Rectf{rect.x + static_cast<float>(padding.left), rect.y + static_cast<float>(padding.top),
                 rect.width - static_cast<float>(padding.left) - static_cast<float>(padding.right),
                 rect.height - static_cast<float>(padding.top) - static_cast<float>(padding.bottom)};
}

Rectf Intersection(const Rectf& a, const Rectf& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a size of exactly 0, which callers compare against to skip
    // drawing.
    return Rectf{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Texture* ContentImage(const GUIContent& content)
{
    return PPtr<Texture>(content.m_Image).Dereference();
}

// The total is the size of image and text as one block: alignment places that block, and
// DrawContent compares it with the content rectangle to decide on clipping.
struct ContentLayout
{
    Rectf imageRect;
    Rectf textRect;
    Vector2f total = Vector2f(0.0f, 0.0f);
};

ContentLayout LayOutContent(const GUIStyle& style, const Rectf& r, float iw, float ih, float tw, float th)
{
    // Shrinks the image but never enlarges it, with one factor for both axes to keep its
    // proportions. A 100 by 50 image beside text 40 wide in a 100 by 20 rectangle gets min(1, 0.6,
    // 0.4) = 0.4 and becomes 40 by 20. The text is given its space first.
    const auto scaleImage = [&](float a, float b) {
        const float k = std::min({1.0f, a, b});
        iw = RoundHalfUp(iw * k);
        ih = RoundHalfUp(ih * k);
    };
    ContentLayout layout;
    switch (style.m_ImagePosition)
    {
        case kGUIImageLeft:
            if (iw > 0.0f)
                scaleImage((r.width - tw) / iw, r.height / ih);
            layout.total = Vector2f(iw + tw, std::max(ih, th));
            break;
        case kGUIImageAbove:
            if (iw > 0.0f)
                scaleImage(r.width / iw, (r.height - th) / ih);
            layout.total = Vector2f(std::max(iw, tw), ih + th);
            break;
        case kGUIImageOnly:
            if (iw > 0.0f)
                scaleImage(r.width / iw, r.height / ih);
            layout.total = Vector2f(iw, ih);
            break;
        case kGUITextOnly:
            layout.total = Vector2f(tw, th);
            break;
        default:
            return layout;
    }
    // The alignment is a cell in a 3 by 3 grid, the remainder being the column and the quotient
    // the row. Value 5 gives fx 1 and fy 0.5, so right and middle. A block larger than the
    // rectangle leaves negative space, so a centred one sticks out equally on both sides.
    const int32_t alignment = std::clamp(style.m_Alignment, 0, 8);
    const float fx = static_cast<float>(alignment % 3) * 0.5f;
    const float fy = static_cast<float>(alignment / 3) * 0.5f;
    const float x0 = RoundHalfUp(r.x + (r.width - layout.total.x) * fx + style.m_ContentOffset.x);
    const float y0 = RoundHalfUp(r.y + (r.height - layout.total.y) * fy + style.m_ContentOffset.y);
    switch (style.m_ImagePosition)
    {
        case kGUIImageLeft:
            if (iw > 0.0f)
                layout.imageRect = Rectf{x0, y0 + (layout.total.y - ih) / 2.0f, iw, ih};
            // Text starts one pixel after the image, and the total leaves that pixel out: a
            // right-aligned block ends one pixel past the content rectangle. The lower of the two
            // parts is centred on the taller.
            if (tw > 0.0f)
                layout.textRect = Rectf{iw > 0.0f ? x0 + iw + 1.0f : x0, y0 + (layout.total.y - th) / 2.0f, tw, th};
            break;
        case kGUIImageAbove:
            // The narrower part is centred on the wider one, and an odd difference would land on
            // half a pixel without the rounding.
            if (iw > 0.0f)
                layout.imageRect = Rectf{RoundHalfUp(x0 + (layout.total.x - iw) / 2.0f), y0, iw, ih};
            if (tw > 0.0f)
                layout.textRect = Rectf{RoundHalfUp(x0 + (layout.total.x - tw) / 2.0f), y0 + ih, tw, th};
            break;
        case kGUIImageOnly:
            layout.imageRect = Rectf{RoundHalfUp(x0 + (layout.total.x - iw) / 2.0f), y0, iw, ih};
            break;
        default:
            layout.textRect = Rectf{x0, y0, tw, th};
            break;
    }
    return layout;
}

void DrawBackground(const GUIStyle& style, const GUIState& state, const GUIStyleState& look, const Rectf& rect)
{
    // Set before the texture is tested, so the clip is the visible rectangle even when there is no
    // background and DrawContent returns early.
    SetGUIClipRect(state.clip.GetVisibleRect());
    Texture* background = PPtr<Texture2D>(look.m_Background.instanceID).Dereference();
    if (background == nullptr)
        return;
    // The background has its own colour factor, apart from the content colour used for text and
    // image. Disabled controls are drawn at half alpha in both.
    ColorRGBAf tint = Multiply(state.color, state.backgroundColor);
    if (!state.enabled)
        tint.a *= 0.5f;
    // Overflow enlarges only the drawn texture, not the layout. With left 2 and right 3, a
    // rectangle at x 10 and width 50 is drawn at x 8 and width 55.
    const RectOffsetRecord& overflow = style.m_Overflow;
    const Rectf grown{rect.x - static_cast<float>(overflow.left), rect.y - static_cast<float>(overflow.top),
                      rect.width + HorizontalSides(overflow),
                      rect.height + VerticalSides(overflow)};
    const RectOffsetRecord& border = style.m_Border;
    DrawClippedTexture(grown, background, tint, static_cast<float>(border.left), static_cast<float>(border.right),
                       static_cast<float>(border.top), static_cast<float>(border.bottom));
}

// The rectangle text and selections are confined to when the style clips.
Rectf ContentClipRect(const GUIStyle& style, const GUIState& state, const Rectf& contentRect)
{
    // The clip moves with the content offset, then by the clip offset. Intersecting it with the
    // visible rectangle keeps it inside the enclosing clip.
    const Rectf moved{contentRect.x + style.m_ContentOffset.x + style.m_ClipOffset.x,
                      contentRect.y + style.m_ContentOffset.y + style.m_ClipOffset.y, contentRect.width,
                      contentRect.height};
    return Intersection(moved, state.clip.GetVisibleRect());
}

void DrawContent(const GUIStyle& style, const GUIState& state, const GUIStyleState& look, const Rectf& rect,
                 const GUIContent& content)
{
    ColorRGBAf imageTint = Multiply(state.color, state.contentColor);
    ColorRGBAf textColor = Multiply(look.m_TextColor, imageTint);
    if (!state.enabled)
    {
        imageTint.a *= 0.5f;
        textColor.a *= 0.5f;
    }
    const Rectf contentRect = Padded(rect, style.m_Padding);

    TextMeshGenerator* generator = nullptr;
    float tw = 0.0f, th = 0.0f;
    // Without a generator the text size stays 0, and the layout then treats the content as having
    // no text.
    if (style.m_ImagePosition != kGUIImageOnly && !content.m_Text.empty())
    {
        generator = style.GetTextGenerator(state, contentRect, content, GUIColorTo32(textColor));
        if (generator != nullptr)
        {
            tw = generator->GetTextRect().width;
            th = generator->GetTextRect().height;
        }
    }
    Texture* image = style.m_ImagePosition != kGUITextOnly ? ContentImage(content) : nullptr;
    const float iw = image != nullptr ? static_cast<float>(image->GetDataWidth()) : 0.0f;
    const float ih = image != nullptr ? static_cast<float>(image->GetDataHeight()) : 0.0f;
    const ContentLayout layout = LayOutContent(style, contentRect, iw, ih, tw, th);

    // Only the sizes are compared, so content that fits is drawn with the plain visible clip even
    // if an offset moves it.
    bool clipped = false;
    if (style.m_TextClipping == kGUITextClip &&
        (layout.total.x > contentRect.width || layout.total.y > contentRect.height))
    {
        const Rectf clip = ContentClipRect(style, state, contentRect);
        if (clip.width == 0.0f || clip.height == 0.0f)
            return;
        SetGUIClipRect(clip);
        clipped = true;
    }
    else
    {
        SetGUIClipRect(state.clip.GetVisibleRect());
    }
    // The image is drawn after the text and covers it where they overlap.
    if (layout.textRect.width != 0.0f && generator != nullptr)
        DrawClippedText(style, layout.textRect, *generator);
    if (layout.imageRect.width != 0.0f && image != nullptr)
        DrawClippedTexture(layout.imageRect, image, imageTint, 0.0f, 0.0f, 0.0f, 0.0f);
    if (clipped)
        SetGUIClipRect(state.clip.GetVisibleRect());
}

// A bar of the white texture, within the content clip when the style clips.
void DrawBar(const GUIStyle& style, const GUIState& state, const Rectf& contentRect, const Rectf& bar,
             const ColorRGBAf& color)
{
    Texture* white = GetBuiltinWhiteTexture();
    if (white == nullptr)
        return;
    // Unlike DrawContent, this clips even when the text fits, because bars can reach a pixel past
    // the content rectangle.
    if (style.m_TextClipping == kGUITextClip)
    {
        const Rectf clip = ContentClipRect(style, state, contentRect);
        if (clip.width == 0.0f || clip.height == 0.0f)
            return;
        SetGUIClipRect(clip);
    }
    else
    {
        SetGUIClipRect(state.clip.GetVisibleRect());
    }
    DrawClippedTexture(bar, white, color, 0.0f, 0.0f, 0.0f, 0.0f);
    SetGUIClipRect(state.clip.GetVisibleRect());
}

} // namespace

void GUIStyle::Draw(GUIState& state, const Rectf& position, const GUIContent& content, bool isHover, bool isActive,
                    bool on, bool hasKeyboardFocus) const
{
    const Rectf rect = RoundedRect(FixedSized(*this, position));
    const Rectf& visible = state.clip.GetVisibleRect();
    // Skips the text layout for rows scrolled out of view. Rectangles that just touch the visible
    // edge are still drawn.
    if (rect.y + rect.height < visible.y || rect.y > visible.y + visible.height)
        return;
    const GUIStyleState& look =
        GetStyleState(state, isHover && state.eternal->hoverAllowed != 0, isActive, on, hasKeyboardFocus);
    DrawBackground(*this, state, look, rect);
    DrawContent(*this, state, look, rect, content);
}

void GUIStyle::DrawControl(GUIState& state, const Rectf& position, const GUIContent& content, int32_t controlID,
                           bool on) const
{
    const int32_t hotControl = state.eternal->hotControl;
    const bool mouseInRect = GUIRectContains(position, state.GetCurrentEvent().mousePosition);
    bool isHover = false;
    if (mouseInRect && state.clip.IsMouseInClip())
    {
        // Recorded even when another control is hot. Hover is stricter: during a drag that began
        // elsewhere, this control does not light up.
        state.mouseUsed = 1;
        isHover = controlID == hotControl || hotControl == 0;
    }
    const bool hasKeyboardFocus =
        state.enabled && controlID == state.keyboardControl && state.keyboardFocusAllowed;
    // A held control looks pressed only while the mouse is over it, which matches DoButton
    // counting a release only inside.
    const bool isActive = controlID == hotControl && mouseInRect && state.enabled;
    Draw(state, position, content, isHover, isActive, on, hasKeyboardFocus);

    if (content.m_Tooltip.empty())
        return;
    // The hot control keeps its tooltip even after the mouse has been dragged off it.
    if (controlID == hotControl || (mouseInRect && state.clip.IsMouseInClip()) || isActive)
        state.mouseTooltip = content.m_Tooltip;
    if (hasKeyboardFocus)
        state.keyboardTooltip = content.m_Tooltip;
}

void GUIStyle::DrawWithTextSelection(GUIState& state, const Rectf& position, const GUIContent& content,
                                     bool isHover, bool isActive, bool on, bool hasKeyboardFocus,
                                     bool drawAsComposition, int32_t firstIndex, int32_t lastIndex,
                                     const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor) const
{
    // Draw's steps are repeated here because the bars must go between background and content.
    // There is no test for being out of view, and hover is used as passed in.
    const Rectf rect = RoundedRect(FixedSized(*this, position));
    const GUIStyleState& look = GetStyleState(state, isHover, isActive, on, hasKeyboardFocus);
    DrawBackground(*this, state, look, rect);

    if (hasKeyboardFocus && state.enabled)
    {
        const Rectf contentRect = Padded(rect, m_Padding);
        const float lineHeight = GetLineHeight();
        // Bars start at the cursor position less the clip offset, the same rule DrawCursor
        // follows.
        const auto positionOf = [&](int32_t index) {
            const Vector2f p = GetCursorPixelPosition(state, rect, content, index);
            return Vector2f(p.x - m_ClipOffset.x, p.y - m_ClipOffset.y);
        };
        const int32_t textLength = static_cast<int32_t>(content.m_Text.length());
        const auto drawCursorBar = [&](int32_t index) {
            Vector2f p = positionOf(index);
            // After the last character the bar moves back one pixel: a position of 60 is drawn
            // from 59 to 60.
            if (index == textLength)
                p.x -= 1.0f;
            DrawBar(*this, state, contentRect, Rectf{p.x, p.y, 1.0f, lineHeight}, Multiply(cursorColor, state.color));
        };
        if (drawAsComposition)
        {
            // The selection may run backwards, so the ends are put in text order for the
            // underline. The cursor still goes to lastIndex.
            const Vector2f p = positionOf(std::min(firstIndex, lastIndex));
            const Vector2f q = positionOf(std::max(firstIndex, lastIndex));
            const float thickness = std::max(1.0f, 0.03f * lineHeight);
            const ColorRGBAf color = Multiply(Multiply(look.m_TextColor, state.color), state.contentColor);
            const float lineStep = std::ceil(lineHeight);
            float lineY = p.y;
            float startX = p.x;
            // Bounded by the text's own height: a zero line height draws one line.
            while (lineStep > 0.0f && lineY < q.y - 0.01f)
            {
                const float right = contentRect.x + contentRect.width + 1.0f;
                // The underline's bottom edge sits at 95% of the line height: with height 20 and
                // thickness 1 it covers 18 to 19.
                DrawBar(*this, state, contentRect,
                        Rectf{startX, lineY + 0.95f * lineHeight - thickness, right - startX, thickness}, color);
                lineY += lineStep;
                startX = contentRect.x;
            }
            DrawBar(*this, state, contentRect,
                    Rectf{startX, lineY + 0.95f * lineHeight - thickness, q.x + 1.0f - startX, thickness}, color);
            drawCursorBar(lastIndex);
        }
        else if (firstIndex == lastIndex)
        {
            drawCursorBar(firstIndex);
        }
        else
        {
            const Vector2f p = positionOf(std::min(firstIndex, lastIndex));
            const Vector2f q = positionOf(std::max(firstIndex, lastIndex));
            const ColorRGBAf color = Multiply(selectionColor, state.color);
            if (p.y == q.y)
            {
                DrawBar(*this, state, contentRect, Rectf{p.x, p.y, q.x - p.x + 1.0f, lineHeight}, color);
            }
            else
            {
                // Several lines take up to three bars: the first line to the right edge, a
                // full-width block, and the last line up to its end. With line height 20, p.y 0
                // and q.y 60, the block starts at 20 and is 40 high; for neighbouring lines its
                // height is 0.
                DrawBar(*this, state, contentRect,
                        Rectf{p.x, p.y, contentRect.x + contentRect.width - p.x, lineHeight}, color);
                DrawBar(*this, state, contentRect,
                        Rectf{contentRect.x, p.y + lineHeight, contentRect.width, q.y - p.y - lineHeight}, color);
                // A selection that ends at the start of a line would otherwise leave a one-pixel
                // stub there.
                if (q.x != contentRect.x)
                    DrawBar(*this, state, contentRect,
                            Rectf{contentRect.x, q.y, q.x - contentRect.x + 1.0f, lineHeight}, color);
            }
        }
    }
    // Runs with or without focus, and last, so the glyphs stay readable over the selection.
    DrawContent(*this, state, look, rect, content);
}

void GUIStyle::DrawCursor(GUIState& state, const Rectf& position, const GUIContent& content, int32_t index,
                          const ColorRGBAf& cursorColor) const
{
    // Keyboard focus is not tested here, so callers decide when the cursor shows.
    if (!state.enabled)
        return;
    Texture* white = GetBuiltinWhiteTexture();
    if (white == nullptr)
        return;
    const Vector2f p = GetCursorPixelPosition(state, position, content, index);
    // The cursor is confined to the visible rectangle alone, even for a style that clips its text.
    SetGUIClipRect(state.clip.GetVisibleRect());
    DrawClippedTexture(Rectf{p.x - m_ClipOffset.x, p.y - m_ClipOffset.y, 1.0f, GetLineHeight()}, white,
                       Multiply(cursorColor, state.color), 0.0f, 0.0f, 0.0f, 0.0f);
}
