/*
 * Keeps the glyphs of a dynamic font in one alpha texture and adds missing ones on demand.
 * CacheFontForText walks a text with its rich-text tags; AddCharacterToTexture renders a missing
 * glyph, packs it into a free cell, uploads it and records its rectangles. When a glyph finds no
 * room, the characters still in use are collected, the texture is emptied, sometimes after
 * growing, and the walk starts again. Packing works in one square area of the texture at a time,
 * and its state is valid only until the next ResetCachedTexture. A rebuild moves glyphs, so texts
 * and scripts are told afterwards.
 */
#include "Runtime/Text/Font.h"

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Text/GlyphRenderer.h"
#include "Runtime/Text/RichTextTag.h"
#include "Runtime/Text/TextFrameClock.h"
#include "Runtime/Text/TextRenderingModule.h"
#include "Runtime/Text/TextScriptingClasses.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace TextRenderingPrivate
{
namespace
{
constexpr int kMaxFontTextureSize = 4096;
constexpr size_t kStackClearBufferBytes = 2000;
constexpr size_t kMaxRefusedRequests = 64;
// Sorts behind every real candidate, so the next search finds nothing from here on and wraps round
// to the first one.
constexpr std::pair<int32_t, int32_t> kSearchAtEnd{std::numeric_limits<int32_t>::max(),
                                                   std::numeric_limits<int32_t>::max()};

// Zero gives 1, and a power of two gives itself: 104 becomes 128, 128 stays 128.
uint32_t SmallestPowerOfTwoAtLeast(uint64_t value)
{
    uint64_t power = 1;
    while (power < value)
        power <<= 1;
    return static_cast<uint32_t>(std::min<uint64_t>(power, std::numeric_limits<uint32_t>::max()));
}

int TextureUploadColorSpace(const Texture2D& texture)
{
    // Outside linear colour space the upload is passed 0, whatever the texture stores.
    return GetActiveColorSpace() == kLinearColorSpace ? texture.GetStoredColorSpace() : 0;
}

// One entry of the format stack the rich-text tags push and pop.
struct GlyphFormat
{
    int32_t style = 0;
    int32_t size = 0;
};

// A glyph image turned a quarter so that it is never wider than tall, or
// repacked without row padding: what is uploaded.
struct PackedGlyph
{
    std::vector<uint8_t> pixels;
    int32_t width = 0;
    int32_t rows = 0;
    int32_t pitch = 0;
    bool flipped = false;
};

PackedGlyph OrientGlyph(const GlyphBitmap& glyph)
{
    PackedGlyph packed;
    packed.width = glyph.width;
    packed.rows = glyph.rows;
    packed.pitch = glyph.pitch;
    const bool empty = glyph.width * glyph.rows == 0;
    // An empty glyph may come without pixels; its loops run zero times, so the null pointer is not
    // read. Square glyphs are not turned.
    if ((glyph.pixels != nullptr || empty) && glyph.width > glyph.rows)
    {
        packed.pixels.resize(size_t(glyph.width) * size_t(glyph.rows));
        for (int32_t y = 0; y < glyph.rows; ++y)
            for (int32_t x = 0; x < glyph.width; ++x)
                packed.pixels[size_t(glyph.width - 1 - x) * glyph.rows + (glyph.rows - 1 - y)] =
                    glyph.pixels[size_t(y) * glyph.pitch + x];
        packed.width = glyph.rows;
        packed.pitch = glyph.rows;
        packed.rows = glyph.width;
        packed.flipped = true;
        return packed;
    }
    if (glyph.pixels == nullptr)
        return packed;
    // From here a row is exactly as long as the glyph is wide, which lets the upload pass the
    // pitch as the width of the region.
    packed.pitch = glyph.width;
    packed.pixels.resize(size_t(glyph.width) * size_t(glyph.rows));
    for (int32_t y = 0; y < glyph.rows; ++y)
        std::copy_n(glyph.pixels + size_t(y) * glyph.pitch, glyph.width,
                    packed.pixels.data() + size_t(y) * glyph.width);
    return packed;
}
} // namespace

// The characters a rebuilt texture must hold: the text's own (size and style
// -1: the text's tags decide), then every record used this frame.
struct Font::UsedCharacters
{
    std::vector<char16_t> characters;
    std::vector<int32_t> sizes;
    std::vector<int32_t> styles;
};

Font::UsedCharacters Font::CollectUsedCharacters(const char16_t* text, int32_t length) const
{
    const int32_t frame = GetTextFrameCount();
    UsedCharacters used;
    // The text's own characters come first and keep their positions, so tag offsets still match
    // when CacheFontForText walks the combined list.
    used.characters.assign(text, text + length);
    used.sizes.assign(size_t(length), -1);
    used.styles.assign(size_t(length), -1);
    auto append = [&](const CharacterInfo& record)
    {
        // Glyphs not used this frame are left out; that is how a rebuild gains room.
        if (record.lastUsedInFrame != frame || record.index == -1)
            return;
        used.characters.push_back(static_cast<char16_t>(record.index));
        used.sizes.push_back(record.size);
        used.styles.push_back(record.style);
    };
    for (const CharacterInfo& record : m_AsciiCharacters)
        append(record);
    for (const CharacterInfo& record : m_ExtendedCharacters)
        append(record);
    return used;
}

// Starts an empty packing area with its corner as the only candidate. Candidates and used
// rectangles are relative to the area, not to the texture.
void Font::ResetPacking()
{
    m_Candidates.clear();
    m_Candidates.insert({0, 0});
    m_UsedRects.clear();
    m_SearchPosition = *m_Candidates.begin();
}

bool Font::IsRectFree(int32_t x, int32_t y, int32_t width, int32_t height) const
{
    // The sums below are made in 64 bits so that large sizes cannot overflow before they are
    // compared.
    const int64_t area = m_PackingAreaSize;
    if (x < 0 || y < 0 || int64_t(x) + width > area || int64_t(y) + height > area)
        return false;
    for (const PackedRect& used : m_UsedRects)
        if (x < int64_t(used.x) + used.width && y < int64_t(used.y) + used.height &&
            used.x < int64_t(x) + width && used.y < int64_t(y) + height)
            return false;
    return true;
}

// Tries the candidates from the last search position to the end, then once more from the first.
// Starting behind the previous placement avoids testing the crowded early corners for each glyph.
bool Font::FindFreeCandidate(int32_t width, int32_t height, PackingCandidates::iterator& found)
{
    auto start = m_Candidates.lower_bound(m_SearchPosition);
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        for (auto candidate = start; candidate != m_Candidates.end(); ++candidate)
        {
            if (IsRectFree(candidate->first, candidate->second, width, height))
            {
                found = candidate;
                return true;
            }
        }
        // This pass already began at the first candidate, so it has covered them all and wrapping
        // would only repeat it.
        if (start == m_Candidates.begin())
            return false;
        start = m_Candidates.begin();
    }
    return false;
}

// Reserves a cell and returns its corner in texture coordinates. False means that the remaining
// areas have no room, or that the texture has no size, which would also make the divisions below
// fail.
bool Font::PlaceCell(int32_t width, int32_t height, int32_t& textureX, int32_t& textureY)
{
    if (m_TexWidth == 0 || m_TexHeight == 0)
        return false;
    PackingCandidates::iterator candidate;
    while (!FindFreeCandidate(width, height, candidate))
    {
        const uint32_t areasPerRow = m_TexWidth / m_PackingAreaSize;
        const uint32_t areaRows = m_TexHeight / m_PackingAreaSize;
        // A 1024x512 texture with areas of 256 has 4*2 = 8 of them, so index 7 is the last.
        if (uint64_t(m_PackingAreaIndex) + 1 >= uint64_t(areasPerRow) * areaRows)
            return false;
        // Moving on gives up whatever room the current area still has; the index returns to 0 only
        // when the texture is reset.
        ++m_PackingAreaIndex;
        ResetPacking();
    }
    int32_t x = candidate->first;
    int32_t y = candidate->second;
    // Closes gaps by sliding the cell towards lower x, then lower y. The slide stops at 1; a
    // coordinate that is already 0 stays there.
    while (x - 1 >= 1 && IsRectFree(x - 1, y, width, height))
        --x;
    while (y - 1 >= 1 && IsRectFree(x, y - 1, width, height))
        --y;

    m_UsedRects.push_back({x, y, width, height});
    // The successor is taken before the erase, which invalidates the candidate's iterator.
    const auto next = std::next(candidate);
    m_SearchPosition = next != m_Candidates.end() ? *next : kSearchAtEnd;
    m_Candidates.erase(candidate);
    // The cell's right and lower neighbours become the new corners to try, measured from where the
    // cell ended up after sliding.
    m_Candidates.insert({x + width, y});
    m_Candidates.insert({x, y + height});

    // Areas are numbered row by row. With width 1024, area size 256 and index 5, the corner is
    // 1280: 1280 % 1024 gives x 256, and 1280 / 1024 = 1 row gives y 256.
    const uint64_t corner = uint64_t(m_PackingAreaSize) * m_PackingAreaIndex;
    textureX = x + static_cast<int32_t>(corner % m_TexWidth);
    textureY = y + static_cast<int32_t>(m_PackingAreaSize * (corner / m_TexWidth));
    return true;
}

// Renders one glyph and puts it into the texture. False means that its cell is larger than a
// packing area or that no area has room; the caller then rebuilds. A glyph without an image still
// gets a record, so it counts as cached.
bool Font::AddCharacterToTexture(uint16_t character, int32_t size, float scale, int32_t style)
{
    GlyphBitmap glyph;
    // The default style affects only the rendering. The record below keeps the requested style.
    RenderGlyph(*this, character, size, scale, style | static_cast<int32_t>(m_DefaultStyle), glyph);
    if (glyph.pixels == nullptr && glyph.width * glyph.rows != 0)
    {
        // A size without pixels cannot be packed, so the glyph becomes an empty one with no
        // advance.
        glyph.width = 0;
        glyph.rows = 0;
        glyph.advance = 0.0f;
    }
    const PackedGlyph packed = OrientGlyph(glyph);

    const int64_t padding = m_CharacterPadding;
    // With a packed glyph of 10x14, padding 1 and spacing 1, the cell is 13x17. The spacing keeps
    // neighbours apart and is not part of the uv rectangle.
    const int64_t cellWidth = packed.width + m_CharacterSpacing + 2 * padding;
    const int64_t cellHeight = packed.rows + m_CharacterSpacing + 2 * padding;
    if (cellWidth > int64_t(m_PackingAreaSize) || cellHeight > int64_t(m_PackingAreaSize) || cellWidth < 0 ||
        cellHeight < 0)
        return false;
    Rectf vert = glyph.vert;
    // The quad takes in the padding on each side, as the uv rectangle does; subtracting from the
    // height enlarges it when the height is negative.
    vert = Rectf{vert.x - padding, vert.y + padding, vert.width + 2 * padding, vert.height - 2 * padding};

    int32_t textureX = 0;
    int32_t textureY = 0;
    if (!PlaceCell(static_cast<int32_t>(cellWidth), static_cast<int32_t>(cellHeight), textureX, textureY))
        return false;

    Texture2D* texture = GetTexture2D();
    const int64_t uploadX = textureX + padding;
    const int64_t uploadY = textureY + padding;
    const bool insideTexture = uploadX >= 0 && uploadY >= 0 &&
                               uploadX + packed.pitch <= int64_t(m_TexWidth) &&
                               uploadY + packed.rows <= int64_t(m_TexHeight);
    if (!packed.pixels.empty() && texture != nullptr && insideTexture && IsGfxDevice())
        GetGfxDevice().UploadTextureSubData2D(texture->GetTextureID(), packed.pixels.data(),
                                              packed.pixels.size(), 0, static_cast<int>(uploadX),
                                              static_cast<int>(uploadY), packed.pitch, packed.rows,
                                              kTexFormatAlpha8, TextureUploadColorSpace(*texture));

    const float width = static_cast<float>(m_TexWidth);
    const float height = static_cast<float>(m_TexHeight);
    // The rectangle starts at the far edge in y and has a negative height. At (20,40) in a 256x256
    // texture, that 10x14 glyph with padding 1 gives {20/256, 56/256, 12/256, -16/256}.
    const Rectf uv{textureX / width, (textureY + packed.rows + 2 * padding) / height,
                   (packed.width + 2 * padding) / width, -(packed.rows + 2 * padding) / height};
    AddCharacterInfo(uv, vert, glyph.advance, character, packed.flipped, size, style);
    return true;
}

void Font::AddCharacterInfo(const Rectf& uv, const Rectf& vert, float advance, uint16_t character,
                            bool flipped, int32_t size, int32_t style)
{
    CharacterInfo record;
    record.index = static_cast<int32_t>(uint32_t(character) - static_cast<uint32_t>(m_AsciiStartOffset));
    record.uv = uv;
    record.vert = vert;
    record.advance = advance;
    // The font's own size is stored as 0, the same form CacheFontForText uses before it looks a
    // glyph up.
    record.size = size == m_FontSize ? 0 : size;
    record.style = style;
    // The stamp makes CollectUsedCharacters keep this glyph if the texture is rebuilt later in the
    // same frame.
    record.lastUsedInFrame = GetTextFrameCount();
    record.flipped = flipped;
    m_CharacterRects.push_back(record);
    AddToCharacterLookup(record);
}

// Changes the numbers only; ResetCachedTexture has to follow to create the texture and restart
// packing. The shorter side doubles, the height when both are equal: 256x256, 256x512, 512x512.
void Font::GrowTexture(int32_t largestSize)
{
    if (m_TexWidth < m_TexHeight)
        m_TexWidth *= 2;
    else
        m_TexHeight *= 2;
    // The area is made large enough for the largest glyph size met so far: size 50 asks for 200,
    // rounded to 256, and the texture width is the upper limit.
    const uint32_t wanted = SmallestPowerOfTwoAtLeast(uint64_t(std::max(largestSize, 0)) * 4);
    m_PackingAreaSize = std::min(m_TexWidth, std::max(m_PackingAreaSize, wanted));
}

// Drops all cached glyphs and makes an empty texture of the current size. The records go first, so
// they are gone even when a later step fails and false is returned.
bool Font::ResetCachedTexture()
{
    if (!IsDynamic())
        return true;
    m_CharacterRects.clear();
    RebuildCharacterLookup();

    const int maxSize = std::min(GetGraphicsCaps().maxTextureSize, kMaxFontTextureSize);
    if (m_TexWidth > uint32_t(maxSize) || m_TexHeight > uint32_t(maxSize))
    {
        char message[512];
        std::snprintf(
            message, sizeof(message),
            "Failed to update dynamic font (%s) texture; all the needed characters do not fit onto a single "
            "texture (max size %i). Try using less text or a smaller font size.",
            GetName(), maxSize);
        ReportLogMessage(message, 0, "", 0, kLogModeError, GetInstanceID());
        // The size is brought back to the limit so that a later attempt starts from a size that
        // can be created.
        m_TexWidth = static_cast<uint32_t>(maxSize);
        m_TexHeight = static_cast<uint32_t>(maxSize);
        return false;
    }
    Texture2D* texture = GetTexture2D();
    if (texture == nullptr)
        return false;
    // Glyphs go straight to the device: the texture keeps no pixels of its own.
    texture->SetReadable(false);
    const int width = static_cast<int>(m_TexWidth);
    const int height = static_cast<int>(m_TexHeight);
    if (!texture->InitTexture(width, height, kTexFormatAlpha8, 0, 1, -1, 0))
        return false;
    texture->Reupload();

    if (IsGfxDevice())
    {
        // Glyph uploads write only the glyph's own pixels, so the padding and spacing around them
        // stay clear only because the whole texture is zeroed here.
        const size_t bytes = size_t(width) * size_t(height);
        const int colorSpace = TextureUploadColorSpace(*texture);
        // Small textures are cleared from the stack: 32x32 takes 1024 bytes and fits, 64x64 takes
        // 4096 and goes to the heap.
        if (bytes + 15 < kStackClearBufferBytes)
        {
            uint8_t zeros[kStackClearBufferBytes] = {};
            GetGfxDevice().UploadTextureSubData2D(texture->GetTextureID(), zeros, bytes, 0, 0, 0, width,
                                                  height, kTexFormatAlpha8, colorSpace);
        }
        else
        {
            std::vector<uint8_t> zeros(bytes, 0);
            GetGfxDevice().UploadTextureSubData2D(texture->GetTextureID(), zeros.data(), bytes, 0, 0, 0,
                                                  width, height, kTexFormatAlpha8, colorSpace);
        }
    }

    ResetPacking();
    m_PackingAreaIndex = 0;
    // A font size of 13 asks for 104, rounded to 128. An area that GrowTexture made larger is
    // kept, up to the texture width.
    const uint32_t wanted = m_FontSize > 0 ? SmallestPowerOfTwoAtLeast(uint64_t(m_FontSize) * 8) : 0;
    m_PackingAreaSize = std::min(m_TexWidth, std::max(m_PackingAreaSize, wanted));
    return true;
}

// Makes sure the text's glyphs are in the texture, rebuilding it when needed. After the first
// failed glyph, each further failure doubles a side, so the loop ends either with everything
// placed or with ResetCachedTexture refusing the size.
bool Font::CacheFontForText(const char16_t* text, int32_t length, int32_t size, float scale, int32_t style,
                            const std::vector<RichTextTag>& tags)
{
    if (!IsDynamic())
        return true;
    if (m_Texture.Dereference() == nullptr && !ResetCachedTexture())
        return false;
    // The original text and length are captured by value because both variables are pointed at the
    // combined list during a rebuild.
    const auto request = [&, requested = text, requestedLength = length]
    { return std::make_tuple(std::u16string(requested, size_t(std::max(requestedLength, 0))), size, style); };
    // The set is tested for being empty first, so the string copy is made only when something has
    // been refused before.
    if (!m_RefusedRequests.empty() && m_RefusedRequests.count(request()) != 0)
        return false;

    UsedCharacters combined;
    bool rebuilt = false;
    for (;;)
    {
        // Each pass starts over with the caller's format, because a reset has removed the glyphs
        // placed by the pass before.
        std::vector<GlyphFormat> stack{{style, size}};
        size_t cursor = 0;
        int32_t largest = 0;
        bool full = false;
        for (int32_t i = 0; i < length; ++i)
        {
            while (cursor < tags.size() && tags[cursor].start <= i)
            {
                const RichTextTag& tag = tags[cursor++];
                if ((tag.kind & kTagClosing) != 0)
                {
                    // The caller's format stays at the bottom, so surplus closing tags have no
                    // effect.
                    if (stack.size() > 1)
                        stack.pop_back();
                }
                else
                {
                    GlyphFormat format = stack.back();
                    format.style |= tag.kind & (kTagBold | kTagItalic);
                    if ((tag.kind & kTagSize) != 0)
                        format.size = tag.size;
                    stack.push_back(format);
                }
                // Skips the tag's own characters; the loop condition then sees a tag that follows
                // directly.
                i += std::max(tag.length, 0);
            }
            if (i >= length)
                break;
            int32_t glyphSize = stack.back().size;
            int32_t glyphStyle = stack.back().style;
            // Characters taken from records carry their own size and style; the text's own hold -1
            // and follow the tags.
            if (rebuilt && combined.sizes[size_t(i)] != -1)
            {
                glyphSize = combined.sizes[size_t(i)];
                glyphStyle = combined.styles[size_t(i)];
            }
            if (glyphSize == m_FontSize)
                glyphSize = 0;
            glyphSize = UsableFontSize(glyphSize);
            largest = std::max(largest, glyphSize);
            const uint16_t character = static_cast<uint16_t>(text[i]);
            // Control characters up to 31 are never given a glyph.
            if (character > 31 && !HasCharacterCached(character, glyphSize, glyphStyle) &&
                !AddCharacterToTexture(character, glyphSize, scale, glyphStyle))
            {
                full = true;
                if (!rebuilt)
                {
                    combined = CollectUsedCharacters(text, length);
                    text = combined.characters.data();
                    length = static_cast<int32_t>(combined.characters.size());
                    // If the needed characters come to more than 80% of the cached glyphs,
                    // dropping unused ones would gain little, so the texture grows. With 100
                    // cached, 90 needed grows it, while 60 is repacked at the same size. The count
                    // must be read before the reset clears it.
                    if (length > 0.8 * double(m_CharacterRects.size()))
                        GrowTexture(largest);
                    rebuilt = true;
                }
                else
                {
                    GrowTexture(largest);
                }
                break;
            }
        }
        if (!full)
            break;
        if (!ResetCachedTexture())
        {
            // Texts that change every frame would otherwise grow the record
            // without end.
            if (m_RefusedRequests.size() >= kMaxRefusedRequests)
                m_RefusedRequests.clear();
            m_RefusedRequests.insert(request());
            return false;
        }
    }
    if (rebuilt)
    {
        // Glyphs have new places in the texture, so uv coordinates taken from it earlier no longer
        // match.
        RebuildAllText();
        InvokeTextureRebuilt();
    }
    return true;
}

// Adds up advances until the sum exceeds the width; an exact fit still counts. With advances of 10
// and width 25, the third character makes 30 and the result is 2. A zero advance met on the way
// gives -1.
int32_t Font::GetCharacterCountThatFits(const char16_t* text, int32_t length, float width, int32_t size,
                                        int32_t style)
{
    CacheFontForText(text, length, 0, 1.0f, 0, {});
    if (length <= 0)
        return 0;
    float sum = 0.0f;
    for (int32_t i = 0; i < length; ++i)
    {
        const float advance = GetCharacterAdvance(text[i], size, style);
        if (advance == 0.0f)
            return -1;
        sum += advance;
        if (sum > width)
            return i;
    }
    return length;
}

void Font::InvokeTextureRebuilt()
{
    if (GetMonoManager() == nullptr)
        return;
    // Without a scripting runtime or the looked-up method there is nobody to notify, and the call
    // does nothing.
    if (ScriptingMethodPtr method = GetTextScriptingClasses().fontInvokeTextureRebuilt)
        InvokeWithObjectArgument(method, this);
}
} // namespace TextRenderingPrivate
