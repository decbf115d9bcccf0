#include "Runtime/Serialize/TriangleStrip.h"

namespace
{
// Calls emit(a, b, c) for each kept triangle, already in list winding.
template <typename Emit>
void ForEachStripTriangle(const uint16_t* strip, size_t count, Emit emit)
{
    for (size_t i = 0; i + 2 < count; ++i)
    {
        const uint16_t a = strip[i];
        const uint16_t b = strip[i + 1];
        const uint16_t c = strip[i + 2];
        if (a == b || a == c || b == c)
            continue;
        if (i % 2 == 0)
            emit(a, b, c);
        else
            emit(b, a, c);
    }
}
} // namespace

size_t CountTrianglesInStrip(const uint16_t* strip, size_t count)
{
    size_t triangles = 0;
    ForEachStripTriangle(strip, count, [&](uint16_t, uint16_t, uint16_t) { ++triangles; });
    return triangles;
}

void AppendStripAsTriangles32(const uint16_t* strip, size_t count, dynamic_array<uint32_t>& triangles)
{
    size_t at = triangles.size();
    triangles.resize_with_value(at + 3 * CountTrianglesInStrip(strip, count), 0);
    ForEachStripTriangle(strip, count,
                         [&](uint16_t a, uint16_t b, uint16_t c)
                         {
                             triangles[at++] = a;
                             triangles[at++] = b;
                             triangles[at++] = c;
                         });
}

void ConvertStripToTriangles16(const uint16_t* strip, size_t count, uint16_t* triangles)
{
    ForEachStripTriangle(strip, count,
                         [&](uint16_t a, uint16_t b, uint16_t c)
                         {
                             *triangles++ = a;
                             *triangles++ = b;
                             *triangles++ = c;
                         });
}
