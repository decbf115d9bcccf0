/*
 * Checks colour and number conversions against tables of exact results: packed 32-bit colours,
 * HTML colour texts, float to half conversion through lookup tables, the active colour space and
 * the sRGB curves. The groups are independent of one another except that the HTML cases compare
 * packed colours. The colour space tests reach their inputs through two process-wide callbacks,
 * which a fixture installs before each test and removes afterwards. The values behind those
 * callbacks are static and survive from one test to the next, so a test sets the ones it relies
 * on.
 */
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Math/HalfFloat.h"
#include "Runtime/Math/HtmlColor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
TEST(ColorRGBA32, PackedWordIsTheLittleEndianReadOfTheFourBytes)
{
    const ColorRGBA32 color(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(color.GetUInt32(), 0x78563412u);
    EXPECT_EQ(ColorRGBA32(0x78563412u), color);

    // Copying the object reads its bytes in memory order, so this also fixes the layout as r, g,
    // b, a. The match with 0x78563412 holds on a little-endian target.
    uint32_t word;
    std::memcpy(&word, &color, sizeof(word));
    EXPECT_EQ(word, color.GetUInt32());
}

struct HtmlCase
{
    const char* text;
    bool parses;
    uint32_t rgba; // R G B A, most significant first
};

// The table writes colours in reading order, the reverse of the packed word: 0x12345678 becomes r
// = 0x12 through a = 0x78, whose GetUInt32 is 0x78563412. Passing the number straight to the
// ColorRGBA32 constructor would swap the channels.
ColorRGBA32 FromRGBA(uint32_t rgba)
{
    return ColorRGBA32(uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba));
}

TEST(ParseHtmlColor, TableOfTexts)
{
    // Three or four digits are doubled, so #f008 is FF 00 00 88, and a missing alpha becomes FF.
    // Other lengths than 3, 4, 6 and 8 fail. Rows that fail expect opaque white, because a failed
    // parse still writes its output.
    const HtmlCase cases[] = {
        // hexadecimal codes
        {"#F00", true, 0xFF0000FF},
        {"#f008", true, 0xFF000088},
        {"#12345678", true, 0x12345678},
        {"#123456", true, 0x123456FF},
        {"#aBcDeF", true, 0xABCDEFFF},
        {"#000", true, 0x000000FF},
        {"#0000", true, 0x00000000},
        {"#1234567", false, 0xFFFFFFFF},
        {"#GG0000", false, 0xFFFFFFFF},
        {"#123456789", false, 0xFFFFFFFF},
        {"#12345", false, 0xFFFFFFFF},
        {"#12", false, 0xFFFFFFFF},
        {"#", false, 0xFFFFFFFF},
        {"#12 456", false, 0xFFFFFFFF},
        // names, any letter case, whole text only
        {"red", true, 0xFF0000FF},
        {"Red", true, 0xFF0000FF},
        {"RED", true, 0xFF0000FF},
        {"aqua", true, 0x00FFFFFF},
        {"cyan", true, 0x00FFFFFF},
        {"darkblue", true, 0x0000A0FF},
        {"LightBlue", true, 0xADD8E6FF},
        {"grey", true, 0x808080FF},
        {"orange", true, 0xFFA500FF},
        {"brown", true, 0xA52A2AFF},
        {"magenta", true, 0xFF00FFFF},
        {"black", true, 0x000000FF},
        {"gray", false, 0xFFFFFFFF},
        {"re", false, 0xFFFFFFFF},
        {"redd", false, 0xFFFFFFFF},
        {"", false, 0xFFFFFFFF},
        {"F00", false, 0xFFFFFFFF},
    };
    for (const HtmlCase& c : cases)
    {
        // Starts from a colour no row expects, so a parse that left the output alone would be
        // noticed in failing rows too.
        ColorRGBA32 out(0x11, 0x22, 0x33, 0x44);
        EXPECT_EQ(ParseHtmlColor(c.text, out), c.parses) << '"' << c.text << '"';
        EXPECT_EQ(out, FromRGBA(c.rgba)) << '"' << c.text << '"';
    }
}

TEST(ParseHtmlColor, NullTextFailsWithWhite)
{
    ColorRGBA32 out(1, 2, 3, 4);
    EXPECT_FALSE(ParseHtmlColor(nullptr, out));
    EXPECT_EQ(out.GetUInt32(), kOpaqueWhiteRGBA32);
}

// Copies the bits so that a NaN with a chosen mantissa can be made without reading an integer
// through a float pointer.
float FloatFromBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Used in the failure message, where printing the float itself would not tell one NaN from
// another.
uint32_t BitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

TEST(FloatToHalf, TableOfValues)
{
    struct Case
    {
        float value;
        uint16_t half;
    };
    // Mantissa bits that do not fit are cut off, never rounded. Denormal halves count units of
    // 2^-24, so 1.5 * 2^-20 is 24 units, 0x0018, and 2^-25 is less than one unit and becomes a
    // zero that keeps its sign. A NaN whose only set bits are cut off turns into infinity.
    const Case cases[] = {
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {0.5f, 0x3800},
        {0.0f, 0x0000},
        {-0.0f, 0x8000},
        {65504.0f, 0x7BFF}, // largest finite half
        {65520.0f, 0x7BFF}, // truncation, not rounding up to infinity
        {65536.0f, 0x7C00},
        {-1.0e10f, 0xFC00},
        {std::numeric_limits<float>::infinity(), 0x7C00},
        {1.0f + 1.0f / 2048.0f, 0x3C00}, // the dropped bit does not round up
        {std::ldexp(1.0f, -14), 0x0400}, // smallest normal half
        {std::ldexp(1.0f, -15), 0x0200}, // denormal halves
        {std::ldexp(1.0f, -24), 0x0001},
        {std::ldexp(1.5f, -20), 0x0018},
        {std::ldexp(1.0f, -25), 0x0000},
        {-std::ldexp(1.0f, -25), 0x8000},
        {FloatFromBits(0x7F800001), 0x7C00}, // NaN whose top mantissa bits are clear
        {FloatFromBits(0x7FC00000), 0x7E00}, // quiet NaN stays NaN
        {FloatFromBits(0x00000001), 0x0000}, // float denormal
    };
    // The tables are passed in unfilled and no row calls InitHalfTables, so the check of filled at
    // the end shows that FloatToHalf fills them on first use.
    HalfTables tables;
    for (const Case& c : cases)
        EXPECT_EQ(FloatToHalf(tables, c.value), c.half) << "float bits 0x" << std::hex << BitsOf(c.value);
    EXPECT_EQ(tables.filled, 1);
}

TEST(InitHalfTables, BoundariesOfEachExponentRange)
{
    HalfTables tables;
    EXPECT_EQ(tables.filled, 0);
    InitHalfTables(tables);
    EXPECT_EQ(tables.filled, 1);

    struct Row
    {
        int exponent;
        uint16_t base;
        uint8_t shift;
    };
    // The index is the float's biased exponent. 127 stands for 2^0 and gives 15 << 10 = 0x3C00,
    // with 23 - 10 = 13 mantissa bits dropped. From 103 to 112 the base is the leading bit of a
    // denormal half and the shift falls from 23 to 14. A shift of 24 removes the whole mantissa,
    // for zero and infinity, while 255 keeps 13 so that a NaN can keep its top bits.
    const Row rows[] = {{0, 0, 24},        {102, 0, 24},      {103, 0x0001, 23}, {112, 0x0200, 14},
                        {113, 0x0400, 13}, {127, 0x3C00, 13}, {142, 0x7800, 13}, {143, 0x7C00, 24},
                        {254, 0x7C00, 24}, {255, 0x7C00, 13}};
    for (const Row& row : rows)
    {
        EXPECT_EQ(tables.base[row.exponent], row.base) << "exponent " << row.exponent;
        EXPECT_EQ(tables.shift[row.exponent], row.shift) << "exponent " << row.exponent;
    }
}

// The sources are process-wide, so every case installs the ones it needs.
struct SourceState
{
    static inline bool hasSettings = false;
    static inline int settingsColorSpace = 0;
    static inline bool hasSRGB = false;

    // Writes colorSpace only when it returns true, so the caller must not use the value after
    // false. These readers are installed as bare function addresses without an object, which is
    // why the state is static.
    static bool ReadSettings(int& colorSpace)
    {
        if (hasSettings)
            colorSpace = settingsColorSpace;
        return hasSettings;
    }
    static bool ReadSRGB() { return hasSRGB; }
};

class ActiveColorSpace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetPlayerSettingsColorSpaceSource(&SourceState::ReadSettings);
        SetSRGBReadWriteSource(&SourceState::ReadSRGB);
    }
    // Runs even when an ASSERT ends the test early, so later tests do not find these readers still
    // installed.
    void TearDown() override
    {
        SetPlayerSettingsColorSpaceSource(nullptr);
        SetSRGBReadWriteSource(nullptr);
    }
};

TEST_F(ActiveColorSpace, FollowsSettingsOnlyWithSRGBSupport)
{
    struct Case
    {
        int settings;
        bool sRGB;
        int expected;
    };
    const Case cases[] = {
        {kLinearColorSpace, true, kLinearColorSpace},
        {kLinearColorSpace, false, kGammaColorSpace},
        {kGammaColorSpace, true, kGammaColorSpace},
        {kGammaColorSpace, false, kGammaColorSpace},
    };
    SourceState::hasSettings = true;
    // Only the values change between rows, not the installed callbacks, so each call has to read
    // both sources again. The cached answer must follow each time.
    for (const Case& c : cases)
    {
        SourceState::settingsColorSpace = c.settings;
        SourceState::hasSRGB = c.sRGB;
        EXPECT_EQ(GetActiveColorSpace(), c.expected) << "settings " << c.settings << " sRGB " << c.sRGB;
        EXPECT_EQ(GetCachedActiveColorSpace(), c.expected);
    }
}

TEST_F(ActiveColorSpace, UnknownWithoutSettingsAndKeepsTheLastKnownAnswer)
{
    SourceState::hasSettings = true;
    SourceState::settingsColorSpace = kLinearColorSpace;
    SourceState::hasSRGB = true;
    ASSERT_EQ(GetActiveColorSpace(), kLinearColorSpace);

    SourceState::hasSettings = false;
    EXPECT_EQ(GetActiveColorSpace(), kUninitializedColorSpace);
    // An unknown result is returned but not stored, so the cached getter goes on giving linear.
    EXPECT_EQ(GetCachedActiveColorSpace(), kLinearColorSpace);
}

TEST_F(ActiveColorSpace, MissingSourcesReadAsNoSettingsAndNoSRGB)
{
    // Undoes what SetUp installed. Without settings the answer is unknown, whatever the sRGB
    // source says; once settings ask for linear, the absent sRGB source counts as unsupported and
    // the answer drops to gamma.
    SetPlayerSettingsColorSpaceSource(nullptr);
    SetSRGBReadWriteSource(nullptr);
    EXPECT_EQ(GetActiveColorSpace(), kUninitializedColorSpace);

    SourceState::hasSettings = true;
    SourceState::settingsColorSpace = kLinearColorSpace;
    SetPlayerSettingsColorSpaceSource(&SourceState::ReadSettings);
    EXPECT_EQ(GetActiveColorSpace(), kGammaColorSpace);
}

TEST_F(ActiveColorSpace, EachHalfIsReplacedWithoutTouchingTheOther)
{
    SourceState::hasSettings = true;
    SourceState::settingsColorSpace = kLinearColorSpace;
    SourceState::hasSRGB = true;
    SetSRGBReadWriteSource(nullptr);
    EXPECT_EQ(GetActiveColorSpace(), kGammaColorSpace);
    SetSRGBReadWriteSource(&SourceState::ReadSRGB);
    EXPECT_EQ(GetActiveColorSpace(), kLinearColorSpace);
    SetPlayerSettingsColorSpaceSource(nullptr);
    EXPECT_EQ(GetActiveColorSpace(), kUninitializedColorSpace);
}

TEST(SRGBCurves, KnownPointsAndRoundTrips)
{
    struct Case
    {
        float gamma;
        float linear;
    };
    // 0.04045 is the end of the straight part, which divides by 12.92. Above 1 a plain power of
    // 2.2 takes over, so 2 becomes about 4.595.
    const Case cases[] = {
        {0.0f, 0.0f}, {0.04045f, 0.04045f / 12.92f}, {0.5f, 0.21404114f},
        {1.0f, 1.0f}, {2.0f, powf(2.0f, 2.2f)},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(GammaToLinearSpace(c.gamma), c.linear, 1e-6f) << c.gamma;
        // The allowed error grows with values above 1, to 4e-5 for gamma 2.
        EXPECT_NEAR(LinearToGammaSpace(c.linear), c.gamma, 2e-5f * std::max(1.0f, c.gamma)) << c.linear;
    }
    EXPECT_EQ(LinearToGammaSpace(-0.5f), 0.0f);
}
} // namespace
