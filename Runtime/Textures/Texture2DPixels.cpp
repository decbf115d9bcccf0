// Script access to a Texture2D's pixels.

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/PixelAccess.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/FormatString.h"

namespace
{
constexpr const char* kUnsupportedFormat =
    "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float formats";
}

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
    if (m_TexData != nullptr && m_TexData->GetImageReference(image, imageIndex, mip))
        return true;
    ReportLogMessage(IsCompressedTextureFormat(EffectiveFormat()) ? kUnsupportedFormat
                                                                  : "Unable to retrieve image reference",
                     0, "", 0, kLogModeError, GetInstanceID());
    return false;
}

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
    if (!GetWritableImageReference(level, 0, mip) || pixels == nullptr ||
        int64_t(pixelCount) != int64_t(level.GetWidth()) * level.GetHeight())
        return;
    // A buffer inside the texture's own pixels is read before it is
    // overwritten: the blitter copies a source overlapping its destination.
    const ImageReference buffer(level.GetWidth(), level.GetHeight(), level.GetWidth() * 4, kTexFormatRGBA32,
                                const_cast<ColorRGBA32*>(pixels));
    ImageReference::BlitImage(level, buffer, 0);
}
