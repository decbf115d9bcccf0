#pragma once

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Serialize/StreamingInfo.h"
#include "Runtime/Textures/SharedTextureData.h"
#include "Runtime/Textures/StreamedTextureUpload.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <type_traits>
#include <vector>

// Creation flags of Texture2D::InitTexture.
enum TextureCreationFlags : uint32_t
{
    kTextureCreateMipMaps = 1u << 0,
    kTextureCreateUploadFlag4 = 1u << 3, // passed to the device as upload flag 4
    kTextureCreateNoFill = 1u << 4,      // new pixel data is not filled with 0xCD
    kTextureCreateKeepDevice = 1u << 5,  // re-initialising keeps the device textures
    kTextureCreateNoPixels = 1u << 6,    // a native texture: no pixel data
};

// A two-dimensional texture: its pixels (every image and level) in a shared
// block, uploaded as they are, or padded and filtered to a size the device
// samples. A second device id holds the padded, unscaled copy. Readable
// textures keep their pixels for scripts; the others drop them after upload.
class Texture2D : public Texture
{
    ORVEX_DECLARE_CLASS(Texture2D, Texture, ClassID::Texture2D, false)
    ORVEX_DECLARE_SERIALIZE(Texture2D)
public:
    Texture2D(MemLabelId label, ObjectCreationMode mode);
    ~Texture2D() override;

    // Texture
    int GetDimension() const override { return m_TextureDimension; }
    TextureID GetUnscaledTextureID() const override { return m_UnscaledUploaded ? m_UnscaledTexID : m_TexID; }
    int GetDataWidth() const override { return m_DataWidth; }
    int GetDataHeight() const override { return m_DataHeight; }
    bool IsNonPowerOfTwoUsable() const override;
    int GetGLWidth() const override { return m_GLWidth; }
    int GetGLHeight() const override { return m_GLHeight; }
    void ApplySettings() override;
    void UnloadFromDevice(bool forceUnloadAll) override;
    void ReloadToDevice() override;
    bool CopyToImage(const ImageReference& image, int blitMode, bool matchMipToTarget,
                     int imageIndex) const override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Cleanup() override;
    void Reset() override;

    virtual void UploadTexture(bool force);
    int32_t GetStoredFormat() const { return m_StoredFormat; }
    // width, height: 1 to 16384; mipCount -1 for the whole chain (with the
    // mip-map flag). False, with an error, for an invalid size or format;
    // silently for sizes that overflow.
    virtual bool InitTexture(int width, int height, int32_t format, uint32_t creationFlags,
                             int imageCount = 1, int mipCount = -1, intptr_t nativeTexture = 0);
    void RebuildMipsAndUpload()
    {
        RebuildMipMap();
        UploadTexture(false);
    }
    void Reupload() { UploadTexture(false); }
    virtual void RebuildMipMap();

    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    bool IsReadable() const { return m_IsReadable; }
    void SetReadable(bool readable) { m_IsReadable = readable; }
    // Not readable from now on: the pixels go after the next upload.
    void MakeNoLongerReadable()
    {
        m_IsReadable = false;
        m_MadeUnreadable = true;
    }
    bool IsUploaded() const { return m_Uploaded; }
    bool IsUnscaledUploaded() const { return m_UnscaledUploaded; }
    TextureID GetUnscaledTextureIDField() const { return m_UnscaledTexID; }
    // The format scripts see: the pixels', else the stored one (-1 reads as 5).
    int32_t GetTextureFormat() const;
    int GetImageCount() const { return m_TexData != nullptr ? m_TexData->GetImageCount() : 0; }
    const SharedTextureData* GetSharedTextureData() const { return m_TexData; }
    const StreamingInfo& GetStreamData() const { return m_StreamData; }
    // The upload of pixels kept in a stream, queued by the last read (null
    // request when none was).
    StreamedUploadHandle GetStreamUploadHandle() const { return m_StreamUpload; }
    // Where the pixels are kept from now on: written objects store none of
    // their own but name this range (an empty path stores them again).
    void SetStreamData(const StreamingInfo& stream) { m_StreamData = stream; }

    // Pixel access for scripts (errors name the texture's instance).
    void SetPixel(int imageIndex, int x, int y, const ColorRGBAf& color);
    // A rectangle of one level of one image, colours row by row from row y;
    // nothing for an empty rectangle.
    void SetPixels(int x, int y, int width, int height, int colorCount, const ColorRGBAf* colors, int mip,
                   int imageIndex);
    // Reads a rectangle of one level (compressed blocks decoded where they
    // can be); true at once for an empty rectangle.
    bool GetPixels(int x, int y, int width, int height, int mip, int imageIndex, ColorRGBA32* output) const;
    void SetPixels32ForMip(int mip, const ColorRGBA32* pixels, int pixelCount);
    // Reads a rectangle of the current target into level 0 of the image at
    // the destination: a source left of or below the target loses what lies
    // outside, the rest is cut to the texture; flipped when asked. The caller
    // applies.
    void ReadPixels(int imageIndex, int sourceX, int sourceY, int width, int height, int destinationX,
                    int destinationY, bool flipVertically, bool rebuildMips);
    // Level 0 of image 0 as a file; false, logged, for compressed pixels or
    // when the coder fails.
    bool EncodeToPNG(std::vector<uint8_t>& output) const;
    bool EncodeToJPG(std::vector<uint8_t>& output, int quality) const;
    // Makes the pixels unique and gives the first byte of an image (its level
    // 0), or null without pixels.
    uint8_t* GetWritableImageData(int imageIndex);
    // Makes the pixels unique and gives a view of one level of one image.
    bool GetWritableImageReference(ImageReference& image, int imageIndex, int mip);

    // The device-side size of one dimension: aligned to the format's blocks and
    // rounded to a power of two where the device needs it.
    static int GetGLSize(int size, bool mipMaps, int32_t format);
    // Formats a texture may be created or loaded in.
    static bool IsAcceptedTextureFormat(int32_t format);

protected:
    // Makes new pixel data for the current size and format (released first).
    void CreatePixelData(int imageSize, int imageCount, int mipCount, bool fill, bool allocate);
    void ReleasePixelData() { SharedTextureData::Release(m_TexData); }
    void DeleteDeviceTextures();
    void UpdatePowerOfTwo();
    bool CheckReadable() const;
    // The mip and image checks of the rectangle calls, reported naming `call`.
    bool CheckLevel(int mip, int imageIndex, const char* call) const;
    // Where a level of an image starts and the bytes of the block it may use.
    bool GetLevelBytes(int imageIndex, int mip, uint8_t*& pixels, size_t& bytes, int& width,
                       int& height) const;
    bool GetEncodableLevel(ImageReference& level) const;
    void MarkUploaded() { m_Uploaded = true; }
    int32_t EffectiveFormat() const;
    // False without mips, and (with an error) for compressed formats.
    bool HasRebuildableMips() const;
    // Levels 1 and up of every image, filtered from level 0 in place.
    void RebuildLevelsOfEveryImage();

    SharedTextureData* m_TexData = nullptr;
    int32_t m_TextureDimension = 0;
    int32_t m_DataWidth = 0;
    int32_t m_DataHeight = 0;
    int32_t m_StoredFormat = -1;
    int32_t m_GLWidth = 0;
    int32_t m_GLHeight = 0;
    uint32_t m_CreationFlags = 0;
    bool m_PowerOfTwo = true;
    bool m_Uploaded = false;
    bool m_UnscaledUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_MadeUnreadable = false;
    TextureID m_UnscaledTexID = 0;
    StreamingInfo m_StreamData;
    StreamedUploadHandle m_StreamUpload;

private:
    struct UploadBlocks
    {
        SharedTextureData* upload = nullptr;
        SharedTextureData* unscaled = nullptr;
    };
    UploadBlocks GetDataForUpload();
    void UploadBlock(TextureID id, SharedTextureData& block, uint32_t flags);

    // The serialized image fields, checked against each other after a read.
    struct StoredImage
    {
        int32_t width = 0;
        int32_t height = 0;
        int32_t imageSize = 0;
        int32_t format = 0;
        int32_t mipCount = 1;
        int32_t imageCount = 1;
        uint32_t byteCount = 0;
    };
    // Validates what a read found and makes the pixel data it describes;
    // false (the texture left empty, an error logged) on any mismatch.
    bool PrepareLoadedPixels(const StoredImage& stored);
    void SwapLoadedPixels();
    void FinishLoad();
    // The stream's pixels may go to the device through the uploader as they
    // are stored.
    bool CanUploadStreamAsStored() const;
    void QueueStreamUpload(StreamedTextureUploader& uploader);
    // The stream's pixels read at once into pixel data of the stored size;
    // false (nothing kept) when the stream does not hold them.
    bool ReadStreamedPixels();
    std::string ResolvedStreamPath() const;
};

template <class TransferFunction>
void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        SharedTextureData::MakeUnique(m_TexData);
        return;
    }
    else
    {
        StoredImage stored;
        if constexpr (TransferFunction::IsReading())
            SharedTextureData::MakeUnique(m_TexData);
        else if (m_TexData != nullptr)
        {
            stored.width = m_TexData->GetWidth();
            stored.height = m_TexData->GetHeight();
            stored.imageSize = m_TexData->GetImageSize();
            stored.format = m_TexData->GetFormat();
            stored.mipCount = m_TexData->GetMipCount();
            stored.imageCount = m_TexData->GetImageCount();
            stored.byteCount =
                m_StreamData.path.empty() ? static_cast<uint32_t>(m_TexData->GetDataSize()) : 0u;
        }
        else
            stored.format = m_StoredFormat;
        transfer.Transfer(stored.width, "m_Width", 16);
        transfer.Transfer(stored.height, "m_Height", 16);
        transfer.Transfer(stored.imageSize, "m_CompleteImageSize", 16);
        transfer.Transfer(stored.format, "m_TextureFormat", 1);
        transfer.Transfer(stored.mipCount, "m_MipCount", 16);
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            if (transfer.IsStoredVersionAtMost(1))
            {
                bool mipMap = false;
                transfer.Transfer(mipMap, "m_MipMap");
                stored.mipCount = mipMap ? CalculateMipCount(GetGLSize(stored.width, true, stored.format),
                                                             GetGLSize(stored.height, true, stored.format), 1)
                                         : 1;
            }
        }
        transfer.Transfer(m_IsReadable, "m_IsReadable");
        transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", 16);
        transfer.Align();
        transfer.Transfer(stored.imageCount, "m_ImageCount", 16);
        transfer.Transfer(m_TextureDimension, "m_TextureDimension", 1);
        transfer.Transfer(m_TextureSettings, "m_TextureSettings");
        transfer.Transfer(m_UsageMode, "m_LightmapFormat");
        transfer.Transfer(m_ColorSpace, "m_ColorSpace");
        transfer.TransferTypelessData("image data", stored.byteCount, 1);
        if constexpr (TransferFunction::IsReading())
        {
            const bool prepared = PrepareLoadedPixels(stored);
            transfer.TransferTypelessDataData(stored.byteCount, prepared ? m_TexData->GetData() : nullptr);
            if (prepared &&
                (std::is_same_v<TransferFunction, SwappedStreamReadTransfer> || transfer.IsOtherByteOrder()))
                SwapLoadedPixels();
        }
        else
            transfer.TransferTypelessDataData(stored.byteCount,
                                              m_TexData != nullptr ? m_TexData->GetData() : nullptr);
        transfer.Transfer(m_StreamData, "m_StreamData");
        if constexpr (TransferFunction::IsReading())
            FinishLoad();
    }
}
