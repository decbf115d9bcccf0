/*
 * Picks PVRTC4, with or without alpha, for the two compressed `Format` values and RGBA32 for
 * anything else.
 */
#include "Runtime/Textures/Procedural/SubstanceTextureOutput.h"

#include "Runtime/GfxDevice/TextureFormat.h"

int32_t GenerationFormatFor(int32_t format)
{
    switch (format)
    {
    case kSubstanceFormatCompressed:
        return kTexFormatPVRTC4RGBA;
    case kSubstanceFormatCompressedNoAlpha:
        return kTexFormatPVRTC4RGB;
    default:
        return kTexFormatRGBA32;
    }
}
