#pragma once

#include <cstdint>

// Fills levels 1 and up of a mip chain in place from level 0. Levels follow
// each other; each holds its depth slices back to back. Slices are filtered
// 2x2, and pairs of slices averaged byte by byte (an odd last slice is
// dropped). Values are filtered as stored: no colour-space or alpha weighting.
void CreateMipMap(uint8_t* buffer, int width, int height, int depth, int32_t format);
