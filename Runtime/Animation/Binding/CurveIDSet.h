#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class MonoScript;

// The key of one animated curve: where below the animated root, which
// component class and which field. The strings belong to the clip.
struct CurveID
{
    const char* path = "";
    int32_t classID = 0;
    const char* attribute = "";
    MonoScript* script = nullptr;
    // 0 until computed; a computed hash is never 0 or 1.
    uint32_t hash = 0;

    void ComputeHash();
};

// The ELF hash of a text, its bytes taken as signed characters.
uint32_t CurveIDTextHash(const char* text);

bool operator==(const CurveID& a, const CurveID& b);

// The distinct curves of every clip an animation plays, each with a dense
// index into the bound-curve array: the same curve in two clips shares one
// slot. An open-addressing set over a power-of-two bucket array, probed by
// triangular steps.
class CurveIDSet
{
public:
    struct Entry
    {
        CurveID key;
        uint32_t index;
    };

    CurveIDSet();

    // Empties the set with room for 1024 keys.
    void Init();
    // The key's index, adding it with the next index when new. The key's
    // hash must be computed.
    uint32_t Insert(const CurveID& key);
    // The index of a key, or -1.
    int32_t Find(const CurveID& key) const;

    uint32_t Count() const { return m_Count; }

    // The live entries in bucket order.
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (const Entry& entry : m_Buckets)
            if (!IsFreeBucket(entry))
                visit(entry);
    }

private:
    static bool IsFreeBucket(const Entry& entry) { return entry.key.hash < 2; }
    void Rehash(size_t bucketCount);
    size_t BucketOf(const CurveID& key) const;

    dynamic_array<Entry> m_Buckets;
    uint32_t m_Count = 0;
};
