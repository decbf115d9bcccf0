/*
 * Holds pooled shadow maps by light and returns them to the temporary texture pool when they are
 * replaced or the cache is cleared. Each entry pairs the record with its texture's instance id,
 * and releases go through that id rather than the stored pointer.
 */
#include "Runtime/Lighting/ShadowMapCache.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>
#include <vector>

namespace
{
void GiveBack(int32_t textureID)
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    RenderTexture* texture = PPtr<RenderTexture>(textureID).Dereference();
    if (pool != nullptr && texture != nullptr)
        pool->ReleaseTempBuffer(texture);
}

int32_t InstanceIDOf(const Texture* texture)
{
    return texture != nullptr ? texture->GetInstanceID() : 0;
}
} // namespace

const ShadowMapRecord* ShadowMapCache::Find(int32_t lightInstanceID) const
{
    const auto found = m_Records.find(lightInstanceID);
    return found != m_Records.end() ? &found->second.record : nullptr;
}

void ShadowMapCache::Insert(int32_t lightInstanceID, const ShadowMapRecord& record)
{
    const int32_t textureID = InstanceIDOf(record.texture);
    Entry& entry = m_Records[lightInstanceID];
    // Id 0 means no texture, as in an entry just created by the lookup above. When the same
    // texture is stored again it must stay out of the pool, because the new record still uses it.
    if (entry.textureID != 0 && entry.textureID != textureID)
        GiveBack(entry.textureID);
    entry.record = record;
    entry.textureID = textureID;
}

void ShadowMapCache::Clear()
{
    // Two lights may share one texture; it goes back once.
    std::vector<int32_t> given;
    for (const auto& [light, entry] : m_Records)
    {
        if (entry.textureID == 0 || std::find(given.begin(), given.end(), entry.textureID) != given.end())
            continue;
        given.push_back(entry.textureID);
        GiveBack(entry.textureID);
    }
    m_Records.clear();
}
