#pragma once

#include "Runtime/Serialize/BuiltinPropertyNames.h"

#include <cstdint>

// The values of the engine's built-in shader properties, indexed by the table
// index of their tagged property ids.
struct BuiltinShaderParams
{
    struct Texture
    {
        int32_t textureID;
        int32_t unused;
        int32_t dimension;
        int32_t nameID;
    };

    float vectors[kBuiltinVectorCount][4];
    float matrices[kBuiltinMatrixCount][16]; // column-major
    Texture textures[kBuiltinTextureCount];

    // All zero except the first component of the eight vertex-light
    // positions (1); every texture (0, 0, any, -1).
    BuiltinShaderParams();
};

// Table indices the engine writes itself (the device, the cameras).
enum BuiltinVectorIndex : int
{
    kShaderVecLightPosition0 = 8,
    kShaderVecWorldSpaceCameraPos = 36,
    kShaderVecProjectionParams = 38,
    kShaderVecScreenParams = 39,
    kShaderVecZBufferParams = 40,
    kShaderVecOrthoParams = 41,
    kShaderVecLODFade = 60,
    kShaderVecCameraWorldClipPlanes0 = 88, // six in a row
};
enum BuiltinMatrixIndex : int
{
    kShaderMatView = 0,
    kShaderMatProj = 1,
    kShaderMatViewProj = 2,
    kShaderMatWorldToCamera = 3,
    kShaderMatCameraToWorld = 4,
    kShaderMatCameraProjection = 15,
    kShaderMatCameraInvProjection = 16,
};
