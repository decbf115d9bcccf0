/*
 * Records a camera frame's native texture, marks it as new and points the engine's texture id at
 * it; a null record is ignored.
 */
#include "Runtime/Textures/WebCamTextureRecord.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/TextureDimension.h"

void UpdateWebCamTexture(intptr_t nativeTexture, void* record)
{
    if (record == nullptr)
        return;
    WebCamTextureRecord& webCam = *static_cast<WebCamTextureRecord*>(record);
    webCam.nativeTexture = nativeTexture;
    webCam.hasNewFrame = true;
    GetGfxDevice().RegisterNativeTexture(webCam.textureID, nativeTexture, kTexDim2D);
}
