#pragma once

// The geometry of a system-font text's quad: its corners (0 bottom left,
// 1 bottom right, 2 top left, 3 top right) around the object's origin as the
// pivot places it, in units of the text's size, and the texture coordinates
// of the text's part of its power-of-two texture.

#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"

#include <array>
#include <cstdint>

namespace SysFont
{
std::array<OrvexEngine::Vector3, 4> QuadCorners(int32_t pivot);
std::array<OrvexEngine::Vector2, 4> TextUVs(int32_t textWidth, int32_t textHeight, int32_t width,
                                            int32_t height);
} // namespace SysFont
