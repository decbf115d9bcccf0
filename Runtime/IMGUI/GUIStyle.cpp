/*
 * Picks the look of a styled control and measures its content. The state chooser and the font
 * lookup fall back step by step until something usable is found. The size methods take text
 * extents from a text generator, add the image according to the image position, then the padding,
 * and let fixed sizes override. The cursor methods share one generator set-up in both directions,
 * so an index maps to a point and a point to an index in the same layout. Measurements depend on
 * the GUI state only through its colours, enabled flag and pixels per point.
 */
#include "Runtime/IMGUI/GUIStyle.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/ModuleInterfaces.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/ITextRendering.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace
{

int32_t g_DefaultFontID = 0;
// By instance id: built-in objects go at shutdown, and a later start-up
// fetches the font again.
PPtr<Font> g_BuiltinFont;

bool HasBackground(const GUIStyleState& state)
{
    // The id must lead to a live texture, so a style whose background was destroyed counts as
    // having none.
    return PPtr<Texture2D>(state.m_Background.instanceID).Dereference() != nullptr;
}

Texture* ContentImage(const GUIContent& content)
{
    return PPtr<Texture>(content.m_Image).Dereference();
}

ColorRGBAf Multiply(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

Rectf Padded(const Rectf& rect, const RectOffsetRecord& padding)
{
    return Rectf{rect.x + static_cast<float>(padding.left), rect.y + static_cast<float>(padding.top),
                 rect.width - static_cast<float>(padding.left) - static_cast<float>(padding.right),
                 rect.height - static_cast<float>(padding.top) - static_cast<float>(padding.bottom)};
}

uint8_t Channel(float value)
{
    // Written as a negated test so that NaN also gives 0; further down, 0.5 becomes 127.5 + 0.5,
    // thus 128.
    if (!(value > 0.0f))
        return 0;
    if (value > 1.0f)
        return 255;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

} // namespace

ColorRGBA32 GUIColorTo32(const ColorRGBAf& color)
{
    return ColorRGBA32(Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
}

void SetGUIStyleDefaultFont(int32_t fontInstanceID)
{
    g_DefaultFontID = fontInstanceID;
}

Font* LoadGUIDefaultFont()
{
    if (Font* font = g_BuiltinFont.Dereference())
        return font;
    // Reached on the first call and again whenever the cached font is gone; a failed fetch is
    // retried, and logged, on every call.
    Object* object = GetBuiltinResourceManager().GetResource(ClassID::Font, "Arial.ttf");
    g_BuiltinFont = object != nullptr && object->IsDerivedFrom(ClassID::Font) ? static_cast<Font*>(object) : nullptr;
    if (g_BuiltinFont.IsNull())
        ReportLogMessage("Couldn't load default font or font material!", 0, "", 0, kLogModeError);
    return g_BuiltinFont.Dereference();
}

const GUIStyleState& GUIStyle::GetStyleState(const GUIState& state, bool isHover, bool isActive, bool on,
                                             bool hasKeyboardFocus) const
{
    const GUIStyleState& hover = on ? m_OnHover : m_Hover;
    const GUIStyleState& focused = on ? m_OnFocused : m_Focused;
    const GUIStyleState& active = on ? m_OnActive : m_Active;

    const GUIStyleState* chosen = isHover && HasBackground(hover) ? &hover : nullptr;
    if (hasKeyboardFocus)
    {
        // With keyboard focus the hover look stands in for a missing focused one even when the
        // mouse is elsewhere.
        if (HasBackground(focused))
            chosen = &focused;
        else if (HasBackground(hover))
            chosen = &hover;
    }
    if (isHover && isActive && HasBackground(active))
        chosen = &active;
    if (!state.enabled)
        chosen = nullptr;

    if (chosen != nullptr && HasBackground(*chosen))
        return *chosen;
    // A disabled control that is on still shows its on look here. When no candidate has a
    // background the result is m_Normal, even for a control that is on.
    if (on && HasBackground(m_OnNormal))
        return m_OnNormal;
    return m_Normal;
}

Font* GUIStyle::GetStyleFont() const
{
    // Ids are resolved at each call, so a destroyed style font falls through to the default one
    // and then to the built-in one.
    if (Font* font = PPtr<Font>(m_Font.instanceID).Dereference())
        return font;
    if (Font* font = PPtr<Font>(g_DefaultFontID).Dereference())
        return font;
    return LoadGUIDefaultFont();
}

float GUIStyle::GetLineHeight() const
{
    const Font* font = GetStyleFont();
    if (font == nullptr)
        return 0.0f;
    const int32_t size = TextRenderingPrivate::UsableFontSize(m_FontSize);
    // Spacing scales with the size: spacing 18 at font size 16 gives 36 for a usable size of 32. A
    // zero on either side keeps the font's own spacing and avoids the division.
    if (size != 0 && font->GetFontSize() != 0)
        return font->GetLineSpacing() * static_cast<float>(size) /
               static_cast<float>(font->GetFontSize());
    return font->GetLineSpacing();
}

ColorRGBA32 GUIStyle::MeasuringColor(const GUIState& state) const
{
    ColorRGBAf color = Multiply(Multiply(state.contentColor, state.color), m_Normal.m_TextColor);
    if (!state.enabled)
        color.a *= 0.5f;
    return GUIColorTo32(color);
}

TextMeshGenerator* GUIStyle::GetTextGenerator(const GUIState& state, const Rectf& contentRect,
                                          const GUIContent& content, ColorRGBA32 color) const
{
    if (GetITextRendering() == nullptr)
        return nullptr;
    float wrapWidth = 0.0f;
    if (m_WordWrap)
    {
        if (m_ImagePosition == kGUIImageOnly)
            return nullptr;
        wrapWidth = contentRect.width;
        if (m_ImagePosition == kGUIImageLeft)
        {
            if (const Texture* image = ContentImage(content))
            {
                const float iw = static_cast<float>(image->GetDataWidth());
                const float ih = static_cast<float>(image->GetDataHeight());
                // The image is shrunk to the content, never enlarged, and the text wraps in what
                // is left: content 100 by 20 with a 40 by 40 image gives k 0.5, an image width of
                // 20 and a wrap width of 80.
                float k = std::min({1.0f, contentRect.height / ih, contentRect.width / iw});
                // Padding larger than the rectangle makes the content size negative; without this
                // the text would gain width.
                if (k < 0.0f)
                    k = 0.0f;
                wrapWidth -= std::floor(iw * k + 0.5f);
            }
        }
    }
    return &GetTextMeshGenerator(content.m_Text, GetStyleFont(), m_Alignment, 3, wrapWidth, 16.0f, 1.0f,
                                 m_RichText, true, color, state.pixelsPerPoint, m_FontSize, m_FontStyle);
}

Vector2f GUIStyle::CalcSizeWithConstraints(const GUIState& state, const GUIContent& content,
                                           const Vector2f& maximum) const
{
    if (m_FixedWidth != 0.0f && m_FixedHeight != 0.0f)
        return Vector2f(m_FixedWidth, m_FixedHeight);

    float tw = 0.0f, th = 0.0f;
    const bool hasText = !content.m_Text.empty() && m_ImagePosition != kGUIImageOnly;
    if (hasText)
    {
        if (TextMeshGenerator* generator =
                GetTextGenerator(state, Padded(Rectf{0.0f, 0.0f, 0.0f, 0.0f}, m_Padding), content, MeasuringColor(state)))
        {
            tw = generator->GetTextRect().width;
            th = generator->GetTextRect().height;
        }
    }
    float iw = 0.0f, ih = 0.0f;
    const Texture* image = m_ImagePosition != kGUITextOnly ? ContentImage(content) : nullptr;
    if (image != nullptr)
    {
        iw = static_cast<float>(image->GetDataWidth());
        ih = static_cast<float>(image->GetDataHeight());
    }

    // The limits cover text and image without padding, and 0 or less means no limit.
    const float mw = maximum.x;
    const float mh = maximum.y;
    Vector2f size(0.0f, 0.0f);
    switch (m_ImagePosition)
    {
        case kGUIImageLeft:
            if (iw > 0.0f)
            {
                const bool tooHigh = ih > mh && mh > 0.0f;
                const bool tooWide = tw + iw > mw && mw > 0.0f;
                const auto fitHeight = [&] {
                    iw = iw * mh / ih;
                    ih = mh;
                };
                const auto fitWidth = [&] {
                    // The factor is taken before iw changes. Text 40 wide beside an image of 100
                    // by 50 under a width limit of 90 gives 0.5, so the image becomes 50 by 25 and
                    // the total width 90.
                    const float factor = (mw - tw) / iw;
                    iw = mw - tw;
                    ih *= factor;
                };
                // When both are over, the smaller ratio decides: for a 100 by 100 image and a
                // maximum of 50 by 80, 0.8 is not below 0.5, so the width is fitted.
                if (tooHigh && tooWide)
                    (mh / ih < mw / iw) ? fitHeight() : fitWidth();
                else if (tooHigh)
                    fitHeight();
                else if (tooWide)
                    fitWidth();
            }
            size = Vector2f(tw + iw, std::max(th, ih));
            break;
        case kGUIImageAbove:
            if (ih > 0.0f)
            {
                const bool tooHigh = th + ih > mh && mh > 0.0f;
                if (tooHigh && iw > mw && mw > 0.0f)
                {
                    if (mh / ih < mw / iw)
                    {
                        iw = iw * (mh - th) / ih;
                        ih = mh - th;
                    }
                    else
                    {
                        ih = ih * mw / iw;
                        iw = mw;
                    }
                }
                else if (tooHigh)
                {
                    // The text keeps its height and the image gets the rest: text 20 high with a
                    // 100 by 80 image and a height limit of 60 leaves the image 50 by 40. The
                    // width must be computed first, while ih still holds the old height.
                    iw = iw * (mh - th) / ih;
                    ih = mh - th;
                }
                else if (iw > mw && mw > 0.0f)
                {
                    // Only the width is over: the image shrinks to it, keeping
                    // its proportions, as when both limits are exceeded.
                    ih = ih * mw / iw;
                    iw = mw;
                }
            }
            size = Vector2f(std::max(tw, iw), th + ih);
            break;
        case kGUIImageOnly:
            size = Vector2f(iw, ih);
            break;
        case kGUITextOnly:
            size = Vector2f(tw, th);
            break;
        default:
            break;
    }
    // Empty content still takes one text line, so an empty field does not collapse to its padding.
    if (m_ImagePosition != kGUIImageOnly && content.m_Text.empty() && image == nullptr)
        size.y = GetLineHeight();

    // Padding comes after the limits, so content held to 90 with sides of 5 and 5 returns 100. A
    // fixed size then replaces the whole extent, padding included.
    size.x += HorizontalSides(m_Padding);
    size.y += VerticalSides(m_Padding);
    if (m_FixedWidth != 0.0f)
        size.x = m_FixedWidth;
    if (m_FixedHeight != 0.0f)
        size.y = m_FixedHeight;
    return size;
}

Vector2f GUIStyle::CalcSize(const GUIState& state, const GUIContent& content) const
{
    return CalcSizeWithConstraints(state, content, Vector2f(0.0f, 0.0f));
}

float GUIStyle::CalcHeight(const GUIState& state, const GUIContent& content, float width) const
{
    if (m_FixedHeight != 0.0f)
        return m_FixedHeight;
    // The image counts at its full height here; the height of 1000 below reaches only the image
    // scaling inside GetTextGenerator.
    const Texture* image = ContentImage(content);
    const float ih = image != nullptr ? static_cast<float>(image->GetDataHeight()) : 0.0f;
    float th = 0.0f;
    if (TextMeshGenerator* generator =
            GetTextGenerator(state, Padded(Rectf{0.0f, 0.0f, width, 1000.0f}, m_Padding), content, MeasuringColor(state)))
        th = generator->GetTextRect().height;
    float height = 0.0f;
    switch (m_ImagePosition)
    {
        case kGUIImageLeft: height = std::max(ih, th); break;
        case kGUIImageAbove: height = ih + th; break;
        case kGUIImageOnly: height = ih; break;
        case kGUITextOnly: height = th; break;
        default: break;
    }
    return height + VerticalSides(m_Padding);
}

void GUIStyle::CalcMinMaxWidth(const GUIState& state, const GUIContent& content, float& minWidth,
                               float& maxWidth) const
{
    if (m_FixedWidth != 0.0f)
    {
        minWidth = maxWidth = m_FixedWidth;
        return;
    }
    // Callers must set both outputs beforehand: without text rendering they are returned as they
    // came in.
    if (GetITextRendering() == nullptr)
        return;
    const TextMeshGenerator& generator =
        GetTextMeshGenerator(content.m_Text, GetStyleFont(), m_Alignment, 3, 0.0f, 16.0f, 1.0f, m_RichText, true,
                             ColorRGBA32(255, 255, 255, 255), state.pixelsPerPoint, m_FontSize, m_FontStyle);
    const float width = generator.GetTextRect().width;
    maxWidth = width;
    // The minimum of wrapped text is capped at 32: text 200 wide gives 32 and 200, an image of 16
    // on the left makes that 48 and 216, and padding of 4 and 4 ends at 56 and 224.
    minWidth = m_WordWrap ? std::min(width, 32.0f) : width;
    if (const Texture* image = ContentImage(content))
    {
        const float iw = static_cast<float>(image->GetDataWidth());
        switch (m_ImagePosition)
        {
            case kGUIImageOnly: minWidth = maxWidth = iw; break;
            case kGUIImageAbove:
                minWidth = std::max(minWidth, iw);
                maxWidth = std::max(maxWidth, iw);
                break;
            case kGUIImageLeft:
                minWidth += iw;
                maxWidth += iw;
                break;
            default: break;
        }
    }
    const float horizontal = HorizontalSides(m_Padding);
    minWidth += horizontal;
    maxWidth += horizontal;
}

int32_t GUIStyle::GetNumCharactersThatFit(const UTF16String& text, float width) const
{
    ITextRendering* textRendering = GetITextRendering();
    Font* font = GetStyleFont();
    if (textRendering == nullptr || font == nullptr)
        return 0;
    // The width passed in includes the padding, which is taken off before counting.
    return textRendering->GetCharacterCountThatFits(
        *font, text, width - HorizontalSides(m_Padding), m_FontSize, m_FontStyle);
}

Vector2f GUIStyle::GetCursorPixelPosition(const GUIState& state, const Rectf& position, const GUIContent& content,
                                          int32_t index) const
{
    const Rectf contentRect = Padded(position, m_Padding);
    TextMeshGenerator* generator = GetTextGenerator(state, contentRect, content, MeasuringColor(state));
    if (generator == nullptr)
        return Vector2f(0.0f, 0.0f);
    const Vector2f point = generator->GetCursorPosition(contentRect, index);
    // The generator is not told of the two offsets. They are added here and taken off again in
    // GetCursorStringIndex: with content offset 2 and clip offset -10, x 50 becomes 42, and a
    // click at 42 is looked up at 50.
    return Vector2f(point.x + m_ContentOffset.x + m_ClipOffset.x, point.y + m_ContentOffset.y + m_ClipOffset.y);
}

int32_t GUIStyle::GetCursorStringIndex(const GUIState& state, const Rectf& position, const GUIContent& content,
                                       const Vector2f& point) const
{
    const Rectf contentRect = Padded(position, m_Padding);
    TextMeshGenerator* generator = GetTextGenerator(state, contentRect, content, MeasuringColor(state));
    if (generator == nullptr)
        return 0;
    return generator->GetCursorIndex(
        contentRect, Vector2f(point.x - m_ContentOffset.x - m_ClipOffset.x, point.y - m_ContentOffset.y - m_ClipOffset.y));
}
