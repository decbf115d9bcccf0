#pragma once

#include <cstdint>

// Quads as triangle lists, for devices (and draw paths) that cannot draw them.
// Strips convert with Runtime/Serialize/TriangleStrip.h.

// The triangle indices of `count` quad indices: count / 4 * 6; a trailing
// incomplete quad is dropped.
constexpr uint32_t QuadTriangleIndexCount(uint32_t count)
{
    return count / 4 * 6;
}

// Writes QuadTriangleIndexCount(count) indices, (a, b, c, a, c, d) per quad
// (a, b, c, d): taken from `quads`, or 4j .. 4j+3 when `quads` is null.
void WriteQuadsAsTriangles(const uint16_t* quads, uint32_t count, uint16_t* out);
