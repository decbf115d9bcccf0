#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The engine's default texture of each dimension, bound to samplers nothing
// else serves. The built-in textures sit in a library above this one and hand
// in their reader when they are made; without it every dimension has none (0).
using DefaultTextureSource = TextureID (*)(int dimension);
void SetDefaultTextureSource(DefaultTextureSource source);
TextureID GetDefaultTextureIdForDimension(int dimension);
