#pragma once

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Rectf.h"

#include <cstdint>

class GfxDevice;
struct BindingSlotSet;
struct DynamicVBOChunkHandle;

// One vertex of the GUI images: position (z 0), 8-bit colour, texture coordinate.
struct GUIVertex
{
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(GUIVertex) == 24);

constexpr uint32_t kNineSliceVertexCount = 16;
constexpr uint32_t kNineSliceIndexCount = 54;

// A nine-slice image in pixel space, y growing upwards: the corners keep their
// border size on screen and in the texture.
struct NineSliceGrid
{
    Rectf rect;
    float textureWidth = 1.0f;
    float textureHeight = 1.0f;
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    ColorRGBA32 color;
};

// Pixel snapping: floor(v + 0.5).
float SnapToPixel(float value);

// Writes the 4 x 4 grid row by row (rows from the bottom edge up) and its
// 54 triangle indices. Borders larger than half the rectangle cross over and
// are written as computed.
void WriteNineSliceGeometry(const NineSliceGrid& grid, GUIVertex* vertices, uint16_t* indices);

// The nine-slice grid's 54 triangle indices.
void WriteNineSliceIndices(uint16_t* indices);

// Draws a committed block of GUI vertices with the pass's channels.
void DrawGUIGeometry(GfxDevice& device, const DynamicVBOChunkHandle& chunk, const BindingSlotSet& channels);
