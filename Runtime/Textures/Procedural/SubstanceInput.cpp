/*
 * Sorts the kit's input types by component count and number kind, and turns float values into
 * 32-bit integers without undefined conversions. SaturateToInt32 tries TruncateToInt32 first and
 * handles just what that rejects.
 */
#include "Runtime/Textures/Procedural/SubstanceInput.h"

#include <cmath>
#include <limits>

int SubstanceComponentCount(int32_t internalType)
{
    switch (internalType)
    {
    case kSubstanceFloat1:
    case kSubstanceInteger1:
        return 1;
    case kSubstanceFloat2:
    case kSubstanceInteger2:
        return 2;
    case kSubstanceFloat3:
    case kSubstanceInteger3:
        return 3;
    case kSubstanceFloat4:
    case kSubstanceInteger4:
        return 4;
    default:
        return 0;
    }
}

bool IsSubstanceIntegerType(int32_t internalType)
{
    return internalType == kSubstanceInteger1 || internalType == kSubstanceInteger2 ||
           internalType == kSubstanceInteger3 || internalType == kSubstanceInteger4;
}

// Truncates toward zero, so -1.9 gives -1; on false `integer` keeps its old value.
bool TruncateToInt32(float value, int32_t& integer)
{
    // 2^31 is exact as a float; every float from -2^31 up to below it converts.
    if (!(value >= -2147483648.0f && value < 2147483648.0f))
        return false;
    integer = static_cast<int32_t>(value);
    return true;
}

int32_t SaturateToInt32(float value)
{
    int32_t integer = 0;
    if (TruncateToInt32(value, integer))
        return integer;
    if (std::isnan(value))
        return 0;
    // NaN is gone by now, so the sign picks the end: 3e9 gives 2147483647.
    return value > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}
