/*
 * Turns one patch of a recorded display list into the bytes a call of the list needs.
 * ResolveDisplayListPatch first splits on the name: a tagged id reads the device's built-in
 * values, anything else reads the property sheet, by stored offset or by a name lookup. Each route
 * returns false on failure and the resolver then falls back to WriteMissing, so `out` receives a
 * value on every path. Nothing is kept between calls.
 */
#include "Runtime/GfxDevice/Threaded/DisplayListPatch.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/DefaultTextures.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"

#include <cstring>

namespace
{
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

constexpr ShaderPropertySheet::Kind kSheetKind[kPatchKindCount] = {
    ShaderPropertySheet::kFloat, ShaderPropertySheet::kVector, ShaderPropertySheet::kMatrix,
    ShaderPropertySheet::kTexture, ShaderPropertySheet::kBuffer};

void WriteMissing(DisplayListPatchKind kind, void* out)
{
    if (kind == kPatchMatrix)
        memcpy(out, kIdentity, sizeof(kIdentity));
    else
        memset(out, 0, kPatchValueSize[kind]);
}

void WriteBinding(const DisplayListPatch& patch, TextureID texture, int dimension, void* out)
{
    // A texture id of 0 is replaced by the default texture of the same dimension, so the unit is
    // bound to something.
    const TextureBinding binding{patch.textureUnit, patch.samplerUnit,
                                 texture != 0 ? texture : GetDefaultTextureIdForDimension(dimension)};
    memcpy(out, &binding, sizeof(binding));
}

// The value of a built-in name; false for an index past the block.
bool WriteBuiltin(DisplayListPatchKind kind, const DisplayListPatch& patch, FastPropertyName name,
                  const BuiltinShaderParams& builtins, void* out)
{
    const int index = name.BuiltinIndex();
    switch (kind)
    {
    case kPatchFloat:
    case kPatchVector:
        // The tag must fit the kind as well as the index: a built-in matrix name in a vector patch
        // is refused. A float takes the first 4 of the vector's 16 bytes.
        if (!name.IsBuiltinVector() || index >= kBuiltinVectorCount)
            return false;
        memcpy(out, builtins.vectors[index], kPatchValueSize[kind]);
        return true;
    case kPatchMatrix:
        if (!name.IsBuiltinMatrix() || index >= kBuiltinMatrixCount)
            return false;
        memcpy(out, builtins.matrices[index], kPatchValueSize[kind]);
        return true;
    case kPatchTexture:
    {
        if (!name.IsBuiltinTexture() || index >= kBuiltinTextureCount)
            return false;
        const BuiltinShaderParams::Texture& texture = builtins.textures[index];
        WriteBinding(patch, texture.textureID, texture.dimension, out);
        return true;
    }
    // Buffers have no built-in values, so a tagged name in a buffer patch ends as zeros.
    default:
        return false;
    }
}

// The sheet's bytes at `offset`, when the whole value lies inside its data.
bool WriteStored(DisplayListPatchKind kind, const DisplayListPatch& patch, const ShaderPropertySheet& sheet,
                 int32_t offset, void* out)
{
    // A texture is checked by the size the sheet stores, not by the 12 bytes of the binding
    // written out.
    const size_t stored = kind == kPatchTexture ? sizeof(TexturePropertyValue) : kPatchValueSize[kind];
    // The negative test comes before the cast to size_t, where -1 would become a huge number. With
    // 20 bytes of data, a vector at offset 4 fits (4 + 16 = 20) and one at 8 does not.
    if (offset < 0 || size_t(offset) + stored > sheet.GetDataSize())
        return false;
    if (kind != kPatchTexture)
    {
        memcpy(out, sheet.GetValueData(offset), stored);
        return true;
    }
    const TextureValue texture = sheet.GetTextureValue(offset).texture;
    WriteBinding(patch, texture.textureID, texture.dimension, out);
    return true;
}
} // namespace

void DisplayListPatches::Clear()
{
    for (dynamic_array<DisplayListPatch>& patches : kinds)
        patches.clear();
}

void ResolveDisplayListPatch(DisplayListPatchKind kind, const DisplayListPatch& patch,
                             const ShaderPropertySheet* sheet, const BuiltinShaderParams& builtins, void* out)
{
    FastPropertyName name;
    name.index = patch.name;
    if (name.IsBuiltin())
    {
        if (!WriteBuiltin(kind, patch, name, builtins, out))
            WriteMissing(kind, out);
        return;
    }
    if (sheet == nullptr)
        return WriteMissing(kind, out);
    if (patch.valueOffset >= 0)
    {
        if (!WriteStored(kind, patch, *sheet, patch.valueOffset, out))
            WriteMissing(kind, out);
        return;
    }
    // Textures are bound from where the recording found them, never by name.
    const int32_t found =
        kind != kPatchTexture && name.IsValid() ? sheet->FindPropertyOffset(name, kSheetKind[kind]) : -1;
    // A skipped lookup arrives here as -1, which WriteStored refuses.
    if (!WriteStored(kind, patch, *sheet, found, out))
        WriteMissing(kind, out);
}
