#pragma once

#include <cstdint>

class Matrix4x4f;
class Shader;

// The device's world matrix and transform type for the next draw (the
// mirrored bit selects mirrored back-face culling).
void SetDeviceWorldMatrixAndType(const Matrix4x4f& matrix, int32_t transformType);

// The sub-shader of `replacement` that draws an object whose own shader is
// `shader`: the one whose value of the tag equals the object's (the
// material's value when it sets one, `materialTagValue` >= 0, else the
// shader's active sub-shader's). Without a replacement, or without a tag
// (tagID < 0), the shader's active sub-shader (0 when a replacement is given).
// -1: the object is not drawn.
int GetReplacementSubshaderIndex(const Shader& shader, const Shader* replacement, int tagID,
                                 int materialTagValue);
