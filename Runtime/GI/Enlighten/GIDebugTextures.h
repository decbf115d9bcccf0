#pragma once

#include "Runtime/Utilities/Hash128.h"

class IGIDebugSource;
class RadiosityData;
class Texture2D;

// The GI texture kinds the debug views can show (the textypes of the GI
// textures; 0 is sized like irradiance).
enum GIDebugTextype : int
{
    kGIDebugAlbedo = 1,
    kGIDebugEmission = 2,
    kGIDebugIrradiance = 3,
    kGIDebugDirectionality = 4,
    kGIDebugInputLighting = 7,
};

// Albedo and emission: the kit's albedo size, when the image exists.
// Irradiance and directionality: the system's output size. Input lighting:
// the input clusters laid out nearly square. False for any other kind.
bool GetDebugTextureSize(const RadiosityData& data, int textype, int& width, int& height);

// Changes exactly when the texture of that kind would: with the system, the
// kind, and for albedo and emission the albedo issues, for irradiance,
// directionality and input lighting the atlas uploads.
Hash128 GetDebugTextureKey(const IGIDebugSource& source, const Hash128& inputSystemHash, int textype);

// A new texture (owned by the caller) showing that kind for the system, or
// null when its size is unknown or the system is not mapped.
Texture2D* CreateDebugTexture(IGIDebugSource& source, const Hash128& inputSystemHash, int textype);
