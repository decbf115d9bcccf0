#include "Runtime/GI/Enlighten/OrvexGPUTexture.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GI/Enlighten/GITextures.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Textures/Cubemap.h"
#include "platform/gikit/KitMemory.h"

namespace
{
constexpr const char* kUpdaterLabel = "OrvexGPUTextureUpdater";
constexpr const char* kTextureLabel = "OrvexGPUTexture";
} // namespace

OrvexGPUTextureUpdater::OrvexGPUTextureUpdater(uint32_t request, uint32_t rowPitch, int32_t width,
                                               int32_t height, void* writePointer, int32_t colorSpace,
                                               int32_t rgbmRange, int32_t outputIndex)
    : m_Request(request), m_RowPitch(rowPitch), m_Width(width), m_Height(height),
      m_WritePointer(writePointer), m_ColorSpace(colorSpace), m_RgbmRange(rgbmRange),
      m_OutputIndex(outputIndex)
{
}

OrvexGPUTextureUpdater* OrvexGPUTextureUpdater::Create(uint32_t request, uint32_t rowPitch,
                                                       void* writePointer, int32_t width, int32_t height,
                                                       int32_t colorSpace, int32_t rgbmRange,
                                                       int32_t outputIndex)
{
    return gikit::NewObject<OrvexGPUTextureUpdater>(kUpdaterLabel, request, rowPitch, width, height,
                                                    writePointer, colorSpace, rgbmRange, outputIndex);
}

void OrvexGPUTextureUpdater::Release()
{
    gikit::DeleteObject(this, kUpdaterLabel);
}

OrvexGPUTexture* OrvexGPUTexture::Create(OrvexGPUTextureUpdater* updater)
{
    return updater ? gikit::NewObject<OrvexGPUTexture>(kTextureLabel, updater) : nullptr;
}

void OrvexGPUTexture::Release()
{
    if (m_Updater)
        m_Updater->Release();
    m_Updater = nullptr;
    gikit::DeleteObject(this, kTextureLabel);
}

gikit::IGpuTexture* OrvexGPUTextureAllocator::AllocateCubemap(int faceSize)
{
    Cubemap* cube = CreateGICubemap(faceSize, true);
    if (!cube)
        ReportLogMessage("Error allocating texture for dynamic cubemap.", 0, "", 0, kLogModeError);
    else
        DeleteSingleObject(cube);
    return nullptr;
}
