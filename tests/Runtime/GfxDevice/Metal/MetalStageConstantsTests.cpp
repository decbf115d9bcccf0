/*
 * Feeds packed float values and built-in matrices to the stage constant writers and inspects the
 * raw bytes they leave in a region. Vector and Matrix build parameter descriptions, Floats packs
 * source values, and a MetalStageWriteReport carries the program's name and remembers that a
 * misfit was reported. Where neighbouring bytes matter, the region is prefilled with 0xAA so that
 * a stray write shows.
 */
#include "Runtime/GfxDevice/Metal/MetalStageConstants.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
using ValueParameter = GpuProgramParameters::ValueParameter;

// The offset is a byte position in the region, not in the source values; those are consumed in
// list order.
ValueParameter Vector(int offset, int baseType, int columns)
{
    ValueParameter parameter{};
    parameter.index = offset;
    parameter.arraySize = 1;
    parameter.baseType = baseType;
    parameter.rowCount = 1;
    parameter.columnCount = static_cast<uint8_t>(columns);
    return parameter;
}

ValueParameter Matrix(int offset, int baseType)
{
    ValueParameter parameter = Vector(offset, baseType, 4);
    parameter.rowCount = 4;
    parameter.isMatrix = 1;
    return parameter;
}

std::vector<uint8_t> Floats(std::initializer_list<float> values)
{
    std::vector<uint8_t> bytes(values.size() * sizeof(float));
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

TEST(MetalStageConstants, EachTypeIsWrittenInItsOwnWidth)
{
    struct Case
    {
        const char* what;
        int baseType, columns;
        std::vector<uint8_t> values;
        std::vector<uint8_t> expected;
    };
    // Base types 0 to 4 are float, integer, boolean, half and short. A boolean is one byte and a
    // nonzero value gives 1, so -0.5 must not be truncated to 0 first. Integers drop the fraction,
    // 7.9 to 7; the short 300 is 0x012C, stored low byte first. Three float columns take 12 bytes,
    // with no padding written after them.
    const Case cases[] = {
        {"boolean", 2, 4, Floats({1, 0, 2, 0}), {1, 0, 1, 0}},
        {"boolean, negative", 2, 2, Floats({-0.5f, 0}), {1, 0}},
        {"integer", 1, 2, Floats({7.9f, -2}), {7, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"half", 3, 2, Floats({1, -2}), {0x00, 0x3C, 0x00, 0xC0}},
        {"short", 4, 2, Floats({-3, 300}), {0xFD, 0xFF, 0x2C, 0x01}},
        {"float, three columns", 0, 3, Floats({1, 2, 3}), Floats({1, 2, 3})},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> region(32, 0xAA);
        MetalStageWriteReport report;
        WriteMetalStageValues({Vector(8, c.baseType, c.columns)}, c.values.data(), region.data(),
                              region.size(), report);
        std::vector<uint8_t> expected(32, 0xAA);
        std::copy(c.expected.begin(), c.expected.end(), expected.begin() + 8);
        EXPECT_EQ(region, expected) << c.what;
    }
}

TEST(MetalStageConstants, ValuesAreReadBackToBackAndWrittenAtTheirOffsets)
{
    // A scalar takes one float of the values, a matrix sixteen, a vector its columns.
    const std::vector<ValueParameter> parameters = {Vector(64, 0, 1), Matrix(0, 0), Vector(80, 3, 4)};
    // One float for the scalar, sixteen for the matrix and four for the half vector make 21, in
    // list order, although the scalar's offset lies behind the matrix.
    std::vector<float> values = {42};
    for (int i = 0; i < 16; ++i)
        values.push_back(static_cast<float>(i));
    values.insert(values.end(), {0.5f, 1, 2, 4});
    std::vector<uint8_t> region(96, 0);
    MetalStageWriteReport report;
    WriteMetalStageValues(parameters, reinterpret_cast<const uint8_t*>(values.data()), region.data(),
                          region.size(), report);

    float matrix[16];
    std::memcpy(matrix, region.data(), sizeof(matrix));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(matrix[i], static_cast<float>(i));
    float scalar;
    std::memcpy(&scalar, region.data() + 64, 4);
    EXPECT_EQ(scalar, 42.0f);
    const uint16_t halves[4] = {0x3800, 0x3C00, 0x4000, 0x4400};
    EXPECT_EQ(std::memcmp(region.data() + 80, halves, sizeof(halves)), 0);
}

TEST(MetalStageConstants, AValueOutsideTheRegionIsSkippedAndItsProgramToldOnce)
{
    LogCapture log;
    // 16 bytes: the float4 at 12 would end at 28, the boolean4 at 12 fits exactly,
    // an offset past the end and a negative one fit nowhere.
    const std::vector<ValueParameter> parameters = {Vector(12, 0, 4), Vector(12, 2, 4), Vector(4000, 0, 1),
                                                    Vector(-4, 0, 1), Vector(0, 0, 1)};
    // Skipped parameters still use up their floats, 4 + 4 + 1 + 1, so the last parameter reads the
    // eleventh, 5.
    const std::vector<uint8_t> values = Floats({9, 9, 9, 9, 1, 1, 1, 1, 9, 9, 5});
    // One report serves all three draws; a new one per draw would lose the memory that the program
    // was already told.
    MetalStageWriteReport report{"Test/Overflowing"};
    std::vector<uint8_t> region(16, 0);
    for (int draw = 0; draw < 3; ++draw)
        WriteMetalStageValues(parameters, values.data(), region.data(), region.size(), report);

    float first;
    std::memcpy(&first, region.data(), 4);
    EXPECT_EQ(first, 5.0f) << "values after the skipped ones are still read from the right place";
    EXPECT_EQ(std::vector<uint8_t>(region.begin() + 12, region.end()), (std::vector<uint8_t>{1, 1, 1, 1}));
    const std::string console = log.TakeConsoleText();
    EXPECT_NE(console.find("Test/Overflowing"), std::string::npos) << console;
    EXPECT_EQ(console.find("Test/Overflowing"), console.rfind("Test/Overflowing")) << console;
}

TEST(MetalStageConstants, BuiltinMatricesGoWhereTheTableSaysAndNowhereElse)
{
    Matrix4x4f projection, view, world;
    projection.SetScale(Vector3f(2, 2, 2));
    view.SetTranslate(Vector3f(0, 0, -5));
    world.SetTranslate(Vector3f(1, 2, 3));
    const MetalBuiltinMatrices matrices = ComputeMetalBuiltinMatrices(projection, view, world);

    GfxDevice::BuiltinMatrixParam table[GfxDevice::kLegacyMatrixCount];
    // A location of -1 marks a matrix the program does not use, so nothing is written for it.
    for (GfxDevice::BuiltinMatrixParam& entry : table)
        entry = {-1, 4, 4, 0};
    table[0].location = 128; // model-view-projection
    table[3].location = 0;   // world inverse
    table[5].location = 200; // does not fit 256 bytes
    std::vector<uint8_t> region(256, 0xAA);
    LogCapture log;
    MetalStageWriteReport report{"Test/Matrices"};
    WriteMetalBuiltinMatrices(table, matrices, region.data(), region.size(), report);

    // The origin goes to (1, 2, 3) in the world, (1, 2, -2) in view and (2, 4, -4) after the
    // scale; the reverse multiplication order would give (1, 2, -2).
    Matrix4x4f mvp(reinterpret_cast<const float*>(region.data() + 128));
    const Vector3f origin = mvp.MultiplyPoint3(Vector3f(0, 0, 0));
    EXPECT_EQ(origin, Vector3f(2, 4, -4)) << "projection x view x world";
    Matrix4x4f inverse(reinterpret_cast<const float*>(region.data()));
    EXPECT_EQ(inverse.MultiplyPoint3(Vector3f(1, 2, 3)), Vector3f(0, 0, 0));
    // A matrix takes 64 bytes: the inverse fills 0 to 63 and the product 128 to 191. The one at
    // 200 would have ended at 264, and the untouched bytes from 192 on show that no part of it was
    // written.
    EXPECT_TRUE(std::all_of(region.begin() + 64, region.begin() + 128, [](uint8_t b) { return b == 0xAA; }));
    EXPECT_TRUE(std::all_of(region.begin() + 192, region.end(), [](uint8_t b) { return b == 0xAA; }));
    EXPECT_TRUE(report.reported);
}
} // namespace
