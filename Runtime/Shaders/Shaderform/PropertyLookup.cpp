#include "Runtime/Shaders/Shaderform/PropertyLookup.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/TextureDimension.h"
#include "Runtime/Shaders/DefaultTextures.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"

#include <cstring>

namespace Shaderform
{
namespace
{
constexpr float kZeroVector[4] = {0, 0, 0, 0};
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The value's bytes in the first sheet holding the id in the kind's range.
const uint8_t* FindInSheets(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int id,
                            ShaderPropertySheet::Kind kind, PropertyLocation& location)
{
    const ShaderPropertySheet* sheets[] = {local, global};
    for (int source = kPropertyFromLocal; source <= kPropertyFromGlobal; ++source)
    {
        const ShaderPropertySheet* sheet = sheets[source];
        if (sheet == nullptr)
            continue;
        FastPropertyName name;
        name.index = id;
        const int offset = sheet->FindPropertyOffset(name, kind);
        if (offset >= 0)
        {
            location = {offset, source};
            return sheet->GetValueData(offset);
        }
    }
    location = {-1, kPropertyNotFound};
    return nullptr;
}

// Built-in names: true with the location filled when the id is one (an
// index outside the block reads as not found).
bool IsBuiltinName(int id, int count, PropertyLocation& location)
{
    FastPropertyName name;
    name.index = id;
    if (!name.IsBuiltin())
        return false;
    const int index = name.BuiltinIndex();
    location = index < count ? PropertyLocation{index, kPropertyFromBuiltin}
                             : PropertyLocation{-1, kPropertyNotFound};
    return true;
}
bool DimensionMatches(int dimension, int wantedDimension)
{
    return wantedDimension == kTexDimAny || dimension == wantedDimension;
}

// The device's built-in texture of that id when it is set and of the wanted
// dimension.
bool FindBuiltinTexture(int id, int wantedDimension, TextureValue& out, PropertyLocation& location)
{
    FastPropertyName name;
    name.index = id;
    if (!name.IsBuiltinTexture() || name.BuiltinIndex() >= kBuiltinTextureCount || !IsGfxDevice())
        return false;
    const int index = name.BuiltinIndex();
    const BuiltinShaderParams::Texture& record = GetGfxDevice().GetBuiltinParamValues().textures[index];
    // The device's record: texture id, dimension, declared dimension, default name.
    const TextureValue builtin{record.textureID, record.unused, record.dimension, record.nameID};
    if (builtin.textureID == 0 || !DimensionMatches(builtin.dimension, wantedDimension))
        return false;
    out = builtin;
    location = {index, kPropertyFromBuiltin};
    return true;
}
} // namespace

TextureValue GetTextureProperty(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int id,
                                int wantedDimension, PropertyLocation& location)
{
    TextureValue value{};
    if (FindBuiltinTexture(id, wantedDimension, value, location))
        return value;
    FastPropertyName name;
    name.index = id;
    const ShaderPropertySheet* sheets[] = {local, global};
    for (int source = kPropertyFromLocal; source <= kPropertyFromGlobal; ++source)
    {
        const ShaderPropertySheet* sheet = sheets[source];
        const int offset = sheet != nullptr ? sheet->FindPropertyOffset(name, ShaderPropertySheet::kTexture) : -1;
        if (offset < 0)
            continue;
        const TextureValue stored = sheet->GetTextureValue(offset).texture;
        if (stored.textureID != 0 && DimensionMatches(stored.dimension, wantedDimension))
        {
            location = {offset, source};
            return stored;
        }
        if (FindBuiltinTexture(stored.defaultTextureName, wantedDimension, value, location))
            return value;
    }
    location = {-1, kPropertyNotFound};
    const int dimension = wantedDimension == kTexDimAny ? kTexDim2D : wantedDimension;
    return TextureValue{GetDefaultTextureIdForDimension(dimension), dimension, wantedDimension, -1};
}

void MakeTextureBinding(const TextureValue& value, int bindingIndex, int sampler, TextureBinding& out)
{
    const TextureID texture = value.textureID != 0 ? value.textureID : GetDefaultTextureIdForDimension(value.dimension);
    out = TextureBinding{bindingIndex, sampler, texture};
}

const float* GetVectorProperty(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int id,
                               PropertyLocation& location)
{
    if (id == -1)
    {
        location = {-1, kPropertyNone};
        return kZeroVector;
    }
    if (IsBuiltinName(id, kBuiltinVectorCount, location))
        return location.source == kPropertyFromBuiltin
                   ? GetGfxDevice().GetBuiltinParamValues().vectors[location.offset]
                   : kZeroVector;
    const uint8_t* value = FindInSheets(local, global, id, ShaderPropertySheet::kVector, location);
    return value != nullptr ? reinterpret_cast<const float*>(value) : kZeroVector;
}

float GetFloatProperty(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int id,
                       PropertyLocation& location)
{
    if (id == -1)
    {
        location = {-1, kPropertyNone};
        return 0.0f;
    }
    if (IsBuiltinName(id, kBuiltinVectorCount, location))
        return location.source == kPropertyFromBuiltin
                   ? GetGfxDevice().GetBuiltinParamValues().vectors[location.offset][0]
                   : 0.0f;
    const uint8_t* value = FindInSheets(local, global, id, ShaderPropertySheet::kFloat, location);
    float result = 0.0f;
    if (value != nullptr)
        memcpy(&result, value, sizeof(result));
    return result;
}

const float* GetMatrixProperty(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int id,
                               PropertyLocation& location)
{
    if (id == -1)
    {
        location = {-1, kPropertyNone};
        return kIdentity;
    }
    if (IsBuiltinName(id, kBuiltinMatrixCount, location))
        return location.source == kPropertyFromBuiltin
                   ? GetGfxDevice().GetBuiltinParamValues().matrices[location.offset]
                   : kIdentity;
    const uint8_t* value = FindInSheets(local, global, id, ShaderPropertySheet::kMatrix, location);
    return value != nullptr ? reinterpret_cast<const float*>(value) : kIdentity;
}
} // namespace Shaderform
