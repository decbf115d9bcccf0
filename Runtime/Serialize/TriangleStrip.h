#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>

// Triangle strips of 16-bit vertex indices turned into plain triangle lists.
// Triangles with a repeated index are dropped; every other triangle keeps the
// winding of the strip's first one (odd positions swap their first two indices).

// The number of triangles of the strip that have three distinct indices.
size_t CountTrianglesInStrip(const uint16_t* strip, size_t count);

// Appends the strip's triangles to `triangles` as 32-bit indices, after what it holds.
void AppendStripAsTriangles32(const uint16_t* strip, size_t count, dynamic_array<uint32_t>& triangles);

// Writes the strip's triangles from the start of `triangles`, which holds room
// for 3 * CountTrianglesInStrip(strip, count) indices.
void ConvertStripToTriangles16(const uint16_t* strip, size_t count, uint16_t* triangles);
