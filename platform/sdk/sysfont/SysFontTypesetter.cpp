#include "platform/sdk/sysfont/SysFontTypesetter.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/FontDescriptor.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>
#include <new>

namespace sysfont
{
namespace
{
constexpr const char* kSystemFamily = "DejaVu Sans";
// Larger sizes are drawn at this one: a glyph's bitmap grows with the square
// of the size, and one of 4096 pixels already takes 16 MB.
constexpr int32_t kLargestPixelSize = 4096;
constexpr int32_t kLargestPowerOfTwo = 1 << 30;
// No GL device takes a texture side beyond this; larger images are not made.
constexpr int32_t kLargestImageSide = 16384;
constexpr char32_t kReplacement = 0xFFFD;

// Malformed sequences become U+FFFD, one per offending byte.
std::u32string DecodeUTF8(const std::string& text)
{
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || i + static_cast<size_t>(length) > text.size())
        {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(length);
    }
    return out;
}

// One laid-out line: code points [begin, end) of the text and its advance in
// 26.6 pixels.
struct Line
{
    size_t begin;
    size_t end;
    long advance;
};

long Advance(FT_Face face, char32_t code)
{
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0)
        return 0;
    return face->glyph->advance.x;
}

// Greedy word wrapping at spaces inside maxWidth; explicit line breaks end a
// line; a word wider than the box keeps a line of its own.
std::vector<Line> LayOut(FT_Face face, const std::u32string& text, int32_t maxWidth)
{
    const long limit = static_cast<long>(std::max(maxWidth, 0)) * 64;
    std::vector<Line> lines;
    size_t i = 0;
    while (i <= text.size())
    {
        size_t paragraphEnd = text.find(U'\n', i);
        if (paragraphEnd == std::u32string::npos)
            paragraphEnd = text.size();
        size_t lineStart = i;
        long lineAdvance = 0;
        size_t lineEnd = i;
        size_t cursor = i;
        while (cursor < paragraphEnd)
        {
            // The next word and the spaces before it.
            size_t wordEnd = cursor;
            long wordAdvance = 0;
            while (wordEnd < paragraphEnd && text[wordEnd] == U' ')
                wordAdvance += Advance(face, text[wordEnd++]);
            while (wordEnd < paragraphEnd && text[wordEnd] != U' ')
                wordAdvance += Advance(face, text[wordEnd++]);
            if (lineEnd > lineStart && lineAdvance + wordAdvance > limit)
            {
                lines.push_back({lineStart, lineEnd, lineAdvance});
                // The spaces at the break go with it.
                while (cursor < paragraphEnd && text[cursor] == U' ')
                    ++cursor;
                lineStart = lineEnd = cursor;
                lineAdvance = 0;
                continue;
            }
            lineAdvance += wordAdvance;
            lineEnd = cursor = wordEnd;
        }
        lines.push_back({lineStart, lineEnd, lineAdvance});
        i = paragraphEnd + 1;
    }
    return lines;
}

int32_t CeilPixels(long value26_6)
{
    const long pixels = (value26_6 + 63) / 64;
    return static_cast<int32_t>(std::min<long>(pixels, kLargestPowerOfTwo));
}

int32_t LimitSide(long measured26_6, int32_t max)
{
    int32_t side = CeilPixels(measured26_6);
    side = std::min(side, max);
    return side < 1 ? 1 : side;
}
} // namespace

struct Typesetter::Library
{
    FT_Library library = nullptr;

    // The style's face at its pixel size, or null.
    FT_Face Open(const TextStyle& style)
    {
        const std::string path = FontFileFor(style);
        FT_Face face = nullptr;
        if (library == nullptr || path.empty() || FT_New_Face(library, path.c_str(), 0, &face) != 0)
            return nullptr;
        const int32_t size = std::min(
            style.fontSize > 0 ? style.fontSize : foundation::GetDeviceProfile().systemFontSize, kLargestPixelSize);
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0)
        {
            FT_Done_Face(face);
            return nullptr;
        }
        return face;
    }
};

int32_t PowerOfTwoAtLeast(int32_t value)
{
    if (value > kLargestPowerOfTwo)
        return kLargestPowerOfTwo;
    int32_t power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

std::string FontFileFor(const TextStyle& style)
{
    if (!style.fontName.empty())
        if (const auto named = foundation::MatchFontDescriptor(style.fontName, 0); named && named->filePath)
            return *named->filePath;
    const uint32_t traits = style.bold     ? static_cast<uint32_t>(foundation::kFontTraitBold)
                            : style.italic ? static_cast<uint32_t>(foundation::kFontTraitItalic)
                                           : 0u;
    const auto system = foundation::MatchFontDescriptor(kSystemFamily, traits);
    return system && system->filePath ? *system->filePath : std::string();
}

Typesetter::Typesetter() : m_Library(new Library)
{
    if (FT_Init_FreeType(&m_Library->library) != 0)
        m_Library->library = nullptr;
}

Typesetter::~Typesetter()
{
    if (m_Library->library != nullptr)
        FT_Done_FreeType(m_Library->library);
    delete m_Library;
}

TextSize Typesetter::Measure(const std::string& utf8Text, const TextStyle& style, int32_t maxWidth,
                             int32_t maxHeight)
{
    FT_Face face = m_Library->Open(style);
    if (face == nullptr)
        return TextSize{};
    const std::u32string text = DecodeUTF8(utf8Text);
    long width = 0;
    long height = 0;
    if (!text.empty())
    {
        const std::vector<Line> lines = LayOut(face, text, maxWidth);
        for (const Line& line : lines)
            width = std::max(width, line.advance);
        height = static_cast<long>(lines.size()) * face->size->metrics.height;
    }
    FT_Done_Face(face);
    return TextSize{LimitSide(width, maxWidth), LimitSide(height, maxHeight)};
}

AlphaImage Typesetter::Render(const std::string& utf8Text, const TextStyle& style, TextSize textSize,
                              int32_t imageWidth, int32_t imageHeight)
{
    AlphaImage image;
    if (imageWidth < 1 || imageHeight < 1 || imageWidth > kLargestImageSide ||
        imageHeight > kLargestImageSide)
        return image;
    FT_Face face = m_Library->Open(style);
    if (face == nullptr)
        return image;
    try
    {
        image.pixels.assign(static_cast<size_t>(imageWidth) * static_cast<size_t>(imageHeight), 0);
    }
    catch (const std::bad_alloc&)
    {
        FT_Done_Face(face);
        return image;
    }
    image.width = imageWidth;
    image.height = imageHeight;
    const int32_t boxWidth = std::min(textSize.width, imageWidth);
    const int32_t boxHeight = std::min(textSize.height, imageHeight);
    const std::u32string text = DecodeUTF8(utf8Text);
    const long lineHeight = face->size->metrics.height;
    const long ascender = face->size->metrics.ascender;
    const std::vector<Line> lines = LayOut(face, text, textSize.width);
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const Line& line = lines[index];
        const long slack = static_cast<long>(boxWidth) * 64 - line.advance;
        long penX = style.alignment == kAlignCentre ? slack / 2 : style.alignment == kAlignRight ? slack : 0;
        // Rows counted down from the text's top edge.
        const long baseline = (ascender + static_cast<long>(index) * lineHeight + 32) / 64;
        if (baseline - ascender / 64 >= boxHeight)
            break;
        for (size_t i = line.begin; i < line.end; ++i)
        {
            if (FT_Load_Char(face, text[i], FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot glyph = face->glyph;
            const FT_Bitmap& bitmap = glyph->bitmap;
            const long left = (penX + 32) / 64 + glyph->bitmap_left;
            const long top = baseline - glyph->bitmap_top;
            for (unsigned row = 0; row < bitmap.rows; ++row)
            {
                const long y = top + static_cast<long>(row);
                if (y < 0 || y >= boxHeight)
                    continue;
                uint8_t* out = image.pixels.data() +
                               static_cast<size_t>(boxHeight - 1 - y) * static_cast<size_t>(imageWidth);
                const uint8_t* in = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                for (unsigned column = 0; column < bitmap.width; ++column)
                {
                    const long x = left + static_cast<long>(column);
                    if (x >= 0 && x < boxWidth)
                        out[x] = std::max(out[x], in[column]);
                }
            }
            penX += glyph->advance.x;
        }
    }
    FT_Done_Face(face);
    return image;
}
} // namespace sysfont
