/*
 * Bounds query segments with one box and tests a minimum/maximum box against centre/extent boxes,
 * so the result of ComputeBoundsOfSegments can go straight into BoxOverlapsAny.
 */
#include "Runtime/Files/QueryBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

void ComputeBoundsOfSegments(const QuerySegment* segments, size_t count, Vector3f& minimum, Vector3f& maximum)
{
    const float infinity = std::numeric_limits<float>::infinity();
    minimum = Vector3f(infinity, infinity, infinity);
    maximum = Vector3f(-infinity, -infinity, -infinity);
    for (size_t i = 0; i < count; ++i)
    {
        for (int end = 0; end < 2; ++end)
        {
            // Starts at float 1 for the first end and at float 4 for the second.
            const Vector3f point(&segments[i].values[1 + end * 3]);
            minimum = Vector3f(std::min(minimum.x, point.x), std::min(minimum.y, point.y),
                               std::min(minimum.z, point.z));
            maximum = Vector3f(std::max(maximum.x, point.x), std::max(maximum.y, point.y),
                               std::max(maximum.z, point.z));
        }
    }
}

bool BoxOverlapsAny(const Vector3f& minimum, const Vector3f& maximum, const Vector3f* centres,
                    const Vector3f* extents, size_t count)
{
    const Vector3f half((maximum.x - minimum.x) / 2, (maximum.y - minimum.y) / 2,
                        (maximum.z - minimum.z) / 2);
    // The bounds of zero segments, +infinity to -infinity, make the centre not a number, so the
    // comparisons below fail and nothing overlaps.
    const Vector3f centre(minimum.x + half.x, minimum.y + half.y, minimum.z + half.z);
    const Vector3f extent(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z));
    for (size_t i = 0; i < count; ++i)
    {
        // On each axis the centre distance may not exceed the summed half sizes: centres 0 and 3
        // with extents 1 and 2 touch at 3 <= 3 and count.
        if (std::fabs(centre.x - centres[i].x) <= extent.x + extents[i].x &&
            std::fabs(centre.y - centres[i].y) <= extent.y + extents[i].y &&
            std::fabs(centre.z - centres[i].z) <= extent.z + extents[i].z)
            return true;
    }
    return false;
}
