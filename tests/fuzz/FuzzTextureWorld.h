#pragma once
// The object tables with the texture classes and a recording device, made
// once per process by the texture fuzz targets.

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/RecordingGfxDevice.h"

namespace fuzz
{
struct TextureWorld
{
    RecordingGfxDevice device;

    TextureWorld()
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterTextureClasses();
        BuildClassDerivationMatrix();
        Texture::InitializeClass();
        SetGfxDevice(&device);
    }
};
} // namespace fuzz
