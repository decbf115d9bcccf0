#pragma once

#include "Runtime/Lines/LineParameters.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>

// Writes a camera-facing strip of 2 * count vertices through world-space
// points into parameters.output, two per point (minus side, then plus side),
// and widens parameters.bounds by every point (the widths are not counted).
// Widths and colours run linearly along the points; count below 2 writes
// nothing, since a strip needs a direction.
void BuildLineStrip(const LineParameters& parameters, const Vector3f* points, int count);
