/*
 * Checks which floats a program gets when its parameters are looked up in a local and a global
 * property sheet. A ParameterSourceCache remembers between calls where each value was found, and
 * the tests pass one cache through several sheets or draws, so a remembered place that no longer
 * fits shows as a wrong number. The local sheet goes before the global one, and a name in neither
 * reads as zeros. Results come out in the order the parameters were added, through Values into a
 * growing array or through DrawValues into a block sized beforehand.
 */
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/ParameterValues.h"
#include "tests/support/ShaderTestDevice.h"

#include <gmock/gmock.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

using namespace Shaderform;

namespace
{
// The values a program reading vector _PVA and float _PVB gets.
std::vector<float> Values(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
                          const ShaderPropertySheet* global, ParameterSourceCache& cache)
{
    // AppendParameterValues decides how many bytes are added, so comparing the floats afterwards
    // also checks the count.
    dynamic_array<uint8_t> out;
    AppendParameterValues(parameters, local, global, cache, out);
    std::vector<float> values(out.size() / sizeof(float));
    std::memcpy(values.data(), out.data(), out.size());
    return values;
}

TEST(ParameterValues, KeptSourcesFollowEverySheetLayoutChange)
{
    const FastPropertyName a("_PVA"), b("_PVB");
    GpuProgramParameters parameters;
    // The -1 puts a parameter at the top level, outside any constant buffer. Four floats of _PVA
    // and one of _PVB make five in each result.
    parameters.AddValueParam(0, 0, 4, "_PVA", -1, nullptr);
    parameters.AddValueParam(1, 0, 1, "_PVB", -1, nullptr);
    // One cache serves the whole test, so each later call may be answered from places found in an
    // earlier one.
    ParameterSourceCache cache;

    ShaderPropertySheet global(kMemShader);
    // first has no _PVB yet, so the 9 comes from here and the cache remembers the global sheet as
    // its source.
    global.SetFloat(b, 9);
    ShaderPropertySheet first(kMemShader);
    first.SetVector(a, {1, 2, 3, 4});
    EXPECT_THAT(Values(parameters, &first, &global, cache), ::testing::ElementsAre(1, 2, 3, 4, 9));

    ShaderPropertySheet copy(first, kMemShader);
    // Writing a name that is already there keeps the layout. The remembered place stays right, but
    // it must be read in the copy's own memory.
    copy.SetVector(a, {5, 6, 7, 8});
    EXPECT_THAT(Values(parameters, &copy, &global, cache), ::testing::ElementsAre(5, 6, 7, 8, 9))
        << "a copy shares the layout but not the values";

    ShaderPropertySheet other(kMemShader);
    // _PVB goes in before _PVA, so the offsets differ from those in first. It is also found
    // locally now, and 3 takes the place of the global 9.
    other.SetFloat(b, 3);
    other.SetVector(a, {0, 1, 0, 1});
    EXPECT_THAT(Values(parameters, &other, &global, cache), ::testing::ElementsAre(0, 1, 0, 1, 3));

    // The cache has seen this sheet without _PVB. Adding it must bring a new lookup, or the
    // remembered global source would still give 9.
    first.SetFloat(b, 7);
    EXPECT_THAT(Values(parameters, &first, &global, cache), ::testing::ElementsAre(1, 2, 3, 4, 7))
        << "a property added to the sheet is found there";
    // Without a local sheet _PVA is found nowhere. Its four zeros still take their place, which
    // keeps _PVB at the fifth float.
    EXPECT_THAT(Values(parameters, nullptr, &global, cache), ::testing::ElementsAre(0, 0, 0, 0, 9));
    // Emptying the global sheet is a layout change too: a kept place would point at a value that
    // is no longer held.
    global.Clear(false);
    EXPECT_THAT(Values(parameters, nullptr, &global, cache), ::testing::ElementsAre(0, 0, 0, 0, 0));
}
TEST(ParameterValues, AProgramWithValuesOnlyInConstantBuffersGetsItsFirstBuffersValues)
{
    ShaderPropertySheet local(kMemShader);
    local.SetVector(FastPropertyName("_PVA"), {1, 2, 3, 4});
    local.SetFloat(FastPropertyName("_PVB"), 5);
    local.SetFloat(FastPropertyName("_PVC"), 6);

    // As a Metal program reads them: all from its first constant buffer.
    GpuProgramParameters buffered;
    // The returned index ties a parameter to its buffer, and the first argument of AddValueParam
    // is then a byte offset: _PVA fills bytes 0 to 15, _PVB follows at 16.
    const int globals = buffered.AddConstantBuffer("$Globals", 32);
    const int other = buffered.AddConstantBuffer("Other", 16);
    buffered.AddValueParam(0, 0, 4, "_PVA", globals, nullptr);
    buffered.AddValueParam(16, 0, 1, "_PVB", globals, nullptr);
    // Lies in the second buffer, so its 6 must not appear in the result.
    buffered.AddValueParam(0, 0, 1, "_PVC", other, nullptr);
    ParameterSourceCache bufferedCache;
    EXPECT_THAT(Values(buffered, &local, nullptr, bufferedCache), ::testing::ElementsAre(1, 2, 3, 4, 5));

    // Top-level values are the ones gathered whenever there are any.
    GpuProgramParameters mixed;
    const int block = mixed.AddConstantBuffer("Block", 16);
    mixed.AddValueParam(0, 0, 1, "_PVB", -1, nullptr);
    // With _PVB at the top level, the value in the buffer is left out and the result is the 5
    // alone.
    mixed.AddValueParam(0, 0, 1, "_PVC", block, nullptr);
    ParameterSourceCache mixedCache;
    EXPECT_THAT(Values(mixed, &local, nullptr, mixedCache), ::testing::ElementsAre(5));
}

TEST(ParameterValues, SheetsBuiltAlikeShareWhereValuesSitAndOthersAreLookedUpAgain)
{
    const FastPropertyName a("_PVA"), b("_PVB");
    GpuProgramParameters parameters;
    parameters.AddValueParam(0, 0, 4, "_PVA", -1, nullptr);
    parameters.AddValueParam(1, 0, 1, "_PVB", -1, nullptr);
    ParameterSourceCache cache;

    // Two materials over one shader: built separately, in the same order.
    ShaderPropertySheet first(kMemShader), second(kMemShader);
    first.SetVector(a, {1, 2, 3, 4});
    first.SetFloat(b, 5);
    second.SetVector(a, {6, 7, 8, 9});
    second.SetFloat(b, 10);
    // Equal stamps mean the same names, types and flags at the same offsets, so places found for
    // one sheet hold for the other. The values are still read from the sheet passed in.
    EXPECT_EQ(first.GetLayoutStamp(), second.GetLayoutStamp());
    EXPECT_THAT(Values(parameters, &first, nullptr, cache), ::testing::ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(Values(parameters, &second, nullptr, cache), ::testing::ElementsAre(6, 7, 8, 9, 10));

    // The same names at other offsets (another order of adding), and the same
    // layout with other flags, are layouts of their own.
    ShaderPropertySheet reordered(kMemShader);
    // The extra name in front also moves the two names that are read.
    reordered.SetFloat(FastPropertyName("_PVPad"), 0);
    reordered.SetFloat(b, 11);
    reordered.SetVector(a, {12, 13, 14, 15});
    EXPECT_NE(reordered.GetLayoutStamp(), first.GetLayoutStamp());
    EXPECT_THAT(Values(parameters, &reordered, nullptr, cache), ::testing::ElementsAre(12, 13, 14, 15, 11));
    ShaderPropertySheet flagged(kMemShader);
    // Only the flag on _PVA differs from first: a vector is 16 bytes and a float 4 in either
    // sheet.
    flagged.AddProperty(a, ShaderPropertySheet::kVector, 16, ShaderPropertySheet::kFlagGamma);
    flagged.AddProperty(b, ShaderPropertySheet::kFloat, 4, 0);
    EXPECT_NE(flagged.GetLayoutStamp(), first.GetLayoutStamp());

    // Thousands of distinct layouts still each read right.
    for (int i = 0; i < 5000; ++i)
    {
        // The sheet dies at the end of each round, and the next may well get the same address. A
        // cache that went by address instead of layout would return places from the round before.
        ShaderPropertySheet sheet(kMemShader);
        // A name of its own in each round makes each layout a new one, so the cache has to cope
        // with 5000 of them.
        sheet.SetFloat(FastPropertyName(("_PVUnique" + std::to_string(i)).c_str()), 1);
        sheet.SetFloat(b, float(i));
        sheet.SetVector(a, {float(i), 0, 0, 1});
        ASSERT_THAT(Values(parameters, &sheet, nullptr, cache), ::testing::ElementsAre(float(i), 0, 0, 1, float(i)));
    }
}

// The values as a drawing pass writes them, from a cache that holds.
std::vector<float> DrawValues(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
                              const ShaderPropertySheet* global, ParameterSourceCache& cache)
{
    // The writing call gets a bare pointer and no size, so the block must have its full length
    // before the call.
    std::vector<float> values(CountParameterValuesSize(parameters) / sizeof(float));
    WriteParameterValuesForDraw(parameters, local, global, cache, reinterpret_cast<uint8_t*>(values.data()));
    return values;
}

// One parameter of a case. Its place in the list becomes its index, and so its place in the
// expected floats.
struct Read
{
    const char* name;
    int columns; // 0: a matrix
};

struct CopyCase
{
    const char* description;
    std::vector<Read> reads;
    std::vector<float> expected;
};

TEST(ParameterValues, ValuesReadBackToBackAndApartAllLandInParameterOrder)
{
    // Local: _CVA (1,2,3,4), _CVB (5,6,7,8), _CVC 9, _CVM the identity
    // scaled by 20; global: _CVG (10,11,12,13).
    ShaderPropertySheet local(kMemShader), global(kMemShader);
    local.SetVector(FastPropertyName("_CVA"), {1, 2, 3, 4});
    local.SetVector(FastPropertyName("_CVB"), {5, 6, 7, 8});
    local.SetFloat(FastPropertyName("_CVC"), 9);
    // 0 and 20 stay clear of the numbers 1 to 4, which the second half of the test takes as the
    // mark of _CVA.
    float matrix[16] = {20, 0, 0, 0, 0, 20, 0, 0, 0, 0, 20, 0, 0, 0, 0, 20};
    local.SetMatrix(FastPropertyName("_CVM"), matrix);
    global.SetVector(FastPropertyName("_CVG"), {10, 11, 12, 13});

    const std::vector<float> m(matrix, matrix + 16);
    auto join = [](std::initializer_list<std::vector<float>> parts)
    {
        std::vector<float> all;
        for (const std::vector<float>& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // Between them the cases mix reads that lie side by side in a sheet with reads that do not.
    // With three columns of _CVA, the 4 is skipped and the next float is the 5 of _CVB, so copying
    // both as one run of bytes would be wrong.
    const CopyCase cases[] = {
        {"in the sheet's order", {{"_CVA", 4}, {"_CVB", 4}, {"_CVC", 1}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"in reverse", {{"_CVC", 1}, {"_CVB", 4}, {"_CVA", 4}}, {9, 5, 6, 7, 8, 1, 2, 3, 4}},
        {"three columns read 12 of a vector's 16 bytes", {{"_CVA", 3}, {"_CVB", 4}}, {1, 2, 3, 5, 6, 7, 8}},
        {"two columns, then the rest of the sheet", {{"_CVA", 2}, {"_CVB", 2}, {"_CVC", 1}}, {1, 2, 5, 6, 9}},
        {"the sheets alternate", {{"_CVA", 4}, {"_CVG", 4}, {"_CVB", 4}},
         {1, 2, 3, 4, 10, 11, 12, 13, 5, 6, 7, 8}},
        {"a name neither sheet holds reads zero in its place", {{"_CVA", 4}, {"_CVNone", 4}, {"_CVB", 4}},
         {1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8}},
        {"a matrix between vectors", {{"_CVB", 4}, {"_CVM", 0}, {"_CVG", 4}},
         join({{5, 6, 7, 8}, m, {10, 11, 12, 13}})},
        {"one value twice", {{"_CVC", 1}, {"_CVC", 1}}, {9, 9}},
    };
    for (const CopyCase& test : cases)
    {
        GpuProgramParameters parameters;
        for (size_t i = 0; i < test.reads.size(); ++i)
        {
            const Read& read = test.reads[i];
            if (read.columns == 0)
                parameters.AddMatrixParam(static_cast<int>(i), 0, read.name, 4, 4, -1, nullptr);
            else
                parameters.AddValueParam(static_cast<int>(i), 0, read.columns, read.name, -1, nullptr);
        }
        // New for each case: the first draw fills it, and the second one below is answered from
        // what it kept.
        ParameterSourceCache cache;
        EXPECT_EQ(DrawValues(parameters, &local, &global, cache), test.expected) << test.description;
        // Again from what the cache kept, over a copy whose _CVA changed.
        ShaderPropertySheet changed(local, kMemShader);
        // _CVA exists already, so the layout and the kept places stay valid and only the values
        // differ.
        changed.SetVector(FastPropertyName("_CVA"), {101, 102, 103, 104});
        std::vector<float> expected = test.expected;
        // In the reversed case {9, 5, 6, 7, 8, 1, 2, 3, 4} becomes {9, 5, 6, 7, 8, 101, 102, 103,
        // 104}.
        for (float& value : expected)
            if (value >= 1 && value <= 4) // only _CVA holds these
                value += 100;
        EXPECT_EQ(DrawValues(parameters, &changed, &global, cache), expected) << test.description << ", kept";
    }
}

TEST(ParameterValues, BuiltInValuesAreReadAfreshOnEveryDraw)
{
    ShaderTestDevice device;
    const FastPropertyName time("_Time");
    // The top two bits of the index mark a built-in name, and the lower 30 are its slot in the
    // device's table. The slot is used below, so the test stops here if the mark is missing.
    ASSERT_NE(time.index & 0xC0000000, 0) << "a built-in vector";
    GpuProgramParameters parameters;
    parameters.AddValueParam(0, 0, 4, "_CVA", -1, nullptr);
    parameters.AddValueParam(1, 0, 4, "_Time", -1, nullptr);
    ShaderPropertySheet local(kMemShader);
    local.SetVector(FastPropertyName("_CVA"), {1, 2, 3, 4});
    // Points into the device's own values. Writing through it touches no sheet, so no layout
    // changes that could tell the cache about it.
    float* builtin = device.GetBuiltinParamValues().vectors[time.index & 0x3FFFFFFF];
    ParameterSourceCache cache;
    // One cache sees three draws. If it kept the numbers and not just their place, the second draw
    // would still show 1 and 2 where 2 and 4 are due.
    for (float t : {1.0f, 2.0f, 3.0f})
    {
        builtin[0] = t;
        builtin[1] = 2 * t;
        EXPECT_THAT(DrawValues(parameters, &local, nullptr, cache), ::testing::ElementsAre(1, 2, 3, 4, t, 2 * t, 0, 0))
            << t;
    }
}
} // namespace
