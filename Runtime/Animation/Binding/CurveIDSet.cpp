/*
 * Gives each distinct curve key a dense index by open addressing over a power-of-two bucket array.
 * Keys are hashed once by ComputeHash; Insert and Find then share BucketOf, which ends on the
 * key's bucket or on the free one where it belongs. Entries keep the key's string pointers, not
 * copies, so the strings must outlive the set.
 */
#include "Runtime/Animation/Binding/CurveIDSet.h"

#include <cstring>

namespace
{
constexpr size_t kMinimumBuckets = 32;
constexpr size_t kInitialBuckets = 4096;

// The empty key has hash 0; the deleted key, which no operation here makes,
// hash 1.
CurveIDSet::Entry EmptyEntry()
{
    CurveIDSet::Entry entry{};
    entry.key.classID = -1;
    return entry;
}
} // namespace

uint32_t CurveIDTextHash(const char* text)
{
    uint32_t hash = 0;
    for (const char* c = text; *c != '\0'; ++c)
    {
        // A byte above 127 is sign-extended, so 0xE9 subtracts 23. For "ab" the hash is 0x61, then
        // 0x610 + 0x62 = 0x672.
        hash = (hash << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c)));
        if (const uint32_t high = hash & 0xF0000000u; high != 0)
            hash ^= high >> 24;
        hash &= 0x0FFFFFFFu;
    }
    return hash;
}

void CurveID::ComputeHash()
{
    // Class and script stay out of the hash, so keys differing just in those share a probe path
    // and are told apart by operator==.
    const uint32_t value = CurveIDTextHash(path) ^ 4u ^ CurveIDTextHash(attribute);
    hash = value < 2 ? 2 : value;
}

bool operator==(const CurveID& a, const CurveID& b)
{
    return a.hash == b.hash && a.classID == b.classID && a.script == b.script &&
           std::strcmp(a.path, b.path) == 0 && std::strcmp(a.attribute, b.attribute) == 0;
}

CurveIDSet::CurveIDSet() : m_Buckets(kMemAnimation) {}

void CurveIDSet::Init()
{
    m_Count = 0;
    m_Buckets.clear();
    m_Buckets.resize_with_value(kInitialBuckets, EmptyEntry());
}

size_t CurveIDSet::BucketOf(const CurveID& key) const
{
    const size_t mask = m_Buckets.size() - 1;
    size_t bucket = key.hash & mask;
    // Ends only if some bucket is free, which Insert ensures by filling at most half of them. The
    // growing steps reach every bucket of a power-of-two array.
    for (size_t step = 1; !IsFreeBucket(m_Buckets[bucket]) && !(m_Buckets[bucket].key == key); ++step)
        bucket = (bucket + step) & mask;
    return bucket;
}

void CurveIDSet::Rehash(size_t bucketCount)
{
    dynamic_array<Entry> old(kMemAnimation);
    old.swap(m_Buckets);
    m_Buckets.resize_with_value(bucketCount, EmptyEntry());
    // Entries keep their index when they move, so slots already handed out stay valid.
    for (const Entry& entry : old)
        if (!IsFreeBucket(entry))
            m_Buckets[BucketOf(entry.key)] = entry;
}

uint32_t CurveIDSet::Insert(const CurveID& key)
{
    if (m_Buckets.empty())
        Init();
    const size_t needed = static_cast<size_t>(m_Count) + 1;
    // Checked before the lookup, so even a known key can trigger growth. With 4096 buckets and
    // 2048 keys, needed is 2049 and the loop stops at 8192.
    if (needed > m_Buckets.size() / 2)
    {
        size_t bucketCount = kMinimumBuckets;
        while (bucketCount / 2 <= needed)
            bucketCount *= 2;
        Rehash(bucketCount);
    }
    Entry& entry = m_Buckets[BucketOf(key)];
    if (!IsFreeBucket(entry))
        return entry.index;
    entry.key = key;
    entry.index = m_Count++;
    return entry.index;
}

int32_t CurveIDSet::Find(const CurveID& key) const
{
    // An empty array would make the mask in BucketOf wrap around.
    if (m_Buckets.empty())
        return -1;
    const Entry& entry = m_Buckets[BucketOf(key)];
    return IsFreeBucket(entry) ? -1 : static_cast<int32_t>(entry.index);
}
