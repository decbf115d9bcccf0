/*
 * Stores ids and native handles in one flat bucket array, probed from a hash of the id. The bucket
 * count stays a power of two, which the index masks and the probe steps rely on. Erasing leaves a
 * marker so that probe chains running through the bucket stay connected, and Rehash drops the
 * markers. No method takes a lock.
 */
#include "Runtime/GfxDevice/NativeTextureMap.h"

namespace
{
constexpr size_t kNotFound = static_cast<size_t>(-1);
} // namespace

NativeTextureMap::NativeTextureMap() : m_Buckets(kMinBuckets, Bucket{kEmptyKey, 0}) {}

uint32_t NativeTextureMap::HashID(uint32_t x)
{
    x = x + 0x7ED55D16u + (x << 12);
    x = (x ^ 0xC761C23Cu) ^ (x >> 19);
    x = x + 0x165667B1u + (x << 5);
    x = (x + 0xD3A2646Cu) ^ (x << 9);
    x = x + 0xFD7046C5u + (x << 3);
    x = (x ^ 0xB55A4F09u) ^ (x >> 16);
    return x;
}

size_t NativeTextureMap::FindSlot(TextureID texture) const
{
    const size_t mask = m_Buckets.size() - 1;
    size_t index = HashID(static_cast<uint32_t>(texture)) & mask;
    // The steps grow by one, giving offsets 0, 1, 3, 6, 10 and so on, which reach every bucket
    // once when the count is a power of two.
    for (size_t probe = 1; probe <= m_Buckets.size(); ++probe)
    {
        const TextureID key = m_Buckets[index].key;
        if (key == texture)
            return index;
        // An empty bucket ends the chain; an erased one does not, as the id may lie beyond it.
        if (key == kEmptyKey)
            return kNotFound;
        index = (index + probe) & mask;
    }
    return kNotFound;
}

void NativeTextureMap::Rehash(size_t bucketCount)
{
    std::vector<Bucket> old = std::move(m_Buckets);
    m_Buckets.assign(bucketCount, Bucket{kEmptyKey, 0});
    m_Size = 0;
    m_Used = 0;
    // The callers pick a count that leaves room, so these Set calls do not start another rehash.
    for (const Bucket& bucket : old)
    {
        if (bucket.key != kEmptyKey && bucket.key != kErasedKey)
            Set(bucket.key, bucket.value);
    }
}

void NativeTextureMap::Set(TextureID texture, intptr_t native)
{
    // The two marker keys cannot be stored.
    if (texture == kEmptyKey || texture == kErasedKey)
        return;
    const size_t found = FindSlot(texture);
    if (found != kNotFound)
    {
        m_Buckets[found].value = native;
        return;
    }
    // With 32 buckets, the 17th used one triggers this: 17 * 2 > 32. With 8 or more live entries
    // the table doubles to 64; with fewer, erased markers fill it, and a rebuild at 32 clears
    // them.
    if ((m_Used + 1) * 2 > m_Buckets.size())
        Rehash(m_Size * 4 >= m_Buckets.size() ? m_Buckets.size() * 2 : m_Buckets.size());

    // The mask is taken after the rehash, which may have changed the bucket count.
    const size_t mask = m_Buckets.size() - 1;
    size_t index = HashID(static_cast<uint32_t>(texture)) & mask;
    for (size_t probe = 1; m_Buckets[index].key != kEmptyKey && m_Buckets[index].key != kErasedKey; ++probe)
        index = (index + probe) & mask;
    // A reused erased bucket is already counted in m_Used.
    if (m_Buckets[index].key == kEmptyKey)
        ++m_Used;
    m_Buckets[index] = Bucket{texture, native};
    ++m_Size;
}

void NativeTextureMap::Erase(TextureID texture)
{
    if (texture == kEmptyKey || texture == kErasedKey)
        return;
    const size_t found = FindSlot(texture);
    if (found == kNotFound)
        return;
    m_Buckets[found] = Bucket{kErasedKey, 0};
    --m_Size;
    // With 128 buckets, the erase that leaves 25 entries gives 125 < 128, so the table halves to
    // 64 and stops there.
    if (m_Buckets.size() > kMinBuckets && m_Size * 5 < m_Buckets.size())
    {
        size_t bucketCount = m_Buckets.size();
        while (bucketCount > kMinBuckets && m_Size * 5 < bucketCount)
            bucketCount /= 2;
        Rehash(bucketCount);
    }
}

intptr_t NativeTextureMap::Find(TextureID texture) const
{
    if (texture == kEmptyKey || texture == kErasedKey)
        return 0;
    const size_t found = FindSlot(texture);
    return found == kNotFound ? 0 : m_Buckets[found].value;
}

NativeTextureMap& GetNativeTextureMap()
{
    static NativeTextureMap map;
    return map;
}
