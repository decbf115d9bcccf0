#pragma once
// The system-font plugin's typesetting, over FreeType: the device's system
// font is DejaVu Sans (bold and oblique for bold and italic texts) at the
// device profile's system font size (DeviceProfile.h); a named font is found
// among the installed fonts.

#include <cstdint>
#include <string>
#include <vector>

namespace sysfont
{
// 0 left, 1 centre, 2 right; anything else is left.
enum Alignment : int32_t
{
    kAlignLeft = 0,
    kAlignCentre = 1,
    kAlignRight = 2,
};

struct TextStyle
{
    std::string fontName; // empty: the system font
    int32_t fontSize = 0; // 0 or less: the system font size
    bool bold = false;
    bool italic = false;
    int32_t alignment = kAlignLeft;
};

// The text's size when word-wrapped into a box of maxWidth x maxHeight
// pixels, each side rounded up, limited to the box and at least 1.
struct TextSize
{
    int32_t width = 1;
    int32_t height = 1;
};

// An 8-bit alpha image, rows of exactly `width` bytes, the first row the
// bottom one (v growing upward).
struct AlphaImage
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
};

// The smallest power of two not below the value, at least 1; values above
// 2^30 give 2^30.
int32_t PowerOfTwoAtLeast(int32_t value);

class Typesetter
{
public:
    Typesetter();
    ~Typesetter();
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;

    TextSize Measure(const std::string& utf8Text, const TextStyle& style, int32_t maxWidth,
                     int32_t maxHeight);
    // The text drawn fully opaque, word-wrapped and aligned in the top-left
    // textSize rectangle of an image of imageWidth x imageHeight; an empty
    // image when it cannot be made (a side beyond 16384, no memory, no font).
    AlphaImage Render(const std::string& utf8Text, const TextStyle& style, TextSize textSize,
                      int32_t imageWidth, int32_t imageHeight);

private:
    struct Library;
    Library* m_Library;
};

// The font file a style draws with: the named font when one is installed,
// else the system font of the style's weight and slant; empty when none.
std::string FontFileFor(const TextStyle& style);
} // namespace sysfont
