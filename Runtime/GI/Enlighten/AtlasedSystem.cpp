/*
 * Connects the kit's solver outputs to the engine's atlas textures. CreateOutputTexture finds the
 * system's rectangle in the atlas and wraps it as the output texture the kit writes to.
 * MarkOutputUpdated only raises a flag for its output; AfterUpdate later turns raised flags into a
 * change notice to the texture's updater and a dirty mark on the atlas entry. The destructor gives
 * back one atlas use for each output texture still held.
 */
#include "Runtime/GI/Enlighten/AtlasedSystem.h"

#include "Runtime/GI/Enlighten/OrvexGPUTexture.h"
#include "Runtime/Math/ColorSpace.h"

#include <cstring>

AtlasedSystem::AtlasedSystem(const gikit::SystemDesc& desc, IAtlasHost& host) : CpuSystem(desc), m_Host(host)
{
}

AtlasedSystem::~AtlasedSystem()
{
    for (int index = 0; index < gikit::kOutputCount; ++index)
    {
        gikit::IGpuTexture*& texture = OutputTextureSlot(index);
        // This balances the use counted when CreateOutputTexture looked up the pixels, so it must
        // be decided before the slot is emptied below.
        if (m_AtlasEntry && texture)
            m_AtlasEntry->useCount.fetch_sub(1);
        m_OutputUpdated[index] = false;
        if (texture)
            texture->Release();
        texture = nullptr;
    }
}

Hash128 AtlasedSystem::GetInputSystemHash() const
{
    Hash128 hash;
    gikit::GeoGuid id = GetId();
    std::memcpy(&hash, &id, sizeof(hash));
    return hash;
}

gikit::IGpuTexture* AtlasedSystem::CreateOutputTexture(int outputIndex, uint32_t request)
{
    Hash128 hash = GetInputSystemHash();
    int rowBytes = GetAtlasRowBytes(m_Host.GetSceneMapping(), hash);
    // m_AtlasEntry is filled in through this call; nothing else in the class sets it after its
    // null default.
    uint8_t* pixels = GetAtlasPixelPointer(m_Host.GetSceneMapping(), m_Host.GetAtlases(), hash,
                                           m_Host.GetDirectionality(hash), m_AtlasEntry, outputIndex);
    // The entry still counts the use, so the destructor's give-back balances.
    if (!AtlasRectangleFits(m_Host.GetSceneMapping(), hash, GetOutputWidth(), GetOutputHeight()))
        pixels = nullptr;
    OrvexGPUTextureUpdater* updater = OrvexGPUTextureUpdater::Create(
        request, uint32_t(rowBytes), pixels, GetOutputWidth(), GetOutputHeight(), GetActiveColorSpace(),
        int32_t(gikit::kRgbmRange), outputIndex);
    OrvexGPUTexture* texture = OrvexGPUTexture::Create(updater);
    OutputTextureSlot(outputIndex) = texture;
    return texture;
}

void AtlasedSystem::MarkOutputUpdated(int outputIndex)
{
    m_OutputUpdated[outputIndex] = true;
}

void AtlasedSystem::AfterUpdate()
{
    for (int index = 0; index < gikit::kOutputCount; ++index)
    {
        if (!m_OutputUpdated[index])
            continue;
        if (gikit::IGpuTexture* texture = GetOutputTexture(index))
            texture->GetUpdater()->DataChanged();
        m_OutputUpdated[index] = false;
        // Output 1 has atlas slot 1 to itself; the other outputs mark slot 0.
        if (m_AtlasEntry)
            m_AtlasEntry->dirty[index == 1 ? 1 : 0] = true;
    }
}
