#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/ColorRGBA32.h"

#include <algorithm>
#include <cstdint>

// Halos and flares draw camera-facing sprites from the frame's dynamic vertex
// buffer with an engine-made material; this is the vertex they share.

// The materials they make are hidden and never saved.
constexpr uint32_t kEngineHideFlags = 61;

// Vertex component formats of the layout below.
constexpr uint8_t kFormatFloat = 0;
constexpr uint8_t kFormatUNorm8 = 2;

// Position, colour and the first texture coordinate, 24 bytes.
struct ScreenSpriteVertex
{
    float position[3];
    ColorRGBA32 color;
    float uv[2];
};
static_assert(sizeof(ScreenSpriteVertex) == 24);

constexpr uint32_t kScreenSpriteChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

inline VertexChannelLayout ScreenSpriteLayout()
{
    VertexChannelLayout layout{};
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kFormatFloat, 3};
    layout.channels[kShaderChannelColor] = ChannelInfo{0, 12, kFormatUNorm8, 4};
    layout.channels[kShaderChannelTexCoord0] = ChannelInfo{0, 16, kFormatFloat, 2};
    return layout;
}

// A colour channel from 0..1 to 0..255, rounded; out-of-range values clamp.
inline uint8_t PackChannel(float x)
{
    if (x > 1.0f)
        return 255;
    return static_cast<uint8_t>(std::max(x, 0.0f) * 255.0f + 0.5f);
}
