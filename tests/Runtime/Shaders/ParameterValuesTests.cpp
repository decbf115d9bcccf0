#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/ParameterValues.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Shaderform;

namespace
{
// The values a program reading vector _PVA and float _PVB gets.
std::vector<float> Values(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
                          const ShaderPropertySheet* global, ParameterSourceCache& cache)
{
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
    parameters.AddValueParam(0, 0, 4, "_PVA", -1, nullptr);
    parameters.AddValueParam(1, 0, 1, "_PVB", -1, nullptr);
    ParameterSourceCache cache;

    ShaderPropertySheet global(kMemShader);
    global.SetFloat(b, 9);
    ShaderPropertySheet first(kMemShader);
    first.SetVector(a, {1, 2, 3, 4});
    EXPECT_THAT(Values(parameters, &first, &global, cache), ::testing::ElementsAre(1, 2, 3, 4, 9));

    ShaderPropertySheet copy(first, kMemShader);
    copy.SetVector(a, {5, 6, 7, 8});
    EXPECT_THAT(Values(parameters, &copy, &global, cache), ::testing::ElementsAre(5, 6, 7, 8, 9))
        << "a copy shares the layout but not the values";

    ShaderPropertySheet other(kMemShader);
    other.SetFloat(b, 3);
    other.SetVector(a, {0, 1, 0, 1});
    EXPECT_THAT(Values(parameters, &other, &global, cache), ::testing::ElementsAre(0, 1, 0, 1, 3));

    first.SetFloat(b, 7);
    EXPECT_THAT(Values(parameters, &first, &global, cache), ::testing::ElementsAre(1, 2, 3, 4, 7))
        << "a property added to the sheet is found there";
    EXPECT_THAT(Values(parameters, nullptr, &global, cache), ::testing::ElementsAre(0, 0, 0, 0, 9));
    global.Clear(false);
    EXPECT_THAT(Values(parameters, nullptr, &global, cache), ::testing::ElementsAre(0, 0, 0, 0, 0));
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
    EXPECT_EQ(first.GetLayoutStamp(), second.GetLayoutStamp());
    EXPECT_THAT(Values(parameters, &first, nullptr, cache), ::testing::ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(Values(parameters, &second, nullptr, cache), ::testing::ElementsAre(6, 7, 8, 9, 10));

    // The same names at other offsets (another order of adding), and the same
    // layout with other flags, are layouts of their own.
    ShaderPropertySheet reordered(kMemShader);
    reordered.SetFloat(FastPropertyName("_PVPad"), 0);
    reordered.SetFloat(b, 11);
    reordered.SetVector(a, {12, 13, 14, 15});
    EXPECT_NE(reordered.GetLayoutStamp(), first.GetLayoutStamp());
    EXPECT_THAT(Values(parameters, &reordered, nullptr, cache), ::testing::ElementsAre(12, 13, 14, 15, 11));
    ShaderPropertySheet flagged(kMemShader);
    flagged.AddProperty(a, ShaderPropertySheet::kVector, 16, ShaderPropertySheet::kFlagGamma);
    flagged.AddProperty(b, ShaderPropertySheet::kFloat, 4, 0);
    EXPECT_NE(flagged.GetLayoutStamp(), first.GetLayoutStamp());

    // Thousands of distinct layouts still each read right.
    for (int i = 0; i < 5000; ++i)
    {
        ShaderPropertySheet sheet(kMemShader);
        sheet.SetFloat(FastPropertyName(("_PVUnique" + std::to_string(i)).c_str()), 1);
        sheet.SetFloat(b, float(i));
        sheet.SetVector(a, {float(i), 0, 0, 1});
        ASSERT_THAT(Values(parameters, &sheet, nullptr, cache), ::testing::ElementsAre(float(i), 0, 0, 1, float(i)));
    }
}
} // namespace
