// Script access to a Texture2D's pixels.

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Textures/ImageEncode.h"
#include "Runtime/Textures/ImagePixels.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/PixelAccess.h"
#include "Runtime/Textures/ReadbackRectangle.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>

namespace
{
// Reads, writes and encodes the pixels a texture keeps in memory. Calls that touch pixels pass
// CheckReadable first, because the later checks use m_TexData without testing it for null; the
// encoders test it in GetEncodableLevel instead. Writers then make the shared block unique and
// only afterwards take an address or image view, since the block may be another one by then.
// SetPixels and GetPixels work on raw level bytes found by GetLevelBytes, while the other calls go
// through an ImageReference. None of them calls UploadTexture itself, so a caller follows its
// writes with Apply.
constexpr const char* kUnsupportedFormat =
    "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float formats";

void ReportError(const Texture2D& texture, const std::string& message)
{
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError, texture.GetInstanceID());
}

// RGBA32 is not among the accepted formats, so ReadPixels turns such a texture away although
// SetPixels32ForMip takes its source in that format.
bool IsReadPixelsFormat(int32_t format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
    case kTexFormatRGB24:
    case kTexFormatARGB32:
    case kTexFormatARGBFloat:
    case kTexFormatRGBAHalf:
    case kTexFormatRGBAFloat:
        return true;
    default:
        return false;
    }
}
} // namespace

// Decides by the pixels present, not by m_IsReadable: a texture marked unreadable still passes
// while its block holds bytes. The flag only picks the message. True guarantees a non-null
// m_TexData, which the callers rely on.
bool Texture2D::CheckReadable() const
{
    if (m_TexData != nullptr && m_TexData->GetDataSize() != 0)
        return true;
    std::string message;
    if (m_TexData != nullptr)
        message = FormatString("Texture '%s' is degenerate (dimensions %dx%d)", GetName(), m_DataWidth,
                               m_DataHeight);
    else if (m_IsReadable)
        message = FormatString("Texture '%s' has no data", GetName());
    else
        message =
            FormatString("Texture '%s' is not readable, the texture memory can not be accessed from scripts. "
                         "You can make the texture readable in the Texture Import Settings.",
                         GetName());
    ReportLogMessageOnce(message, kLogModeError, GetInstanceID());
    return false;
}

// Images lie one after another, each GetImageSize() bytes long with its mip levels included: with
// an image size of 84, image 2 starts at byte 168. The pointer belongs to the block current at
// this moment, so fetch it again after anything that replaces the pixel data.
uint8_t* Texture2D::GetWritableImageData(int imageIndex)
{
    SharedTextureData::MakeUnique(m_TexData);
    if (m_TexData == nullptr || m_TexData->GetData() == nullptr || imageIndex < 0 ||
        imageIndex >= m_TexData->GetImageCount())
        return nullptr;
    return m_TexData->GetData() + static_cast<size_t>(imageIndex) * m_TexData->GetImageSize();
}

bool Texture2D::GetWritableImageReference(ImageReference& image, int imageIndex, int mip)
{
    SharedTextureData::MakeUnique(m_TexData);
    // GetImageReference judges the image index and mip here; a refusal is logged below, so callers
    // just return.
    if (m_TexData != nullptr && m_TexData->GetImageReference(image, imageIndex, mip))
        return true;
    ReportLogMessage(IsCompressedTextureFormat(EffectiveFormat()) ? kUnsupportedFormat
                                                                  : "Unable to retrieve image reference",
                     0, "", 0, kLogModeError, GetInstanceID());
    return false;
}

// Changes level 0 only; the smaller levels keep their old content until the mips are rebuilt. x
// and y are handed on unchecked, together with whether the wrap mode is 1, which is clamp.
void Texture2D::SetPixel(int imageIndex, int x, int y, const ColorRGBAf& color)
{
    if (!CheckReadable())
        return;
    const int imageCount = m_TexData->GetImageCount();
    if (imageIndex < 0 || imageIndex >= imageCount)
    {
        ReportLogMessage(
            FormatString("SetPixel called on an undefined image (valid values are 0 - %d", imageCount - 1)
                .c_str(),
            0, "", 0, kLogModeError, GetInstanceID());
        return;
    }
    ImageReference image;
    if (GetWritableImageReference(image, imageIndex, 0))
        SetImagePixel(image, x, y, m_TextureSettings.m_WrapMode == 1, color);
}

void Texture2D::SetPixels32ForMip(int mip, const ColorRGBA32* pixels, int pixelCount)
{
    if (!CheckReadable())
        return;
    ImageReference level;
    // The buffer must cover the whole level: for a 64x32 texture, mip 1 is 32x16 and needs exactly
    // 512 pixels. A wrong count or null buffer returns silently, and the product is taken in 64
    // bits so it can't overflow.
    if (!GetWritableImageReference(level, 0, mip) || pixels == nullptr ||
        int64_t(pixelCount) != int64_t(level.GetWidth()) * level.GetHeight())
        return;
    // A buffer inside the texture's own pixels is read before it is
    // overwritten: the blitter copies a source overlapping its destination.
    const ImageReference buffer(level.GetWidth(), level.GetHeight(), level.GetWidth() * 4, kTexFormatRGBA32,
                                const_cast<ColorRGBA32*>(pixels));
    ImageReference::BlitImage(level, buffer, 0);
}

// Where a level of an image starts and how many of the pixel block's bytes it
// may use (the format's size of the level, cut to the block).
bool Texture2D::GetLevelBytes(int imageIndex, int mip, uint8_t*& pixels, size_t& bytes, int& width,
                              int& height) const
{
    const int32_t format = m_TexData->GetFormat();
    // Shifting an int by 32 or more is undefined, hence the cap. A side never drops below 1: level
    // 2 of an 8x2 texture is 2x1.
    const int shift = std::min(mip, 31);
    width = std::max(m_TexData->GetWidth() >> shift, 1);
    height = std::max(m_TexData->GetHeight() >> shift, 1);
    // Skips the levels before this one, then the whole images before this image. In a 4x4 RGBA32
    // texture with three levels (64, 16 and 4 bytes), level 2 of image 1 starts at 80 + 84 = 164.
    const size_t offset = static_cast<size_t>(CalculateMipMapsSize(m_TexData->GetWidth(),
                                                                   m_TexData->GetHeight(), format, mip)) +
                          static_cast<size_t>(imageIndex) * static_cast<size_t>(m_TexData->GetImageSize());
    // Rejecting an offset at or past the end also keeps the subtraction below from wrapping
    // around.
    if (m_TexData->GetData() == nullptr || offset >= m_TexData->GetDataSize())
        return false;
    pixels = m_TexData->GetData() + offset;
    bytes = std::min(static_cast<size_t>(CalculateImageSize(width, height, format)),
                     m_TexData->GetDataSize() - offset);
    return true;
}

// The mip and image checks of the rectangle calls; `call` names the call in
// the image message.
bool Texture2D::CheckLevel(int mip, int imageIndex, const char* call) const
{
    // Needs a non-null m_TexData, so it runs after CheckReadable.
    if (mip < 0 || mip >= m_TexData->GetMipCount())
    {
        ReportError(*this, "Invalid mip level");
        return false;
    }
    const int imageCount = m_TexData->GetImageCount();
    if (imageIndex < 0 || imageIndex >= imageCount)
    {
        ReportError(*this, FormatString("%s called on an undefined image (valid values are 0 - %d", call,
                                        imageCount - 1));
        return false;
    }
    return true;
}

void Texture2D::SetPixels(int x, int y, int width, int height, int colorCount, const ColorRGBAf* colors,
                          int mip, int imageIndex)
{
    // An empty rectangle returns before the level check, so a bad mip or image index goes
    // unreported with it.
    if (!CheckReadable() || width == 0 || height == 0 || !CheckLevel(mip, imageIndex, "SetPixels"))
        return;
    // Another holder of the block must not see the write.
    SharedTextureData::MakeUnique(m_TexData);
    uint8_t* pixels = nullptr;
    size_t bytes = 0;
    int levelWidth = 0, levelHeight = 0;
    // Must follow MakeUnique, otherwise the address could lie in the block still shared with
    // others.
    if (GetLevelBytes(imageIndex, mip, pixels, bytes, levelWidth, levelHeight))
        SetImagePixels(pixels, bytes, levelWidth, levelHeight, m_TexData->GetFormat(), x, y, width, height,
                       colorCount, colors);
}

bool Texture2D::GetPixels(int x, int y, int width, int height, int mip, int imageIndex,
                          ColorRGBA32* output) const
{
    // Comes before the empty-rectangle test, so a texture without pixels fails even when nothing
    // is asked for. Reading needs no unique block.
    if (!CheckReadable())
        return false;
    if (width == 0 || height == 0)
        return true;
    if (!CheckLevel(mip, imageIndex, "GetPixels"))
        return false;
    uint8_t* pixels = nullptr;
    size_t bytes = 0;
    int levelWidth = 0, levelHeight = 0;
    return GetLevelBytes(imageIndex, mip, pixels, bytes, levelWidth, levelHeight) &&
           GetImagePixels32(pixels, bytes, levelWidth, levelHeight, m_TexData->GetFormat(), x, y, width,
                            height, output);
}

void Texture2D::ReadPixels(int imageIndex, int sourceX, int sourceY, int width, int height, int destinationX,
                           int destinationY, bool flipVertically, bool rebuildMips)
{
    if (!CheckReadable())
        return;
    // Only the destination's corner has to lie inside the texture; a rectangle reaching past the
    // far edges is cut further down.
    if (destinationX < 0 || destinationY < 0 || destinationX >= m_DataWidth || destinationY >= m_DataHeight)
    {
        ReportError(*this, "Trying to read pixels out of bounds");
        return;
    }
    if (width < 0 || height < 0)
    {
        ReportError(*this, "Negative read pixels rectangle width|height");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    // Reading the back buffer outside a frame is reported, but the call carries on.
    if (!device.IsInsideFrame() &&
        device.GetActiveRenderColorSurface(0) == device.GetBackBufferColorSurface())
        ReportError(
            *this,
            "ReadPixels was called to read pixels from system frame buffer, while not inside drawing frame.");
    const int imageCount = m_TexData->GetImageCount();
    if (imageIndex < 0 || imageIndex >= imageCount)
    {
        ReportError(*this, FormatString("ReadPixels called on undefined image %d (valid values are 0 - %d",
                                        imageIndex, imageCount - 1));
        return;
    }
    if (!IsReadPixelsFormat(EffectiveFormat()))
    {
        ReportError(
            *this,
            "Unsupported texture format for ReadPixels - needs to be ARGB32, RGB24, RGBAFloat or RGBAHalf");
        return;
    }
    // Taken after the checks, so a rejected call doesn't copy a shared block.
    ImageReference level;
    if (!GetWritableImageReference(level, imageIndex, 0))
        return;
    // The destination keeps only what fits in the texture.
    ClipReadbackOrigin(sourceX, sourceY, width, height);
    // With a 256 wide texture and destinationX 200, a width of 100 becomes 56.
    width = std::min(width, m_DataWidth - destinationX);
    height = std::min(height, m_DataHeight - destinationY);
    // Clipping can leave nothing to read; the mip rebuild below still runs then.
    if (width > 0 && height > 0)
    {
        device.ReadbackImage(level, sourceX, sourceY, width, height, destinationX, destinationY);
        // Flips just the rectangle that was read, leaving the rows around it as they were.
        if (flipVertically)
            ImageReference::FlipImageY(
                ImageReference::ClipImage(level, destinationX, destinationY, width, height));
    }
    // Comes last because the smaller levels are filtered from level 0.
    if (rebuildMips && HasMipMap())
        RebuildMipMap();
}

bool Texture2D::GetEncodableLevel(ImageReference& level) const
{
    // Tested before the pixels are looked up, so a compressed texture gets the format message even
    // when it holds no pixels.
    if (IsCompressedTextureFormat(EffectiveFormat()))
    {
        ReportError(*this, kUnsupportedFormat);
        return false;
    }
    if (m_TexData == nullptr || !m_TexData->GetImageReference(level, 0, 0))
    {
        ReportError(*this, "Unable to retrieve image reference");
        return false;
    }
    return true;
}

bool Texture2D::EncodeToPNG(std::vector<uint8_t>& output) const
{
    ImageReference level;
    // The reason is already logged by GetEncodableLevel; the message below covers only a failing
    // coder.
    if (!GetEncodableLevel(level))
        return false;
    if (EncodeImageToPNG(level, output))
        return true;
    ReportLogMessage("Failed to encode to PNG", 0, "", 0, kLogModeError);
    return false;
}

bool Texture2D::EncodeToJPG(std::vector<uint8_t>& output, int quality) const
{
    ImageReference level;
    if (!GetEncodableLevel(level))
        return false;
    if (EncodeImageToJPG(level, output, quality))
        return true;
    ReportLogMessage("Failed to encode to JPG", 0, "", 0, kLogModeError);
    return false;
}
