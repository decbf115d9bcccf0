#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>
#include <vector>

// Texture id -> native texture, for textures created outside the engine.
// Open addressing with quadratic probing: at least 32 buckets, grown when more
// than half full, shrunk when under a fifth full.
class NativeTextureMap
{
public:
    NativeTextureMap();

    void Set(TextureID texture, intptr_t native); // inserts or overwrites
    void Erase(TextureID texture);
    // 0 when the id is not registered.
    intptr_t Find(TextureID texture) const;
    size_t Size() const { return m_Size; }
    size_t BucketCount() const { return m_Buckets.size(); }

    static uint32_t HashID(uint32_t id);

private:
    static constexpr TextureID kEmptyKey = -1;
    static constexpr TextureID kErasedKey = -2;
    static constexpr size_t kMinBuckets = 32;

    struct Bucket
    {
        TextureID key;
        intptr_t value;
    };

    size_t FindSlot(TextureID texture) const; // the bucket holding it, or npos
    void Rehash(size_t bucketCount);

    std::vector<Bucket> m_Buckets;
    size_t m_Size = 0;
    size_t m_Used = 0; // live and erased buckets
};

// The process-wide map the devices register into.
NativeTextureMap& GetNativeTextureMap();
