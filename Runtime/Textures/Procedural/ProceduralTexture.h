#pragma once
// The texture that shows one output of a procedural material: its baked
// pixels, a 1 x 1 placeholder, or the generation system's latest result.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Textures/Procedural/GeneratedTexture.h"
#include "Runtime/Textures/Procedural/SubstanceTextureOutput.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class ProceduralMaterial;

// What the device holds when it holds nothing of the texture.
constexpr int32_t kNoUploadedFormat = 62;

struct TextureParameters
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t mipLevels = 0;
    int32_t textureFormat = kNoUploadedFormat;

    static const char* GetTypeString() { return "TextureParameters"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
        transfer.Transfer(mipLevels, "mipLevels");
        transfer.Transfer(textureFormat, "textureFormat");
    }
};

class ProceduralTexture : public Texture
{
    ORVEX_DECLARE_CLASS(ProceduralTexture, Texture, ClassID::ProceduralTexture, false)
    ORVEX_DECLARE_SERIALIZE(ProceduralTexture)
public:
    ProceduralTexture(MemLabelId label, ObjectCreationMode mode);

    // A new texture standing in for `old` in `material`'s properties.
    static ProceduralTexture* CreateFor(const ProceduralTexture& old, ProceduralMaterial& material);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void PrepareAfterRead() override;
    void Cleanup() override;

    int GetDimension() const override { return 2; }
    int GetDataWidth() const override { return m_UploadedWidth; }
    int GetDataHeight() const override { return m_UploadedHeight; }
    bool HasMipMap() const override { return m_UploadedMipCount != 1; }
    int GetMipmapCount() const override { return m_UploadedMipCount; }
    void UnloadFromDevice(bool forceUnloadAll) override;
    void ReloadToDevice() override;
    bool CopyToImage(const ImageReference& image, int blitMode, bool matchMipToTarget,
                     int imageIndex) const override;

    // Uploads one generated output (its buffer stays the caller's).
    void IntegrateResult(const GeneratedTexture& result);
    void UploadBakedData();
    void UploadPlaceholder();
    void ComputeGenerationFormat();
    // Makes the owner's properties that showed the replaced texture show this one.
    void PutBackIntoMaterial();

    // The generation block, as the material mirrors it.
    const SubstanceTextureOutput& GetOutputRecord() const { return m_Block; }
    // Takes the material's record, keeping the texture's own output flags and upload state.
    void TakeOutputRecord(const SubstanceTextureOutput& record);
    void SetOwner(ProceduralMaterial* owner);
    ProceduralMaterial* GetOwner() const { return m_Owner; }

    const dynamic_array<uint8_t>& GetBakedData() const { return m_BakedData; }
    void SetBakedData(const dynamic_array<uint8_t>& pixels, const TextureParameters& parameters);
    // Forgets what was uploaded, before a reload that regenerates.
    void ResetUploadedSize();

private:
    void RecordUpload(int width, int height, int mipCount, int32_t format);

    PPtr<ProceduralMaterial> m_SubstanceMaterial;
    ProceduralMaterial* m_Owner = nullptr;
    int32_t m_UploadedWidth = 0;
    int32_t m_UploadedHeight = 0;
    int32_t m_UploadedMipCount = 0;
    int32_t m_UploadedFormat = kNoUploadedFormat;
    dynamic_array<uint8_t> m_BakedData;
    TextureParameters m_BakedParameters;
    TextureID m_ReplacedTextureID = 0;
    SubstanceTextureOutput m_Block;
};

template <class TransferFunction>
void ProceduralTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SubstanceMaterial, "m_SubstanceMaterial");
    uint64_t uid = m_Block.TextureUID();
    transfer.Transfer(uid, "m_SubstanceTextureUID");
    transfer.Transfer(m_Block.type, "Type");
    transfer.Transfer(m_Block.alphaSource, "AlphaSource");
    uint64_t alphaUID = m_Block.AlphaSourceUID();
    transfer.Transfer(alphaUID, "m_AlphaSourceUID");
    transfer.Transfer(m_Block.alphaSourceIsGrayscale, "AlphaSourceIsGrayscale");
    transfer.Transfer(m_Block.alphaSourceIsInverted, "m_AlphaSourceIsInverted");
    transfer.Align();
    transfer.Transfer(m_Block.mipmaps, "m_Mipmaps");
    transfer.Transfer(m_Block.format, "Format");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_BakedData, "m_BakedData");
    transfer.Align();
    transfer.Transfer(m_BakedParameters, "m_BakedParameters");
    transfer.Transfer(m_UsageMode, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
    if constexpr (TransferFunction::IsReading())
    {
        m_Block.SetTextureUID(uid);
        m_Block.SetAlphaSourceUID(alphaUID);
        if (m_Block.format < kSubstanceFormatCompressed || m_Block.format > kSubstanceFormatRawNoAlpha)
            m_Block.format = kSubstanceFormatCompressed;
    }
}
