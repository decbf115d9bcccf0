/*
 * Lays out text as textured quads from glyph metrics, and keeps the labels that use a font in step
 * with its settings. Properties and text methods first find the end of the replacement chain
 * through Effective() and work on that font's fields, while the replacement link itself belongs to
 * the font it is set on. Setters that change a value finish with MarkAsDirty, which drops the
 * cached atlas entry and hands related labels their font again. Measuring, tail fitting, wrapping
 * and printing each walk the characters with a pen in whole font pixels and share the same costs:
 * advance, kerning and spacingX. Printing reads the texture rectangle before any glyph, because
 * that read can trim the glyph data.
 */
#include "toolkit/UIBitmapFont.h"

#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Mathf.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIMath.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UITools.h"

#include <algorithm>
#include <string>

BRISOL_REGISTER_ENUM(Toolkit::SymbolStyle, "Bilm", "", "SymbolStyle")
{
    c.Value("None", Toolkit::SymbolStyle::None);
    c.Value("Uncolored", Toolkit::SymbolStyle::Uncolored);
    c.Value("Colored", Toolkit::SymbolStyle::Colored);
}

BRISOL_REGISTER_ENUM(Toolkit::TextAlignment, "Bilm", "", "TextAlignment")
{
    c.Value("Left", Toolkit::TextAlignment::Left);
    c.Value("Center", Toolkit::TextAlignment::Center);
    c.Value("Right", Toolkit::TextAlignment::Right);
}

namespace Toolkit
{

using brisol::Ref;
using brisol::String;
using OrvexEngine::Color;
using OrvexEngine::Color32;
using OrvexEngine::Mathf;
using OrvexEngine::Rect;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{

// For fields that hold working state: the atlas entry can be looked up again by name, and the
// colour stack is refilled by each Print.
constexpr uint16_t kCacheField = brisol::kFieldPublic | brisol::kFieldNotSerialized;

// Exact float comparison is enough here: it tells whether a setter was given the value it already
// holds, so that labels are not rebuilt for nothing.
bool SameRect(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Both conditions are needed: with encoding off, a symbol's character sequence is laid out as
// ordinary glyphs whatever the style says.
bool SymbolsEnabled(bool encoding, SymbolStyle style)
{
    return encoding && style != SymbolStyle::None;
}

// A glyph packed into one channel of the texture: the shader picks the
// channel from the part of the colour above 0.51.
Color32 ChannelColor(Color32 current, int32_t channel)
{
    // These two values mean the glyph is not tied to a single channel, so the colour goes through
    // unscaled.
    if (channel == 0 || channel == kGlyphChannelAll)
        return current;
    // Scaling to 0.49 leaves room for the marker. With white and the blue channel, red, green and
    // alpha become 0.49 and blue becomes 0.49 + 0.51 = 1.0; with a blue of 0 it is still 0.51. The
    // chosen component therefore stays at 0.51 or above and the others at 0.49 or below, for
    // inputs from 0 to 1.
    Color color = current;
    color.r *= 0.49f;
    color.g *= 0.49f;
    color.b *= 0.49f;
    color.a *= 0.49f;
    if (channel == kGlyphChannelBlue)
        color.b += 0.51f;
    else if (channel == kGlyphChannelGreen)
        color.g += 0.51f;
    else if (channel == kGlyphChannelRed)
        color.r += 0.51f;
    else if (channel == kGlyphChannelAlpha)
        color.a += 0.51f;
    return Color32(color);
}

Ref<String> NewText(const std::u16string& text)
{
    return brisol::NewString(text.data(), text.size());
}

} // namespace

BRISOL_REGISTER(UIBitmapFont, "Bilm", "")
void UIBitmapFont::Bind(brisol::ClassBuilder<UIBitmapFont>& c)
{
    c.Field("material", &UIBitmapFont::material);
    c.Field("uvRect", &UIBitmapFont::uvRect);
    c.Field("fontData", &UIBitmapFont::fontData);
    c.Field("spacingX", &UIBitmapFont::spacingX);
    c.Field("spacingY", &UIBitmapFont::spacingY);
    c.Field("atlas", &UIBitmapFont::atlas);
    c.Field("replacement", &UIBitmapFont::replacement);
    c.Field("atlasSprite", &UIBitmapFont::atlasSprite, kCacheField);
    // Registered without the cache flag, unlike the entry it describes, so it can be true while
    // atlasSprite is null. get_atlasSprite handles that pair by searching again.
    c.Field("atlasSpriteSet", &UIBitmapFont::atlasSpriteSet);
    c.Field("colorStack", &UIBitmapFont::colorStack, kCacheField);
}

void UIBitmapFont::ctor()
{
    // The unit rectangle covers the whole texture, which suits a font that draws from its own
    // material without an atlas.
    uvRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    fontData = brisol::New<BitmapFontData>();
    // Print dereferences this stack without a null check, so it has to exist from construction on.
    colorStack = brisol::New<GrowableList<Color>>();
}

UIBitmapFont& UIBitmapFont::Effective()
{
    // Two walkers, one twice as fast: they meet only if the chain leads back.
    // The setter refuses such a chain, but loaded fields can still hold one.
    UIBitmapFont* slow = this;
    UIBitmapFont* fast = this;
    // Each step needs two links ahead of the fast walker. On a chain without a loop this ends with
    // that walker on the last font or on the one before it.
    while (fast->replacement && fast->replacement->replacement)
    {
        slow = slow->replacement.Get();
        fast = fast->replacement->replacement.Get();
        if (slow != fast)
            continue;
        // From the start and from the meeting point, both reach the first
        // repeated font together; the chain ends at the font before it.
        slow = this;
        // Example: A forwards to B, B to C and C back to B. The walkers meet at C; restarted from
        // A and C, one step takes both to B, the first repeated font.
        while (slow != fast)
        {
            slow = slow->replacement.Get();
            fast = fast->replacement.Get();
        }
        // Goes once round the loop to the font that links back to the repeated one. In the example
        // above this is C, since C forwards to B. Started from C instead, the same walk ends at B,
        // so the result depends on the font asked.
        UIBitmapFont* last = slow;
        while (last->replacement.Get() != slow)
            last = last->replacement.Get();
        return *last;
    }
    // Covers both lengths: with A to B the loop does not run and B is returned through A's link;
    // with A to B to C the fast walker already stands on C.
    return fast->replacement ? *fast->replacement : *fast;
}

Ref<BitmapFontData> UIBitmapFont::get_fontData()
{
    return Effective().fontData;
}

int32_t UIBitmapFont::get_texWidth()
{
    UIBitmapFont& font = Effective();
    // Without font data the size reads as 1, which still works as a divisor.
    return font.fontData ? font.fontData->texWidth : 1;
}

int32_t UIBitmapFont::get_texHeight()
{
    UIBitmapFont& font = Effective();
    return font.fontData ? font.fontData->texHeight : 1;
}

int32_t UIBitmapFont::get_size()
{
    UIBitmapFont& font = Effective();
    // A size of 0 makes the pixel limits in FitTail and WrapText come out as 0, so both return
    // their text unchanged, and it makes AlignLine do nothing.
    return font.fontData ? font.fontData->size : 0;
}

Ref<UIAtlas> UIBitmapFont::get_atlas()
{
    return Effective().atlas;
}

void UIBitmapFont::set_atlas(Ref<UIAtlas> value)
{
    UIBitmapFont& font = Effective();
    if (font.atlas == value)
        return;
    // This must run before the atlas is replaced, because the material, the entry and the
    // rectangle are all read through it.
    if (!value && font.atlas)
    {
        // Keep drawing what the atlas showed, from the font's own fields.
        font.material = font.atlas->get_spriteMaterial();
        if (font.get_atlasSprite())
            font.uvRect = font.get_uvRect();
    }
    font.atlas = std::move(value);
    // Clears the entry cached from the former atlas, so the next read searches the new one.
    font.MarkAsDirty();
}

Ref<OrvexEngine::Material> UIBitmapFont::get_material()
{
    UIBitmapFont& font = Effective();
    return font.atlas ? font.atlas->get_spriteMaterial() : font.material;
}

void UIBitmapFont::set_material(Ref<OrvexEngine::Material> value)
{
    UIBitmapFont& font = Effective();
    // While an atlas is attached its material is the one get_material returns, so a value given
    // here is ignored rather than stored.
    if (font.atlas || font.material == value)
        return;
    font.material = std::move(value);
    font.MarkAsDirty();
}

Ref<OrvexEngine::Texture2D> UIBitmapFont::get_texture()
{
    Ref<OrvexEngine::Material> current = get_material();
    return current ? brisol::RefCast<OrvexEngine::Texture2D>(current->get_mainTexture()) : nullptr;
}

Ref<UIAtlasSprite> UIBitmapFont::get_atlasSprite()
{
    UIBitmapFont& font = Effective();
    // A cached entry counts only with the flag set. Flag set but entry null, as after MarkAsDirty,
    // falls through to a new search.
    if (!font.atlasSpriteSet)
        font.atlasSprite = nullptr;
    else if (font.atlasSprite)
        return font.atlasSprite;
    Ref<String> name = font.fontData ? font.fontData->spriteName : nullptr;
    // The cached entry is null by this point, so a font without an atlas or an entry name yields
    // null.
    if (!font.atlas || brisol::IsNullOrEmpty(name.Get()))
        return font.atlasSprite;
    font.atlasSprite = font.atlas->GetSprite(name);
    // Set before the result is known. If both searches fail the entry stays null, and the flag
    // alone does not stop a later search.
    font.atlasSpriteSet = true;
    if (font.atlasSprite)
        return font.atlasSprite;
    // Second attempt: an entry that carries the name of the font's own game object.
    font.atlasSprite = font.atlas->GetSprite(font.get_gameObject()->get_name());
    if (font.atlasSprite)
        return font.atlasSprite;
    const std::string message = std::string(Literals::kFontSpriteMissingStart) + name->ToUTF8() +
                                Literals::kFontSpriteMissingMiddle +
                                UITools::GetHierarchy(font.atlas->get_gameObject())->ToUTF8();
    OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(message.c_str()), Ref<brisol::Object>(&font));
    // Forgetting the name makes later calls stop at the empty-name check, so the error is not
    // logged again on each read. The local reference still holds the name used in the message.
    font.fontData->spriteName = nullptr;
    return nullptr;
}

// With an atlas, the rectangle is derived from the entry and stored in the field; without an entry
// or a texture, the field is returned as it stands.
Rect UIBitmapFont::get_uvRect()
{
    UIBitmapFont& font = Effective();
    if (font.atlas)
    {
        // Worked out again on every read: the entry may have moved since.
        // Trimming again to the same entry changes nothing.
        Ref<UIAtlasSprite> sprite = font.get_atlasSprite();
        Ref<OrvexEngine::Texture> texture = font.atlas->get_texture();
        if (sprite && texture)
        {
            Rect rect = sprite->outer;
            if (font.atlas->get_coordinates() == AtlasCoordinates::Pixels)
                rect = UIMath::ConvertToTexCoords(rect, texture->get_width(), texture->get_height());
            if (sprite->get_hasPadding())
            {
                // The size and the far edges are taken before any edge moves, so each padding is a
                // fraction of the unpadded image. An entry at x 0.5 with width 0.25 and a left
                // padding of 0.2 gets its left edge at 0.5 - 0.05 = 0.45.
                const float width = rect.width;
                const float height = rect.height;
                const float xMax = rect.get_xMax() + sprite->paddingRight * width;
                const float yMax = rect.get_yMax() + sprite->paddingTop * height;
                rect.set_xMin(rect.get_xMin() - sprite->paddingLeft * width);
                rect.set_yMin(rect.get_yMin() - sprite->paddingBottom * height);
                rect.set_xMax(xMax);
                rect.set_yMax(yMax);
            }
            // Has to be stored before Trim, which reads the padded rectangle from this field.
            // Without padding the rectangle and the entry coincide, so there is nothing to cut.
            font.uvRect = rect;
            if (sprite->get_hasPadding())
                font.Trim();
        }
    }
    return font.uvRect;
}

void UIBitmapFont::set_uvRect(Rect value)
{
    UIBitmapFont& font = Effective();
    // With an atlas entry present the rectangle is worked out from it, and a value set here would
    // be overwritten on the next read.
    if (font.get_atlasSprite() || SameRect(font.uvRect, value))
        return;
    font.uvRect = value;
    font.MarkAsDirty();
}

Ref<String> UIBitmapFont::get_spriteName()
{
    UIBitmapFont& font = Effective();
    return font.fontData ? font.fontData->spriteName : nullptr;
}

void UIBitmapFont::set_spriteName(Ref<String> value)
{
    UIBitmapFont& font = Effective();
    if (brisol::CompareOrdinal(font.fontData->spriteName.Get(), value.Get()) == 0)
        return;
    // The new name must be in place before MarkAsDirty, since the labels it refreshes may look the
    // entry up by this name.
    font.fontData->spriteName = std::move(value);
    font.MarkAsDirty();
}

int32_t UIBitmapFont::get_spacingX()
{
    return Effective().spacingX;
}

// Spacing is in font pixels and is added after each glyph or symbol; a change therefore alters
// widths as well as drawing.
void UIBitmapFont::set_spacingX(int32_t value)
{
    UIBitmapFont& font = Effective();
    if (font.spacingX == value)
        return;
    font.spacingX = value;
    font.MarkAsDirty();
}

int32_t UIBitmapFont::get_spacingY()
{
    return Effective().spacingY;
}

void UIBitmapFont::set_spacingY(int32_t value)
{
    UIBitmapFont& font = Effective();
    if (font.spacingY == value)
        return;
    font.spacingY = value;
    font.MarkAsDirty();
}

// Acts on this font's own link, not on the end of the chain as the other setters do. A font given
// itself is treated as given null.
void UIBitmapFont::set_replacement(Ref<UIBitmapFont> value)
{
    if (value.Get() == this)
        value = nullptr;
    if (value == replacement)
        return;
    // If B forwards to A and A is now told to forward to B, B's link is cut first. The cycle check
    // below then finds no way back and the swap goes through.
    if (value && value->replacement.Get() == this)
        value->set_replacement(nullptr);
    // A longer cycle would switch every font on it to one another's face.
    if (value && value->References(Ref<UIBitmapFont>(this)))
    {
        OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(Literals::kFontReplacementCycleMessage),
                                     Ref<brisol::Object>(this));
        // The previous replacement stays in force when the new one is refused.
        return;
    }
    // Labels are refreshed once with the old link in place and once with the new one. A label that
    // names the old replacement is related through this link only while it stands, so one pass
    // after the change could miss it.
    if (replacement)
        MarkAsDirty();
    replacement = std::move(value);
    MarkAsDirty();
}

void UIBitmapFont::MarkAsDirty()
{
    // Clears the cache of the font it is called on, which for the forwarding setters is the last
    // font of the chain.
    atlasSprite = nullptr;
    Ref<UIBitmapFont> self(this);
    Ref<brisol::Array> found = OrvexEngine::Object::FindObjectsOfType<UITextLabel>();
    // A null result is treated as an empty list.
    for (size_t index = 0; !found.IsNull() && index < found->GetLength(); ++index)
    {
        Ref<UITextLabel> label = Ref<UITextLabel>::FromObject(found->GetObject(index).Get());
        if (!label || !label->get_enabled() || !UITools::GetActive(label->get_gameObject()) ||
            !CheckIfRelated(self, label->get_font()))
            continue;
        // Held in a local because the label gives up its own reference in the next step.
        Ref<UIBitmapFont> font = label->get_font();
        label->set_font(nullptr);
        label->set_font(font);
    }
}

bool UIBitmapFont::References(const Ref<UIBitmapFont>& font)
{
    if (!font)
        return false;
    // Finding the end first bounds the walk even when the links loop. With A to B to C and back to
    // B, the end is C, so the walk visits A, B and C and stops.
    const UIBitmapFont* const end = &Effective();
    for (const UIBitmapFont* walk = this;; walk = walk->replacement.Get())
    {
        if (walk == font.Get())
            return true;
        if (walk == end)
            return false;
    }
}

bool UIBitmapFont::CheckIfRelated(const Ref<UIBitmapFont>& a, const Ref<UIBitmapFont>& b)
{
    if (!a || !b)
        return false;
    // Relation follows the links in either direction. Two fonts that merely forward to the same
    // third font are not related by this test.
    return a == b || a->References(b) || b->References(a);
}

void UIBitmapFont::Trim()
{
    UIBitmapFont& font = Effective();
    if (!font.atlas)
        return;
    Ref<OrvexEngine::Texture> texture = font.atlas->get_texture();
    Ref<UIAtlasSprite> sprite = font.get_atlasSprite();
    if (!texture || !sprite)
        return;
    const int32_t width = texture->get_width();
    const int32_t height = texture->get_height();
    // Both rectangles are brought to pixels of the same texture before they are compared; an entry
    // already in pixels is used as it is.
    const Rect full = UIMath::ConvertToPixels(font.uvRect, width, height, true);
    const Rect entry = font.atlas->get_coordinates() == AtlasCoordinates::TexCoords
                           ? UIMath::ConvertToPixels(sprite->outer, width, height, true)
                           : sprite->outer;
    // Passes the entry's edges relative to the minimum corner of the full rectangle. If the full
    // rectangle starts at x 100 and the entry spans 104 to 160, the horizontal values are 4 and
    // 60.
    font.fontData->Trim(Mathf::RoundToInt(entry.get_xMin() - full.get_xMin()),
                        Mathf::RoundToInt(entry.get_yMin() - full.get_yMin()),
                        Mathf::RoundToInt(entry.get_xMax() - full.get_xMin()),
                        Mathf::RoundToInt(entry.get_yMax() - full.get_yMin()));
}

Vector2 UIBitmapFont::MeasureText(const Ref<String>& text, bool encoding, SymbolStyle symbolStyle)
{
    UIBitmapFont& font = Effective();
    BitmapFontData* data = font.fontData.Get();
    if (data == nullptr || !data->IsValid() || brisol::IsNullOrEmpty(text.Get()))
        return Vector2(0.0f, 0.0f);
    // Only what printing takes as markup is left out: a bracket that is no
    // colour code is drawn, so it is measured.
    const Ref<String> measured =
        encoding ? brisol::Replace(text.Get(), brisol::NewString(Literals::kLineBreakEscape, 2).Get(),
                                   brisol::NewString(Literals::kLineBreakText, 1).Get())
                 : text;
    const bool symbols = SymbolsEnabled(encoding, symbolStyle);
    // Sums in 64 bits: crafted font data may hold advances near the int32
    // limit, and a wrapped sum would give a negative width.
    const int64_t lineHeight = int64_t{data->size} + font.spacingY;
    const int32_t length = measured->GetLength();
    const char16_t* chars = measured->GetChars();
    int64_t x = 0;
    int64_t y = 0;
    int64_t widest = 0;
    int32_t previous = 0;
    for (int32_t offset = 0; offset < length; ++offset)
    {
        const char16_t character = chars[offset];
        if (character == u'\n')
        {
            widest = std::max(widest, x);
            x = 0;
            y += lineHeight;
            previous = 0;
            continue;
        }
        // Other control characters take no room, but they separate their neighbours for kerning.
        if (character < u' ')
        {
            previous = 0;
            continue;
        }
        if (encoding && character == u'[')
        {
            const int32_t markup = UITools::MarkupLength(measured.Get(), offset);
            if (markup > 0)
            {
                // The loop adds the last step itself, so a three-character code advances by two
                // here. The previous character is kept, so glyphs on both sides of a colour code
                // are still kerned as neighbours.
                offset += markup - 1;
                continue;
            }
        }
        if (symbols)
        {
            // Symbols are tried before glyphs, so a matching sequence wins over its single
            // characters. No kerning applies next to a symbol.
            if (Ref<BitmapSymbol> symbol = data->MatchSymbol(measured.Get(), offset, length))
            {
                x += int64_t{font.spacingX} + symbol->width;
                offset += symbol->get_length() - 1;
                previous = 0;
                continue;
            }
        }
        if (Ref<BitmapGlyph> glyph = data->GetGlyph(character))
        {
            x += int64_t{font.spacingX} + glyph->advance + (previous != 0 ? glyph->GetKerning(previous) : 0);
            previous = character;
        }
    }
    const float factor = data->size >= 1 ? 1.0f / static_cast<float>(data->size) : 1.0f;
    // The last line has no break after it, so its width and height are added here. With size 20,
    // spacingY 2 and one line break, the height is (22 + 22) / 20 = 2.2 units.
    return Vector2(static_cast<float>(std::max(widest, x)) * factor, static_cast<float>(lineHeight + y) * factor);
}

Ref<String> UIBitmapFont::FitTail(const Ref<String>& text, float maxWidth, bool encoding, SymbolStyle symbolStyle)
{
    UIBitmapFont& font = Effective();
    BitmapFontData* data = font.fontData.Get();
    // Converts font units to whole font pixels: a width of 5.0 at size 20 allows 100.
    const int32_t limit = Mathf::RoundToInt(maxWidth * static_cast<float>(font.get_size()));
    if (limit <= 0 || data == nullptr || text.IsNull())
        return text;
    const bool symbols = SymbolsEnabled(encoding, symbolStyle);
    const int32_t length = text->GetLength();
    const char16_t* chars = text->GetChars();
    int64_t remaining = limit;
    int32_t offset = length;
    Ref<BitmapGlyph> following;
    while (offset > 0 && remaining > 0)
    {
        --offset;
        Ref<BitmapSymbol> symbol = symbols ? data->MatchSymbol(text.Get(), offset, length) : nullptr;
        if (symbol)
            remaining -= int64_t{font.spacingX} + symbol->width;
        else if (Ref<BitmapGlyph> glyph = data->GetGlyph(chars[offset]))
        {
            // Walking backwards, the kerning of a pair belongs to the glyph on its right, which
            // was visited one step earlier.
            remaining -= int64_t{font.spacingX} + glyph->advance +
                         (following ? following->GetKerning(chars[offset]) : 0);
            following = glyph;
        }
        else
            following = nullptr;
    }
    // A negative rest means the last character taken did not fit and is given back; a rest of
    // exactly 0 keeps it. With a limit of 30 and glyphs costing 12, the rest goes 18, 6, -6, and
    // two characters remain.
    if (remaining < 0)
        ++offset;
    return offset == 0 ? text : brisol::Substring(text.Get(), offset);
}

Ref<String> UIBitmapFont::WrapText(const Ref<String>& text, float maxWidth, int32_t maxLineCount, bool encoding,
                                   SymbolStyle symbolStyle)
{
    UIBitmapFont& font = Effective();
    BitmapFontData* data = font.fontData.Get();
    const int32_t lineWidth = Mathf::RoundToInt(maxWidth * static_cast<float>(font.get_size()));
    if (lineWidth < 1 || data == nullptr || text.IsNull())
        return text;
    const bool symbols = SymbolsEnabled(encoding, symbolStyle);
    const bool oneLine = maxLineCount == 1;
    const int32_t length = text->GetLength();
    const char16_t* chars = text->GetChars();
    std::u16string built;
    // Empty when the line's text was already copied up to its last space.
    const auto copy = [&](int32_t from, int32_t to)
    {
        if (from < to)
            built.append(chars + from, chars + to);
    };
    // A line ending at a space turns the space into the break.
    const auto endLine = [&]()
    {
        if (built.size() > 1 && built.back() == u' ')
            built.back() = u'\n';
        else
            built.push_back(u'\n');
    };
    // Text before this index has been copied or dropped as a space at a line end; from here to the
    // offset lies the word still being measured.
    int32_t start = 0;
    // True until a word and its space have been copied to the current line. It decides whether an
    // overflow splits the word or moves it down whole.
    bool lineIsEmpty = true;
    int64_t remaining = lineWidth;
    // Counting starts at 1, so a limit of 0 is not matched and the text can wrap without limit.
    int32_t lineCount = 1;
    int32_t previous = 0;
    int32_t offset = 0;
    for (; offset < length; ++offset)
    {
        const char16_t character = chars[offset];
        if (character == u'\n')
        {
            // A break on the last allowed line ends the text; the pending word is still copied
            // after the loop.
            if (lineCount == maxLineCount || oneLine)
                break;
            copy(start, offset + 1);
            ++lineCount;
            lineIsEmpty = true;
            remaining = lineWidth;
            previous = 0;
            start = offset + 1;
            continue;
        }
        // A space completes the word, which is copied together with it. Control then falls through
        // so that the space's own width is charged too. Within a run of spaces, the later ones
        // stay pending.
        if (start < offset && previous != u' ' && character == u' ')
        {
            copy(start, offset + 1);
            lineIsEmpty = false;
            previous = u' ';
            start = offset + 1;
        }
        if (encoding && character == u'[')
        {
            if (const int32_t markup = UITools::MarkupLength(text.Get(), offset))
            {
                offset += markup - 1;
                continue;
            }
        }
        Ref<BitmapSymbol> symbol = symbols ? data->MatchSymbol(text.Get(), offset, length) : nullptr;
        int64_t cost = 0;
        if (symbol)
            cost = int64_t{font.spacingX} + symbol->width;
        else if (Ref<BitmapGlyph> glyph = data->GetGlyph(character))
            cost = int64_t{font.spacingX} + glyph->advance + (previous != 0 ? glyph->GetKerning(previous) : 0);
        else
            continue;
        const int32_t skipped = symbol ? symbol->get_length() - 1 : 0;
        // A glyph that uses up the line exactly still fits.
        if (remaining - cost >= 0)
        {
            remaining -= cost;
            previous = symbol ? 0 : character;
            offset += skipped;
            continue;
        }
        // Splits inside the word when it has the line to itself, or cuts the text off when no
        // further line is allowed.
        if (lineIsEmpty || oneLine || lineCount == maxLineCount)
        {
            copy(start, offset);
            if (oneLine || lineCount == maxLineCount)
                return NewText(built);
            endLine();
            // A space that overflows is swallowed by the break. Any other character opens the new
            // line and is charged there: with a line of 100 and a cost of 12, 88 is left.
            const bool space = character == u' ' && !symbol;
            start = space ? offset + 1 : offset;
            remaining = space ? lineWidth : lineWidth - cost;
            lineIsEmpty = true;
            ++lineCount;
            previous = 0;
            offset += skipped;
            continue;
        }
        // The word no longer fits beside the others: measure it again on a
        // line of its own.
        while (start < length && chars[start] == u' ')
            ++start;
        endLine();
        ++lineCount;
        lineIsEmpty = true;
        remaining = lineWidth;
        previous = 0;
        // The loop's increment brings the offset back to the word's first character. With a line
        // of 40 and every character costing 10, "aa bbb" overflows at the second b, ends the line
        // after "aa" and measures "bbb" afresh. As the line now counts as empty, a second overflow
        // splits the word instead of returning here.
        offset = start - 1;
    }
    copy(start, offset);
    return NewText(built);
}

Ref<String> UIBitmapFont::WrapText(const Ref<String>& text, float maxWidth, int32_t maxLineCount, bool encoding)
{
    return WrapText(text, maxWidth, maxLineCount, encoding, SymbolStyle::None);
}

Ref<String> UIBitmapFont::WrapText(const Ref<String>& text, float maxWidth, int32_t maxLineCount)
{
    // With encoding off, brackets are measured as ordinary characters.
    return WrapText(text, maxWidth, maxLineCount, false, SymbolStyle::None);
}

void UIBitmapFont::AlignLine(GrowableList<Vector3>& vertices, int32_t lineStart, int64_t penX,
                             TextAlignment alignment, int32_t lineWidth)
{
    const int32_t size = get_size();
    if (size < 1)
        return;
    const float room = static_cast<float>(lineWidth - penX);
    // Rounded to whole font pixels, and a line wider than the room stays at the left edge. With
    // lineWidth 200 and the pen at 140, centring gives 30 pixels, which at size 20 is a shift of
    // 1.5 units.
    const int32_t offset = std::max(0, Mathf::RoundToInt(alignment == TextAlignment::Right ? room : room * 0.5f));
    const float shift = static_cast<float>(offset) / static_cast<float>(size);
    Vector3* data = vertices.Data();
    // Moves everything from lineStart to the end of the buffer, so a line has to be aligned before
    // vertices of the next one are added.
    for (int32_t index = lineStart; index < vertices.count; ++index)
        data[index].x += shift;
}

void UIBitmapFont::Print(const Ref<String>& text, Color32 color, GrowableList<Vector3>& vertices,
                         GrowableList<Vector2>& uvs, GrowableList<Color32>& colors, bool encoding,
                         SymbolStyle symbolStyle, TextAlignment alignment, int32_t lineWidth)
{
    UIBitmapFont& font = Effective();
    if (text.IsNull())
        return;
    BitmapFontData* data = font.fontData.Get();
    if (data == nullptr || !data->IsValid())
    {
        OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(Literals::kFontInvalidMessage));
        return;
    }
    // The stack belongs to the font and is reused, so it is emptied first. The text colour forms
    // its bottom entry.
    GrowableList<Color>& stack = *font.colorStack;
    stack.Clear();
    stack.Add(color);
    const int32_t size = data->size;
    const float factor = size >= 1 ? 1.0f / static_cast<float>(size) : 1.0f;
    // Must come before glyph rectangles are read, as it may trim them to the atlas entry.
    const Rect uv = font.get_uvRect();
    // The share of the texture covered by one font pixel: a rectangle 0.5 wide for a font made at
    // 256 pixels gives 0.5 / 256.
    const float pixelWidth = uv.width / static_cast<float>(data->texWidth);
    const float pixelHeight = uv.height / static_cast<float>(data->texHeight);
    const bool symbols = SymbolsEnabled(encoding, symbolStyle);
    // Pen positions and edges are summed in 64 bits, as in measuring.
    const int64_t lineHeight = int64_t{size} + font.spacingY;
    const int32_t length = text->GetLength();
    const char16_t* chars = text->GetChars();

    // Right-top, right-bottom, left-bottom, left-top; y grows downwards.
    const auto quad = [&](int64_t left, int64_t top, int64_t right, int64_t bottom, int32_t u, int32_t v,
                          int32_t w, int32_t h, Color32 tint)
    {
        const float x0 = static_cast<float>(left) * factor;
        const float x1 = static_cast<float>(right) * factor;
        const float y0 = -static_cast<float>(top) * factor;
        const float y1 = -static_cast<float>(bottom) * factor;
        const float u0 = uv.get_xMin() + static_cast<float>(u) * pixelWidth;
        const float u1 = uv.get_xMin() + static_cast<float>(int64_t{u} + w) * pixelWidth;
        // Glyph rows count down from the top of the rectangle, so they are subtracted from its
        // upper edge.
        const float v0 = uv.get_yMax() - static_cast<float>(v) * pixelHeight;
        const float v1 = uv.get_yMax() - static_cast<float>(int64_t{v} + h) * pixelHeight;
        vertices.Add(Vector3(x1, y0, 0.0f));
        vertices.Add(Vector3(x1, y1, 0.0f));
        vertices.Add(Vector3(x0, y1, 0.0f));
        vertices.Add(Vector3(x0, y0, 0.0f));
        // Same corner order as the vertices, since the three buffers are matched by index.
        uvs.Add(Vector2(u1, v0));
        uvs.Add(Vector2(u1, v1));
        uvs.Add(Vector2(u0, v1));
        uvs.Add(Vector2(u0, v0));
        for (int corner = 0; corner < 4; ++corner)
            colors.Add(tint);
    };

    Color32 current = color;
    // The buffers may already hold vertices when Print is called, and those must not be shifted by
    // the alignment.
    int32_t lineStart = vertices.count;
    int64_t x = 0;
    int64_t y = 0;
    int32_t previous = 0;
    for (int32_t offset = 0; offset < length; ++offset)
    {
        const char16_t character = chars[offset];
        if (character == u'\n')
        {
            if (alignment != TextAlignment::Left)
            {
                // Needs the pen at the end of the line, so it runs before x is reset.
                font.AlignLine(vertices, lineStart, x, alignment, lineWidth);
                lineStart = vertices.count;
            }
            y += lineHeight;
            x = 0;
            previous = 0;
            continue;
        }
        if (character < u' ')
        {
            previous = 0;
            continue;
        }
        if (encoding && character == u'[')
        {
            const int32_t markup = UITools::ParseSymbol(text.Get(), offset, &stack);
            if (markup > 0)
            {
                // The parser may have pushed or popped a colour; the top of the stack is what
                // following glyphs use.
                current = Color32(stack.get_Item(stack.count - 1));
                offset += markup - 1;
                continue;
            }
        }
        if (symbols)
        {
            if (Ref<BitmapSymbol> symbol = data->MatchSymbol(text.Get(), offset, length))
            {
                Color32 tint = symbolStyle == SymbolStyle::Colored ? current : Color32(255, 255, 255, 255);
                // Symbols take their alpha from the text colour passed in, not from the current
                // entry of the stack.
                tint.a = color.a;
                quad(x, y, x + symbol->width, y + symbol->height, symbol->x, symbol->y, symbol->width,
                     symbol->height, tint);
                x += int64_t{symbol->width} + font.spacingX;
                previous = 0;
                offset += symbol->get_length() - 1;
                continue;
            }
        }
        Ref<BitmapGlyph> glyph = data->GetGlyph(character);
        if (!glyph)
            continue;
        // Applied before the quad is placed, so the glyph itself moves closer or further, not just
        // the ones after it.
        if (previous != 0)
            x += glyph->GetKerning(previous);
        // A space advances the pen without adding a quad.
        if (character == u' ')
        {
            x += int64_t{font.spacingX} + glyph->advance;
            previous = character;
            continue;
        }
        // The glyph's offsets place its image only; the pen moves by the advance alone, which
        // keeps the printed width equal to the measured one.
        const int64_t left = x + glyph->offsetX;
        const int64_t top = y + glyph->offsetY;
        quad(left, top, left + glyph->width, top + glyph->height, glyph->x, glyph->y, glyph->width, glyph->height,
             ChannelColor(current, glyph->channel));
        x += int64_t{glyph->advance} + font.spacingX;
        previous = character;
    }
    // The last line has no break to trigger its alignment, so it is done here if the line drew
    // anything.
    if (alignment != TextAlignment::Left && lineStart < vertices.count)
        font.AlignLine(vertices, lineStart, x, alignment, lineWidth);
}

} // namespace Toolkit
