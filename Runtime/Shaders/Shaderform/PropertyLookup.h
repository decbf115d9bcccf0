#pragma once

#include "Runtime/Shaders/ShaderTextureProperty.h"

class ShaderPropertySheet;
struct TextureBinding;

namespace Shaderform
{
// Where a looked-up value came from.
enum PropertySource : int
{
    kPropertyFromLocal = 0,
    kPropertyFromGlobal = 1,
    kPropertyFromBuiltin = 2,
    kPropertyNone = 3,
    kPropertyNotFound = 4,
};

// The byte offset into the sheet's data (or the built-in index), -1 when
// none, and its source.
struct PropertyLocation
{
    int offset = -1;
    int source = kPropertyNotFound;
};

// Built-in names first, then the local sheet (the material's), then the
// global one. Either sheet may be null. Missing values read as 0, the zero
// vector or the identity.
float GetFloatProperty(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int id,
                       PropertyLocation& location);
const float* GetVectorProperty(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int id,
                               PropertyLocation& location);
const float* GetMatrixProperty(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int id,
                               PropertyLocation& location);

// The texture for a sampler of the wanted dimension (kTexDimAny takes
// every one): a built-in texture, then the local and the global sheet's,
// each sheet entry standing in with its built-in default texture when it
// holds none of that dimension; else the engine's default texture of the
// dimension, with the location {-1, kPropertyNotFound}.
TextureValue GetTextureProperty(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int id,
                                int wantedDimension, PropertyLocation& location);
// The binding of the value's texture, or of the engine's default texture of
// its dimension when it holds none.
void MakeTextureBinding(const TextureValue& value, int bindingIndex, int sampler, TextureBinding& out);
} // namespace Shaderform
