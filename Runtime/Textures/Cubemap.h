#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/dynamic_array.h"

// A Texture2D whose pixels hold six square faces, sent to the device as one
// cube texture with clamped wrapping; no scaling, padding or mip limit applies.
// The source textures it was made from are only kept and saved.
class Cubemap : public Texture2D
{
    ORVEX_DECLARE_CLASS(Cubemap, Texture2D, ClassID::Cubemap, false)
    ORVEX_DECLARE_SERIALIZE(Cubemap)
public:
    Cubemap(MemLabelId label, ObjectCreationMode mode) : Texture2D(label, mode), m_SourceTextures(label) {}

    int GetDimension() const override { return 4; }
    // Square power-of-two faces only; always six images, whatever is asked.
    bool InitTexture(int width, int height, int32_t format, uint32_t creationFlags, int imageCount = 6,
                     int mipCount = -1, intptr_t nativeTexture = 0) override;
    void UploadTexture(bool force) override;
    void RebuildMipMap() override;

    dynamic_array<PPtr<Texture2D>>& GetSourceTextures() { return m_SourceTextures; }

private:
    dynamic_array<PPtr<Texture2D>> m_SourceTextures;
};

template <class TransferFunction>
void Cubemap::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SourceTextures, "m_SourceTextures");
    transfer.Align();
}
