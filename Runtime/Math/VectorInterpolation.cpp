#include "Runtime/Math/VectorInterpolation.h"

#include "Runtime/Math/Matrix3x3.h"

#include <cmath>

Vector3f OrthoNormalVector(const Vector3f& v)
{
    // Build the perpendicular from a pair of components that cannot both be
    // small: (y, z) when z is large, otherwise (x, y).
    if (std::fabs(v.z) > 0.70710677f)
    {
        const float k = 1.0f / std::sqrt(v.y * v.y + v.z * v.z);
        return Vector3f(0.0f, -v.z * k, v.y * k);
    }
    const float k = 1.0f / std::sqrt(v.x * v.x + v.y * v.y);
    return Vector3f(-v.y * k, v.x * k, 0.0f);
}

Vector3f SlerpVector(const Vector3f& a, const Vector3f& b, float t)
{
    const Vector3f linear = a * (1.0f - t) + b * t;

    const float lengthA = Magnitude(a);
    const float lengthB = Magnitude(b);
    if (lengthA < kVectorEpsilon || lengthB < kVectorEpsilon)
        return linear;

    const float cosAngle = Dot(a, b) / (lengthA * lengthB);
    if (cosAngle > 0.99999f)
        return linear;

    const Vector3f directionA = a / lengthA;
    Vector3f axis;
    float angle;
    if (cosAngle < -0.99999f)
    {
        // Opposite directions: every perpendicular axis is equally short.
        axis = OrthoNormalVector(directionA);
        angle = t * kPI;
    }
    else
    {
        axis = Normalize(Cross(a, b));
        angle = t * std::acos(cosAngle);
    }

    Matrix3x3f rotation;
    rotation.SetAxisAngle(axis, angle);
    const float length = t * lengthB + (1.0f - t) * lengthA;
    return rotation.MultiplyVector3(directionA) * length;
}

Vector3f NormalizeRobust(const Vector3f& v, float& inverseLength)
{
    Vector3f input = v;
    for (int i = 0; i < 3; ++i)
    {
        if (std::fabs(input[i]) <= kVectorEpsilon)
            input[i] = 0.0f;
    }

    const Vector3f magnitudes = Abs(input);
    int dominant;
    if (magnitudes.x < magnitudes.y)
        dominant = magnitudes.y >= magnitudes.z ? 1 : 2;
    else
        dominant = magnitudes.x >= magnitudes.z ? 0 : 2;

    const float largest = magnitudes[dominant];
    if (largest == 0.0f)
    {
        inverseLength = 0.0f;
        return Vector3f::yAxis;
    }

    // Dividing by the largest component first keeps the squares in range for
    // huge vectors and away from denormals for tiny ones.
    const int first = (dominant + 1) % 3;
    const int second = (dominant + 2) % 3;
    const double ratioFirst = static_cast<double>(input[first]) / largest;
    const double ratioSecond = static_cast<double>(input[second]) / largest;
    const float g =
        static_cast<float>(1.0 / std::sqrt(1.0 + ratioFirst * ratioFirst + ratioSecond * ratioSecond));

    Vector3f result;
    result[dominant] = std::copysign(g, input[dominant]);
    result[first] = input[first] / largest * g;
    result[second] = input[second] / largest * g;
    inverseLength = g / largest;
    return result;
}
