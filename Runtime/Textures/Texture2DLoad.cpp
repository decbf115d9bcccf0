// Reading a Texture2D: the size fields come from outside bytes, so they are
// checked against each other and against InitTexture's limits before any pixel
// memory is taken; the memory then matches the bytes actually stored.

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace
{
constexpr int kMaxStoredSide = 16384;
// A Texture2D holds one image, a cubemap six.
constexpr int kMaxStoredImages = 6;

template <int Bytes>
void SwapUnits(uint8_t* data, size_t size)
{
    for (size_t offset = 0; offset + Bytes <= size; offset += Bytes)
        std::reverse(data + offset, data + offset + Bytes);
}
} // namespace

bool Texture2D::PrepareLoadedPixels(const StoredImage& stored)
{
    ReleasePixelData();
    DeleteDeviceTextures();
    const int fullChain = CalculateMipCount(stored.width, stored.height, 1);
    const bool sizesValid = stored.width >= 0 && stored.width <= kMaxStoredSide && stored.height >= 0 &&
                            stored.height <= kMaxStoredSide && IsAcceptedTextureFormat(stored.format) &&
                            stored.imageCount >= 1 && stored.imageCount <= kMaxStoredImages &&
                            stored.mipCount >= 1 && stored.mipCount <= std::max(fullChain, 1);
    const int64_t total = int64_t(stored.imageSize) * stored.imageCount;
    const bool bytesValid =
        sizesValid &&
        stored.imageSize >=
            CalculateMipMapsSize(stored.width, stored.height, stored.format, stored.mipCount) &&
        stored.imageSize <= CalculateMipMapsSize(stored.width, stored.height, stored.format, fullChain) &&
        total + GetBytesPerPixel(stored.format) <= INT_MAX &&
        (stored.byteCount == 0 || stored.byteCount == static_cast<uint64_t>(total));
    if (!bytesValid)
    {
        ReportLogMessage(
            FormatString("Texture '%s' has inconsistent image fields: %dx%d, format %d, %d mips, image "
                         "size %d, %d images, %u bytes stored",
                         GetName(), stored.width, stored.height, stored.format, stored.mipCount,
                         stored.imageSize, stored.imageCount, stored.byteCount)
                .c_str(),
            0, "", 0, kLogModeError, GetInstanceID());
        m_DataWidth = m_DataHeight = m_GLWidth = m_GLHeight = 0;
        m_StoredFormat = stored.format;
        m_MipCount = 1;
        SetTexelSize(1.0f, 1.0f);
        return false;
    }
    m_DataWidth = stored.width;
    m_DataHeight = stored.height;
    m_StoredFormat = stored.format;
    const bool mipMaps = stored.mipCount > 1;
    m_GLWidth = GetGLSize(stored.width, mipMaps, stored.format);
    m_GLHeight = GetGLSize(stored.height, mipMaps, stored.format);
    m_MipCount = stored.mipCount;
    // Without stored bytes (pixels kept in a stream) there is nothing to hold.
    const bool allocate = stored.byteCount != 0;
    CreatePixelData(stored.imageSize, stored.imageCount, stored.mipCount, false, allocate);
    SetTexelSize(m_GLWidth > 0 ? 1.0f / m_GLWidth : 1.0f, m_GLHeight > 0 ? 1.0f / m_GLHeight : 1.0f);
    UpdatePowerOfTwo();
    if (allocate && m_TexData->GetData() == nullptr)
    {
        ReleasePixelData();
        return false;
    }
    return allocate;
}

void Texture2D::SwapLoadedPixels()
{
    uint8_t* data = m_TexData->GetData();
    const size_t size = m_TexData->GetDataSize();
    switch (m_TexData->GetFormat())
    {
    case kTexFormatARGB4444:
    case kTexFormatRGB565:
    case kTexFormatRGBA4444:
        SwapUnits<2>(data, size);
        break;
    case kTexFormatARGBFloat:
        SwapUnits<4>(data, size);
        break;
    default:
        break;
    }
}

bool Texture2D::CanUploadStreamAsStored() const
{
    const bool cube = GetDimension() == 4;
    if (GetDimension() != 2 && !cube)
        return false;
    // The device sizes every face from the width.
    if (cube && (m_TexData->GetImageCount() != 6 || m_GLWidth != m_GLHeight))
        return false;
    // The uploader sends the stored bytes as they are: a texture the device
    // samples at another size needs its pixels converted first.
    if (m_GLWidth != m_DataWidth || m_GLHeight != m_DataHeight)
        return false;
    return GetStreamedTextureUploader() != nullptr;
}

void Texture2D::QueueStreamUpload(StreamedTextureUploader& uploader)
{
    StreamedTextureUpload upload;
    upload.texture = m_TexID;
    upload.path = ResolvedStreamPath();
    upload.name = GetName();
    upload.offset = m_StreamData.offset;
    upload.imageSize = static_cast<uint64_t>(m_TexData->GetImageSize());
    upload.imageCount = m_TexData->GetImageCount();
    upload.width = m_DataWidth;
    upload.height = m_DataHeight;
    upload.format = m_StoredFormat;
    int mipCount = HasMipMap() ? CalculateMipCount(m_DataWidth, m_DataHeight, 1) : 1;
    // Never more levels than the image's bytes hold, as for a direct upload.
    while (mipCount > 1 && CalculateMipMapsSize(m_DataWidth, m_DataHeight, m_StoredFormat, mipCount) >
                               m_TexData->GetImageSize())
        --mipCount;
    upload.dimension = GetDimension();
    // Cubes are sent with their own level count and clamp at the edges, as a
    // direct cube upload does.
    const bool cube = upload.dimension == 4;
    if (cube)
        m_TextureSettings.m_WrapMode = 1;
    upload.mipCount = cube ? m_MipCount : mipCount;
    upload.usage = m_UsageMode;
    upload.colorSpace = GetSRGBFlag();
    upload.filter = m_TextureSettings.m_FilterMode;
    upload.wrap = m_TextureSettings.m_WrapMode;
    upload.anisotropy = GetEffectiveAniso();
    upload.mipBias = m_TextureSettings.m_MipBias;
    upload.shadowSampling = GetShadowSamplingMode();
    const uint32_t deviceFlag4 = !cube && (m_CreationFlags & kTextureCreateUploadFlag4) != 0 ? 4u : 0u;
    upload.uploadFlags = 1u | deviceFlag4 | (m_Uploaded ? 0u : 2u);
    upload.mipLimit = GetGlobalMipLimit();
    m_Uploaded = true;
    m_StreamUpload = uploader.Queue(upload);
}

std::string Texture2D::ResolvedStreamPath() const
{
    return GetPersistentManagerPtr() != nullptr ? GetPersistentManager().RemapPath(m_StreamData.path.c_str())
                                                : ResolveFilePath(m_StreamData.path.c_str());
}

bool Texture2D::ReadStreamedPixels()
{
    const int imageSize = m_TexData->GetImageSize();
    const int imageCount = m_TexData->GetImageCount();
    const uint64_t size = uint64_t(imageSize) * uint64_t(imageCount);
    // The claimed size comes from the texture's own fields: memory is taken
    // only once the stream is seen to hold that many bytes.
    FileAccessor file;
    if (!file.Open(ResolvedStreamPath().c_str(), FileOpenMode::Read) || file.Size() < m_StreamData.offset ||
        file.Size() - m_StreamData.offset < size)
    {
        ReleasePixelData();
        return false;
    }
    CreatePixelData(imageSize, imageCount, m_MipCount, false, true);
    uint8_t* pixels = m_TexData->GetData();
    uint64_t read = 0;
    if (pixels != nullptr && file.ReadAt(m_StreamData.offset, size, pixels, &read) && read == size)
        return true;
    ReleasePixelData();
    return false;
}

void Texture2D::FinishLoad()
{
    m_StreamUpload = StreamedUploadHandle{};
    if (m_StreamData.path.empty())
        return;
    // Inconsistent image fields were reported as they were read.
    if (m_TexData == nullptr)
        return;
    if (CanUploadStreamAsStored())
    {
        QueueStreamUpload(*GetStreamedTextureUploader());
        return;
    }
    // What the uploader cannot send as stored is read now and goes up at
    // awake as any loaded texture's pixels do.
    if (ReadStreamedPixels())
        return;
    ReportLogMessage(FormatString("Texture '%s' keeps its pixels in the stream '%s', which cannot be loaded: "
                                  "the stream does not hold them",
                                  GetName(), m_StreamData.path.c_str())
                         .c_str(),
                     0, "", 0, kLogModeError, GetInstanceID());
}
