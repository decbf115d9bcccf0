#include "Runtime/Textures/Builtin/BuiltinTextures.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureDimension.h"
#include "Runtime/Shaders/DefaultTextures.h"
#include "Runtime/Textures/Builtin/BuiltinTexturePixels.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/Texture3D.h"

#include <array>
#include <cstring>
#include <functional>

namespace
{
// Kept out of saving and of unused-asset unloading.
constexpr uint32_t kBuiltinHideFlags = 61;
constexpr int kBuiltinPropertyCount = 20;
constexpr int kDimensionCount = 6;

struct BuiltinTextureState
{
    bool initialized = false;
    int32_t white = 0, black = 0, red = 0, grey = 0, normalMap = 0, grayscaleRamp = 0, randomRotation = 0;
    int32_t halo = 0, attenuation = 0, blackCube = 0, ditherMask2D = 0, ditherMask3D = 0, nhxRoughness = 0;
    std::array<TextureID, kDimensionCount> defaultTextureIDs{};
    std::array<TextureValue, kDimensionCount> defaultTexEnvs;

    BuiltinTextureState() { defaultTexEnvs.fill(TextureValue{0, 0, kTexDimAny, -1}); }
};

BuiltinTextureState g_Builtins;

using PixelFunction = std::function<void(uint8_t* pixels, int width, int height)>;

template <class T>
T* CreateObject(AwakeFromLoadMode mode, MemLabelId label)
{
    T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, label, kCreateObjectDefault));
    object->Reset();
    object->AwakeFromLoad(mode);
    return object;
}

PixelFunction SolidColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return [=](uint8_t* pixels, int width, int height)
    {
        const uint8_t color[4] = {r, g, b, a};
        for (int i = 0; i < width * height; ++i)
            memcpy(pixels + i * 4, color, 4);
    };
}

template <class T>
void Name(T& texture, const char* name, bool sRGB)
{
    texture.SetHideFlags(kBuiltinHideFlags);
    texture.SetStoredColorSpaceNoApply(sRGB ? 1 : 0);
    texture.SetName(name);
}

void Clamp(Texture& texture)
{
    texture.GetSettingsNoApply().m_WrapMode = 1;
    texture.ApplySettings();
}

Texture2D& Create2D(const char* name, int width, int height, int32_t format, const PixelFunction& fill,
                    bool sRGB, bool mipMaps = false)
{
    Texture2D& texture = *CreateTexture2DObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    texture.InitTexture(width, height, format, mipMaps ? kTextureCreateMipMaps : 0u);
    Name(texture, name, sRGB);
    texture.GetSettingsNoApply().m_Aniso = 0;
    if (uint8_t* pixels = texture.GetWritableImageData(0))
        fill(pixels, width, height);
    return texture;
}

int32_t Upload2D(Texture2D& texture, bool clamp)
{
    texture.HasMipMap() ? texture.RebuildMipsAndUpload() : texture.Reupload();
    if (clamp)
        Clamp(texture);
    return texture.GetInstanceID();
}

Cubemap& CreateCube(const char* name, uint8_t value, bool sRGB)
{
    Cubemap& cube = *CreateCubemapObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    cube.InitTexture(1, 1, kTexFormatRGBA32, 0, 6);
    Name(cube, name, sRGB);
    // Both built-in cubes are one colour, so the face directions do not matter.
    for (int face = 0; face < 6; ++face)
        if (uint8_t* pixels = cube.GetWritableImageData(face))
            memset(pixels, value, 4);
    cube.Reupload();
    Clamp(cube);
    return cube;
}

Texture3D& CreateVolume(const char* name, int width, int height, int depth, int32_t format,
                        const uint8_t* pixels, bool sRGB, bool pointFiltered)
{
    Texture3D& volume = *CreateTexture3DObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    volume.InitTexture(width, height, depth, format, false);
    Name(volume, name, sRGB);
    if (pointFiltered)
    {
        volume.GetSettingsNoApply().m_FilterMode = 0;
        volume.GetSettingsNoApply().m_Aniso = 0;
        volume.ApplySettings();
    }
    if (volume.GetImageDataPointer() != nullptr)
        memcpy(volume.GetImageDataPointer(), pixels, volume.GetDataSize());
    volume.UpdateImageData(false);
    return volume;
}

void CreateDitherMasks(bool volumes)
{
    uint8_t layers[256];
    FillDitherMasks(layers);
    Texture2D& mask = Create2D(
        "OrvexDitherMask2D", 4, 64, kTexFormatAlpha8,
        [&](uint8_t* pixels, int, int) { memcpy(pixels, layers, sizeof(layers)); }, false);
    mask.GetSettingsNoApply().m_FilterMode = 0;
    mask.ApplySettings();
    mask.RebuildMipsAndUpload();
    g_Builtins.ditherMask2D = mask.GetInstanceID();
    if (volumes)
        g_Builtins.ditherMask3D =
            CreateVolume("OrvexDitherMask3D", 4, 4, 16, kTexFormatAlpha8, layers, false, true)
                .GetInstanceID();
}

template <class T>
T* Resolve(int32_t instanceID)
{
    return PPtr<T>(instanceID).Dereference();
}

template <class T>
TextureID IDOf(int32_t instanceID)
{
    T* texture = Resolve<T>(instanceID);
    return texture != nullptr ? texture->GetTextureID() : 0;
}

FastPropertyName BuiltinTextureProperty(int index)
{
    FastPropertyName name;
    name.index = static_cast<int32_t>(FastPropertyName::kBuiltinTextureTag | static_cast<uint32_t>(index));
    return name;
}
} // namespace

Texture2D* CreateTexture2DObject(AwakeFromLoadMode mode, MemLabelId label)
{
    return CreateObject<Texture2D>(mode, label);
}

Cubemap* CreateCubemapObject(AwakeFromLoadMode mode, MemLabelId label)
{
    return CreateObject<Cubemap>(mode, label);
}

Texture3D* CreateTexture3DObject(AwakeFromLoadMode mode, MemLabelId label)
{
    return CreateObject<Texture3D>(mode, label);
}

void InitializeBuiltinTextures()
{
    if (g_Builtins.initialized)
        return;
    g_Builtins.initialized = true;
    const bool volumes = GetGraphicsCaps().has3DTexture;
    const bool sixteenBitLookups = GetGraphicsCaps().supportsTextureFormat[kTexFormatAlpha16];
    const int32_t lookupFormat = sixteenBitLookups ? kTexFormatAlpha16 : kTexFormatAlpha8;
    BuiltinRandom random;

    g_Builtins.normalMap = Upload2D(
        Create2D("OrvexNormalMap", 4, 4, kTexFormatRGBA32, SolidColor(127, 127, 255, 127), false), false);
    g_Builtins.white =
        Upload2D(Create2D("OrvexWhite", 4, 4, kTexFormatRGBA32, SolidColor(255, 255, 255, 255), true), false);
    g_Builtins.black =
        Upload2D(Create2D("OrvexBlack", 4, 4, kTexFormatRGBA32, SolidColor(0, 0, 0, 0), true), false);
    g_Builtins.randomRotation = Upload2D(Create2D(
                                             "OrvexRandomRotation", 16, 16, kTexFormatRGBA32,
                                             [&](uint8_t* pixels, int width, int height)
                                             { FillRandomRotation(pixels, width, height, random); },
                                             false),
                                         false);
    g_Builtins.red =
        Upload2D(Create2D("OrvexRed", 4, 4, kTexFormatRGBA32, SolidColor(255, 0, 0, 0), true, true), false);
    g_Builtins.grey =
        Upload2D(Create2D("OrvexGrey", 4, 4, kTexFormatRGBA32, SolidColor(127, 127, 127, 127), true), false);
    g_Builtins.grayscaleRamp = Upload2D(Create2D(
                                            "OrvexGrayscaleRamp", 256, 2, kTexFormatRGBA32,
                                            [](uint8_t* pixels, int width, int height)
                                            {
                                                for (int y = 0; y < height; ++y)
                                                    for (int x = 0; x < width; ++x)
                                                        memset(pixels + (y * width + x) * 4, x, 4);
                                            },
                                            false),
                                        true);
    g_Builtins.halo = Upload2D(Create2D("OrvexHalo", 64, 64, kTexFormatAlpha8, FillHalo, false), true);
    g_Builtins.attenuation = Upload2D(Create2D(
                                          "OrvexAttenuation", 1024, 1, lookupFormat,
                                          [&](uint8_t* pixels, int width, int)
                                          { FillAttenuation(pixels, width, sixteenBitLookups); },
                                          false),
                                      true);
    g_Builtins.blackCube = CreateCube("OrvexBlackCube", 0, true).GetInstanceID();
    Texture2D& default2D =
        Create2D("OrvexDefault2D", 16, 16, kTexFormatRGBA32, SolidColor(128, 128, 128, 128), true);
    Upload2D(default2D, false);
    g_Builtins.defaultTextureIDs[kTexDim2D] = default2D.GetTextureID();
    if (volumes)
    {
        const uint8_t grey[4] = {128, 128, 128, 128};
        g_Builtins.defaultTextureIDs[kTexDim3D] =
            CreateVolume("OrvexDefault3D", 1, 1, 1, kTexFormatRGBA32, grey, true, false).GetTextureID();
    }
    g_Builtins.defaultTextureIDs[kTexDimCube] = CreateCube("OrvexDefaultCube", 128, true).GetTextureID();
    // The "any" record is bound while the "any" id is still 0.
    const FastPropertyName texEnvs("default TexEnvs");
    for (int dimension = 0; dimension < kDimensionCount; ++dimension)
        ShaderTextureProperty::Assign(g_Builtins.defaultTexEnvs[dimension],
                                      g_Builtins.defaultTextureIDs[dimension], dimension, texEnvs);
    CreateDitherMasks(volumes);
    g_Builtins.nhxRoughness = Upload2D(Create2D(
                                           "OrvexNHxRoughness", 256, 64, lookupFormat,
                                           [&](uint8_t* pixels, int width, int height)
                                           { FillNHxRoughness(pixels, width, height, sixteenBitLookups); },
                                           false),
                                       true);
    g_Builtins.defaultTextureIDs[kTexDimAny] = g_Builtins.defaultTextureIDs[kTexDim2D];
    SetDefaultTextureSource(&GetDefaultTextureID);
    BindBuiltinTextureProperties();
}

void CleanupBuiltinTextures()
{
    g_Builtins = BuiltinTextureState();
}

void BindBuiltinTextureProperties()
{
    if (!IsGfxDevice())
        return;
    const TextureID black = IDOf<Texture2D>(g_Builtins.black);
    const TextureID blackCube = IDOf<Cubemap>(g_Builtins.blackCube);
    const TextureID grey = IDOf<Texture2D>(g_Builtins.grey);
    const TextureID ramp = IDOf<Texture2D>(g_Builtins.grayscaleRamp);
    Texture3D* ditherMask3D = Resolve<Texture3D>(g_Builtins.ditherMask3D);
    struct Binding
    {
        TextureID texture;
        int dimension;
    };
    const Binding bindings[kBuiltinPropertyCount] = {
        {IDOf<Texture2D>(g_Builtins.white), kTexDim2D},
        {black, kTexDim2D},
        {IDOf<Texture2D>(g_Builtins.red), kTexDim2D},
        {grey, kTexDim2D},
        {grey, kTexDim2D},
        {ramp, kTexDim2D},
        {ramp, kTexDim2D},
        {IDOf<Texture2D>(g_Builtins.normalMap), kTexDim2D},
        {blackCube, kTexDimCube},
        {black, kTexDim2D}, // lightmaps and dynamic GI outputs
        {black, kTexDim2D},
        {black, kTexDim2D},
        {black, kTexDim2D},
        {black, kTexDim2D},
        {black, kTexDim2D},
        {ditherMask3D != nullptr ? ditherMask3D->GetTextureID() : 0, ditherMask3D != nullptr ? kTexDim3D : 0},
        {IDOf<Texture2D>(g_Builtins.ditherMask2D), kTexDim2D},
        {IDOf<Texture2D>(g_Builtins.randomRotation), kTexDim2D},
        {IDOf<Texture2D>(g_Builtins.nhxRoughness), kTexDim2D},
        {blackCube, kTexDimCube},
    };
    BuiltinShaderParams& params = GetGfxDevice().GetBuiltinParamValues();
    for (int index = 0; index < kBuiltinPropertyCount; ++index)
    {
        // The device's record: texture id, dimension, declared dimension, default name.
        BuiltinShaderParams::Texture& record = params.textures[index];
        TextureValue value{record.textureID, record.unused, record.dimension, record.nameID};
        ShaderTextureProperty::Assign(value, bindings[index].texture, bindings[index].dimension,
                                      BuiltinTextureProperty(index));
        record = BuiltinShaderParams::Texture{value.textureID, value.dimension, value.declaredDimension,
                                              value.defaultTextureName};
    }
}

Texture2D* GetBuiltinWhiteTexture()
{
    return Resolve<Texture2D>(g_Builtins.white);
}

Texture2D* GetBuiltinBlackTexture()
{
    return Resolve<Texture2D>(g_Builtins.black);
}

Texture2D* GetBuiltinAttenuationTexture()
{
    return Resolve<Texture2D>(g_Builtins.attenuation);
}

Texture2D* GetBuiltinHaloTexture()
{
    return Resolve<Texture2D>(g_Builtins.halo);
}

Cubemap* GetBuiltinBlackCubeTexture()
{
    return Resolve<Cubemap>(g_Builtins.blackCube);
}

TextureID GetBuiltinBlackTextureID()
{
    return IDOf<Texture2D>(g_Builtins.black);
}

TextureID GetBuiltinBlackCubeTextureID()
{
    return IDOf<Cubemap>(g_Builtins.blackCube);
}

TextureID GetDefaultTextureID(int dimension)
{
    return dimension >= 0 && dimension < kDimensionCount ? g_Builtins.defaultTextureIDs[dimension] : 0;
}

const TextureValue& GetDefaultTexEnv(int dimension)
{
    return g_Builtins.defaultTexEnvs[dimension >= 0 && dimension < kDimensionCount ? dimension : kTexDimNone];
}
