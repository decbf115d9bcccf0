/*
 * Narrows the 2D texture's creation, upload and mip rebuilding to six square faces held in one
 * pixel buffer. InitTexture settles the size and the image count, and the other two check the face
 * count again before they touch the pixels. A failed check is logged and leaves the work undone,
 * so callers see no exception.
 */
#include "Runtime/Textures/Cubemap.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <bit>

ORVEX_IMPLEMENT_SERIALIZE(Cubemap)

namespace
{
constexpr int kCubeFaceCount = 6;

bool IsPowerOfTwo(int value)
{
    // The sign test must come first: the lowest negative int turns into a single set bit when cast
    // to unsigned and would pass as a power of two.
    return value > 0 && std::has_single_bit(static_cast<uint32_t>(value));
}
} // namespace

bool Cubemap::InitTexture(int width, int height, int32_t format, uint32_t creationFlags, int, int mipCount,
                          intptr_t nativeTexture)
{
    // Both checks run before the base class is called, so a refused size changes nothing here. A
    // 64x32 request passes this one and fails the next.
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height))
    {
        ReportLogMessage("Texture has non-power of two size", 0, "", 0, kLogModeError, GetInstanceID());
        return false;
    }
    if (width != height)
    {
        ReportLogMessage("Cubemap faces must be square", 0, "", 0, kLogModeError, GetInstanceID());
        return false;
    }
    return Texture2D::InitTexture(width, width, format, creationFlags, kCubeFaceCount, mipCount,
                                  nativeTexture);
}

void Cubemap::UploadTexture(bool force)
{
    // The null test has to stay first, since the next term dereferences m_TexData.
    const bool sixSquareFaces =
        m_TexData != nullptr && m_TexData->GetImageCount() == kCubeFaceCount && m_GLWidth == m_GLHeight;
    if (!sixSquareFaces)
        ReportLogMessage("GetGLWidth() != GetGLHeight() || GetImageCount() != 6", 0, "", 0, kLogModeError);
    // The device sizes each face from the width: fewer faces, or faces that
    // are not square, would make it read past the pixels.
    GfxDevice* device = Device();
    if (!sixSquareFaces || m_TexData->GetData() == nullptr || device == nullptr)
        return;
    // The reference added after this is paired with ReleaseSharedTextureData below; a return
    // placed between the two would leave it unbalanced.
    SharedTextureData::MakeUnique(m_TexData);
    m_TexData->AddRef();
    // The flags are 3 for a forced or first upload and 1 for a repeat, so m_Uploaded must be read
    // before MarkUploaded runs.
    const uint32_t flags = force || !m_Uploaded ? 3u : 1u;
    const size_t faceBytes = static_cast<size_t>(m_TexData->GetImageSize());
    device->UploadTextureCube(m_TexID, m_TexData->GetData(), faceBytes * kCubeFaceCount, faceBytes, m_GLWidth,
                              m_TexData->GetFormat(), m_MipCount, flags, GetSRGBFlag());
    device->ReleaseSharedTextureData(*m_TexData);
    RegisterTextureID(m_TexID, this);
    // Replaces whatever wrap mode was set before, and must precede ApplySettings to take effect in
    // this upload.
    m_TextureSettings.m_WrapMode = 1;
    ApplySettings();
    MarkUploaded();
    device->SetTextureName(m_TexID, GetName());
    if (!m_IsReadable)
        ReleasePixelData();
}

void Cubemap::RebuildMipMap()
{
    if (!HasRebuildableMips())
        return;
    if (m_TexData == nullptr || m_TexData->GetData() == nullptr ||
        m_TexData->GetImageCount() != kCubeFaceCount)
    {
        ReportLogMessage("Cubemap must have 6 faces", 0, "", 0, kLogModeError, GetInstanceID());
        return;
    }
    RebuildLevelsOfEveryImage();
}
