/*
 * Picks four shader constants from a fixed switch on the usage code. Only codes 1, 2, 5 and 7
 * depend on `linear`; unlisted codes get the default row.
 */
#include "Runtime/GfxDevice/TextureDecodeValues.h"

TextureDecodeValues GetTextureDecodeValues(int32_t usageMode, bool linear)
{
    switch (usageMode)
    {
    case 1:
    case 7:
        return {linear ? 4.5947938f : 2.0f, 0.01f, 0.0f, 0.0f}; // 2 to the power 2.2
    case 2:
    case 5:
        return {linear ? 34.493244f : 5.0f, linear ? 2.2f : 1.0f, 0.0f, 0.0f}; // 5 to the power 2.2
    case 4:
        return {2.0f, 0.01f, -1.0f, 0.0f};
    default:
        return {1.0f, 0.01f, 0.0f, 0.0f};
    }
}
