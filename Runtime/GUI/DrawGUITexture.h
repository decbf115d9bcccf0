#pragma once

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Rectf.h"

#include <cstdint>

class Material;
class Texture;

// The image primitive of the immediate-mode GUI: the texture's source
// rectangle (in texture coordinates) drawn into a screen rectangle whose y
// grows downwards, with fixed-size borders when any is set, tinted by the
// colour, with the given material or the GUI texture material. A null
// texture reports "DrawGUITexture: texture is null" and draws nothing.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int32_t leftBorder,
                    int32_t rightBorder, int32_t topBorder, int32_t bottomBorder, ColorRGBA32 color,
                    Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, ColorRGBA32 color,
                    Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material);
