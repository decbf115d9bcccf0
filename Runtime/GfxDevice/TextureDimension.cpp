/*
 * Looks up a dimension's name in a table indexed by code, so the table must follow the enum's
 * order.
 */
#include "Runtime/GfxDevice/TextureDimension.h"

const char* TextureDimensionName(int32_t dimension)
{
    static const char* const kNames[] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    return dimension >= kTexDimNone && dimension <= kTexDimAny ? kNames[dimension] : "Unknown";
}
