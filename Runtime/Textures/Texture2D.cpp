#include "Runtime/Textures/Texture2D.h"

#include "Runtime/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <bit>
#include <climits>

ORVEX_IMPLEMENT_SERIALIZE(Texture2D)

namespace
{
constexpr int kMaxTextureSide = 16384;

// The edge that sizes are aligned to: whole 4x4 blocks for the families that
// need them on the device; PVRTC and ASTC align to 1 here.
int AlignmentBlockSize(int32_t format)
{
    if ((format >= kTexFormatDXT1 && format <= kTexFormatDXT16B) ||
        (format >= kTexFormatETC1 && format <= kTexFormatATC8RGBA) ||
        (format >= kTexFormatEAC1A && format <= kTexFormatETC2RGBA8))
        return 4;
    return 1;
}

int NextPowerOfTwo(int value)
{
    return value <= 1 ? 1 : static_cast<int>(std::bit_ceil(static_cast<uint32_t>(value)));
}

bool IsPowerOfTwo(int value)
{
    return value > 0 && std::has_single_bit(static_cast<uint32_t>(value));
}
} // namespace

Texture2D::Texture2D(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode)
{
    if (GfxDevice* device = Device())
        m_UnscaledTexID = device->CreateTextureID();
}

Texture2D::~Texture2D()
{
    ReleasePixelData();
}

void Texture2D::Cleanup()
{
    DeleteDeviceTextures();
    UnregisterTextureID(m_UnscaledTexID);
    if (GfxDevice* device = Device())
        device->FreeTextureID(m_UnscaledTexID);
    m_UnscaledTexID = 0;
    Super::Cleanup();
}

void Texture2D::Reset()
{
    Super::Reset();
    m_TextureSettings.Reset();
}

bool Texture2D::IsAcceptedTextureFormat(int32_t format)
{
    return (format >= 1 && format <= 22) || (format >= 30 && format <= 36) || (format >= 41 && format <= 61);
}

int32_t Texture2D::EffectiveFormat() const
{
    if (m_TexData != nullptr)
        return m_TexData->GetFormat();
    return m_StoredFormat == -1 ? kTexFormatARGB32 : m_StoredFormat;
}

int32_t Texture2D::GetTextureFormat() const
{
    return EffectiveFormat();
}

int Texture2D::GetGLSize(int size, bool mipMaps, int32_t format)
{
    const int block = AlignmentBlockSize(format);
    size = (size + block - 1) / block * block;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (IsCompressedTextureFormat(format) && caps.npotSupport <= 1 && caps.compressedTexturesNeedPOT)
        size = NextPowerOfTwo(size);
    const bool keep = mipMaps ? caps.npotSupport == 2 : caps.npotSupport > 0;
    return keep ? size : NextPowerOfTwo(size);
}

bool Texture2D::IsNonPowerOfTwoUsable() const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.npotSupport == 0)
        return false;
    if (IsCompressedTextureFormat(EffectiveFormat()) && caps.npotSupport == 1 &&
        caps.compressedTexturesNeedPOT)
        return false;
    return HasMipMap() ? caps.npotSupport == 2 : caps.npotSupport > 0;
}

void Texture2D::UpdatePowerOfTwo()
{
    m_PowerOfTwo = IsPowerOfTwo(m_DataWidth) && IsPowerOfTwo(m_DataHeight);
    if (!m_PowerOfTwo && !HasMipMap() && GetGraphicsCaps().npotSupport == 1)
        m_TextureSettings.m_WrapMode = 1;
}

void Texture2D::CreatePixelData(int imageSize, int imageCount, int mipCount, bool fill, bool allocate)
{
    ReleasePixelData();
    const MemLabelId label = GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture;
    m_TexData = SharedTextureData::Create(label, m_DataWidth, m_DataHeight, m_StoredFormat, imageSize,
                                          imageCount, mipCount, fill, allocate);
}

void Texture2D::DeleteDeviceTextures()
{
    // An upload still on its way would fill the id freed here.
    if (m_StreamUpload.request != nullptr)
    {
        if (StreamedTextureUploader* uploader = GetStreamedTextureUploader())
            uploader->Cancel(m_StreamUpload);
        m_StreamUpload = StreamedUploadHandle{};
    }
    GfxDevice* device = Device();
    if (device != nullptr && m_Uploaded)
        device->DeleteTexture(m_TexID);
    if (device != nullptr && m_UnscaledUploaded)
        device->DeleteTexture(m_UnscaledTexID);
    m_Uploaded = false;
    m_UnscaledUploaded = false;
}

bool Texture2D::InitTexture(int width, int height, int32_t format, uint32_t creationFlags, int imageCount,
                            int mipCount, intptr_t nativeTexture)
{
    if (static_cast<uint32_t>(width) > kMaxTextureSide || static_cast<uint32_t>(height) > kMaxTextureSide)
    {
        ReportLogMessage("Texture has out of range width / height", 0, "", 0, kLogModeError, GetInstanceID());
        return false;
    }
    if (!IsAcceptedTextureFormat(format))
    {
        ReportLogMessage("TextureFormat is invalid!", 0, "", 0, kLogModeError, GetInstanceID());
        return false;
    }
    const bool mipMaps = (creationFlags & kTextureCreateMipMaps) != 0;
    const int dataChain = CalculateMipCount(width, height, 1);
    const int imageSize = mipMaps ? CalculateMipMapsSize(width, height, format, dataChain)
                                  : CalculateImageSize(width, height, format);
    const int64_t total = int64_t(imageSize) * imageCount;
    if (imageCount < 1 || total > INT_MAX || total + GetBytesPerPixel(format) > INT_MAX)
        return false;
    const int glWidth = GetGLSize(width, mipMaps, format);
    const int glHeight = GetGLSize(height, mipMaps, format);
    if (mipCount == -1)
        mipCount = mipMaps ? CalculateMipCount(glWidth, glHeight, 1) : 1;
    if (nativeTexture != 0)
    {
        if (GfxDevice* device = Device())
            device->RegisterNativeTexture(m_TexID, nativeTexture, 2);
        creationFlags |= kTextureCreateNoPixels;
    }

    ReleasePixelData();
    if ((creationFlags & kTextureCreateKeepDevice) == 0)
        DeleteDeviceTextures();
    m_CreationFlags = creationFlags;
    m_TextureDimension = 2;
    m_DataWidth = width;
    m_DataHeight = height;
    m_StoredFormat = format;
    m_GLWidth = glWidth;
    m_GLHeight = glHeight;
    // A padded device size may have more levels than the stored chain; the
    // pixels hold the stored chain only, so the count never exceeds it.
    m_MipCount = mipCount > 0 && mipCount <= CalculateMipCount(glWidth, glHeight, 1)
                     ? std::min(mipCount, dataChain)
                     : 1;
    if ((creationFlags & kTextureCreateNoPixels) == 0)
        CreatePixelData(imageSize, imageCount, m_MipCount, (creationFlags & kTextureCreateNoFill) == 0, true);
    // An empty texture keeps texel size 1 rather than dividing by zero.
    SetTexelSize(glWidth > 0 ? 1.0f / glWidth : 1.0f, glHeight > 0 ? 1.0f / glHeight : 1.0f);
    UpdatePowerOfTwo();
    return true;
}

void Texture2D::ApplySettings()
{
    Super::ApplySettings();
    if (m_UnscaledUploaded)
        ApplySettingsFor(m_UnscaledTexID, HasMipMap());
}

void Texture2D::UploadBlock(TextureID id, SharedTextureData& block, uint32_t flags)
{
    const int width = block.GetWidth(), height = block.GetHeight();
    const int32_t format = block.GetFormat();
    int mipCount = HasMipMap() ? CalculateMipCount(width, height, 1) : 1;
    // Never more levels than the image's bytes hold.
    while (mipCount > 1 && CalculateMipMapsSize(width, height, format, mipCount) > block.GetImageSize())
        --mipCount;
    UploadTexture2DWithMipLimit(id, block.GetData(), static_cast<size_t>(block.GetImageSize()), width, height,
                                mipCount, format, flags, m_UsageMode, GetSRGBFlag(), GetGlobalMipLimit(),
                                *Device());
    RegisterTextureID(id, this);
    ApplySettingsFor(id, block.GetMipCount() > 1);
}

void Texture2D::UploadTexture(bool force)
{
    if (m_TexData == nullptr)
    {
        ReportLogMessage("No texture data available to upload", 0, "", 0, kLogModeError, GetInstanceID());
        return;
    }
    if (m_TexData->GetWidth() == 0 || m_TexData->GetHeight() == 0 || m_TexData->GetData() == nullptr ||
        Device() == nullptr)
        return;
    UploadBlocks blocks = GetDataForUpload();
    // A device-sized copy whose memory could not be had is not sent.
    if (blocks.upload->GetData() == nullptr || blocks.unscaled->GetData() == nullptr)
    {
        SharedTextureData::Release(blocks.upload);
        SharedTextureData::Release(blocks.unscaled);
        return;
    }
    if (m_UsageMode == 6)
    {
        m_GLWidth = blocks.upload->GetWidth();
        m_GLHeight = blocks.upload->GetHeight();
        SetTexelSize(1.0f / m_GLWidth, 1.0f / m_GLHeight);
    }
    const uint32_t deviceFlag4 = (m_CreationFlags & kTextureCreateUploadFlag4) != 0 ? 4u : 0u;
    uint32_t flags = 1u | deviceFlag4 | (force || !m_Uploaded ? 2u : 0u) | (m_IsReadable ? 16u : 0u);
    UploadBlock(m_TexID, *blocks.upload, flags);
    m_Uploaded = true;
    Device()->ReleaseSharedTextureData(*blocks.upload);

    if (m_UsageMode == 6 || (m_GLWidth == m_DataWidth && m_GLHeight == m_DataHeight))
        SharedTextureData::Release(blocks.unscaled);
    else
    {
        flags = 1u | deviceFlag4 | (force || !m_UnscaledUploaded ? 2u : 0u);
        UploadBlock(m_UnscaledTexID, *blocks.unscaled, flags);
        m_UnscaledUploaded = true;
        Device()->ReleaseSharedTextureData(*blocks.unscaled);
    }
    Device()->SetTextureName(m_TexID, GetName());
    if (!m_IsReadable)
        ReleasePixelData();
}

void Texture2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if ((mode & 32) != 0)
        return;
    if (m_StreamUpload.request != nullptr)
    {
        // The pixels come from the stream: the texture is usable once they
        // are on the device, and keeps none itself.
        RegisterTextureID(m_TexID, this);
        if (StreamedTextureUploader* uploader = GetStreamedTextureUploader())
            uploader->Wait(m_StreamUpload);
        ReleasePixelData();
        return;
    }
    if (m_TexData != nullptr)
        UploadTexture(false);
}

void Texture2D::UnloadFromDevice(bool forceUnloadAll)
{
    if (m_MadeUnreadable && !forceUnloadAll)
        return;
    DeleteDeviceTextures();
}

void Texture2D::ReloadToDevice()
{
    if (m_MadeUnreadable)
        return;
    if (m_TexData != nullptr || m_IsReadable)
    {
        UploadTexture(true);
        return;
    }
    // The pixels were dropped after upload: read the object again from its file.
    const GLTextureSettings settings = m_TextureSettings;
    if (IsPersistent() && GetPersistentManagerInterface() != nullptr)
        GetPersistentManager().RereadFromFile(*this);
    m_TextureSettings = settings;
    ApplySettings();
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    if (makeNoLongerReadable)
        MakeNoLongerReadable();
    if (!IsCompressedTextureFormat(EffectiveFormat()) && updateMipmaps)
        RebuildMipsAndUpload();
    else
        Reupload();
}

bool Texture2D::HasRebuildableMips() const
{
    if (!HasMipMap())
        return false;
    if (!IsCompressedTextureFormat(EffectiveFormat()))
        return true;
    ReportLogMessage("Rebuilding mipmaps of compressed textures is not supported", 0, "", 0, kLogModeError,
                     GetInstanceID());
    return false;
}

void Texture2D::RebuildMipMap()
{
    if (HasRebuildableMips() && m_TexData != nullptr && m_TexData->GetData() != nullptr)
        RebuildLevelsOfEveryImage();
}

void Texture2D::RebuildLevelsOfEveryImage()
{
    SharedTextureData::MakeUnique(m_TexData);
    for (int image = 0; image < m_TexData->GetImageCount(); ++image)
    {
        ImageReference larger, smaller;
        for (int mip = 1; m_TexData->GetImageReference(larger, image, mip - 1) &&
                          m_TexData->GetImageReference(smaller, image, mip);
             ++mip)
            ImageReference::BlitImage(smaller, larger, 2);
    }
}
