#pragma once

#include <cstddef>
#include <cstdint>

// Processor decoding of an ASTC LDR level of square blocks (edge 4, 5, 6, 8, 10
// or 12) into RGBA32 pixels, through libastcenc. The level's rows are clipped
// to output (outputWidth x outputHeight). A corrupt block decodes to the
// decoder's error colour. False, writing nothing, for another block edge or
// when the data is shorter than the level's blocks. Safe from any thread.
bool DecodeASTCImage(uint8_t* output, const uint8_t* data, size_t dataBytes, int width, int height,
                     int blockEdge, int outputWidth, int outputHeight);
