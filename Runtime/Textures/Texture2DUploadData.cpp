// Choosing what a Texture2D sends to the device: its own pixels when the device
// samples their size as they are, else a filtered copy at the device size and
// a padded, unscaled one (only the padded one for usage mode 6).

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Textures/Decode/DecompressNativeTextureFormat.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <algorithm>
#include <bit>

namespace
{
// How CopyLevel fits an uncompressed level into its destination: stretched over all of it, or kept
// at its own size with the rest filled from the edges.
enum LevelCopyMode
{
    kScaleLevel,
    kPadLevel,
};

// Rounds up before taking the logarithm, so 100 counts as 128 and gives 7. Sizes below 1 are
// raised to 1 and give 0.
int Log2OfNextPowerOfTwo(int size)
{
    return static_cast<int>(std::bit_width(std::bit_ceil(static_cast<uint32_t>(std::max(size, 1))))) - 1;
}

// The shift stops at 31 because shifting an int by its full width is undefined. The floor of 1
// keeps the short side of a long chain from vanishing: 8x2 at level 2 is 2x1.
int LevelSide(int side, int mip)
{
    return std::max(side >> std::min(mip, 31), 1);
}

// The source level whose size best matches a destination level's.
int MatchingSourceLevel(const SharedTextureData& source, int width, int height)
{
    // The axis that shrinks more decides. For a 100x60 source and a 64x64 level the differences
    // are 7 - 6 = 1 and 6 - 6 = 0, so level 1 (50x30) is taken.
    const int levels = std::max(Log2OfNextPowerOfTwo(source.GetWidth()) - Log2OfNextPowerOfTwo(width),
                                Log2OfNextPowerOfTwo(source.GetHeight()) - Log2OfNextPowerOfTwo(height));
    // An enlarged destination gives a negative difference and uses level 0; a source with too few
    // levels gives its last one.
    return std::clamp(levels, 0, std::max(source.GetMipCount() - 1, 0));
}

// Images lie one after another, each with its whole mip chain. Passing mip as the level count sums
// levels 0 to mip - 1, which is nothing for mip 0.
size_t LevelOffset(const SharedTextureData& data, int image, int mip)
{
    return static_cast<size_t>(image) * static_cast<size_t>(data.GetImageSize()) +
           static_cast<size_t>(
               CalculateMipMapsSize(data.GetWidth(), data.GetHeight(), data.GetFormat(), mip));
}

// A view of a source level; compressed levels are decoded into `decoded`
// (sides rounded up to whole 4x4 blocks, then cut to the level's size).
bool SourceLevelImage(const SharedTextureData& source, int image, int mip, Image& decoded,
                      ImageReference& view)
{
    // An uncompressed level is viewed in place, and `decoded` stays unused.
    if (!IsCompressedTextureFormat(source.GetFormat()))
        return source.GetImageReference(view, image, mip);
    const int width = LevelSide(source.GetWidth(), mip);
    const int height = LevelSide(source.GetHeight(), mip);
    const int paddedWidth = (width + 3) / 4 * 4;
    const int paddedHeight = (height + 3) / 4 * 4;
    decoded.Reinitialize(paddedWidth, paddedHeight, kTexFormatRGBA32);
    const size_t offset = LevelOffset(source, image, mip);
    const size_t levelBytes = static_cast<size_t>(CalculateImageSize(width, height, source.GetFormat()));
    // The level must lie wholly inside the stored data before the decoder may read it.
    if (decoded.GetImageData() == nullptr || offset + levelBytes > source.GetDataSize() ||
        !DecompressNativeTextureFormat(source.GetFormat(), width, height, source.GetData() + offset,
                                       levelBytes, paddedWidth, paddedHeight, decoded.GetImageData()))
        return false;
    // The view points into `decoded`, so the caller must keep that image alive while it uses the
    // view. A 5x3 level is decoded to 8x4 and seen as 5x3.
    view = ImageReference::ClipImage(decoded, 0, 0, width, height);
    return true;
}

// Fills one destination level from the source level closest in size. When the source is empty or a
// level lies out of range it returns without writing, and the destination level keeps what it
// held.
void CopyLevel(const SharedTextureData& source, SharedTextureData& destination, int image, int mip,
               LevelCopyMode mode)
{
    if (source.GetWidth() == 0 || source.GetHeight() == 0)
        return;
    const int width = LevelSide(destination.GetWidth(), mip);
    const int height = LevelSide(destination.GetHeight(), mip);
    const int sourceMip = MatchingSourceLevel(source, width, height);
    // Blocks are copied as blocks, whatever the mode. GetDataForUpload asks for kScaleLevel only
    // with an uncompressed destination, so just the padded copy comes through here.
    if (IsCompressedTextureFormat(destination.GetFormat()))
    {
        const size_t sourceOffset = LevelOffset(source, image, sourceMip);
        const size_t destinationOffset = LevelOffset(destination, image, mip);
        const int sourceWidth = LevelSide(source.GetWidth(), sourceMip);
        const int sourceHeight = LevelSide(source.GetHeight(), sourceMip);
        const size_t sourceBytes =
            static_cast<size_t>(CalculateImageSize(sourceWidth, sourceHeight, source.GetFormat()));
        const size_t destinationBytes =
            static_cast<size_t>(CalculateImageSize(width, height, destination.GetFormat()));
        if (sourceOffset + sourceBytes > source.GetDataSize() ||
            destinationOffset + destinationBytes > destination.GetDataSize())
            return;
        CopyCompressedBlocksPadded(source.GetFormat(), source.GetData() + sourceOffset, sourceBytes,
                                   sourceWidth, sourceHeight, destination.GetData() + destinationOffset,
                                   destinationBytes, width, height, true);
        return;
    }
    ImageReference target;
    ImageReference from;
    Image decoded;
    if (!destination.GetImageReference(target, image, mip) ||
        !SourceLevelImage(source, image, sourceMip, decoded, from))
        return;
    if (mode == kScaleLevel)
    {
        ImageReference::BlitImage(target, from, 2);
        return;
    }
    // Clipping the target to the source's size makes the blit one to one; the pixels outside that
    // area are then filled from the copied edges instead of staying unset.
    ImageReference::BlitImage(ImageReference::ClipImage(target, 0, 0, from.GetWidth(), from.GetHeight()),
                              from, 0);
    ExtendImageEdges(target, from.GetWidth(), from.GetHeight());
}
// The chain is counted from the new size, not from the source: 128x64 with mips gets 8 levels even
// if the source has fewer, and CopyLevel then reuses the last source level.
SharedTextureData* NewGLSizedTextureData(const SharedTextureData& pixels, bool mipMaps, int32_t format)
{
    const int width = Texture2D::GetGLSize(pixels.GetWidth(), mipMaps, format);
    const int height = Texture2D::GetGLSize(pixels.GetHeight(), mipMaps, format);
    const int mipCount = mipMaps ? CalculateMipCount(width, height, 1) : 1;
    const int imageSize = mipMaps ? CalculateMipMapsSize(width, height, format, mipCount)
                                  : CalculateImageSize(width, height, format);
    return SharedTextureData::Create(kMemTexture, width, height, format, imageSize, pixels.GetImageCount(),
                                     mipCount, true, true);
}
} // namespace

Texture2D::UploadBlocks Texture2D::GetDataForUpload()
{
    if (m_TextureDimension == 1)
        m_TextureDimension = 2;
    const int32_t format = EffectiveFormat();
    // PVRTC is compressed but has a block edge of 0; raising it to 1 keeps the remainders below
    // from dividing by zero.
    const int block = IsCompressedTextureFormat(format) ? std::max(GetBlockEdge(format), 1) : 1;
    // A 130x64 DXT1 texture fails this, as 130 % 4 = 2, and is converted even where the device
    // takes sizes that are not powers of two.
    const bool aligned = m_DataWidth % block == 0 && m_DataHeight % block == 0;
    if (aligned && (m_PowerOfTwo || IsNonPowerOfTwoUsable()))
    {
        // One reference for each returned pointer, although both name the same data, so that the
        // receiver can release them separately.
        m_TexData->AddRef();
        m_TexData->AddRef();
        SetTexelSize(1.0f / m_DataWidth, 1.0f / m_DataHeight);
        return {m_TexData, m_TexData};
    }
    const bool padded = m_UsageMode == 6;
    // Blocks cannot be filtered, so the scaled copy of a compressed texture is RGBA32, filled from
    // decoded levels; the padded copy keeps the format.
    const int32_t conversionFormat = IsCompressedTextureFormat(format) ? kTexFormatRGBA32 : format;
    SharedTextureData* scaled =
        padded ? nullptr : NewGLSizedTextureData(*m_TexData, HasMipMap(), conversionFormat);
    SharedTextureData* pad = NewGLSizedTextureData(*m_TexData, HasMipMap(), format);
    for (int image = 0; image < m_TexData->GetImageCount(); ++image)
    {
        // GetGLSize also depends on the format, so the two copies may differ in level count. The
        // loop runs to the longer chain and tests each copy on its own.
        const int levels = std::max(pad->GetMipCount(), scaled != nullptr ? scaled->GetMipCount() : 0);
        for (int mip = 0; mip < levels; ++mip)
        {
            if (scaled != nullptr && mip < scaled->GetMipCount())
                CopyLevel(*m_TexData, *scaled, image, mip, kScaleLevel);
            if (mip < pad->GetMipCount())
                CopyLevel(*m_TexData, *pad, image, mip, kPadLevel);
        }
    }
    if (padded)
    {
        // The padded copy takes the first place, where other modes put the scaled one. The
        // original pixels take the second, hence the added reference.
        m_TexData->AddRef();
        return {pad, m_TexData};
    }
    return {scaled, pad};
}

bool Texture2D::CopyToImage(const ImageReference& image, int blitMode, bool matchMipToTarget,
                            int imageIndex) const
{
    if (m_TexData == nullptr || m_TexData->GetData() == nullptr)
    {
        ReportLogMessage("Texture is not accessible.", 0, "", 0, kLogModeError, GetInstanceID());
        return false;
    }
    if (imageIndex < 0 || imageIndex >= m_TexData->GetImageCount())
        return false;
    // A 64x64 target of a 256x256 texture reads level 2 (8 - 6) when the texture has it; otherwise
    // the last level it has.
    const int mip =
        matchMipToTarget ? MatchingSourceLevel(*m_TexData, image.GetWidth(), image.GetHeight()) : 0;
    ImageReference from;
    Image decoded;
    if (SourceLevelImage(*m_TexData, imageIndex, mip, decoded, from))
        ImageReference::BlitImage(image, from, blitMode);
    return true;
}
