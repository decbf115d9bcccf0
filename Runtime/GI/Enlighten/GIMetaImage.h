#pragma once

#include <cstdint>

// The meta pass's images: width x height texels of four bytes, red, green,
// blue, alpha, row after row; alpha 0 marks a texel no geometry covered.

// Fills each empty texel of `source` into `destination` from the covered
// texels around it (its 3 x 3 block, cut to the image at the borders),
// weighting colour by alpha; covered texels are copied, and an empty texel
// without a covered neighbour is not written. With an id map (one id per
// texel) only neighbours of the texel's own id count, so colour never
// bleeds from one system or chart into another.
void DilateMetaImage(const uint8_t* source, uint8_t* destination, int width, int height,
                     const int32_t* idMap);

// Halves the image in place: each texel the truncated average of a 2 x 2
// block; width and height become width / 2 and height / 2.
void DownsampleMetaImage(uint8_t* texels, int& width, int& height);

// Dilates `dilations` times, then halves `downsamples` times, and writes the
// final width x height x 4 bytes to output.
void PostProcessMetaImage(const uint8_t* texels, int width, int height, int dilations, int downsamples,
                          const int32_t* idMap, uint8_t* output);
