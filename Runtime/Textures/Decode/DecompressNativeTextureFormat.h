#pragma once

#include <cstddef>
#include <cstdint>

// Decodes one level of a compressed format the device may lack into RGBA32
// pixels (red, green, blue, alpha). The destination holds destinationWidth x
// destinationHeight pixels; the level is clipped to it, and only the sourceBytes
// given are read. False for a format without a processor decoder (nothing is
// written then) or when the level's data is short or unusable (the blocks
// present are decoded).
bool DecompressNativeTextureFormat(int32_t format, int width, int height, const uint8_t* source,
                                   size_t sourceBytes, int destinationWidth, int destinationHeight,
                                   uint8_t* destination);
