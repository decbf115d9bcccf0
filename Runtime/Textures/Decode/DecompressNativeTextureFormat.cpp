/*
 * Picks the processor decoder that matches a texture format and returns that decoder's result
 * unchanged. It keeps no state, so calls do not depend on one another.
 */
#include "Runtime/Textures/Decode/DecompressNativeTextureFormat.h"

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/Decode/ASTCDecode.h"
#include "Runtime/Textures/Decode/ETCDecode.h"
#include "Runtime/Textures/Decode/PVRTCDecode.h"
#include "Runtime/Textures/TextureFormatInfo.h"

bool DecompressNativeTextureFormat(int32_t format, int width, int height, const uint8_t* source,
                                   size_t sourceBytes, int destinationWidth, int destinationHeight,
                                   uint8_t* destination)
{
    // Tested before the switch because the ETC decoders report success for an empty size, whereas
    // this function has to report failure for every format.
    if (width <= 0 || height <= 0 || destinationWidth <= 0 || destinationHeight <= 0)
        return false;
    switch (format)
    {
    case kTexFormatPVRTC2RGB:
    case kTexFormatPVRTC2RGBA:
    case kTexFormatPVRTC4RGB:
    case kTexFormatPVRTC4RGBA:
        // The comparison yields the two-bits-per-pixel argument, so it depends on both PVRTC4
        // constants being numerically above kTexFormatPVRTC2RGBA.
        return DecodePVRTCImage(destination, source, sourceBytes, width, height,
                                format <= kTexFormatPVRTC2RGBA, destinationWidth, destinationHeight);
    case kTexFormatETC1:
    case kTexFormatETC2RGB:
        return DecodeETCImage(destination, source, sourceBytes, width, height, destinationWidth,
                              destinationHeight);
    case kTexFormatETC2RGBA1:
        return DecodeETC2PunchThroughImage(destination, source, sourceBytes, width, height, destinationWidth,
                                           destinationHeight);
    case kTexFormatETC2RGBA8:
        return DecodeETC2RGBA8Image(destination, source, sourceBytes, width, height, destinationWidth,
                                    destinationHeight);
    default:
        // Relies on the ASTC constants forming one numeric range. DecodeASTCImage still refuses a
        // block edge it has no context for.
        if (format >= kTexFormatASTC4x4RGB && format <= kTexFormatASTC12x12RGBA)
            return DecodeASTCImage(destination, source, sourceBytes, width, height, GetBlockEdge(format),
                                   destinationWidth, destinationHeight);
        return false;
    }
}
