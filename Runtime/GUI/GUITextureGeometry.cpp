/*
 * Builds the 16 vertices and 54 indices of a nine-slice image and draws a committed block of them.
 * The vertex layout, the channel mask and GUIVertex describe the same data and must change
 * together.
 */
#include "Runtime/GUI/GUITextureGeometry.h"

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <cmath>

namespace
{
// Vertex channel formats of the device's layouts.
constexpr uint8_t kFormatFloat = 0;
constexpr uint8_t kFormatUNorm8 = 2;

// Nine cells of two triangles each; the first cell, between rows 0 and 1, is 0, 4, 1 and 1, 4, 5.
constexpr uint16_t kNineSliceIndices[kNineSliceIndexCount] = {
    0, 4, 1,  1, 4,  5, 1, 5,  2,  2, 5,  6, 2, 6,  3,  3, 6,  7,  4,  8,  5,  5,  8,  9,  5,  9,  6,
    6, 9, 10, 6, 10, 7, 7, 10, 11, 8, 12, 9, 9, 12, 13, 9, 13, 10, 10, 13, 14, 10, 14, 11, 11, 14, 15};

constexpr uint32_t kGUIChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

VertexChannelLayout GUIVertexLayout()
{
    VertexChannelLayout layout{};
    // The offsets follow GUIVertex: three floats end at 12, four colour bytes at 16, two floats at
    // 24.
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kFormatFloat, 3};
    layout.channels[kShaderChannelColor] = ChannelInfo{0, 12, kFormatUNorm8, 4};
    layout.channels[kShaderChannelTexCoord0] = ChannelInfo{0, 16, kFormatFloat, 2};
    return layout;
}
} // namespace

float SnapToPixel(float value)
{
    return std::floor(value + 0.5f);
}

void WriteNineSliceGeometry(const NineSliceGrid& grid, GUIVertex* vertices, uint16_t* indices)
{
    const float x0 = SnapToPixel(grid.rect.x);
    // The far edge is snapped itself rather than the width, so images that share an edge meet
    // without a gap: x 10.4 with width 5.3 spans 10 to 16.
    const float x1 = SnapToPixel(grid.rect.x + grid.rect.width);
    const float y0 = SnapToPixel(grid.rect.y);
    const float y1 = SnapToPixel(grid.rect.y + grid.rect.height);
    const float left = static_cast<float>(grid.left), right = static_cast<float>(grid.right);
    const float top = static_cast<float>(grid.top), bottom = static_cast<float>(grid.bottom);
    const float xs[4] = {x0, x0 + left, x1 - right, x1};
    // A left border of 8 on a texture 64 wide gives u = 0.125 and lies 8 pixels in on screen. A
    // zero border makes two columns coincide, so its cells have no area. The texture sizes must
    // not be zero.
    const float us[4] = {0.0f, left / grid.textureWidth, 1.0f - right / grid.textureWidth, 1.0f};
    const float ys[4] = {y0, y0 + bottom, y1 - top, y1};
    const float vs[4] = {0.0f, bottom / grid.textureHeight, 1.0f - top / grid.textureHeight, 1.0f};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            vertices[row * 4 + column] =
                GUIVertex{xs[column], ys[row], 0.0f, grid.color, us[column], vs[row]};
    WriteNineSliceIndices(indices);
}

void WriteNineSliceIndices(uint16_t* indices)
{
    for (uint32_t i = 0; i < kNineSliceIndexCount; ++i)
        indices[i] = kNineSliceIndices[i];
}

void DrawGUIGeometry(GfxDevice& device, const DynamicVBOChunkHandle& chunk, const BindingSlotSet& channels)
{
    device.GetDynamicVBO().DrawBlock(chunk, channels, kGUIChannels,
                                     device.GetVertexDeclaration(GUIVertexLayout()), nullptr, 0);
}
