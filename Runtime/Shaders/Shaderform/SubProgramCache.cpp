/*
 * Remembers which variant serves a keyword set, in a power-of-two table kept at most half full.
 * Find and Insert share one probe sequence, which ends at the key or at an empty bucket. Entries
 * are not removed singly, so no probe chain gets broken.
 */
#include "Runtime/Shaders/Shaderform/SubProgramCache.h"

namespace Shaderform
{
namespace
{
constexpr size_t kMinimumBuckets = 32;

// The key that marks an empty bucket. A requested set equal to it is never
// cached: it would be taken for a hole.
constexpr ShaderKeywordSet MakeEmptyKey()
{
    ShaderKeywordSet key;
    key.words[0] = 0xFFFFFFFFu;
    key.words[1] = 0xFFFFFFFFu;
    return key;
}
constexpr ShaderKeywordSet kEmptyKey = MakeEmptyKey();
} // namespace

SubProgramCache::SubProgramCache()
{
    Rebuild(kMinimumBuckets);
}

uint32_t SubProgramCache::Hash(const ShaderKeywordSet& key)
{
    uint64_t x = static_cast<uint64_t>(key.words[1]) << 32 | key.words[0];
    x = x * 4097u + 0x7ED55D16u;
    const uint64_t y = x ^ 0xC761C23Cu ^ (x >> 19);
    return static_cast<uint32_t>(y) * 33u + 0x165667B1u;
}

// The step grows by one per collision: from bucket 5 it tries 6, 8 and 11. With a power-of-two
// size this reaches all buckets, and the half-full limit guarantees an empty one to stop at.
size_t SubProgramCache::FindBucket(const ShaderKeywordSet& key) const
{
    const size_t mask = m_Buckets.size() - 1;
    size_t bucket = Hash(key) & mask;
    for (size_t collision = 0;; ++collision)
    {
        const ShaderKeywordSet& stored = m_Buckets[bucket].key;
        if (stored == key || stored == kEmptyKey)
            return bucket;
        bucket = (bucket + collision + 1) & mask;
    }
}

bool SubProgramCache::Find(const ShaderKeywordSet& key, SubProgram*& value) const
{
    if (key == kEmptyKey)
        return false;
    if (m_HasLast && m_Last.key == key)
    {
        value = m_Last.value;
        return true;
    }
    const Bucket& bucket = m_Buckets[FindBucket(key)];
    if (bucket.key == kEmptyKey)
        return false;
    value = bucket.value;
    // Find writes this copy although it is const, so simultaneous calls on one cache are not
    // independent.
    m_Last = bucket;
    m_HasLast = true;
    return true;
}

void SubProgramCache::Insert(const ShaderKeywordSet& key, SubProgram* value)
{
    if (key == kEmptyKey)
        return;
    // With 32 buckets, the 17th set triggers growth: 17 >= 16 doubles the count to 64, and 17 < 32
    // ends the loop.
    if (m_Count + 1 > m_Buckets.size() / 2)
    {
        size_t bucketCount = kMinimumBuckets;
        while (m_Count + 1 >= bucketCount / 2)
            bucketCount *= 2;
        Rebuild(bucketCount);
    }
    Bucket& bucket = m_Buckets[FindBucket(key)];
    if (bucket.key == kEmptyKey)
        ++m_Count;
    // The remembered copy may hold the value about to be replaced.
    m_HasLast = false;
    bucket.key = key;
    bucket.value = value;
}

// Needs a power of two, since FindBucket masks with the size minus one. Places change with the
// mask, so entries are probed anew; m_Count stays as it is.
void SubProgramCache::Rebuild(size_t bucketCount)
{
    dynamic_array<Bucket> old;
    old.swap(m_Buckets);
    m_Buckets.resize_with_value(bucketCount, Bucket{kEmptyKey, nullptr});
    for (const Bucket& bucket : old)
        if (!(bucket.key == kEmptyKey))
            m_Buckets[FindBucket(bucket.key)] = bucket;
}

void SubProgramCache::Clear()
{
    m_Buckets.clear();
    m_Count = 0;
    m_HasLast = false;
    // FindBucket needs at least one empty bucket, so the table is not left without any.
    Rebuild(kMinimumBuckets);
}
} // namespace Shaderform
