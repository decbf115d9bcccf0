#pragma once

#include <cstdint>

// Texture dimension codes, as texture properties and the device carry them.
enum TextureDimension : int32_t
{
    kTexDimNone = 0,
    kTexDim1D = 1,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCube = 4,
    kTexDimAny = 5, // a declaration that accepts every dimension
};

// The name messages use for a dimension code.
const char* TextureDimensionName(int32_t dimension);
