#include "tween/TweenPath.h"

#include <algorithm>
#include <cmath>

namespace Tween
{

std::vector<Vector3> BuildControlPoints(const Vector3* path, size_t count)
{
    std::vector<Vector3> points(count + 2);
    std::copy(path, path + count, points.begin() + 1);
    points[0] = points[1] + (points[1] - points[2]);
    points[count + 1] = points[count] + (points[count] - points[count - 1]);
    if (points[1] == points[count])
    {
        // A closed path: continue smoothly through the joint.
        points[0] = points[count - 1];
        points[count + 1] = points[2];
    }
    return points;
}

Vector3 InterpolateControlPoints(const Vector3* controlPoints, size_t count, float t)
{
    const int32_t sections = static_cast<int32_t>(count) - 3;
    // Clamped both ways, so a fraction outside 0..1 extrapolates the end
    // section instead of reading outside the points. The clamp is done on the
    // float: a fraction far out (or NaN) has no int section number.
    const float wanted = std::floor(t * static_cast<float>(sections));
    const int32_t section = wanted >= static_cast<float>(sections - 1) ? sections - 1
                            : wanted > 0.0f                             ? static_cast<int32_t>(wanted)
                                                                        : 0;
    const float u = t * static_cast<float>(sections) - static_cast<float>(section);
    const Vector3 a = controlPoints[section];
    const Vector3 b = controlPoints[section + 1];
    const Vector3 c = controlPoints[section + 2];
    const Vector3 d = controlPoints[section + 3];
    return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) +
                   (-a + c) * u + 2.0f * b);
}

float SplineLength(const Vector3* path, size_t count)
{
    if (count < 2)
        return 0.0f;
    const std::vector<Vector3> controlPoints = BuildControlPoints(path, count);
    Vector3 previous = InterpolateControlPoints(controlPoints.data(), controlPoints.size(), 0.0f);
    const size_t steps = count * 20;
    float length = 0.0f;
    for (size_t step = 1; step <= steps; ++step)
    {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        const Vector3 current = InterpolateControlPoints(controlPoints.data(), controlPoints.size(), t);
        length += Vector3::Distance(previous, current);
        previous = current;
    }
    return length;
}

} // namespace Tween
