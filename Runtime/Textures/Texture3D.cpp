/*
 * Keeps a volume texture's pixels in one memory buffer and sends copies of them to the device. The
 * buffer comes from InitTexture for a volume built in code, or from PrepareLoadedPixels, which
 * Transfer calls while reading; UploadTexture then sends it. The device copy can be dropped and
 * sent again, since the buffer stays until it is replaced or the object is destroyed. m_Uploaded
 * records whether a device texture was made, and decides both the upload flags and whether there
 * is one to delete.
 */
#include "Runtime/Textures/Texture3D.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/MipMaps.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>
#include <bit>
#include <cstring>

ORVEX_IMPLEMENT_SERIALIZE(Texture3D)

namespace
{
constexpr uint32_t kMaxVolumeSide = 2048;
constexpr uint64_t kMaxVolumeBytes = uint64_t(1) << 31;
constexpr size_t kVolumeAlignment = 32;

bool IsPowerOfTwo(int value)
{
    return value > 0 && std::has_single_bit(static_cast<uint32_t>(value));
}

// The upper bound leaves out the compressed formats, so VolumeBytes can work from a per-pixel
// size.
bool IsVolumeFormat(int32_t format)
{
    return format <= kTexFormatAlpha16 && Texture2D::IsAcceptedTextureFormat(format);
}

// Bytes of every level, computed wide so that no size read from a file wraps.
uint64_t VolumeBytes(int width, int height, int depth, int32_t format, int mipCount)
{
    // Each side halves per level but not below 1: 4x4x2 at 4 bytes per pixel with 3 levels is 128
    // + 16 + 4 = 148. The level count must be checked beforehand, because the shift is not capped.
    uint64_t total = 0;
    for (int level = 0; level < mipCount; ++level)
        total += uint64_t(GetBytesPerPixel(format)) * uint64_t(std::max(width >> level, 1)) *
                 uint64_t(std::max(height >> level, 1)) * uint64_t(std::max(depth >> level, 1));
    return total;
}

// A failed allocation comes back as null, which both callers test before they use the buffer.
uint8_t* AllocateVolume(uint64_t bytes)
{
    return static_cast<uint8_t*>(AllocateWithLabel(static_cast<size_t>(bytes), kVolumeAlignment, kMemTexture,
                                                   kAllocateOptionMayFail, "", __LINE__));
}
} // namespace

// Frees only the pixel buffer; deleting the device texture is left to Cleanup.
Texture3D::~Texture3D()
{
    FreeBuffer();
}

// Clearing the pointer and size makes a second call harmless and keeps GetRuntimeMemorySize in
// step.
void Texture3D::FreeBuffer()
{
    if (m_Data != nullptr)
        FreeWithLabel(m_Data, kMemTexture);
    m_Data = nullptr;
    m_DataSize = 0;
}

// The flag is cleared even when there is no device, so the next upload counts as a first one.
void Texture3D::DeleteDeviceTexture()
{
    if (m_Uploaded && Device() != nullptr)
        Device()->DeleteTexture(m_TexID);
    m_Uploaded = false;
}

void Texture3D::Cleanup()
{
    DeleteDeviceTexture();
    Super::Cleanup();
}

void Texture3D::Reset()
{
    Super::Reset();
    m_TextureSettings.Reset();
}

// The checks and the allocation run before any member changes; freeing the old buffer earlier
// would lose its pixels when the allocation fails. Nothing is uploaded here: the caller writes
// pixels through GetImageDataPointer, then calls UpdateImageData.
bool Texture3D::InitTexture(int width, int height, int depth, int32_t format, bool mipMaps)
{
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height) || !IsPowerOfTwo(depth))
    {
        ReportLogMessage("Texture3D has non-power of two size", 0, "", 0, kLogModeError, GetInstanceID());
        return false;
    }
    if (!IsVolumeFormat(format))
    {
        ReportLogMessage("Invalid texture format for Texture3D", 0, "", 0, kLogModeError, GetInstanceID());
        return false;
    }
    // Zero and negative sides were already refused by the power-of-two test, so these casts keep
    // their values.
    if (static_cast<uint32_t>(width) > kMaxVolumeSide || static_cast<uint32_t>(height) > kMaxVolumeSide ||
        static_cast<uint32_t>(depth) > kMaxVolumeSide)
    {
        ReportLogMessage("Texture3D has out of range width / height / depth", 0, "", 0, kLogModeError,
                         GetInstanceID());
        return false;
    }
    const int mipCount = mipMaps ? CalculateMipCount(width, height, depth) : 1;
    const uint64_t bytes = VolumeBytes(width, height, depth, format, mipCount);
    // Sides within the limit can still make too large a volume: 512x512x512 at 16 bytes per pixel
    // is exactly 2^31 and is refused. The limit also keeps the later cast to uint32_t exact.
    if (bytes >= kMaxVolumeBytes)
    {
        ReportLogMessage("Texture3D is too large", 0, "", 0, kLogModeError, GetInstanceID());
        return false;
    }
    // One pixel more than the levels need is allocated; m_DataSize does not count it.
    uint8_t* buffer = AllocateVolume(bytes + GetBytesPerPixel(format));
    if (buffer == nullptr)
        return false;
    memset(buffer, 0xCD, bytes + GetBytesPerPixel(format));
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    m_MipCount = mipCount;
    FreeBuffer();
    DeleteDeviceTexture();
    m_Data = buffer;
    m_DataSize = static_cast<uint32_t>(bytes);
    SetTexelSize(1.0f / width, 1.0f / height);
    return true;
}

void Texture3D::UploadTexture(bool force)
{
    GfxDevice* device = Device();
    if (device == nullptr || !GetGraphicsCaps().has3DTexture || m_Data == nullptr)
        return;
    // A first or forced upload passes 2; a plain update of a texture already on the device passes
    // 0.
    const uint32_t flags = force || !m_Uploaded ? 2u : 0u;
    device->UploadTexture3D(m_TexID, m_Data, m_DataSize, m_Width, m_Height, m_Depth, m_Format, m_MipCount,
                            flags);
    RegisterTextureID(m_TexID, this);
    ApplySettings();
    device->SetTextureName(m_TexID, GetName());
    m_Uploaded = true;
}

void Texture3D::UpdateImageData(bool rebuildMips)
{
    if (rebuildMips && m_MipCount > 1 && m_Data != nullptr)
    {
        if (IsCompressedTextureFormat(m_Format))
            ReportLogMessage("Rebuilding mipmaps of compressed textures is not supported", 0, "", 0,
                             kLogModeError, GetInstanceID());
        else
            CreateMipMap(m_Data, m_Width, m_Height, m_Depth, m_Format);
    }
    UploadTexture(false);
}

void Texture3D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A volume made from code without pixels yet waits for UpdateImageData.
    if (m_Data != nullptr)
        UploadTexture(false);
}

void Texture3D::UnloadFromDevice(bool)
{
    DeleteDeviceTexture();
}

void Texture3D::ReloadToDevice()
{
    UploadTexture(true);
}

bool Texture3D::CopyToImage(const ImageReference& image, int blitMode, bool, int) const
{
    if (m_Data == nullptr)
        return false;
    // The largest level comes first in the buffer and its first slice first within it, so the
    // start of the buffer can be viewed as a plain image. The mip and image arguments are ignored.
    const ImageReference slice(m_Width, m_Height, CalculateRowBytes(m_Width, m_Format), m_Format, m_Data);
    ImageReference::BlitImage(image, slice, blitMode);
    return true;
}

// The old pixels and device texture go first, because the read has already overwritten the size
// fields that described them.
bool Texture3D::PrepareLoadedPixels(const StoredVolume& stored)
{
    FreeBuffer();
    DeleteDeviceTexture();
    const auto sideValid = [](int side)
    { return side >= 1 && static_cast<uint32_t>(side) <= kMaxVolumeSide; };
    const bool fieldsValid = sideValid(m_Width) && sideValid(m_Height) && sideValid(m_Depth) &&
                             IsVolumeFormat(m_Format) && stored.mipCount >= 1 &&
                             stored.mipCount <= CalculateMipCount(m_Width, m_Height, m_Depth);
    // The order matters: VolumeBytes may run only once the sides and level count are known to be
    // in range. The stored count must then match exactly, such as 148 bytes for 4x4x2 at 4 bytes
    // per pixel with 3 levels.
    if (!fieldsValid ||
        VolumeBytes(m_Width, m_Height, m_Depth, m_Format, stored.mipCount) != uint64_t(stored.byteCount))
    {
        ReportLogMessage(
            FormatString("Texture3D '%s' has inconsistent image fields: %dx%dx%d, format %d, %d mips, "
                         "%u bytes stored",
                         GetName(), m_Width, m_Height, m_Depth, m_Format, stored.mipCount, stored.byteCount)
                .c_str(),
            0, "", 0, kLogModeError, GetInstanceID());
        // With no buffer left, Transfer passes null for the pixels and AwakeFromLoad skips the
        // upload.
        m_Width = m_Height = m_Depth = 0;
        m_MipCount = 1;
        return false;
    }
    m_MipCount = stored.mipCount;
    // Widened to 64 bits before the extra pixel is added, so a byte count near the 32-bit limit
    // cannot wrap.
    m_Data = AllocateVolume(uint64_t(stored.byteCount) + GetBytesPerPixel(m_Format));
    if (m_Data == nullptr)
        return false;
    m_DataSize = stored.byteCount;
    SetTexelSize(1.0f / m_Width, 1.0f / m_Height);
    return true;
}
