/*
 * Sizes a system's buffers from its precomputed objects, checks that those objects agree, and
 * gives back the held textures and the system's own memory.
 */
#include "platform/gikit/CpuSystem.h"

#include "platform/gikit/KitMemory.h"

namespace gikit
{
CpuSystem::CpuSystem(const SystemDesc& desc) : m_Desc(desc)
{
    if (desc.core)
        OutputSize(*desc.core, m_Width, m_Height);
    // Without an input workspace the count is 0 and the buffers stay empty.
    int clusters = desc.inputWorkspace ? ClusterCount(*desc.inputWorkspace) : 0;
    m_Albedo.assign(static_cast<size_t>(clusters) * 4, 0.0f);
    m_Emission.assign(static_cast<size_t>(clusters) * 4, 0.0f);
    m_ClusterIrradiance.assign(static_cast<size_t>(clusters) * 3, 0.0f);
}

CpuSystem::~CpuSystem()
{
    for (IGpuTexture*& texture : m_OutputTextures)
    {
        if (texture)
            texture->Release();
        texture = nullptr;
    }
}

void CpuSystem::Release()
{
    // The cast yields the start of the most derived object, which is the address to free even when
    // this base sits at an offset; it must run before the destructor ends the object.
    void* memory = dynamic_cast<void*>(this);
    this->~CpuSystem();
    Free(memory, "CpuSystem");
}

bool CpuSystem::IsValid(const SystemDesc& desc)
{
    int width = 0, height = 0;
    if (!desc.core || !desc.inputWorkspace || !OutputSize(*desc.core, width, height))
        return false;
    int clusters = ClusterCount(*desc.inputWorkspace);
    if (clusters <= 0 || CoreClusterCount(*desc.core) != clusters)
        return false;
    const uint32_t* map = TexelClusterMap(*desc.core);
    // With 10 clusters, index 9 passes and 10 fails; kNoCluster marks a texel without one.
    for (size_t texel = 0, count = static_cast<size_t>(width) * height; texel < count; ++texel)
        if (map[texel] != kNoCluster && map[texel] >= static_cast<uint32_t>(clusters))
            return false;
    return true;
}

IGpuTexture* CpuSystem::CreateOutputTexture(int, uint32_t)
{
    return nullptr;
}

void CpuSystem::MarkOutputUpdated(int) {}

void CpuSystem::AfterUpdate() {}
} // namespace gikit
