#pragma once

#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>
#include <map>

class Texture;

// A light's shadow map as the shadow code hands it back: the texture, the
// world-to-shadow matrix of each cascade and the cascade split values.
struct ShadowMapRecord
{
    Texture* texture = nullptr;
    Matrix4x4f worldToShadow[4];
    float splitDistances[5] = {};
    int32_t cascadeCount = 1;
};

// One camera's shadow maps of the current frame, by the light's owner
// instance id, so that a light whose map is already drawn is not drawn again
// for the same camera. The maps are pooled temporaries: clearing gives each
// back to the temporary render-texture pool and forgets them all. Main
// thread only.
class ShadowMapCache
{
public:
    ShadowMapCache() = default;
    // Gives back what is still held: a camera that goes away between its
    // renders must not keep pooled textures out of the pool.
    ~ShadowMapCache() { Clear(); }
    ShadowMapCache(const ShadowMapCache&) = delete;
    ShadowMapCache& operator=(const ShadowMapCache&) = delete;

    // The light's record, or null.
    const ShadowMapRecord* Find(int32_t lightInstanceID) const;
    // Stores a copy. A record already held for the light is replaced, and
    // its texture, when the new record has another, goes back to the pool.
    void Insert(int32_t lightInstanceID, const ShadowMapRecord& record);
    void Clear();
    bool IsEmpty() const { return m_Records.empty(); }

private:
    struct Entry
    {
        ShadowMapRecord record;
        // The texture's instance id: it is looked up again when given back,
        // so a texture destroyed meanwhile is never touched.
        int32_t textureID = 0;
    };
    std::map<int32_t, Entry> m_Records;
};
