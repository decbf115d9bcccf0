/*
 * Keeps a processed text and its printed size as a cache over the label's inputs, and builds the
 * vertices from them. Setters raise shouldBeProcessed, get_hasChanged also compares the inputs
 * with the copies of the last run, and ProcessText refreshes both results together. Geometry is
 * filled in a fixed order: snap the position, fetch the processed text, print it, then add the
 * effect passes. The game label at the end adds a font lookup and logging to the same flow.
 */
#include "toolkit/UITextLabel.h"

#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Quaternion.h"
#include "toolkit/ToolkitLiterals.h"

#include <algorithm>
#include <string>

BRISOL_REGISTER_ENUM(Toolkit::LabelEffect, "Bilm", "", "LabelEffect")
{
    c.Value("None", Toolkit::LabelEffect::None);
    c.Value("Shadow", Toolkit::LabelEffect::Shadow);
    c.Value("Outline", Toolkit::LabelEffect::Outline);
}

namespace Toolkit
{

using brisol::Ref;
using brisol::String;
using OrvexEngine::Color;
using OrvexEngine::Color32;
using OrvexEngine::Mathf;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{

// Two nulls are equal, but null and an empty string are not. The comparison is ordinal, so texts
// that differ only in case count as different.
bool SameText(const String* a, const String* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return brisol::CompareOrdinal(a, b) == 0;
}

bool CentreColumn(Pivot pivot)
{
    return pivot == Pivot::Top || pivot == Pivot::Center || pivot == Pivot::Bottom;
}

bool MiddleRow(Pivot pivot)
{
    return pivot == Pivot::Left || pivot == Pivot::Center || pivot == Pivot::Right;
}

bool LeftColumn(Pivot pivot)
{
    return pivot == Pivot::TopLeft || pivot == Pivot::Left || pivot == Pivot::BottomLeft;
}

// The snapped local position: whole pixels, half a pixel off where an odd
// size is centred on the position.
Vector3 SnappedPosition(Vector3 position, float pixel, int32_t width, int32_t height, Pivot pivot,
                        bool unrotated)
{
    // Works in whole font pixels, then scales back. With pixel 1, position (10.4, -3.6), size 7 by
    // 5 and a centred pivot, x becomes 10 + 0.5 = 10.5 and y becomes -3 - 0.5 = -3.5. Without the
    // half pixel an odd size would put its edges between two pixels.
    float x = Mathf::Floor(position.x / pixel);
    float y = Mathf::Ceil(position.y / pixel);
    // A rotated label's sides need not follow the pixel grid, so it gets no half-pixel correction.
    if (unrotated)
    {
        if (width % 2 != 0 && CentreColumn(pivot))
            x += 0.5f;
        if (height % 2 != 0 && MiddleRow(pivot))
            y -= 0.5f;
    }
    return Vector3(x * pixel, y * pixel, Mathf::Round(position.z));
}

} // namespace

BRISOL_REGISTER(UITextLabel, "Bilm", "")
void UITextLabel::Bind(brisol::ClassBuilder<UITextLabel>& c)
{
    c.Field("font", &UITextLabel::font);
    c.Field("text", &UITextLabel::text);
    c.Field("lineWidth", &UITextLabel::lineWidth);
    c.Field("encoding", &UITextLabel::encoding);
    c.Field("maxLineCount", &UITextLabel::maxLineCount);
    c.Field("password", &UITextLabel::password);
    c.Field("revealLastChar", &UITextLabel::revealLastChar);
    c.Field("effectStyle", &UITextLabel::effectStyle);
    c.Field("effectColor", &UITextLabel::effectColor);
    c.Field("symbolStyle", &UITextLabel::symbolStyle);
    c.Field("legacyLineWidth", &UITextLabel::legacyLineWidth);
    c.Field("legacyMultiLine", &UITextLabel::legacyMultiLine);
    // What the processed text was built from is rebuilt after loading.
    c.Field("shouldBeProcessed", &UITextLabel::shouldBeProcessed, brisol::kFieldPrivate);
    c.Field("processedText", &UITextLabel::processedText, brisol::kFieldPrivate);
    c.Field("lastScale", &UITextLabel::lastScale, brisol::kFieldPrivate);
    c.Field("lastText", &UITextLabel::lastText, brisol::kFieldPrivate);
    c.Field("lastWidth", &UITextLabel::lastWidth, brisol::kFieldPrivate);
    c.Field("lastEncoding", &UITextLabel::lastEncoding, brisol::kFieldPrivate);
    c.Field("lastLineCount", &UITextLabel::lastLineCount, brisol::kFieldPrivate);
    c.Field("lastPassword", &UITextLabel::lastPassword, brisol::kFieldPrivate);
    c.Field("lastRevealLastChar", &UITextLabel::lastRevealLastChar, brisol::kFieldPrivate);
    c.Field("lastEffect", &UITextLabel::lastEffect, brisol::kFieldPrivate);
    c.Field("printedSize", &UITextLabel::printedSize, brisol::kFieldPrivate);
}

// Starts with shouldBeProcessed set, so the first read builds the text. legacyMultiLine starts as
// true because false is what makes OnWidgetStart limit the label to one line.
void UITextLabel::ctor()
{
    text = brisol::NewStringFromUTF8("");
    encoding = true;
    effectColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    symbolStyle = SymbolStyle::Uncolored;
    legacyMultiLine = true;
    shouldBeProcessed = true;
    lastScale = Vector3(1.0f, 1.0f, 1.0f);
    lastText = brisol::NewStringFromUTF8("");
    lastEncoding = true;
}

void UITextLabel::set_font(Ref<UIBitmapFont> value)
{
    if (font == value)
        return;
    font = std::move(value);
    // The material belongs to the font, so both change together; without a font it is cleared.
    set_material(font ? font->get_material() : nullptr);
    set_hasChanged(true);
    MarkChanged();
}

void UITextLabel::set_text(Ref<String> value)
{
    if (value.IsNull() || SameText(text.Get(), value.Get()))
        return;
    text = std::move(value);
    set_hasChanged(true);
}

void UITextLabel::set_encoding(bool value)
{
    if (encoding == value)
        return;
    encoding = value;
    set_hasChanged(true);
    // A password label has no markup, so turning markup on ends password mode. Turning it off
    // leaves the password flag alone.
    if (value)
        password = false;
}

void UITextLabel::set_symbolStyle(SymbolStyle value)
{
    if (symbolStyle == value)
        return;
    symbolStyle = value;
    set_hasChanged(true);
}

void UITextLabel::set_lineWidth(int32_t value)
{
    if (lineWidth == value)
        return;
    lineWidth = value;
    set_hasChanged(true);
}

void UITextLabel::set_multiLine(bool value)
{
    // Any limit other than 1 already counts as multi-line, so passing true to a label limited to 3
    // lines keeps the 3. Only a single-line label is opened up to 0, which means no limit.
    if (get_multiLine() == value)
        return;
    maxLineCount = value ? 0 : 1;
    set_hasChanged(true);
    if (value)
        password = false;
}

void UITextLabel::set_maxLineCount(int32_t value)
{
    if (maxLineCount == value)
        return;
    // Negative limits are stored as 0. Password mode holds only with a limit of exactly 1, so any
    // other value ends it.
    maxLineCount = std::max(value, 0);
    set_hasChanged(true);
    if (maxLineCount != 1)
        password = false;
}

void UITextLabel::set_password(bool value)
{
    if (password == value)
        return;
    password = value;
    // The earlier line limit and markup setting are not remembered. A caller that turns the
    // password off has to set them again if it wants them back.
    maxLineCount = 1;
    encoding = false;
    set_hasChanged(true);
}

void UITextLabel::set_revealLastChar(bool value)
{
    if (revealLastChar == value)
        return;
    revealLastChar = value;
    set_hasChanged(true);
}

void UITextLabel::set_effectStyle(LabelEffect value)
{
    if (effectStyle == value)
        return;
    effectStyle = value;
    set_hasChanged(true);
}

void UITextLabel::set_effectColor(Color value)
{
    if (effectColor.r == value.r && effectColor.g == value.g && effectColor.b == value.b &&
        effectColor.a == value.a)
        return;
    effectColor = value;
    // Without an effect the colour is not drawn, so it is only stored; choosing a style later
    // marks the label anyway.
    if (effectStyle != LabelEffect::None)
        set_hasChanged(true);
}

// Comparing with the last copies also catches fields written directly, without a setter. The font,
// symbol style, effect colour and scale are not compared here and count only through
// shouldBeProcessed.
bool UITextLabel::get_hasChanged() const
{
    return shouldBeProcessed || !SameText(text.Get(), lastText.Get()) || lineWidth != lastWidth ||
           encoding != lastEncoding || maxLineCount != lastLineCount || password != lastPassword ||
           revealLastChar != lastRevealLastChar || static_cast<int32_t>(effectStyle) != lastEffect;
}

// The two values do different work: true requests a new run, while false records the current
// inputs as processed. False does not reset the widget's changed flag.
void UITextLabel::set_hasChanged(bool value)
{
    if (value)
    {
        changed = true;
        shouldBeProcessed = true;
        return;
    }
    lastText = text;
    lastWidth = lineWidth;
    lastEncoding = encoding;
    lastLineCount = maxLineCount;
    lastPassword = password;
    lastRevealLastChar = revealLastChar;
    lastEffect = static_cast<int32_t>(effectStyle);
    shouldBeProcessed = false;
}

Ref<String> UITextLabel::get_processedText()
{
    const Vector3 scale = get_transformCache()->get_localScale();
    // The wrap width is divided by the scale, so a new scale can break the lines elsewhere even
    // though the text is the same.
    if (scale != lastScale)
    {
        lastScale = scale;
        shouldBeProcessed = true;
    }
    if (get_hasChanged())
        ProcessText();
    return processedText;
}

void UITextLabel::ProcessText()
{
    // Records the inputs first, so a null text is not tried again on each read; the previous
    // result then stays in place.
    set_hasChanged(false);
    if (text.IsNull())
        return;
    // Done before wrapping, so that the wrapping sees the real line breaks.
    Ref<String> processed = brisol::Replace(text.Get(), brisol::NewString(Literals::kLineBreakEscape, 2).Get(),
                                            brisol::NewString(Literals::kLineBreakText, 1).Get());
    const float scaleX = get_transformCache()->get_localScale().x;
    if (font && password)
    {
        // The mask is counted on the wrapped single line, not on the raw text. With
        // revealLastChar, "abcd" becomes three masks and "d"; the length check keeps an empty text
        // from giving -1.
        processed = font->WrapText(processed, 100000.0f, 1, false, SymbolStyle::None);
        const int32_t length = processed->GetLength();
        const int32_t masked = revealLastChar && length > 0 ? length - 1 : length;
        const std::u16string mask(Literals::kPasswordMaskText);
        std::u16string shown;
        for (int32_t index = 0; index < masked; ++index)
            shown += mask;
        if (masked < length)
            shown.push_back(processed->GetChars()[length - 1]);
        processed = brisol::NewString(shown.data(), shown.size());
    }
    else if (font && lineWidth < 1)
    {
        // Without a width only the line limit can cut the text, hence the very large width. With
        // no limit either, the text needs no wrapping.
        if (maxLineCount >= 1)
            processed = font->WrapText(processed, 100000.0f, maxLineCount, encoding, symbolStyle);
    }
    else if (font)
        processed = font->WrapText(processed, static_cast<float>(lineWidth) / scaleX, maxLineCount, encoding,
                                   symbolStyle);
    processedText = processed;

    if (processed->GetLength() == 0 || !font)
        printedSize = Vector3(1.0f, 1.0f, 0.0f);
    else
    {
        const Vector2 measured = font->MeasureText(processed, encoding, symbolStyle);
        printedSize = Vector3(measured.x, measured.y, 0.0f);
    }
    // A label with a line width takes up at least that width, however short its text: 200 at scale
    // 20 gives 10 or more. In the other case, and for the height, the minimum is 1.
    printedSize.x = font && scaleX > 1.0f ? std::max(printedSize.x, static_cast<float>(lineWidth) / scaleX)
                                          : std::max(printedSize.x, 1.0f);
    printedSize.y = std::max(printedSize.y, 1.0f);
}

Ref<OrvexEngine::Material> UITextLabel::get_material()
{
    if (material)
        return material;
    // Fetched from the font on first use, for a label whose font was not set through set_font.
    set_material(font ? font->get_material() : nullptr);
    return material;
}

// Adds the text's own flag to the widget's, so that the text is processed again as well.
void UITextLabel::MarkChanged()
{
    set_hasChanged(true);
    UIWidget::MarkChanged();
}

// The size is in multiples of the font size, so callers multiply by the scale or the font size to
// get lengths.
Vector2 UITextLabel::get_sizeScale()
{
    if (!font)
        return Vector2(1.0f, 1.0f);
    if (get_hasChanged())
        ProcessText();
    return Vector2(printedSize.x, printedSize.y);
}

void UITextLabel::OnWidgetStart()
{
    // Moves the old values into the current fields once: 120.4 becomes a lineWidth of 120.
    // Resetting the old field keeps a second start from overwriting a width set since.
    if (legacyLineWidth > 0.0f)
    {
        lineWidth = Mathf::RoundToInt(legacyLineWidth);
        legacyLineWidth = 0.0f;
    }
    if (!legacyMultiLine)
    {
        maxLineCount = 1;
        legacyMultiLine = true;
    }
}

// Needs a font; SnapToPixels and FillGeometry check for one before this is reached.
float UITextLabel::FontPixelSize()
{
    Ref<UIAtlas> atlas = font->get_atlas();
    return atlas ? atlas->get_pixelSize() : 1.0f;
}

void UITextLabel::SnapToPixels()
{
    if (!font)
    {
        UIWidget::SnapToPixels();
        return;
    }
    const float pixel = FontPixelSize();
    const float size = pixel * static_cast<float>(font->get_size());
    const Vector2 scale = get_sizeScale();
    // The size in font pixels, needed to tell odd from even. With pixel 0.5 and font size 20, size
    // is 10, and a scale.x of 3.25 gives 3.25 * 10 / 0.5 = 65, an odd width.
    const int32_t width = Mathf::RoundToInt(scale.x * size / pixel);
    const int32_t height = Mathf::RoundToInt(scale.y * size / pixel);
    Ref<OrvexEngine::Transform> transform = get_transformCache();
    const bool unrotated = transform->get_localRotation() == OrvexEngine::Quaternion::identity;
    transform->set_localPosition(
        SnappedPosition(transform->get_localPosition(), pixel, width, height, pivot, unrotated));
    transform->set_localScale(Vector3(size, size, 1.0f));
}

void UITextLabel::SnapPosition()
{
    const float pixel = FontPixelSize();
    Ref<OrvexEngine::Transform> transform = get_transformCache();
    const Vector3 scale = transform->get_localScale();
    const int32_t size = font->get_size();
    // Only a label at its font's natural size and without rotation is moved. With font size 20 and
    // pixel 0.5, scale 10 passes (10 / 0.5 = 20), while scale 12 gives 24 and is left where it is.
    if (Mathf::RoundToInt(scale.x / pixel) != size || Mathf::RoundToInt(scale.y / pixel) != size ||
        transform->get_localRotation() != OrvexEngine::Quaternion::identity)
        return;
    const Vector2 printed = get_sizeScale();
    const int32_t width = Mathf::RoundToInt(printed.x * scale.x / pixel);
    const int32_t height = Mathf::RoundToInt(printed.y * scale.x / pixel);
    const Vector3 position = transform->get_localPosition();
    const Vector3 snapped = SnappedPosition(position, pixel, width, height, pivot, true);
    // Writes the transform only when the position really differs, so a label already in place is
    // not touched each time its geometry is filled.
    if (snapped != position)
        transform->set_localPosition(snapped);
}

void UITextLabel::ApplyShadow(GrowableList<Vector3>& vertices, GrowableList<Vector2>& uvs,
                              GrowableList<Color32>& colors, int32_t start, int32_t end, float x, float y)
{
    Color shade = effectColor;
    // The effect fades with the label: an effect alpha of 0.5 on a label at 0.5 gives 0.25.
    shade.a *= color.a;
    const Color32 tint(shade);
    for (int32_t index = start; index < end; ++index)
    {
        // The vertex is read once up front, because it is both appended unchanged and written back
        // moved. The three lists must line up, since one index serves them all.
        const Vector3 vertex = vertices.get_Item(index);
        vertices.Add(vertex);
        uvs.Add(uvs.get_Item(index));
        colors.Add(colors.get_Item(index));
        vertices.set_Item(index, Vector3(vertex.x + x, vertex.y + y, vertex.z));
        colors.set_Item(index, tint);
    }
}

void UITextLabel::FillGeometry(GrowableList<Vector3>& vertices, GrowableList<Vector2>& uvs,
                               GrowableList<Color32>& colors)
{
    if (!font)
        return;
    SnapPosition();
    // The lists may already hold vertices, so the effects must touch only what is added from here
    // on.
    const int32_t start = vertices.count;
    // Comes before the size is read below: this call compares the scale, so the width then belongs
    // to the text as wrapped for the current scale.
    const Ref<String> shown = get_processedText();
    TextAlignment alignment = TextAlignment::Left;
    int32_t width = 0;
    if (!LeftColumn(pivot))
    {
        const bool rightColumn = pivot == Pivot::TopRight || pivot == Pivot::Right || pivot == Pivot::BottomRight;
        alignment = rightColumn ? TextAlignment::Right : TextAlignment::Center;
        // Centre and right alignment need the block's width in font pixels: 6.4 at font size 20 is
        // 128. Left alignment passes 0.
        width = Mathf::RoundToInt(get_sizeScale().x * static_cast<float>(font->get_size()));
    }
    font->Print(shown, Color32(color), vertices, uvs, colors, encoding, symbolStyle, alignment, width);

    const Vector3 scale = get_transformCache()->get_localScale();
    if (effectStyle == LabelEffect::None || scale.x == 0.0f || scale.y == 0.0f)
        return;
    // One font pixel in local units: 0.05 for font size 20.
    const float pixel = 1.0f / static_cast<float>(font->get_size());
    int32_t end = vertices.count;
    ApplyShadow(vertices, uvs, colors, start, end, pixel, -pixel);
    if (effectStyle != LabelEffect::Outline)
        return;
    const float passes[3][2] = {{-pixel, pixel}, {pixel, pixel}, {-pixel, -pixel}};
    for (const auto& pass : passes)
    {
        // Each pass works on the copies the pass before it appended. With 40 printed vertices the
        // shadow takes 0 to 40, then the passes take 40 to 80, 80 to 120 and 120 to 160, which
        // leaves the plain text at 160 to 200, the last of the 200.
        const int32_t from = end;
        end = vertices.count;
        ApplyShadow(vertices, uvs, colors, from, end, pass[0], pass[1]);
    }
}

BRISOL_REGISTER(UIGameLabel, "Bilm", "")
void UIGameLabel::Bind(brisol::ClassBuilder<UIGameLabel>& c)
{
    c.Field("languageDataA", &UIGameLabel::languageDataA);
    c.Field("languageDataB", &UIGameLabel::languageDataB);
    c.Field("extraValue", &UIGameLabel::extraValue);
}

void UIGameLabel::OnWidgetStart()
{
    UITextLabel::OnWidgetStart();
    Ref<brisol::Array> fonts = OrvexEngine::Object::FindObjectsOfType<UIBitmapFont>();
    Ref<UIBitmapFont> first = !fonts.IsNull() && fonts->GetLength() > 0
                                  ? Ref<UIBitmapFont>::FromObject(fonts->GetObject(0).Get())
                                  : nullptr;
    // A font that is found replaces one the label already had. When none is found the label keeps
    // its font and the error names this label as its context.
    if (first)
        set_font(first);
    else
        OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(Literals::kGameLabelNoFontMessage),
                                     Ref<brisol::Object>(this));
}

void UIGameLabel::set_text(Ref<String> value)
{
    // A typed password must never reach the log.
    if (!value.IsNull() && !password && !SameText(text.Get(), value.Get()))
    {
        const std::string line = std::string(Literals::kGameLabelTextLogPrefix) + value->ToUTF8();
        OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(line.c_str()));
    }
    UITextLabel::set_text(std::move(value));
}

} // namespace Toolkit
