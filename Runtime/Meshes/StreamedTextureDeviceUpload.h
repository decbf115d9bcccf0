#pragma once

#include "Runtime/Textures/StreamedTextureUpload.h"

#include <cstdint>

class GfxDevice;

// Sends a streamed texture's bytes, read as they are stored, to the device
// and applies its sampling settings; false for a dimension that cannot be
// streamed (nothing is sent then).
bool UploadStreamedTexture(GfxDevice& device, const StreamedTextureUpload& upload, const uint8_t* data);
