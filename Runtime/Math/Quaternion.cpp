#include "Runtime/Math/Quaternion.h"

#include <cmath>

Quaternionf Slerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    // Interpolate along the shorter arc: q and -q are the same rotation.
    float cosAngle = Dot(a, b);
    Quaternionf end = b;
    if (cosAngle < 0.0f)
    {
        end = -b;
        cosAngle = -cosAngle;
    }

    if (cosAngle < 0.95f)
    {
        const float angle = std::acos(cosAngle);
        const float sinStart = std::sin((1.0f - t) * angle);
        const float sinEnd = std::sin(t * angle);
        return (a * sinStart + end * sinEnd) / std::sin(angle);
    }

    // Close inputs: sin(angle) tends to zero, so blend linearly and renormalise.
    return Normalize(a + (end - a) * t);
}
