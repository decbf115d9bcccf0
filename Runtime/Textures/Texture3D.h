#pragma once

#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <type_traits>

// A volume texture: every level of every slice in one buffer of its own
// (largest level first, each level's slices back to back), uploaded as one
// volume texture when the device has them. It always keeps its pixels.
class Texture3D : public Texture
{
    ORVEX_DECLARE_CLASS(Texture3D, Texture, ClassID::Texture3D, false)
    ORVEX_DECLARE_SERIALIZE(Texture3D)
public:
    Texture3D(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}
    ~Texture3D() override;

    int GetDimension() const override { return 3; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    void UnloadFromDevice(bool forceUnloadAll) override;
    void ReloadToDevice() override;
    bool CopyToImage(const ImageReference& image, int blitMode, bool matchMipToTarget,
                     int imageIndex) const override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Cleanup() override;
    void Reset() override;
    size_t GetRuntimeMemorySize() const override { return m_DataSize; }

    // Power-of-two sides up to 2048, formats 1 to 9; fewer than 2^31 bytes.
    // A refused call leaves the texture as it was.
    bool InitTexture(int width, int height, int depth, int32_t format, bool mipMaps);
    // Optionally rebuilds the mips, then uploads.
    void UpdateImageData(bool rebuildMips);
    void UploadTexture(bool force);

    int GetDepth() const { return m_Depth; }
    int32_t GetFormat() const { return m_Format; }
    uint8_t* GetImageDataPointer() const { return m_Data; }
    uint32_t GetDataSize() const { return m_DataSize; }
    bool IsUploaded() const { return m_Uploaded; }

private:
    struct StoredVolume
    {
        int32_t mipCount = 1;
        uint32_t storedDataSize = 0;
        uint32_t byteCount = 0;
    };
    void FreeBuffer();
    void DeleteDeviceTexture();
    // Checks the read fields against each other and takes a buffer for the
    // stored bytes; false (the texture left empty, an error logged) on a mismatch.
    bool PrepareLoadedPixels(const StoredVolume& stored);

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Depth = 0;
    int32_t m_Format = kTexFormatARGB32;
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    bool m_Uploaded = false;
};

template <class TransferFunction>
void Texture3D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        StoredVolume stored{m_MipCount, m_DataSize, m_DataSize};
        transfer.Transfer(m_Width, "m_Width", 16);
        transfer.Transfer(m_Height, "m_Height", 16);
        transfer.Transfer(m_Depth, "m_Depth", 16);
        transfer.Transfer(m_Format, "m_Format");
        transfer.Transfer(stored.mipCount, "m_MipCount", 16);
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            if (transfer.IsStoredVersionAtMost(1))
            {
                bool mipMap = false;
                transfer.Transfer(mipMap, "m_MipMap");
                stored.mipCount = mipMap ? CalculateMipCount(m_Width, m_Height, m_Depth) : 1;
            }
        }
        transfer.Align();
        transfer.Transfer(stored.storedDataSize, "m_DataSize", 16);
        transfer.Transfer(m_TextureSettings, "m_TextureSettings");
        transfer.TransferTypelessData("image data", stored.byteCount, 1);
        if constexpr (TransferFunction::IsReading())
        {
            const bool prepared = PrepareLoadedPixels(stored);
            transfer.TransferTypelessDataData(stored.byteCount, prepared ? m_Data : nullptr);
        }
        else
            transfer.TransferTypelessDataData(stored.byteCount, m_Data);
    }
}
