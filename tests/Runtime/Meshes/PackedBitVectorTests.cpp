/*
 * Pins down how PackedBitVector stores floats, integers and quaternions in a few bits each, and
 * how it reads them back. The float tests cover the linear mapping between start and range,
 * strided input and the adjusted bit size; the integer tests cover the bit order. Quaternion tests
 * fix the layout of the 32-bit word and the rebuilt largest component. Fields filled in by hand
 * stand for stored data, whose counts must be checked against the bytes present before anything is
 * unpacked.
 */
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/PackedBitVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(PackedBitVector, FloatsQuantiseBetweenStartAndRange)
{
    const float values[3] = {1, 2, 3};
    PackedBitVector packed;
    packed.PackFloats(values, 1, sizeof(float), 3, 2, false);
    EXPECT_EQ(packed.m_BitSize, 2);
    EXPECT_EQ(packed.m_Start, 1.0f);
    EXPECT_EQ(packed.m_Range, 2.0f);
    // With 2 bits the codes run from 0 to 3: 1 becomes 0, 2 becomes 1.5 rounded to 2, and 3
    // becomes 3. Packed from the low bits up that is 0 | 2 << 2 | 3 << 4 = 0x38.
    EXPECT_EQ(packed.m_Data, std::vector<uint8_t>{0x38});
    float out[3];
    ASSERT_TRUE(packed.UnpackFloats(out, 1, sizeof(float), 0, -1));
    EXPECT_EQ(out[0], 1.0f);
    // Code 2 reads back as 1 + 2 * 2 / 3, so the middle value moves while both ends stay exact.
    EXPECT_NEAR(out[1], 2.3333333f, 1e-6);
    EXPECT_EQ(out[2], 3.0f);

    const float same[4] = {7, 7, 7, 7};
    packed.PackFloats(same, 2, 2 * sizeof(float), 2, 16, true);
    // Equal values have a range of zero, so no bits are stored and the start value alone restores
    // them.
    EXPECT_EQ(packed.m_BitSize, 0);
    EXPECT_TRUE(packed.m_Data.empty());
    float sameOut[4] = {};
    ASSERT_TRUE(packed.UnpackFloats(sameOut, 2, 2 * sizeof(float), 0, -1));
    EXPECT_EQ(sameOut[3], 7.0f);
}

TEST(PackedBitVector, EveryBitSizeReadsBackWithinItsStep)
{
    // Chunks of 3 items 16 bytes apart, as positions inside a vertex stream.
    std::vector<float> source(4 * 50);
    // Each fourth float is filled as well but never packed; it stands for other data in the
    // stream.
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = std::sin(static_cast<float>(i)) * 100.0f;
    for (int bits : {4, 6, 8, 10, 16, 20, 24, 32})
    {
        PackedBitVector packed;
        packed.PackFloats(source.data(), 3, 16, 50, bits, false);
        // The -1 fill shows whether unpacking writes into the gaps between chunks.
        std::vector<float> out(source.size(), -1.0f);
        ASSERT_TRUE(packed.UnpackFloats(out.data(), 3, 16, 0, -1)) << bits;
        // The codes split the range into 2^bits - 1 steps. Rounding to the nearest code errs by at
        // most half a step; the extra 1e-4 below allows for float rounding.
        const double step = packed.m_Range / (std::ldexp(1.0, bits) - 1);
        for (size_t chunk = 0; chunk < 50; ++chunk)
        {
            for (size_t item = 0; item < 3; ++item)
                EXPECT_NEAR(out[chunk * 4 + item], source[chunk * 4 + item], step * 0.5 + 1e-4) << bits;
            EXPECT_EQ(out[chunk * 4 + 3], -1.0f); // between chunks: untouched
        }
    }
}

TEST(PackedBitVector, AdjustedBitSizeStaysBetween0And32)
{
    const float tiny[2] = {0.0f, 1e-9f};
    PackedBitVector packed;
    packed.PackFloats(tiny, 1, sizeof(float), 2, 8, true);
    // The range shifts the requested size: 1e-9 takes 8 bits down to the lower limit, and 1e9
    // further on takes 16 bits up to the upper one.
    EXPECT_EQ(packed.m_BitSize, 0);
    const float wide[2] = {0.0f, 1e9f};
    packed.PackFloats(wide, 1, sizeof(float), 2, 16, true);
    EXPECT_EQ(packed.m_BitSize, 32);
    float out[2];
    ASSERT_TRUE(packed.UnpackFloats(out, 1, sizeof(float), 0, -1));
    EXPECT_EQ(out[1], 1e9f);
}

TEST(PackedBitVector, IntegersUseTheLargestValuesBits)
{
    const uint32_t values[3] = {0, 5, 1};
    PackedBitVector packed;
    packed.PackInts(values, 3);
    EXPECT_EQ(packed.m_BitSize, 3);
    // Three 3-bit values need 9 bits and so 2 bytes: 5 << 3 | 1 << 6 = 0x68, and the ninth bit is
    // 0.
    EXPECT_EQ(packed.m_Data, (std::vector<uint8_t>{0x68, 0x00}));
    uint32_t out[3];
    ASSERT_TRUE(packed.UnpackInts(out));
    EXPECT_EQ(std::vector<uint32_t>(out, out + 3), (std::vector<uint32_t>{0, 5, 1}));
    // Least significant bit first: 1 in bits 0-2, 5 in bits 3-5, 3 in bits 6-8.
    const uint32_t straddling[3] = {1, 5, 3};
    packed.PackInts(straddling, 3);
    EXPECT_EQ(packed.m_BitSize, 3);
    EXPECT_EQ(packed.m_Data, (std::vector<uint8_t>{0xE9, 0x00}));

    const uint32_t big[2] = {0xFFFFFFFFu, 0x80000001u};
    packed.PackInts(big, 2);
    EXPECT_EQ(packed.m_BitSize, 32);
    ASSERT_TRUE(packed.UnpackInts(out));
    EXPECT_EQ(out[0], 0xFFFFFFFFu);
    EXPECT_EQ(out[1], 0x80000001u);
    uint16_t narrow[2];
    ASSERT_TRUE(packed.UnpackInts(narrow));
    // Unpacking to 16 bits keeps the low half of 0x80000001.
    EXPECT_EQ(narrow[1], 0x0001);
}

TEST(PackedBitVector, StoredBytesShortOfTheCountsAreRefused)
{
    struct Case
    {
        const char* name;
        uint32_t items;
        uint8_t bits;
        size_t bytes;
    };
    // Three 8-bit items need 3 bytes and have 2. The 33-bit item has bytes enough, so its size
    // alone must refuse it. The huge count would need 17179869180 bytes and has 4.
    const Case cases[] = {
        {"one byte short", 3, 8, 2},
        {"bit size above 32", 1, 33, 64},
        {"huge count", 0xFFFFFFFFu, 32, 4},
    };
    for (const Case& c : cases)
    {
        PackedBitVector packed;
        packed.m_NumItems = c.items;
        packed.m_BitSize = c.bits;
        packed.m_Range = 1.0f;
        packed.m_Data.assign(c.bytes, 0xFF);
        // Room for four values only, so a huge count taken as it stands would write far past the
        // end.
        uint32_t ints[4] = {};
        float floats[4] = {};
        EXPECT_FALSE(packed.UnpackInts(ints)) << c.name;
        EXPECT_FALSE(packed.UnpackFloats(floats, 1, sizeof(float), 0, -1)) << c.name;
        // Starts one item past the last, so even a single chunk is out of reach.
        EXPECT_FALSE(packed.UnpackFloats(floats, 1, sizeof(float), c.items, 1)) << c.name;
    }
    PackedBitVector quats;
    quats.m_NumItems = 2;
    // Two quaternions take 4 bytes each; 7 bytes fall one short.
    quats.m_Data.assign(7, 0);
    Quaternionf out[2];
    EXPECT_FALSE(quats.UnpackQuats(out));
}

TEST(PackedBitVector, QuaternionsKeepTheirLargestComponentAndSign)
{
    const Quaternionf source[3] = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.5f, -0.5f, 0.5f, -0.5f},
                                   {0.1825742f, -0.9128709f, 0.3651484f, 0.0f}};
    PackedBitVector packed;
    packed.PackQuats(source, 3);
    EXPECT_EQ(packed.m_Data.size(), 12u);
    Quaternionf out[3];
    ASSERT_TRUE(packed.UnpackQuats(out));
    for (int q = 0; q < 3; ++q)
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(out[q][i], source[q][i], 4e-3) << q << " " << i;

    // Stored components whose squares sum above 1 give a zero largest one.
    PackedBitVector corrupt;
    corrupt.m_NumItems = 1;
    corrupt.m_Data.assign(4, 0xFF);
    // All bits set gives three components of 1, so 1 minus their squares is -2; a square root of
    // that would be NaN.
    ASSERT_TRUE(corrupt.UnpackQuats(out));
    EXPECT_FALSE(std::isnan(out[0].w));
    EXPECT_EQ(out[0].w, 0.0f);
}

TEST(PackedBitVector, QuaternionComponentsFollowTheFlagInAxisOrder)
{
    auto word = [](const PackedBitVector& packed)
    {
        // Built byte by byte, so the result does not depend on the machine's byte order.
        return uint32_t{packed.m_Data[0]} | uint32_t{packed.m_Data[1]} << 8 | uint32_t{packed.m_Data[2]} << 16 |
               uint32_t{packed.m_Data[3]} << 24;
    };
    struct Case
    {
        Quaternionf rotation;
        uint32_t expected; // flag, then the three other components from x to w
    };
    // A component v is stored as (v + 1) / 2 times 1023 for 10 bits or 511 for 9 bits, without the
    // fraction: 0.48 gives 757, 0.36 in 9 bits gives 347, and 0 gives 511 or 255. Flag and
    // components fill the word: 3 + 9 + 10 + 10 = 32 bits.
    const Case cases[] = {
        // w largest: x is the one right after it and takes 9 bits.
        {{0.0f, 0.0f, 0.0f, 1.0f}, 3u | 255u << 3 | 511u << 12 | 511u << 22},
        // y largest: x (10 bits), then z (9 bits, right after y), then w (10 bits).
        {{0.48f, 0.8f, 0.36f, 0.0f}, 1u | 757u << 3 | 347u << 13 | 511u << 22},
    };
    for (const Case& c : cases)
    {
        PackedBitVector packed;
        packed.PackQuats(&c.rotation, 1);
        ASSERT_EQ(packed.m_Data.size(), 4u);
        EXPECT_EQ(word(packed), c.expected) << c.rotation.y;
        Quaternionf out;
        ASSERT_TRUE(packed.UnpackQuats(&out));
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(out[i], c.rotation[i], 2e-3f) << c.rotation.y << " " << i;
    }

    PackedBitVector identity;
    const Quaternionf rotation(0.0f, 0.0f, 0.0f, 1.0f);
    identity.PackQuats(&rotation, 1);
    Quaternionf out;
    ASSERT_TRUE(identity.UnpackQuats(&out));
    // Zero has no exact code: 255 / 255.5 - 1 = -0.0019569 in 9 bits and 511 / 511.5 - 1 =
    // -0.0009775 in 10. Then w is rebuilt from the other three, so it falls just short of 1.
    EXPECT_NEAR(out.x, -0.0019569f, 1e-7f);
    EXPECT_NEAR(out.y, -0.0009775f, 1e-7f);
    EXPECT_NEAR(out.z, -0.0009775f, 1e-7f);
    EXPECT_NEAR(out.w, 0.9999971f, 1e-7f);
}
