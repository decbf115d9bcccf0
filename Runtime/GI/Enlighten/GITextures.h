#pragma once

class Cubemap;
class Texture2D;

// How a GI texture is set up: 1 albedo, 2 emission, 3 irradiance (RGBM),
// 4 directionality, 7 input lighting; 0 is taken as 3 where a size is needed,
// 5 and 6 are debug kinds.
enum GITextureType
{
    kGITextureIrradianceDefault = 0,
    kGITextureAlbedo = 1,
    kGITextureEmission = 2,
    kGITextureIrradiance = 3,
    kGITextureDirectionality = 4,
    kGITextureInputLighting = 7,
};

// A zero-filled, uploaded RGBA32 texture without mips, hidden and not saved.
// Emission and irradiance are RGBM-encoded and linear, the others sRGB;
// albedo, emission, input lighting and the default kind sample by point.
// Null when the size is refused.
Texture2D* CreateGITexture(int width, int height, int textype, const char* name);

// A zero-filled, uploaded RGBA32 RGBM linear cube with trilinear filtering;
// null when the size is refused.
Cubemap* CreateGICubemap(int size, bool mipMaps);
