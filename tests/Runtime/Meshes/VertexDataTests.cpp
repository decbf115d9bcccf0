/*
 * Checks the layout of vertex data in one block of memory and the conversion of components between
 * formats. Resize takes a mask of channels to add and one to remove, lays the streams out again
 * and carries old values over; the tests then read back strides, offsets and values. CopyChannels
 * and the free conversion functions move values between formats. The helpers go through memcpy on
 * the raw bytes, so a test sees what is really stored.
 */
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Meshes/VertexFormatConversion.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr uint32_t kPosition = 1u << kShaderChannelVertex;
constexpr uint32_t kNormal = 1u << kShaderChannelNormal;
constexpr uint32_t kColor = 1u << kShaderChannelColor;
constexpr uint32_t kUV0 = 1u << kShaderChannelTexCoord0;

float PositionX(const VertexData& data, uint32_t vertex)
{
    float value;
    memcpy(&value, data.ChannelData(kShaderChannelVertex, vertex), sizeof(value));
    return value;
}

void WritePositions(VertexData& data)
{
    // Vertex v gets (v + 1, v + 2, v + 3), so no written component is 0 and kept vertices can be
    // told from zeroed ones.
    for (uint32_t v = 0; v < data.GetVertexCount(); ++v)
    {
        const float position[3] = {float(v) + 1, float(v) + 2, float(v) + 3};
        memcpy(data.ChannelData(kShaderChannelVertex, v), position, sizeof(position));
    }
}

// Converts one component list and answers the destination bytes.
std::vector<uint8_t> Convert(const void* source, uint32_t sourceFormat, uint32_t sourceDimension,
                             uint32_t destinationFormat, uint32_t destinationDimension, bool position = false)
{
    // Room for four floats, prefilled with a pattern that reads as neither 0 nor 1, so a component
    // the conversion failed to write is noticed.
    std::vector<uint8_t> out(16, 0xAB);
    EXPECT_TRUE(ConvertVertexComponents(static_cast<const uint8_t*>(source), sourceFormat, sourceDimension,
                                        out.data(), destinationFormat, destinationDimension, position));
    return out;
}

float FloatAt(const std::vector<uint8_t>& bytes, int index)
{
    float value;
    memcpy(&value, bytes.data() + index * 4, sizeof(value));
    return value;
}
} // namespace

TEST(VertexData, GrowingKeepsOldVerticesAndZeroesNewOnes)
{
    VertexData data;
    ASSERT_TRUE(data.Resize(4, kPosition | kColor, 0, kSingleStreamLayout, kDefaultChannelFormats));
    WritePositions(data);
    data.InitVertices(0, 4, kColor);
    // Two empty masks keep the channels as they are: position and colour, 12 + 4 = 16 bytes per
    // vertex.
    ASSERT_TRUE(data.Resize(6, 0, 0, kSingleStreamLayout, kDefaultChannelFormats));
    EXPECT_EQ(data.GetStreamStride(0), 16u);
    for (uint32_t v = 0; v < 4; ++v)
    {
        EXPECT_EQ(PositionX(data, v), float(v) + 1);
        EXPECT_EQ(data.ChannelData(kShaderChannelColor, v)[0], 0xFF);
    }
    for (uint32_t v = 4; v < 6; ++v)
    {
        EXPECT_EQ(PositionX(data, v), 0.0f);
        // Growing gives zero bytes, not the 0xFF that InitVertices writes for colours, so new
        // vertices need their own InitVertices call to get that default.
        EXPECT_EQ(data.ChannelData(kShaderChannelColor, v)[3], 0);
    }
}

TEST(VertexData, AddingAChannelRelaysOutAndKeepsValues)
{
    VertexData data;
    data.Resize(3, kPosition, 0, kSingleStreamLayout, kDefaultChannelFormats);
    WritePositions(data);
    data.Resize(3, kNormal, 0, kSingleStreamLayout, kDefaultChannelFormats);
    EXPECT_EQ(data.GetStreamStride(0), 24u);
    // The normal follows the 12 bytes of position, and the stride doubles to 24, so every old
    // vertex but the first has to move.
    EXPECT_EQ(data.GetChannel(kShaderChannelNormal).offset, 12);
    for (uint32_t v = 0; v < 3; ++v)
        EXPECT_EQ(PositionX(data, v), float(v) + 1);
    // Removing it again keeps the positions too.
    data.Resize(3, 0, kNormal, kSingleStreamLayout, kDefaultChannelFormats);
    EXPECT_FALSE(data.HasChannel(kShaderChannelNormal));
    EXPECT_EQ(PositionX(data, 2), 3.0f);
}

TEST(VertexData, SecondStreamStartsOnA16ByteBoundary)
{
    VertexData data;
    data.Resize(3, kPosition | kUV0, 0, kTwoStreamLayout, kDefaultChannelFormats);
    EXPECT_EQ(data.GetStream(0).stride, 12);
    // Three positions take 36 bytes, rounded up to 48. The last stream is not padded: 3 * 8 = 24
    // bytes end the block at 72.
    EXPECT_EQ(data.GetStream(1).offset, 48u);
    EXPECT_EQ(data.GetStream(1).stride, 8);
    EXPECT_EQ(data.GetDataSize(), 48u + 24u);
    EXPECT_EQ(data.GetChannel(kShaderChannelTexCoord0).stream, 1);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data.GetDataPtr()) % 32, 0u);
}

TEST(VertexData, ZeroVerticesFreeTheBlockAndAHugeCountIsRefused)
{
    VertexData data;
    data.Resize(4, kPosition, 0, kSingleStreamLayout, kDefaultChannelFormats);
    data.Resize(0, 0, 0, kSingleStreamLayout, kDefaultChannelFormats);
    EXPECT_EQ(data.GetDataPtr(), nullptr);
    // Only the memory goes; the channels stay, so the next Resize with empty masks brings
    // positions back.
    EXPECT_EQ(data.GetChannelMask(), kPosition);

    data.Resize(2, 0, 0, kSingleStreamLayout, kDefaultChannelFormats);
    // Position, normal and UV make 32 bytes per vertex, about 137 GB for this count, far past a
    // 32-bit size. A refusal must leave count, channels and block untouched.
    EXPECT_FALSE(data.Resize(0xFFFFFFFFu, kNormal | kUV0, 0, kSingleStreamLayout, kDefaultChannelFormats));
    EXPECT_EQ(data.GetVertexCount(), 2u);
    EXPECT_EQ(data.GetChannelMask(), kPosition);
    EXPECT_NE(data.GetDataPtr(), nullptr);

    // Components or formats that would wrap the byte-sized strides.
    for (ChannelFormat bad : {ChannelFormat{kChannelFormatFloat, 100}, ChannelFormat{7, 2}})
    {
        ChannelFormatTable formats = {};
        memcpy(formats, kDefaultChannelFormats, sizeof(formats));
        formats[kShaderChannelNormal] = bad;
        EXPECT_FALSE(data.Resize(2, kNormal, 0, kSingleStreamLayout, formats));
        EXPECT_EQ(data.GetChannelMask(), kPosition);
    }
}

TEST(VertexFormatConversion, WideningAndNarrowingFollowTheirRules)
{
    const float xyz[3] = {1, 2, 3};
    // Equal formats are copied and the rest filled with zeros, even for a position; w = 1 is added
    // only when the format really changes.
    std::vector<uint8_t> same = Convert(xyz, kChannelFormatFloat, 3, kChannelFormatFloat, 4, true);
    EXPECT_EQ(FloatAt(same, 2), 3.0f);
    EXPECT_EQ(FloatAt(same, 3), 0.0f); // same format: no w = 1

    const uint16_t halves[3] = {0x3C00, 0xC000, 0x3800}; // 1, -2, 0.5
    std::vector<uint8_t> widened = Convert(halves, kChannelFormatFloat16, 3, kChannelFormatFloat, 4, true);
    EXPECT_EQ(FloatAt(widened, 0), 1.0f);
    EXPECT_EQ(FloatAt(widened, 1), -2.0f);
    EXPECT_EQ(FloatAt(widened, 2), 0.5f);
    EXPECT_EQ(FloatAt(widened, 3), 1.0f);
    std::vector<uint8_t> uv = Convert(halves, kChannelFormatFloat16, 2, kChannelFormatFloat, 4);
    EXPECT_EQ(FloatAt(uv, 2), 0.0f);
    EXPECT_EQ(FloatAt(uv, 3), 0.0f);

    const float toBytes[3] = {-0.5f, 0.5f, 2.0f};
    std::vector<uint8_t> unorm = Convert(toBytes, kChannelFormatFloat, 3, kChannelFormatUNorm8, 3);
    // -0.5 and 2 are clamped to the ends, and 0.5 * 255 = 127.5 goes up to 128.
    EXPECT_EQ(std::vector<uint8_t>(unorm.begin(), unorm.begin() + 3), (std::vector<uint8_t>{0, 128, 255}));
    const float toSigned[4] = {-1.0f, -0.5f, 1.0f, NAN};
    std::vector<uint8_t> snorm = Convert(toSigned, kChannelFormatFloat, 4, kChannelFormatSNorm8, 4);
    EXPECT_EQ(static_cast<int8_t>(snorm[0]), -127);
    // -0.5 * 127 = -63.5 becomes -63, not -64. The scale is 127 on both sides, so -1 gives -127,
    // and NaN becomes 0.
    EXPECT_EQ(static_cast<int8_t>(snorm[1]), -63);
    EXPECT_EQ(static_cast<int8_t>(snorm[2]), 127);
    EXPECT_EQ(static_cast<int8_t>(snorm[3]), 0);

    const uint8_t bytes[2] = {255, 0x81}; // UNorm 1.0; SNorm -127
    EXPECT_EQ(FloatAt(Convert(bytes, kChannelFormatUNorm8, 1, kChannelFormatFloat, 1), 0), 1.0f);
    EXPECT_NEAR(FloatAt(Convert(bytes + 1, kChannelFormatSNorm8, 1, kChannelFormatFloat, 1), 0), -1.0f, 1e-6);
}

TEST(VertexFormatConversion, HalfFloatsConvertExactly)
{
    struct Case
    {
        uint16_t half;
        float expected;
    };
    // The second and third values are the smallest and largest subnormals, 1 and 1023 times 2^-24,
    // and 0x7BFF is the largest finite half. 0x3555 is (1 + 341 / 1024) / 4.
    const Case cases[] = {
        {0x0000, 0.0f}, {0x0001, std::ldexp(1.0f, -24)}, {0x03FF, std::ldexp(1023.0f, -24)},
        {0x7BFF, 65504.0f}, {0x7C00, INFINITY}, {0xFC00, -INFINITY}, {0x3555, 0.333251953125f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HalfToFloat(c.half), c.expected) << std::hex << c.half;
    // Equality cannot check these two: -0 equals 0, and NaN does not equal itself.
    EXPECT_TRUE(std::signbit(HalfToFloat(0x8000)));
    EXPECT_TRUE(std::isnan(HalfToFloat(0x7E00)));
}

TEST(VertexData, UnsupportedConversionIsReportedAndLeavesTheChannel)
{
    VertexData source;
    source.Resize(2, kPosition, 0, kSingleStreamLayout, kDefaultChannelFormats);
    WritePositions(source);
    ChannelFormatTable halves = {};
    memcpy(halves, kDefaultChannelFormats, sizeof(halves));
    halves[kShaderChannelVertex] = {kChannelFormatFloat16, 3};
    VertexData destination;
    destination.Resize(2, kPosition, 0, kSingleStreamLayout, halves);
    LogCapture log;
    VertexData::CopyChannels(2, kPosition, source, destination);
    // One message for the channel, although two vertices were to be copied.
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{"Unsupported conversion of vertex formats"});
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(destination.GetDataPtr()[i], 0);
}

TEST(VertexData, SwapEndianSwapsWideComponentsOnly)
{
    ChannelFormatTable formats = {};
    memcpy(formats, kDefaultChannelFormats, sizeof(formats));
    formats[kShaderChannelTexCoord0] = {kChannelFormatFloat16, 2};
    VertexData data;
    data.Resize(1, kPosition | kColor | kUV0, 0, kSingleStreamLayout, formats);
    uint8_t* vertex = data.GetDataPtr();
    // Each byte holds its own index, so the expected list reads as the order the bytes end up in:
    // fours for floats, pairs for halves, and colour bytes 12 to 15 in place.
    for (uint32_t i = 0; i < data.GetVertexSize(); ++i)
        vertex[i] = static_cast<uint8_t>(i);
    data.SwapEndian();
    const uint8_t expected[] = {3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 12, 13, 14, 15, 17, 16, 19, 18};
    ASSERT_EQ(data.GetVertexSize(), sizeof(expected));
    EXPECT_EQ(memcmp(vertex, expected, sizeof(expected)), 0);
}

TEST(VertexData, IteratorsAnswerNullOnMismatchAndCoverEveryVertex)
{
    ChannelFormatTable formats = {};
    memcpy(formats, kDefaultChannelFormats, sizeof(formats));
    formats[kShaderChannelNormal] = {kChannelFormatFloat16, 4};
    VertexData data;
    data.Resize(3, kPosition | kNormal, 0, kSingleStreamLayout, formats);
    WritePositions(data);

    // A channel stored in another format gives a null pointer with stride 0, a channel that is
    // absent gives null with stride 1. The pointer has to be checked before use in both cases.
    StrideIterator<float> normal = data.GetChannelIterator<float>(kShaderChannelNormal, kChannelFormatFloat, 3);
    EXPECT_EQ(normal.pointer, nullptr);
    EXPECT_EQ(normal.stride, 0u);
    StrideIterator<float> missing = data.GetChannelIterator<float>(kShaderChannelTangent, kChannelFormatFloat, 4);
    EXPECT_EQ(missing.pointer, nullptr);
    EXPECT_EQ(missing.stride, 1u);

    std::vector<float> xs;
    for (StrideIterator<float> it = data.GetChannelIterator<float>(kShaderChannelVertex, kChannelFormatFloat, 3),
                               end = data.GetChannelEnd<float>(kShaderChannelVertex, kChannelFormatFloat, 3);
         !(it == end); ++it)
        xs.push_back(*it);
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3}));
}

TEST(VertexData, ChannelSubsetCopyAndSingleChannelView)
{
    VertexData source;
    source.Resize(2, kPosition | kColor, 0, kSingleStreamLayout, kDefaultChannelFormats);
    WritePositions(source);
    source.InitVertices(0, 2, kColor);
    VertexData positions(source, kPosition);
    EXPECT_EQ(positions.GetChannelMask(), kPosition);
    EXPECT_EQ(PositionX(positions, 1), 2.0f);

    float out[6] = {};
    // The view writes straight into out, which must hold 2 * 3 floats and outlive it. out[3] is
    // the x of vertex 1 and out[5] its z, 1 + 3 = 4.
    VertexData view = VertexData::MakeSingleChannelView(out, 2, kShaderChannelVertex, {kChannelFormatFloat, 3});
    VertexData::CopyChannels(2, kPosition, source, view);
    EXPECT_EQ(out[3], 2.0f);
    EXPECT_EQ(out[5], 4.0f);
}
