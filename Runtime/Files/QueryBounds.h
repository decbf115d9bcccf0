#pragma once

#include "Runtime/Math/Vector3.h"

#include <cstddef>

// Box helpers of the scene queries.

// One query segment: floats 1-3 and 4-6 are its two ends; floats 0 and 7 belong
// to the query and are not read here.
struct QuerySegment
{
    float values[8];
};

// Component-wise minimum and maximum over both ends of every segment. With no
// segments the minimum stays +infinity and the maximum -infinity.
void ComputeBoundsOfSegments(const QuerySegment* segments, size_t count, Vector3f& minimum,
                             Vector3f& maximum);

// True when the minimum/maximum box overlaps (touching counts) any of the
// centre/extent boxes.
bool BoxOverlapsAny(const Vector3f& minimum, const Vector3f& maximum, const Vector3f* centres,
                    const Vector3f* extents, size_t count);
