/*
 * Turns a shape number into immediate-mode calls on the device: a begin, a run of vertices and an
 * end. Corner positions come from fixed proportions, scaled by the size and moved to the centre,
 * and no state is kept between calls. The box goes out as 24 quad corners, the sphere as 12
 * pentagons cut into 36 triangles, or 108 vertices, so either fits in one batch of 768.
 */
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ImmediateMode.h"
#include "Runtime/Logging/LogAssert.h"

#include <cmath>

namespace
{
void DrawBox(GfxDevice& device, float x, float y, float z, float size)
{
    // Each face as four corners of the unit cube, in winding order.
    static const int8_t kFaces[6][4][3] = {
        {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
        {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},
        {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}},
        {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
        {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}},
        {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
    };
    device.ImmediateBegin(kPrimitiveQuads, nullptr);
    device.ImmediateNormal(0.0f, 0.0f, 0.0f);
    for (const auto& face : kFaces)
    {
        for (const auto& corner : face)
            device.ImmediateVertex(x + corner[0] * size, y + corner[1] * size, z + corner[2] * size);
    }
    device.ImmediateEnd();
}

// A regular dodecahedron whose inscribed sphere has radius `size`: its twenty
// corners lie on four rings of five, the upper two ring angles on multiples of
// 72 degrees and the lower two turned by 36.
void DrawSphere(GfxDevice& device, float x, float y, float z, float size)
{
    // The ratio of a regular dodecahedron's circumscribed radius to its inscribed one: at size 1
    // the corners lie 1.258 from the centre and the top face at 0.795 * 1.258, about 1.
    const float circumradius = size * 1.258408f;
    const float heights[4] = {0.795f, 0.188f, -0.188f, -0.795f};
    float corners[4][5][3];
    for (int ring = 0; ring < 4; ++ring)
    {
        const float h = heights[ring];
        // Keeps the ring on the circumscribed sphere: height 0.795 leaves 0.607 of its radius.
        const float radius = std::sqrt(1.0f - h * h) * circumradius;
        const float turn = ring < 2 ? 0.0f : 0.5f;
        for (int k = 0; k < 5; ++k)
        {
            const float angle = (k + turn) * 2.0f * 3.14159265f / 5.0f;
            corners[ring][k][0] = x + radius * std::cos(angle);
            corners[ring][k][1] = y + h * circumradius;
            corners[ring][k][2] = z + radius * std::sin(angle);
        }
    }
    const auto pentagon = [&](const float* a, const float* b, const float* c, const float* d, const float* e)
    {
        const float* fan[5] = {a, b, c, d, e};
        for (int triangle = 0; triangle < 3; ++triangle)
        {
            // Corners 0 1 2, then 0 2 3, then 0 3 4; the fan relies on the pentagon being convex.
            for (const float* corner : {fan[0], fan[triangle + 1], fan[triangle + 2]})
                device.ImmediateVertex(corner[0], corner[1], corner[2]);
        }
    };
    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    const auto& top = corners[0];
    const auto& upper = corners[1];
    const auto& lower = corners[2];
    const auto& bottom = corners[3];
    pentagon(top[0], top[1], top[2], top[3], top[4]);
    // Walked backwards so that, seen from outside, it winds the same way as the top.
    pentagon(bottom[4], bottom[3], bottom[2], bottom[1], bottom[0]);
    for (int k = 0; k < 5; ++k)
    {
        const int next = (k + 1) % 5;
        // lower[k] lies half a step between upper[k] and upper[next], so it is this face's
        // downward point; the next call's upward point is upper[next].
        pentagon(top[k], upper[k], lower[k], upper[next], top[next]);
        pentagon(bottom[next], lower[next], upper[next], lower[k], bottom[k]);
    }
    device.ImmediateEnd();
}
} // namespace

void DrawImmediateShape(GfxDevice& device, float x, float y, float z, float size, int shape)
{
    switch (shape)
    {
    case 0:
        DrawBox(device, x, y, z, size);
        break;
    case 1:
        DrawSphere(device, x, y, z, size);
        break;
    default:
        ReportLogMessage("Unknown ImmediateShape", 0, "", 0, kLogModeError);
        break;
    }
}
