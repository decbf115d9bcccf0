/*
 * Zeroes the built-in vectors and matrices first, then writes over them the few defaults that are
 * not zero.
 */
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include "Runtime/GfxDevice/TextureDimension.h"

#include <cstring>

BuiltinShaderParams::BuiltinShaderParams()
{
    memset(vectors, 0, sizeof(vectors));
    memset(matrices, 0, sizeof(matrices));
    for (int light = 0; light < 8; ++light)
        vectors[kShaderVecLightPosition0 + light][0] = 1.0f;
    for (Texture& texture : textures)
        texture = Texture{0, 0, kTexDimAny, -1};
}
