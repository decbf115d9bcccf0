#include "Runtime/Lines/LineStripBuilder.h"

#include <algorithm>

namespace
{
uint8_t ChannelToByte(float channel)
{
    if (channel < 0.0f)
        return 0;
    if (channel > 1.0f)
        return 255;
    return static_cast<uint8_t>(channel * 255.0f + 0.5f);
}

ColorRGBA32 BlendStartEnd(ColorRGBA32 start, ColorRGBA32 end, float t)
{
    const float inverse = 1.0f - t;
    const auto channel = [&](uint8_t from, uint8_t to)
    { return ChannelToByte(from * (1.0f / 255.0f) * inverse + to * (1.0f / 255.0f) * t); };
    return ColorRGBA32(channel(start.r, end.r), channel(start.g, end.g), channel(start.b, end.b),
                       channel(start.a, end.a));
}

// Fixed point over the four gaps between the five keys: 16 bits of key index
// position, of which the top 8 fraction bits blend.
ColorRGBA32 BlendGradient(const ColorRGBA32 (&keys)[5], float t)
{
    const int32_t position = static_cast<int32_t>(t * 262143.0);
    const int key = std::clamp(position >> 16, 0, 3);
    const int32_t fraction = (position >> 8) & 255;
    const auto channel = [&](uint8_t from, uint8_t to)
    { return static_cast<uint8_t>(from + (((to - from) * fraction) >> 8)); };
    const ColorRGBA32 from = keys[key];
    const ColorRGBA32 to = keys[key + 1];
    return ColorRGBA32(channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b),
                       channel(from.a, to.a));
}

void WriteVertex(LineStripVertex& vertex, const Vector3f& position, ColorRGBA32 color, float u, float v)
{
    vertex.position[0] = position.x;
    vertex.position[1] = position.y;
    vertex.position[2] = position.z;
    vertex.color = color;
    vertex.uv[0] = u;
    vertex.uv[1] = v;
}
} // namespace

void BuildLineStrip(const LineParameters& parameters, const Vector3f* points, int count)
{
    if (count < 2)
        return;
    float* bounds = parameters.bounds;
    const float last = static_cast<float>(count - 1);
    Vector3f current = parameters.worldToCamera.MultiplyPoint3(points[0]);
    Vector3f direction;
    for (int i = 0; i < count; ++i)
    {
        const float t = static_cast<float>(i) / last;
        Vector3f next = current;
        if (i + 1 < count)
        {
            next = parameters.worldToCamera.MultiplyPoint3(points[i + 1]);
            direction = next - current;
        }
        // Perpendicular to the segment and to the ray from the eye, so the
        // strip's face turns towards the camera.
        const Vector3f side = Cross(current, direction);
        const float sideLength = Magnitude(side);
        const float halfWidth = ((1.0f - t) * parameters.startWidth + t * parameters.endWidth) * 0.5f;
        const Vector3f offset = sideLength > 0.0f ? side * (halfWidth / sideLength) : Vector3f::zero;

        const ColorRGBA32 color = parameters.gradientFlag == 0
                                      ? BlendStartEnd(parameters.m_StartColor, parameters.m_EndColor, t)
                                      : BlendGradient(parameters.gradient, t);
        WriteVertex(parameters.output[2 * i], parameters.cameraToWorld.MultiplyPoint3(current - offset), color, t,
                    1.0f);
        WriteVertex(parameters.output[2 * i + 1], parameters.cameraToWorld.MultiplyPoint3(current + offset), color,
                    t, 0.0f);

        if (bounds != nullptr)
        {
            const Vector3f& point = points[i];
            bounds[0] = std::min(bounds[0], point.x);
            bounds[1] = std::min(bounds[1], point.y);
            bounds[2] = std::min(bounds[2], point.z);
            bounds[3] = std::max(bounds[3], point.x);
            bounds[4] = std::max(bounds[4], point.y);
            bounds[5] = std::max(bounds[5], point.z);
        }
        current = next;
    }
}
