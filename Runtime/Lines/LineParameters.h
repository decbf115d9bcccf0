#pragma once

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>

struct LineStripVertex;

// What the strip builder needs besides the points: where to write, the box to
// widen, the colours (start and end, or five gradient keys) and the camera the
// strip faces. Lines and trails serialize their widths and colours from it.
struct LineParameters
{
    LineStripVertex* output = nullptr;
    // Minimum then maximum; the caller starts them inverted.
    float* bounds = nullptr;
    ColorRGBA32 gradient[5];
    ColorRGBA32 m_StartColor;
    ColorRGBA32 m_EndColor;
    Matrix4x4f worldToCamera;
    Matrix4x4f cameraToWorld;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    // 0: m_StartColor to m_EndColor; otherwise the gradient keys.
    uint8_t gradientFlag = 0;
};

// Position, colour, then the strip's (u, v): u runs 0 to 1 along it, v is 1
// on the minus side and 0 on the plus side.
struct LineStripVertex
{
    float position[3];
    ColorRGBA32 color;
    float uv[2];
};

static_assert(sizeof(LineStripVertex) == 24);
