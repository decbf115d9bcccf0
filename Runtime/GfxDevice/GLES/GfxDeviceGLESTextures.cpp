// Texture uploads.

#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/Logging/LogAssert.h"

namespace
{
void ReportUploadUnavailable()
{
    ReportLogMessage("Texture upload is not available on this device", 0, "", 0, kLogModeError);
}
} // namespace

void GfxDeviceGLES::UploadTexture2D(TextureID, int, const void*, size_t, int, int, int, int, uint32_t, int, int)
{
    ReportUploadUnavailable();
}

void GfxDeviceGLES::UploadTextureSubData2D(TextureID, const void*, size_t, int, int, int, int, int, int, int)
{
    ReportUploadUnavailable();
}

void GfxDeviceGLES::UploadTextureCube(TextureID, const void*, size_t, size_t, int, int, int, uint32_t, int)
{
    ReportUploadUnavailable();
}

void GfxDeviceGLES::UploadTexture3D(TextureID, const void*, size_t, int, int, int, int, int, uint32_t)
{
    ReportUploadUnavailable();
}
