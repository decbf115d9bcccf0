/*
 * Checks how a font file is chosen and how text is measured and drawn into an alpha image. Measure
 * gives the size a text takes inside a box, and that size or a box is then passed to Render along
 * with the sides of the texture. Most expectations compare two results with each other instead of
 * naming pixel widths, so they don't depend on exact glyph shapes. Oversized, malformed and empty
 * input is run through the same two calls.
 */
#include "platform/sdk/sysfont/SysFontTypesetter.h"

#include "platform/foundation/DeviceProfile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using sysfont::AlphaImage;
using sysfont::TextSize;
using sysfont::TextStyle;

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so a bare name comes back
// whole.
std::string FileName(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

TEST(SysFontTypesetter, TheSystemFontIsDejaVuSansOfTheStylesWeightAndSlantAndUnknownNamesFallBack)
{
    // Bold wins over the slant when both are set. An unknown family keeps the style's slant in the
    // fallback, while the serif family found by name gives its regular file even though bold is
    // asked for.
    const struct
    {
        TextStyle style;
        const char* file;
    } cases[] = {
        {{"", 0, false, false, 0}, "DejaVuSans.ttf"},
        {{"", 0, true, false, 0}, "DejaVuSans-Bold.ttf"},
        {{"", 0, false, true, 0}, "DejaVuSans-Oblique.ttf"},
        {{"", 0, true, true, 0}, "DejaVuSans-Bold.ttf"},
        {{"No Such Family", 0, false, true, 0}, "DejaVuSans-Oblique.ttf"},
        {{"DejaVu Serif", 0, true, false, 0}, "DejaVuSerif.ttf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileName(sysfont::FontFileFor(c.style)), c.file) << c.style.fontName << c.style.bold;
}

TEST(SysFontTypesetter, SizesAreLimitedToTheBoxAndNeverBelowOne)
{
    sysfont::Typesetter typesetter;
    const TextStyle plain;
    const std::string wide(100, 'W');
    const std::string tall = wide + "\n\n\n\n\n";
    const TextSize limited = typesetter.Measure(tall, plain, 300, 40);
    EXPECT_EQ(limited.width, 300);
    EXPECT_EQ(limited.height, 40);
    EXPECT_EQ(sysfont::PowerOfTwoAtLeast(limited.width), 512);
    EXPECT_EQ(sysfont::PowerOfTwoAtLeast(limited.height), 64);

    // Empty text and a box with negative sides both end at 1 by 1, so a texture side derived from
    // them is never zero.
    const TextSize empty = typesetter.Measure("", plain, 300, 40);
    EXPECT_EQ(empty.width, 1);
    EXPECT_EQ(empty.height, 1);
    const TextSize negativeBox = typesetter.Measure("Hi", plain, -5, -5);
    EXPECT_EQ(negativeBox.width, 1);
    EXPECT_EQ(negativeBox.height, 1);
    // The next power of two above the int32 maximum would be 2^31, which doesn't fit, so the
    // result stops at 2^30.
    EXPECT_EQ(sysfont::PowerOfTwoAtLeast(0x7FFFFFFF), 1 << 30);
}

TEST(SysFontTypesetter, WordsWrapAtSpacesInsideTheBox)
{
    sysfont::Typesetter typesetter;
    const TextStyle plain;
    const TextSize oneLine = typesetter.Measure("one two three", plain, 2048, 2048);
    // One pixel less than the single line needs forces a break. Two lines are enough, so the
    // height is exactly doubled.
    const TextSize wrapped = typesetter.Measure("one two three", plain, oneLine.width - 1, 2048);
    EXPECT_LT(wrapped.width, oneLine.width);
    EXPECT_EQ(wrapped.height, 2 * oneLine.height);
}

TEST(SysFontTypesetter, AFontSizeOfZeroIsTheDeviceProfilesSystemFontSize)
{
    // The profile is shared by the whole process, so it is saved here and put back at the end for
    // the tests that follow.
    const foundation::DeviceProfile saved = foundation::GetDeviceProfile();
    sysfont::Typesetter typesetter;
    const TextStyle plain;
    // Two sizes are tried because a fixed built-in default could match one of them by chance.
    for (const int profileSize : {17, 34})
    {
        SCOPED_TRACE(profileSize);
        foundation::DeviceProfile profile = saved;
        profile.systemFontSize = profileSize;
        foundation::SetDeviceProfile(profile);
        TextStyle sized;
        sized.fontSize = profileSize;
        const TextSize expected = typesetter.Measure("one", sized, 2048, 2048);
        const TextSize measured = typesetter.Measure("one", plain, 2048, 2048);
        EXPECT_EQ(measured.width, expected.width);
        EXPECT_EQ(measured.height, expected.height);
    }
    foundation::SetDeviceProfile(saved);
}

// Rows of the image are bottom first: the text's top line is in the last row
// of its box.
TEST(SysFontTypesetter, TheTextIsOpaqueInsideItsBoxFromTheFirstRowUpAndAlignmentsBeyondRightAreLeft)
{
    sysfont::Typesetter typesetter;
    TextStyle style;
    style.fontSize = 32;
    const TextSize size = typesetter.Measure("Hello", style, 200, 100);
    const AlphaImage left = typesetter.Render("Hello", style, TextSize{200, size.height}, 256, 64);
    ASSERT_EQ(left.pixels.size(), 256u * 64u);
    // Counts pixels with any alpha by whether they lie within the measured size. The box starts at
    // row 0, so a text drawn from the top of the 64 rows would land in the outside count.
    int inside = 0, outside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
        {
            const uint8_t alpha = left.pixels[static_cast<size_t>(y * 256 + x)];
            (x < size.width && y < size.height ? inside : outside) += alpha > 0 ? 1 : 0;
        }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);

    // 3 lies beyond kAlignRight and has to give the same pixels as the style's default alignment.
    style.alignment = 3;
    EXPECT_EQ(typesetter.Render("Hello", style, TextSize{200, size.height}, 256, 64).pixels, left.pixels);
    style.alignment = sysfont::kAlignRight;
    // The text is aligned within the 200 pixel box, not the 256 pixel texture, and is narrower
    // than the box, which leaves column 0 blank.
    const AlphaImage right = typesetter.Render("Hello", style, TextSize{200, size.height}, 256, 64);
    EXPECT_NE(right.pixels, left.pixels);
    // Right-aligned: nothing in the first columns.
    for (int y = 0; y < size.height; ++y)
        EXPECT_EQ(right.pixels[static_cast<size_t>(y * 256)], 0);
}

TEST(SysFontTypesetter, HostileTextsAndSizesAreLaidOutWithoutFault)
{
    sysfont::Typesetter typesetter;
    TextStyle huge;
    // The size must be brought down before layout: the result has to be a real width, above 1, yet
    // still within the 4096 box.
    huge.fontSize = 2000000000;
    const TextSize size = typesetter.Measure("A", huge, 4096, 4096);
    EXPECT_GT(size.width, 1);
    EXPECT_LE(size.width, 4096);
    EXPECT_EQ(typesetter.Render("A", huge, size, 4096, 4096).pixels.size(), 4096u * 4096u);
    // None of these sequences is valid UTF-8: a lead byte without its continuation, a broken
    // four-byte form, an encoded surrogate and a byte UTF-8 never uses. Two line breaks follow, so
    // empty lines are laid out as well.
    const std::string malformed = "\xC3\x28 \xF0\x90\x28\xBC \xED\xA0\x80 \xFF\n\n";
    EXPECT_GE(typesetter.Measure(malformed, TextStyle{}, 100, 100).width, 1);
    const AlphaImage image = typesetter.Render(malformed, TextStyle{}, TextSize{100, 100}, 128, 128);
    EXPECT_EQ(image.pixels.size(), 128u * 128u);
    EXPECT_TRUE(typesetter.Render("A", TextStyle{}, TextSize{1, 1}, 0, 1).pixels.empty());

    // Enough empty lines at the largest size measure a texture no device
    // holds: it is not made (rather than a gigabyte image).
    const std::string lines(300000, '\n');
    const TextSize tall = typesetter.Measure(lines, huge, 0x7FFFFFFF, 0x7FFFFFFF);
    // Any height above 2^29 rounds up to 2^30, which some 300,000 lines reach at about 1,790
    // pixels each. Even at a width of 1 that would be 2^30 pixels.
    EXPECT_EQ(sysfont::PowerOfTwoAtLeast(tall.height), 1 << 30);
    EXPECT_TRUE(
        typesetter.Render(lines, huge, tall, 1, sysfont::PowerOfTwoAtLeast(tall.height)).pixels.empty());
}
} // namespace
