#pragma once

#include <cstddef>
#include <cstdint>

// Processor decoding of ETC2-family levels into RGBA32 pixels, for devices that
// cannot sample them and for scripts that read pixels. blocks holds the level's
// 4x4 blocks in raster order; only blocks wholly inside blockBytes are decoded
// (a stored level may be shorter than its block count, see CalculateImageSize).
// output holds outputWidth x outputHeight pixels, four bytes each; every block
// rectangle is clipped to it. Returns false when blockBytes ends before the last
// block (the blocks present are still decoded).

// ETC1 and ETC2 RGB: opaque colour blocks of 8 bytes.
bool DecodeETCImage(uint8_t* output, const uint8_t* blocks, size_t blockBytes, int width, int height,
                    int outputWidth, int outputHeight);
// ETC2 RGBA1: colour blocks of 8 bytes with punch-through alpha.
bool DecodeETC2PunchThroughImage(uint8_t* output, const uint8_t* blocks, size_t blockBytes, int width,
                                 int height, int outputWidth, int outputHeight);
// ETC2 RGBA8: 16-byte blocks, an EAC alpha block then a colour block.
bool DecodeETC2RGBA8Image(uint8_t* output, const uint8_t* blocks, size_t blockBytes, int width, int height,
                          int outputWidth, int outputHeight);
