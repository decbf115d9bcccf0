/*
 * Turns a text into quads, triangle indices, cursor positions and a bounding rectangle in one pass
 * over its characters. Preparation scans the tags, has the font cache the glyphs and sizes the
 * output; the main loop then lets tags change a stack of formats and places the other characters
 * at a moving pen. Quads are first placed with their baseline at the line's top, because the
 * line's height and extent are settled only when it ends or wraps; closing the line shifts them
 * into place. y grows downwards.
 */
#include "Runtime/Text/TextMeshGeneratorLayout.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshGeneratorTags.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace TextRenderingPrivate
{
namespace
{
constexpr char16_t kTab = 9;
constexpr char16_t kLineFeed = 10;
constexpr char16_t kSpace = 32;

struct TextFormat
{
    int32_t style = 0;
    ColorRGBA32 color;
    int32_t size = 0;
    int32_t material = 0;
    float quadX = 0.0f;
    float quadY = 0.0f;
    float quadWidth = 1.0f;
    float quadHeight = 1.0f;
};

// The font's answers for one character at one size and style.
struct GlyphAnswer
{
    char16_t character = 0;
    int32_t size = 0;
    int32_t style = -1; // never a requested style: the slot is empty
    CharacterRenderInfo info;
    float advance = 0.0f;
};

// Remembers the font's answers during one layout: texts repeat their
// letters, and each question walks the font's tables.
class GlyphAnswers
{
public:
    explicit GlyphAnswers(const Font& font) : m_Font(font) {}

    // Looks in one slot, picked by the character's code modulo 128, and asks the font again when
    // the slot holds another character, size or style. Codes 97 and 225 share a slot and evict
    // each other, so use the returned reference before the next call.
    const GlyphAnswer& Get(char16_t character, int32_t size, int32_t style)
    {
        GlyphAnswer& slot = m_Slots[character % kSlotCount];
        if (slot.character != character || slot.size != size || slot.style != style)
        {
            slot.character = character;
            slot.size = size;
            slot.style = style;
            slot.info = m_Font.GetCharacterRenderInfo(character, size, style);
            slot.advance = m_Font.GetCharacterAdvance(character, size, style);
        }
        return slot;
    }

private:
    static constexpr size_t kSlotCount = 128;
    const Font& m_Font;
    GlyphAnswer m_Slots[kSlotCount];
};

// Keeps immediate destruction forbidden while glyph requests may rebuild the
// font texture, restoring the caller's setting.
class ImmediateDestroyForbiddenScope
{
public:
    ImmediateDestroyForbiddenScope() : m_Previous(IsImmediateDestroyForbidden())
    {
        SetImmediateDestroyForbidden(1);
    }
    ~ImmediateDestroyForbiddenScope() { SetImmediateDestroyForbidden(m_Previous); }
    ImmediateDestroyForbiddenScope(const ImmediateDestroyForbiddenScope&) = delete;
    ImmediateDestroyForbiddenScope& operator=(const ImmediateDestroyForbiddenScope&) = delete;

private:
    int32_t m_Previous;
};

// Holds the state of a single run, whose result is moved out at the end. The font, settings and
// text are not copied and must outlive it. Each quad gets its baseline offset once, when BreakLine
// or EndLine closes its line.
class TextMeshLayout
{
public:
    TextMeshLayout(Font& font, const TextMeshSettings& settings, const char16_t* text, int32_t length)
        : m_Font(font), m_Glyphs(font), m_Settings(settings), m_Text(text), m_Length(length)
    {
        m_PixelSize = settings.fontSize != 0 ? settings.fontSize : font.GetFontSize();
        m_MaxWidth = settings.wrapWidth;
        TextFormat base;
        base.style = settings.fontStyle;
        base.color = settings.color;
        base.size = m_PixelSize;
        m_Formats.push_back(base);
    }

    TextLayoutResult Run()
    {
        Prepare();
        // Runs one step past the last character: slot m_Count is the end of the text, which gets a
        // cursor position and an empty quad and closes the last line. An empty text therefore
        // still has one line.
        for (int32_t n = 0; n <= m_Count; ++n)
        {
            n = ApplyTags(n);
            if (n > m_Count)
                break;
            m_Result.cursorPositions[n] = Vector2f(m_PenX, m_PenY);
            if (n == m_Count)
            {
                EndLine(n);
                break;
            }
            const char16_t c = m_Text[n];
            if (c == kTab)
                PlaceTab(n);
            else if (c == kSpace)
                PlaceSpace(n);
            else if (c == kLineFeed)
                EndLine(n);
            else
                PlaceGlyph(n, c);
        }
        FinishRect();
        // Lists above the highest material in use are dropped; unused lower ones stay as empty
        // lists, so that list numbers keep matching material numbers.
        m_Result.indices.resize(static_cast<size_t>(m_MaterialCount));
        m_Result.lineHeight = LineHeightOf(static_cast<float>(m_PixelSize));
        return std::move(m_Result);
    }

private:
    // Rounds to the nearest multiple of 1 / scale when pixel correctness is on: at scale 2, 1.3
    // becomes floor(2.6 + 0.5) / 2 = 1.5.
    float Snap(float value) const
    {
        if (!m_Settings.pixelCorrect)
            return value;
        return std::floor(value * m_Settings.scale + 0.5f) / m_Settings.scale;
    }

    // Scales the font's line spacing by size: spacing 20 at font size 16 gives 30 for size 24, if
    // the glyph size cap allows 24. With either size at 0 the spacing is used unscaled.
    float LineHeightOf(float size) const
    {
        const float spacing = m_Font.GetLineSpacing();
        if (size != 0.0f && m_Font.GetFontSize() != 0)
            return spacing * std::min(size, float(kMaxGlyphSize)) / static_cast<float>(m_Font.GetFontSize());
        return spacing;
    }

    const TextFormat& Format() const { return m_Formats.back(); }

    // The order matters: tag sizes are corrected before the tags go to the font cache, and the
    // glyphs are cached before the space is measured for the tab width.
    void Prepare()
    {
        if (m_Settings.richText)
            m_Tags = ScanRichTextTags(m_Text, m_Length);
        for (RichTextTag& tag : m_Tags)
        {
            if ((tag.kind & kTagClosing) != 0)
                continue;
            // A size of 0 or below names no size: the text's own is kept.
            if ((tag.kind & kTagSize) != 0 && tag.size <= 0)
                tag.size = m_PixelSize;
            if ((tag.kind & (kTagMaterial | kTagQuad)) == 0)
                continue;
            if (tag.material < 0 || tag.material >= kMaxTextMeshMaterials)
            {
                char message[64];
                std::snprintf(message, sizeof message, "Only %d materials are allowed per TextMesh.",
                              kMaxTextMeshMaterials);
                ReportLogMessage(message, 0, "", 0, kLogModeWarning, 0);
                tag.material = 0;
            }
            m_MaterialCount = std::max(m_MaterialCount, tag.material + 1);
        }

        {
            ImmediateDestroyForbiddenScope forbidden;
            const char16_t space = kSpace;
            m_Font.CacheFontForText(&space, 1, m_PixelSize, m_Settings.scale, m_Settings.fontStyle, {});
            m_Font.CacheFontForText(m_Text, m_Length, m_PixelSize, m_Settings.scale, m_Settings.fontStyle,
                                    m_Tags);
        }

        const float spaceAdvance = m_Font.GetCharacterAdvance(kSpace, m_PixelSize, m_Settings.fontStyle);
        // The tab size is cut to whole spaces: 4.7 with a space of 5 gives 4 * 5 = 20. A space
        // without advance counts as 4 units.
        const float tabWidth = std::trunc(m_Settings.tabSize) * (spaceAdvance != 0.0f ? spaceAdvance : 4.0f);
        // NaN or out-of-range tab sizes move nothing, as a width of 0 does.
        m_TabWidth =
            std::isfinite(tabWidth) && std::fabs(tabWidth) < 1e9f ? static_cast<int32_t>(tabWidth) : 0;

        m_DefaultLineHeight = LineHeightOf(static_cast<float>(m_PixelSize));
        m_LineHeight = m_DefaultLineHeight;
        m_ExtraSpacing = m_DefaultLineHeight * (m_Settings.lineSpacing - 1.0f);

        // Indices are 16-bit, and each character, plus the end slot, takes four vertices. 16382
        // characters need 65532 and fit; 16383 would need 65536. The product is taken in 64 bits
        // so that a huge length cannot overflow it.
        m_Count = m_Length;
        if (4 * int64_t(m_Length) + 4 > 65535)
        {
            ReportLogMessage("String too long for TextMeshGenerator. Cutting off characters.", 0, "", 0,
                             kLogModeError, 0);
            m_Count = kMaxTextMeshCharacters;
        }
        const size_t slots = static_cast<size_t>(m_Count) + 1;
        m_Result.vertices.assign(4 * slots, TextVertex{});
        m_Result.cursorPositions.assign(slots, Vector2f(0.0f, 0.0f));
        m_Result.indices.assign(kMaxTextMeshMaterials, {});
        m_Result.indices[0].reserve(6 * slots);
        m_Advances.assign(slots, 0.0f);
        m_LineHeights.assign(slots, 0.0f);
    }

    // Applies the tags starting at or before n; answers the first index the
    // tags leave to ordinary layout.
    int32_t ApplyTags(int32_t n)
    {
        // Tags may follow each other directly, so the loop goes on from the index the last one
        // left. A tag's characters keep their slots, with empty quads and zero advance, so cursor
        // indexes still match the source text. A tag that runs past a cut text is clamped to
        // m_Count.
        while (m_NextTag < m_Tags.size() && m_Tags[m_NextTag].start <= n)
        {
            const RichTextTag& tag = m_Tags[m_NextTag++];
            if ((tag.kind & kTagClosing) != 0)
            {
                if (m_Formats.size() > 1)
                    m_Formats.pop_back();
            }
            else
                n = OpenTag(tag, n);
            const int32_t end = std::min(tag.start + tag.length, m_Count);
            for (; n < end; ++n)
            {
                m_Result.cursorPositions[n] = Vector2f(m_PenX, m_PenY);
                SetQuad(n, m_PenX, m_PenY, m_PenX, m_PenY);
                m_LineHeights[n] = 0.0f;
                m_Advances[n] = 0.0f;
            }
        }
        if (n <= m_Count)
            m_LineHeights[n] = LineHeightOf(static_cast<float>(Format().size));
        return n;
    }

    // Pushes the format an opening tag sets; an image quad takes the
    // character at n.
    int32_t OpenTag(const RichTextTag& tag, int32_t n)
    {
        // Starts from a copy of the enclosing format, so nested tags add up: italic inside bold is
        // both. The tag kind's bold and italic bits serve directly as style bits.
        TextFormat format = m_Formats.back();
        format.style |= tag.kind & (kTagBold | kTagItalic);
        if ((tag.kind & kTagColor) != 0)
            format.color = ColorRGBA32(tag.color);
        if ((tag.kind & kTagSize) != 0)
            format.size = tag.size;
        if ((tag.kind & kTagMaterial) != 0)
            format.material = tag.material;
        if ((tag.kind & kTagQuad) != 0)
        {
            format.quadX = tag.quadX;
            format.quadY = tag.quadY;
            format.quadWidth = tag.quadWidth;
            format.quadHeight = tag.quadHeight;
        }
        m_Formats.push_back(format);
        // The image takes the tag's first character and ApplyTags empties the rest: a tag of 10
        // characters at 5 puts the image in slot 5 and blanks 6 to 14.
        if ((tag.kind & kTagQuad) != 0 && n < m_Count)
        {
            m_Result.cursorPositions[n] = Vector2f(m_PenX, m_PenY);
            PlaceImageQuad(n);
            ++n;
        }
        return n;
    }

    TextVertex* QuadOf(int32_t n) { return &m_Result.vertices[4 * static_cast<size_t>(n)]; }

    // A quad without texture: left, top, right, bottom.
    void SetQuad(int32_t n, float left, float top, float right, float bottom)
    {
        TextVertex* quad = QuadOf(n);
        quad[0].position = Vector3f(left, top, 0.0f);
        quad[1].position = Vector3f(right, top, 0.0f);
        quad[2].position = Vector3f(right, bottom, 0.0f);
        quad[3].position = Vector3f(left, bottom, 0.0f);
        for (int i = 0; i < 4; ++i)
            quad[i].color = Format().color;
    }

    // Two triangles over the corners set by SetQuad; n = 3 gives 13, 14, 12 and 14, 15, 12.
    // Spaces, tabs and line feeds skip this call, so they have a quad but are not drawn.
    void AddIndices(int32_t n, int32_t material)
    {
        const auto base = static_cast<uint16_t>(4 * n);
        std::vector<uint16_t>& list = m_Result.indices[static_cast<size_t>(material)];
        list.insert(list.end(), {uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2),
                                 uint16_t(base + 3), base});
    }

    // Steps shared by glyphs and image quads once their quad is placed.
    void Advance(int32_t n, float advance)
    {
        m_LineHeight = std::max(m_LineHeight, m_LineHeights[n]);
        // The first character after white space is the latest place to wrap. It is recorded before
        // the width test, so that this very character can start the new line.
        if (m_WhiteSpaceCount > 0)
        {
            m_WhiteSpaceCount = 0;
            m_BreakIndex = n;
            m_BreakX = m_PenX;
        }
        // Tested before the pen moves: a pen at 90 with advance 15 wraps at width 100. Spaces do
        // not come through here, so they may run past the edge. A width of 0 or less turns
        // wrapping off.
        if (m_MaxWidth > 0.0f && m_PenX + advance > m_MaxWidth)
            BreakLine(n);
        m_WordWidth += advance;
        m_PenX += advance;
        m_LineWidth += advance;
    }

    float KerningFactor(int32_t size) const
    {
        // A font without a size of its own scales its kerning by 1.
        if (m_PixelSize == 0 || m_Font.GetFontSize() == 0)
            return 1.0f;
        return static_cast<float>(size / m_Font.GetFontSize());
    }

    void PlaceGlyph(int32_t n, char16_t c)
    {
        const TextFormat& format = Format();
        const GlyphAnswer& answer = m_Glyphs.Get(c, format.size, format.style);
        const CharacterRenderInfo info = answer.info;
        const float advance = Snap(answer.advance);
        m_Advances[n] = advance;
        Rectf vert = info.vert;
        if (vert.width == 0.0f)
        {
            vert.width = advance;
            vert.height = 0.0f;
        }
        const float left = Snap(vert.x);
        const float right = Snap(vert.x + vert.width);
        const float top = Snap(-vert.y);
        const float bottom = Snap(-(vert.y + vert.height));

        if (!m_Font.GetKerningValues().empty() && m_PreviousCharacter != -1)
        {
            const float kerning = m_Font.GetKerning(static_cast<uint16_t>(m_PreviousCharacter), c);
            if (kerning != 0.0f)
            {
                const float offset = Snap(kerning * KerningFactor(format.size));
                // Kerning moves the pen before the quad is placed, so the rest of the line
                // follows; both widths take the same offset to keep step with the pen.
                m_PenX += offset;
                m_LineWidth += offset;
                m_WordWidth += offset;
            }
        }

        SetQuad(n, m_PenX + left, m_PenY + top, m_PenX + right, m_PenY + bottom);
        TextVertex* quad = QuadOf(n);
        const Rectf& uv = info.uv;
        if (!info.flipped)
        {
            quad[0].uv = Vector2f(uv.x, uv.y + uv.height);
            quad[1].uv = Vector2f(uv.x + uv.width, uv.y + uv.height);
            quad[2].uv = Vector2f(uv.x + uv.width, uv.y);
            quad[3].uv = Vector2f(uv.x, uv.y);
        }
        else
        {
            // A flipped glyph lies turned in the texture: corners 0 and 2 swap their coordinates,
            // so the quad's top edge runs along v instead of u.
            quad[0].uv = Vector2f(uv.x + uv.width, uv.y);
            quad[1].uv = Vector2f(uv.x + uv.width, uv.y + uv.height);
            quad[2].uv = Vector2f(uv.x, uv.y + uv.height);
            quad[3].uv = Vector2f(uv.x, uv.y);
        }
        AddIndices(n, format.material);
        Advance(n, advance);
        m_PreviousCharacter = c;
    }

    void PlaceImageQuad(int32_t n)
    {
        // The height is the current text size and the width follows from the tag's ratio: height
        // 20 with a 2 by 1 rectangle is 40 wide. The bottom edge sits font size minus ascent below
        // the baseline.
        const TextFormat& format = Format();
        const float fontSize = static_cast<float>(m_Font.GetFontSize());
        const float height = Snap(format.size != 0 ? static_cast<float>(format.size)
                                                   : (fontSize != 0.0f ? fontSize : m_Font.GetAscent()));
        const float descent = Snap(fontSize - m_Font.GetAscent());
        // A quad of height 0 has no aspect ratio: it gets no width.
        const float width =
            format.quadHeight != 0.0f ? Snap(height * format.quadWidth / format.quadHeight) : 0.0f;
        SetQuad(n, m_PenX, m_PenY + descent - height, m_PenX + width, m_PenY + descent);
        TextVertex* quad = QuadOf(n);
        quad[0].uv = Vector2f(format.quadX, format.quadY + format.quadHeight);
        quad[1].uv = Vector2f(format.quadX + format.quadWidth, format.quadY + format.quadHeight);
        quad[2].uv = Vector2f(format.quadX + format.quadWidth, format.quadY);
        quad[3].uv = Vector2f(format.quadX, format.quadY);
        AddIndices(n, format.material);
        m_LineHeights[n] = LineHeightOf(height);
        m_Advances[n] = width;
        Advance(n, width);
        m_PreviousCharacter = 0;
    }

    void PlaceSpace(int32_t n)
    {
        const TextFormat& format = Format();
        const float advance = Snap(m_Glyphs.Get(kSpace, format.size, format.style).advance);
        SetQuad(n, m_PenX, m_PenY, m_PenX + advance, m_PenY);
        m_Advances[n] = advance;
        if (m_WhiteSpaceCount == 0)
            m_VisibleEnd = n - 1;
        ++m_WhiteSpaceCount;
        m_LineWidth += advance;
        m_WordWidth = 0.0f;
        m_PenX += advance;
    }

    void PlaceTab(int32_t n)
    {
        if (m_WhiteSpaceCount == 0)
            m_VisibleEnd = n;
        ++m_WhiteSpaceCount;
        // A tab width of 0 has no stops: the tab moves nothing.
        float stop = m_PenX;
        if (m_TabWidth != 0)
        {
            // The next stop lies strictly beyond the pen: with tab width 20, a pen at 45 goes to
            // 60, and one at 40 also goes to 60.
            const double k = std::floor(double(m_PenX) / m_TabWidth);
            stop = static_cast<float>((k + 1.0) * m_TabWidth);
        }
        const float moved = Snap(stop);
        m_Advances[n] = moved - m_PenX;
        m_PenX = moved;
        m_LineWidth = moved;
        SetQuad(n, m_PenX, m_PenY, m_PenX, m_PenY);
        m_WordWidth = 0.0f;
        if (m_MaxWidth > 0.0f && stop > m_MaxWidth)
            BreakLine(n);
    }

    float BaselineOffset(float lineHeight) const
    {
        // A font without line spacing has no baseline ratio: no offset.
        const float spacing = m_Font.GetLineSpacing();
        return spacing != 0.0f ? Snap(m_Font.GetAscent() * lineHeight / spacing) : 0.0f;
    }

    // Both ends are included, and last < first moves nothing. The baseline shift passes false for
    // cursors, so cursor positions stay at the top of their line.
    void MoveCharacters(int32_t first, int32_t last, float dx, float dy, bool cursors)
    {
        for (int32_t i = first; i <= last; ++i)
        {
            TextVertex* quad = QuadOf(i);
            for (int v = 0; v < 4; ++v)
            {
                quad[v].position.x += dx;
                quad[v].position.y += dy;
            }
            if (cursors)
            {
                m_Result.cursorPositions[i].x += dx;
                m_Result.cursorPositions[i].y += dy;
            }
        }
    }

    // Centres or right-aligns [first, last] around x 0, moving the
    // characters up to shiftLast.
    void AlignLine(int32_t first, int32_t last, int32_t shiftLast)
    {
        if (last < first)
            return;
        // Measured from cursor positions and advances, because a quad's edges can differ from
        // them. For a line from 0 to 100 the shift is 0, -50 or -100.
        const float right = m_Result.cursorPositions[last].x + m_Advances[last];
        const float left = m_Result.cursorPositions[first].x;
        float shift = 0.0f;
        switch (m_Settings.alignment)
        {
        case 0:
            shift = -left;
            break;
        case 1:
            shift = -(left + right) / 2.0f;
            break;
        case 2:
            shift = -right;
            break;
        default:
            return;
        }
        MoveCharacters(first, shiftLast, Snap(shift), 0.0f, true);
    }

    void BreakLine(int32_t n)
    {
        // No white space to wrap at since the line began, so the word itself is split and
        // character n starts the next line.
        if (m_BreakIndex == m_LineStart)
        {
            m_BreakIndex = n;
            m_BreakX = m_PenX;
            m_WordWidth = 0.0f;
            m_VisibleEnd = n - 1;
        }
        // The height is taken again without the characters carried over, so that a large word does
        // not stretch the line it leaves. The carried characters then set the next line's height,
        // which is at least the default.
        float height = 0.0f;
        for (int32_t i = m_LineStart; i < m_BreakIndex; ++i)
            height = std::max(height, m_LineHeights[i]);
        m_LineHeight = m_DefaultLineHeight;
        for (int32_t i = m_BreakIndex; i <= n; ++i)
            m_LineHeight = std::max(m_LineHeight, m_LineHeights[i]);

        // Stops before m_BreakIndex, since the carried characters get their baseline offset when
        // their own line closes. Alignment measures up to m_VisibleEnd, but the trailing spaces
        // move along.
        MoveCharacters(m_LineStart, m_BreakIndex - 1, 0.0f, BaselineOffset(height), false);
        AlignLine(m_LineStart, m_VisibleEnd, m_BreakIndex - 1);
        m_Widest = std::max(m_Widest, m_BreakX);
        const float step = Snap(height) + Snap(m_ExtraSpacing);
        m_PenY += step;
        // Takes the carried characters, n included, to the start of the next line, so quad n must
        // be placed before this call. With m_BreakX 60 and the pen at 95, the pen resumes at 35.
        MoveCharacters(m_BreakIndex, n, -m_BreakX, step, true);
        m_PenX -= m_BreakX;
        m_LineWidth = m_WordWidth;
        m_LineStart = m_BreakIndex;
        m_VisibleEnd = m_BreakIndex;
        m_BreakX = 0.0f;
    }

    // Closes the line at a line feed or at the end of the text. Slot n moves with the aligned
    // characters but is not measured with them; a line without characters keeps the default
    // height.
    void EndLine(int32_t n)
    {
        SetQuad(n, m_PenX, m_PenY, m_PenX, m_PenY);
        m_Advances[n] = 0.0f;
        AlignLine(m_LineStart, n - 1, n);
        MoveCharacters(m_LineStart, n, 0.0f, BaselineOffset(m_LineHeight), false);
        m_Widest = std::max(m_Widest, m_LineWidth);
        m_PenY += Snap(m_LineHeight) + Snap(m_ExtraSpacing);
        m_LineHeight = m_DefaultLineHeight;
        m_PenX = 0.0f;
        m_LineWidth = 0.0f;
        m_WhiteSpaceCount = 0;
        m_LineStart = n + 1;
        m_BreakIndex = n + 1;
        m_VisibleEnd = n + 1;
    }

    void FinishRect()
    {
        Rectf& rect = m_Result.textRect;
        rect.y = 0.0f;
        // The gap after the last line is not part of the text: two lines of 20 with a gap of 10
        // leave the pen at 60, and the height is 50.
        rect.height = m_PenY - Snap(m_ExtraSpacing);
        const float width = Snap(m_Widest);
        switch (m_Settings.alignment)
        {
        case 0:
            rect.x = 0.0f;
            rect.width = width;
            break;
        case 1:
            rect.x = -Snap(m_Widest / 2.0f);
            rect.width = width;
            break;
        case 2:
            rect.x = -width;
            rect.width = width;
            break;
        default:
            rect.x = 0.0f;
            rect.width = 0.0f;
            break;
        }
    }

    Font& m_Font;
    GlyphAnswers m_Glyphs;
    const TextMeshSettings& m_Settings;
    const char16_t* m_Text;
    int32_t m_Length;
    int32_t m_PixelSize = 0;
    float m_MaxWidth = 0.0f;
    std::vector<TextFormat> m_Formats;
    std::vector<RichTextTag> m_Tags;
    size_t m_NextTag = 0;
    TextLayoutResult m_Result;
    std::vector<float> m_Advances;
    // Height each slot asks of its line, kept so that BreakLine can divide the heights between two
    // lines.
    std::vector<float> m_LineHeights;

    float m_PenX = 0.0f;
    float m_PenY = 0.0f;
    int32_t m_LineStart = 0;
    // Where the current line would wrap; equal to m_LineStart while it has no white space to wrap
    // at.
    int32_t m_BreakIndex = 0;
    float m_BreakX = 0.0f;
    int32_t m_VisibleEnd = 0;
    // Width since the last white space, which becomes the line's width when that word is carried
    // over.
    float m_WordWidth = 0.0f;
    float m_LineWidth = 0.0f;
    float m_Widest = 0.0f;
    float m_LineHeight = 0.0f;
    float m_DefaultLineHeight = 0.0f;
    float m_ExtraSpacing = 0.0f;
    int32_t m_WhiteSpaceCount = 0;
    // -1 until the first glyph or image, a value no character can have, so that the first glyph is
    // not kerned.
    int32_t m_PreviousCharacter = -1;
    int32_t m_MaterialCount = 1;
    int32_t m_Count = 0;
    int32_t m_TabWidth = 0;
};
} // namespace

TextLayoutResult LayoutText(Font& font, const TextMeshSettings& settings, const char16_t* text,
                            int32_t length)
{
    return TextMeshLayout(font, settings, text, length).Run();
}
} // namespace TextRenderingPrivate
