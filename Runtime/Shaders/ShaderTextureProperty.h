#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Serialize/FastPropertyName.h"

#include <cstdint>
#include <string>

// The value of a texture property: what is assigned and what was declared.
struct TextureValue
{
    TextureID textureID;        // 0 none
    int32_t dimension;          // of the assigned texture
    int32_t declaredDimension;  // TextureDimension; kTexDimAny accepts every one
    int32_t defaultTextureName; // property id of the built-in default texture, -1 none
};

// A texture property as a shader declares it.
struct TexturePropertyDeclaration
{
    int32_t dimension;
    std::string defaultTextureName; // "white", "bump", ...; empty for none
};

// Texture id 0, the declared dimension and the interned default name.
TextureValue MakeTextureValue(const TexturePropertyDeclaration& declaration);

namespace ShaderTextureProperty
{
// Stores the id and dimension. A texture whose dimension differs from a
// specific declaration is reported and assigned all the same.
void Assign(TextureValue& value, TextureID texture, int32_t dimension, FastPropertyName property);
} // namespace ShaderTextureProperty

// What a property sheet reads of a texture assigned to it; textures hand it out.
struct TexturePropertySource
{
    TextureID textureID;
    TextureID bindingID; // the id the texture reports for binding (may be an alternate)
    int32_t dimension;
    int32_t gpuWidth;
    int32_t gpuHeight;
    int32_t dataWidth;
    int32_t dataHeight;
    float texelWidth;
    float texelHeight;
    int32_t usageMode;
    bool storedColorSpaceSRGB;
};
