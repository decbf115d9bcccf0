#pragma once

#include <cstdint>

class OrvexGeoStream;

// A width x height grid of 32-bit values (the "ecm" chunk): the id map of a
// system's albedo. The buffer exists only when width x height > 0.
struct FloatGrid
{
    int32_t width = 0;
    int32_t height = 0;
    float* values = nullptr;
};

// Null when the buffer cannot be allocated.
FloatGrid* CreateFloatGrid(int32_t width, int32_t height);
void DestroyFloatGrid(FloatGrid* grid);

// Reads width, height and the values. An empty size reads no values and keeps
// the buffer the grid had; otherwise the values replace it. A size whose
// values the file cannot hold fails before anything is allocated.
bool ReadFloatGrid(FloatGrid& grid, OrvexGeoStream& stream);
