#pragma once

#include "Runtime/Math/Vector3.h"

// The signed distance of p is n·p + d; a point is inside when it is not negative.
struct Plane
{
    Vector3f normal;
    float distance = 0.0f;

    constexpr Plane() = default;
    constexpr Plane(const Vector3f& inNormal, float inDistance) : normal(inNormal), distance(inDistance) {}
    constexpr Plane(float nx, float ny, float nz, float d) : normal(nx, ny, nz), distance(d) {}

    constexpr float GetDistanceToPoint(const Vector3f& p) const { return Dot(normal, p) + distance; }
};

// Four planes in structure-of-arrays form, so one vector operation tests a
// point or box against all four.
struct PlaneBlock
{
    float nx[4];
    float ny[4];
    float nz[4];
    float d[4];
};

struct Sphere
{
    Vector3f center;
    float radius = 0.0f;

    constexpr Sphere() = default;
    constexpr Sphere(const Vector3f& inCenter, float inRadius) : center(inCenter), radius(inRadius) {}
};
