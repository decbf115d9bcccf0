#pragma once
// What the engine keeps of a camera's texture: the engine texture id the
// scripts sample, the native texture of the camera's last frame and whether
// a frame came since the texture's user last looked.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

struct WebCamTextureRecord
{
    TextureID textureID = 0;
    intptr_t nativeTexture = 0;
    bool hasNewFrame = false;
};

// Called by the shell's camera code with each frame's native texture and the
// record it was created for (its `record`, here a WebCamTextureRecord): the
// device draws the record's texture id from that native texture from now on.
void UpdateWebCamTexture(intptr_t nativeTexture, void* record);
