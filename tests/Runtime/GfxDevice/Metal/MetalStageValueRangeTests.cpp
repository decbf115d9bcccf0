#include "Runtime/GfxDevice/Metal/MetalStageConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Material values are floats whatever the shader's type: one past the range
// of an integer or short parameter (or not a number) must not be converted
// as C++ leaves undefined; it takes the nearest value the type holds, and
// a NaN is 0.
TEST(MetalStageValueRange, ValuesPastAnIntegerTypesRangeSaturate)
{
    struct Case
    {
        const char* what;
        int32_t baseType;
        float value;
        int64_t expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"integer above", 1, 3e9f, INT32_MAX},
        {"integer below", 1, -3e9f, INT32_MIN},
        {"integer infinite", 1, infinity, INT32_MAX},
        {"integer NaN", 1, nan, 0},
        {"short above", 4, 40000.0f, INT16_MAX},
        {"short below", 4, -40000.0f, INT16_MIN},
        {"short NaN", 4, nan, 0},
        {"short in range", 4, -123.7f, -123},
    };
    for (const Case& c : cases)
    {
        GpuProgramParameters::ValueParameter parameter{};
        parameter.baseType = c.baseType;
        parameter.rowCount = 1;
        parameter.columnCount = 1;
        std::vector<uint8_t> region(8, 0xAA);
        MetalStageWriteReport report;
        WriteMetalStageValue(parameter, &c.value, region.data(), region.size(), report);
        int64_t written = 0;
        if (c.baseType == 1)
        {
            int32_t value;
            std::memcpy(&value, region.data(), sizeof(value));
            written = value;
        }
        else
        {
            int16_t value;
            std::memcpy(&value, region.data(), sizeof(value));
            written = value;
        }
        EXPECT_EQ(written, c.expected) << c.what;
    }
}
} // namespace
