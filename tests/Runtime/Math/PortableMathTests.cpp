/*
 * Pins down the portable sine, cosine, power and arccosine functions in three ways. Stored bit
 * patterns demand identical results on every machine, wide sweeps bound the error against long
 * double references, and a list of zeros, infinities and NaNs checks the edge behaviour. Float
 * results are compared as raw bits where the sign of zero or the last bit matters, since == on
 * floats would hide the former.
 */
#include "Runtime/Math/PortableMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// Units in the last place between a float and the exact value.
double UlpsFrom(float value, long double exact)
{
    // The error is measured in steps between neighbouring floats at the exact value. Near 1 a step
    // is 2^-23, so a result of 1 + 2^-23 for an exact 1 counts as 1.0.
    const float rounded = static_cast<float>(exact);
    const float next = std::nextafter(rounded, std::numeric_limits<float>::infinity());
    return static_cast<double>(std::fabs(static_cast<long double>(value) - exact) / (next - rounded));
}

// Results kept from one run: every machine must give these bits. Inputs near
// multiples of pi/2, large angles and awkward powers are where the C
// library's variants part.
TEST(PortableMathTest, StoredBitsHoldOnEveryMachine)
{
    struct Case
    {
        float x, y;
        uint32_t sine, cosine, power;
    };
    // Nine significant digits are enough to identify a float, so each input is the same value on
    // every compiler. The stored bits follow in the order sine, cosine, power.
    const Case cases[] = {
        {0.5f, 0.333333343f, 0x3ef57744u, 0x3f60a940u, 0x3f4b2ff5u},
        {1.57079637f, 2.5f, 0x3f800000u, 0xb33bbd2eu, 0x4045ea5bu},
        {3.14159274f, -1.5f, 0xb3bbbd2eu, 0xbf800000u, 0x3e37e5afu},
        {4.71238899f, 7.0f, 0xbf800000u, 0x324cde2eu, 0x4749948bu},
        {6.28318548f, 0.100000001f, 0x343bbd2eu, 0x3f800000u, 0x3f99d34bu},
        {100.0f, 0.333333343f, 0xbf01a12eu, 0x3f5cc0eeu, 0x409487e6u},
        {1000.5f, 0.75f, 0x3f7eca46u, 0x3dc6dffcu, 0x4331e506u},
        {12345.6777f, 0.00999999978f, 0xbf344b08u, 0x3f35be20u, 0x3f8ca530u},
        {300000.0f, -0.200000003f, 0x3ddb4430u, 0xbf7e874fu, 0x3da466c6u},
        {2000000.0f, 0.300000012f, 0xbf27dce5u, 0x3f414847u, 0x429b5c26u},
        {1e9f, 0.00100000005f, 0x3f0bbc66u, 0x3f567fc6u, 0x3f82ae25u},
        {-7.25f, 3.29999995f, 0xbf52b56eu, 0x3f11637bu, 0x442c9b16u},
        {0.00123000005f, 0.5f, 0x3aa137f1u, 0x3f7ffff3u, 0x3d0fa6fcu},
        {0.999000013f, 30.0f, 0x3f574735u, 0x3f0a8861u, 0x3f786e30u},
        {0.699999988f, 0.600000024f, 0x3f24eb73u, 0x3f43ccb3u, 0x3f4eae1fu},
        {1.10000002f, 55.5f, 0x3f64262bu, 0x3ee83dbfu, 0x43464982u},
    };
    for (const Case& c : cases)
    {
        float sine = 0.0f, cosine = 0.0f;
        // The combined call has to match the separate Sin and Cos calls to the last bit, so
        // callers can swap one for the other.
        PortableMath::SinCos(c.x, sine, cosine);
        EXPECT_EQ(Bits(sine), c.sine) << c.x;
        EXPECT_EQ(Bits(cosine), c.cosine) << c.x;
        EXPECT_EQ(Bits(PortableMath::Sin(c.x)), c.sine) << c.x;
        EXPECT_EQ(Bits(PortableMath::Cos(c.x)), c.cosine) << c.x;
        // The absolute value keeps the base positive: a negative base such as -7.25 with the
        // exponent 3.3 has no real result and would give NaN.
        EXPECT_EQ(Bits(PortableMath::Pow(std::fabs(c.x), c.y)), c.power) << c.x << " ^ " << c.y;
    }
}

TEST(PortableMathTest, ResultsAreWithinOneUnitOfTheExactValue)
{
    for (int i = -200000; i <= 200000; ++i)
    {
        // Covers angles from about -1462 to 1462, many turns in both directions.
        const float x = static_cast<float>(i) * 0.00731f;
        EXPECT_LE(UlpsFrom(PortableMath::Sin(x), std::sin(static_cast<long double>(x))), 1.0) << x;
        EXPECT_LE(UlpsFrom(PortableMath::Cos(x), std::cos(static_cast<long double>(x))), 1.0) << x;
        // The offset makes the base run from 1.3e-5 to about 5.2 without touching zero. The
        // exponent cycles through 97 values from -4 to 3.92.
        const float base = static_cast<float>(i + 200001) * 1.3e-5f;
        const float exponent = static_cast<float>((i + 200001) % 97) * 0.0825f - 4.0f;
        EXPECT_LE(UlpsFrom(PortableMath::Pow(base, exponent),
                           std::pow(static_cast<long double>(base), static_cast<long double>(exponent))),
                  1.0)
            << base << " ^ " << exponent;
    }
    for (int i = -1000; i <= 1000; ++i)
    {
        // These calls work in double: a bound of 1e-15 is far finer than float precision could
        // meet.
        const double x = i / 1000.0;
        EXPECT_NEAR(PortableMath::Acos(x), static_cast<double>(std::acos(static_cast<long double>(x))), 1e-15)
            << x;
        EXPECT_NEAR(PortableMath::Cos(x * 40.0),
                    static_cast<double>(std::cos(static_cast<long double>(x * 40.0))), 1e-15)
            << x;
    }
}

TEST(PortableMathTest, SpecialValuesFollowTheCLibrary)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float base, exponent;
    };
    // The last two pairs overflow to infinity and underflow to zero; the signed zeros check odd
    // powers, which keep the sign.
    for (const Case& c :
         {Case{0.0f, 2.0f}, Case{0.0f, -1.0f}, Case{-0.0f, 3.0f}, Case{-0.0f, -3.0f}, Case{-2.0f, 3.0f},
          Case{-2.0f, 2.0f}, Case{-2.0f, 0.5f}, Case{nan, 0.0f}, Case{1.0f, nan}, Case{nan, 2.0f},
          Case{0.5f, inf}, Case{2.0f, -inf}, Case{-1.0f, inf}, Case{inf, -2.0f}, Case{-inf, 3.0f},
          Case{3.0f, 200.0f}, Case{0.1f, 300.0f}})
    {
        const float expected = std::pow(c.base, c.exponent);
        const float actual = PortableMath::Pow(c.base, c.exponent);
        // NaNs can differ in sign and payload, so they are matched by kind and the other results
        // by bits.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(actual)) << c.base << " ^ " << c.exponent;
        else
            EXPECT_EQ(Bits(actual), Bits(expected)) << c.base << " ^ " << c.exponent;
    }
    for (const float x : {inf, -inf, nan})
    {
        EXPECT_TRUE(std::isnan(PortableMath::Sin(x))) << x;
        EXPECT_TRUE(std::isnan(PortableMath::Cos(x))) << x;
    }
    EXPECT_TRUE(std::isnan(PortableMath::Acos(1.5)));
    // Sine must keep the sign of a negative zero, which a plain float comparison could not detect.
    EXPECT_EQ(Bits(PortableMath::Sin(-0.0f)), Bits(-0.0f));
}
} // namespace
