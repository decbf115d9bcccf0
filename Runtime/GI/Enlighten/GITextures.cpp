#include "Runtime/GI/Enlighten/GITextures.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/Builtin/BuiltinTextures.h"
#include "Runtime/Textures/Cubemap.h"

#include <cstring>

namespace
{
constexpr uint32_t kGITextureHideFlags = 61;
constexpr int kUsageDefault = 0;
constexpr int kUsageRgbm = 2;
constexpr int kColorSpaceLinear = 0;
constexpr int kColorSpaceSRGB = 1;
constexpr int kFilterPoint = 0;
constexpr int kFilterTrilinear = 2;

bool IsRgbm(int textype)
{
    return textype == kGITextureEmission || textype == kGITextureIrradiance;
}

bool SamplesByPoint(int textype)
{
    return textype == kGITextureIrradianceDefault || textype == kGITextureAlbedo ||
           textype == kGITextureEmission || textype == kGITextureInputLighting;
}

void ZeroPixels(Texture2D& texture)
{
    if (uint8_t* pixels = texture.GetWritableImageData(0))
        std::memset(pixels, 0, texture.GetSharedTextureData()->GetDataSize());
}
} // namespace

Texture2D* CreateGITexture(int width, int height, int textype, const char* name)
{
    Texture2D* texture = CreateTexture2DObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    texture->SetHideFlags(kGITextureHideFlags);
    if (!texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1))
    {
        DeleteSingleObject(texture);
        return nullptr;
    }
    texture->SetName(name);
    texture->SetUsageMode(IsRgbm(textype) ? kUsageRgbm : kUsageDefault);
    texture->SetStoredColorSpace(IsRgbm(textype) ? kColorSpaceLinear : kColorSpaceSRGB);
    ZeroPixels(*texture);
    texture->Reupload();
    if (SamplesByPoint(textype))
        texture->SetFilterMode(kFilterPoint);
    return texture;
}

Cubemap* CreateGICubemap(int size, bool mipMaps)
{
    Cubemap* cube = CreateCubemapObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    cube->SetHideFlags(kGITextureHideFlags);
    if (!cube->InitTexture(size, size, kTexFormatRGBA32, mipMaps ? kTextureCreateMipMaps : 0u, 6))
    {
        DeleteSingleObject(cube);
        return nullptr;
    }
    cube->SetFilterMode(kFilterTrilinear);
    cube->SetName("Orvex GI cubemap");
    cube->SetUsageMode(kUsageRgbm);
    cube->SetStoredColorSpace(kColorSpaceLinear);
    ZeroPixels(*cube);
    cube->Reupload();
    return cube;
}
