/*
 * Sorts a local scale by the equality of its components and by its sign, comparing within
 * kScaleEpsilon.
 */
#include "Runtime/Transform/TransformTypes.h"

#include <cmath>

namespace
{
bool ScaleComponentsEqual(float a, float b)
{
    return std::fabs(a - b) <= kScaleEpsilon;
}
} // namespace

ScaleType ClassifyScale(const Vector3f& scale)
{
    const bool uniform = ScaleComponentsEqual(scale.x, scale.y) && ScaleComponentsEqual(scale.y, scale.z);
    if (uniform)
    {
        if (ScaleComponentsEqual(scale.x, 1.0f))
            return kNoScale;
        // A uniform negative scale such as (-2, -2, -2) is reported as mirrored non-uniform.
        return scale.x >= 0.0f ? kUniformScale : kNonUniformScaleMirrored;
    }
    // Two negative components cancel out: (-1, -1, 2) gives 2, so not mirrored.
    return scale.x * scale.y * scale.z >= 0.0f ? kNonUniformScale : kNonUniformScaleMirrored;
}
