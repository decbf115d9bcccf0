#pragma once

class ShaderPropertySheet;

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
} // namespace Shaderform
