#pragma once

#include "Runtime/Utilities/Hash128.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <algorithm>

// Hash128 order: the first 64-bit half (its eight bytes as one little-endian
// number), then the second.
inline bool Hash128Less(const Hash128& a, const Hash128& b)
{
    return a.u64[0] != b.u64[0] ? a.u64[0] < b.u64[0] : a.u64[1] < b.u64[1];
}

inline const Hash128& GuidSetKey(const Hash128& hash)
{
    return hash;
}

// A flat set of records keyed by their first member, a Hash128 (the hash itself
// or a record that starts with one; a record type gives GuidSetKey). Insertions
// and removals only mark it unsorted; a lookup sorts it and drops later
// duplicates of a key. The combined hash digests the sorted keys, so two sets
// compare equal without a walk.
template <class Record>
class GuidSetOf
{
public:
    explicit GuidSetOf(MemLabelId label = kMemDefault) : m_Elements(label) {}

    void Insert(const Record& record)
    {
        m_Elements.push_back(record);
        MarkChanged();
    }

    void Sort()
    {
        if (m_Unsorted && m_Elements.size() > 1)
        {
            std::stable_sort(m_Elements.begin(), m_Elements.end(),
                             [](const Record& a, const Record& b)
                             { return Hash128Less(GuidSetKey(a), GuidSetKey(b)); });
            auto last =
                std::unique(m_Elements.begin(), m_Elements.end(),
                            [](const Record& a, const Record& b) { return GuidSetKey(a) == GuidSetKey(b); });
            m_Elements.erase(last, m_Elements.end());
        }
        m_Unsorted = false;
    }

    bool Contains(const Hash128& key) { return Find(key) != nullptr; }

    // The record of the key, or null.
    const Record* Find(const Hash128& key)
    {
        Sort();
        const Record* found = LowerBound(key);
        return found != m_Elements.end() && GuidSetKey(*found) == key ? found : nullptr;
    }

    // The last record takes the erased one's place.
    void Erase(const Hash128& key)
    {
        Sort();
        Record* found = const_cast<Record*>(LowerBound(key));
        if (found == m_Elements.end() || !(GuidSetKey(*found) == key))
            return;
        *found = m_Elements.back();
        m_Elements.pop_back();
        MarkChanged();
    }

    const Hash128& CombinedHash()
    {
        if (m_HashStale)
        {
            Sort();
            Hash128 running;
            for (const Record& record : m_Elements)
                ComputeHash128(&GuidSetKey(record), sizeof(Hash128), running);
            m_CombinedHash = running;
            m_HashStale = false;
        }
        return m_CombinedHash;
    }

    // Frees the elements; the flags stay as they are.
    void Clear() { m_Elements.Clear(); }

    bool Equal(GuidSetOf& other) { return CombinedHash() == other.CombinedHash(); }

    // Records of `other` missing here go to onlyInOther, records here missing
    // from `other` to onlyInThis; answers how many were appended. Sets of one
    // combined hash are not walked.
    template <class OtherRecord>
    size_t Difference(GuidSetOf<OtherRecord>& other, dynamic_array<OtherRecord>& onlyInOther,
                      dynamic_array<Record>& onlyInThis)
    {
        if (CombinedHash() == other.CombinedHash())
            return 0;
        Sort();
        other.Sort();
        size_t appended = 0;
        const Record* mine = m_Elements.begin();
        const OtherRecord* theirs = other.begin();
        while (mine != m_Elements.end() || theirs != other.end())
        {
            if (theirs == other.end() ||
                (mine != m_Elements.end() && Hash128Less(GuidSetKey(*mine), GuidSetKey(*theirs))))
            {
                onlyInThis.push_back(*mine++);
                ++appended;
            }
            else if (mine == m_Elements.end() || Hash128Less(GuidSetKey(*theirs), GuidSetKey(*mine)))
            {
                onlyInOther.push_back(*theirs++);
                ++appended;
            }
            else
            {
                ++mine;
                ++theirs;
            }
        }
        return appended;
    }

    // Appends every record of `other`.
    template <class OtherSet>
    void Append(OtherSet& other)
    {
        for (const Record& record : other)
            m_Elements.push_back(record);
        MarkChanged();
    }

    // Sorted iteration.
    const Record* begin()
    {
        Sort();
        return m_Elements.begin();
    }
    const Record* end() { return m_Elements.end(); }
    size_t size()
    {
        Sort();
        return m_Elements.size();
    }
    bool IsUnsorted() const { return m_Unsorted; }

private:
    void MarkChanged()
    {
        m_Unsorted = true;
        m_HashStale = true;
    }

    const Record* LowerBound(const Hash128& key) const
    {
        return std::lower_bound(m_Elements.begin(), m_Elements.end(), key,
                                [](const Record& record, const Hash128& k)
                                { return Hash128Less(GuidSetKey(record), k); });
    }

    dynamic_array<Record> m_Elements;
    bool m_Unsorted = false;
    Hash128 m_CombinedHash;
    bool m_HashStale = false;
};

using GuidSet = GuidSetOf<Hash128>;
