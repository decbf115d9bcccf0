#include "Runtime/Lighting/Skybox.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
struct Triangle
{
    Vector3f a, b, c;
};

Vector3f Normalized(const Vector3f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return v / length;
}

Vector3f Midpoint(const Vector3f& a, const Vector3f& b)
{
    return Normalized((a + b) * 0.5f);
}

std::vector<Triangle> Octahedron()
{
    const Vector3f px(1, 0, 0), nx(-1, 0, 0), py(0, 1, 0), ny(0, -1, 0), pz(0, 0, 1), nz(0, 0, -1);
    // Counter-clockwise seen from inside, where the camera is.
    return {{py, px, pz}, {py, pz, nx}, {py, nx, nz}, {py, nz, px},
            {ny, pz, px}, {ny, nx, pz}, {ny, nz, nx}, {ny, px, nz}};
}

void Subdivide(std::vector<Triangle>& triangles)
{
    std::vector<Triangle> out;
    out.reserve(triangles.size() * 4);
    for (const Triangle& t : triangles)
    {
        const Vector3f ab = Midpoint(t.a, t.b), bc = Midpoint(t.b, t.c), ca = Midpoint(t.c, t.a);
        out.push_back({t.a, ab, ca});
        out.push_back({ab, t.b, bc});
        out.push_back({ca, bc, t.c});
        out.push_back({ab, bc, ca});
    }
    triangles.swap(out);
}

// Triangles near the horizon are split across their longest vertical edge,
// so the band where the sky's gradient changes fastest gets the most detail.
void RefineHorizon(std::vector<Triangle>& triangles, float threshold)
{
    std::vector<Triangle> out;
    out.reserve(triangles.size() * 2);
    for (const Triangle& t : triangles)
    {
        const float highest = std::max({std::fabs(t.a.y), std::fabs(t.b.y), std::fabs(t.c.y)});
        if (highest > threshold)
        {
            out.push_back(t);
            continue;
        }
        const float spanAB = std::fabs(t.a.y - t.b.y);
        const float spanBC = std::fabs(t.b.y - t.c.y);
        const float spanCA = std::fabs(t.c.y - t.a.y);
        if (spanAB >= spanBC && spanAB >= spanCA)
        {
            const Vector3f m = Midpoint(t.a, t.b);
            out.push_back({t.a, m, t.c});
            out.push_back({m, t.b, t.c});
        }
        else if (spanBC >= spanCA)
        {
            const Vector3f m = Midpoint(t.b, t.c);
            out.push_back({t.a, t.b, m});
            out.push_back({t.a, m, t.c});
        }
        else
        {
            const Vector3f m = Midpoint(t.c, t.a);
            out.push_back({t.a, t.b, m});
            out.push_back({m, t.b, t.c});
        }
    }
    triangles.swap(out);
}
} // namespace

int BuildSkyboxSphere(Vector3f* out, int capacity)
{
    std::vector<Triangle> triangles = Octahedron();
    for (int level = 0; level < 3; ++level)
        Subdivide(triangles);
    RefineHorizon(triangles, 0.5f);
    RefineHorizon(triangles, 0.25f);
    const int count = static_cast<int>(triangles.size()) * 3;
    if (out == nullptr || capacity < count)
        return count;
    for (const Triangle& t : triangles)
    {
        *out++ = t.a;
        *out++ = t.b;
        *out++ = t.c;
    }
    return count;
}
