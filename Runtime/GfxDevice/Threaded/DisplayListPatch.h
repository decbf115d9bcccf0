#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>

struct BuiltinShaderParams;
class ShaderPropertySheet;

// A place in a recorded list's bytes where a shader property value goes,
// written afresh at every call of the list.
struct DisplayListPatch
{
    // Offset of the value in the sheet's data, or negative to look the name
    // up at every call.
    int32_t valueOffset;
    // The property name id; a tagged id names a built-in value; -1 none.
    int32_t name;
    // Where in the list's bytes the value goes.
    uint32_t dataOffset;
    // The texture unit and sampler of a texture binding.
    int32_t textureUnit;
    int32_t samplerUnit;
    // The bytes the recorded value takes when fewer than its kind's: a
    // vector of 2 or 3 components is followed by the next value at once.
    // 0 for the kind's whole size.
    uint32_t heldBytes;
};

enum DisplayListPatchKind : int
{
    kPatchFloat = 0,
    kPatchVector = 1,
    kPatchMatrix = 2,
    kPatchTexture = 3,
    kPatchBuffer = 4,
    kPatchKindCount = 5,
};

// The bytes one patch of each kind writes: a float, a vector, a matrix, a
// texture binding, a buffer id.
inline constexpr size_t kPatchValueSize[kPatchKindCount] = {4, 16, 64, 12, 4};

// The bytes of the recording one patch overwrites.
inline size_t PatchedBytes(DisplayListPatchKind kind, const DisplayListPatch& patch)
{
    return patch.heldBytes != 0 && patch.heldBytes < kPatchValueSize[kind] ? patch.heldBytes
                                                                           : kPatchValueSize[kind];
}

struct DisplayListPatches
{
    dynamic_array<DisplayListPatch> kinds[kPatchKindCount];

    void Clear();
};

// Writes the value one patch resolves to from the sheet (which may be null)
// and the device's built-in values: kPatchValueSize[kind] bytes at `out`.
// A missing value writes zeros, an identity matrix for a matrix.
void ResolveDisplayListPatch(DisplayListPatchKind kind, const DisplayListPatch& patch,
                             const ShaderPropertySheet* sheet, const BuiltinShaderParams& builtins,
                             void* out);
