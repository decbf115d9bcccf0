#pragma once

#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>

namespace Shaderform
{
class SubProgram;

// The variant chosen for each requested keyword set: an open-addressing
// table probed once per stage and draw. A null value records that no variant
// serves the set.
class SubProgramCache
{
public:
    SubProgramCache();

    // True with the cached value when the set was resolved before.
    bool Find(const ShaderKeywordSet& key, SubProgram*& value) const;
    void Insert(const ShaderKeywordSet& key, SubProgram* value);
    // Back to 32 empty buckets.
    void Clear();

    size_t GetCount() const { return m_Count; }
    size_t GetBucketCount() const { return m_Buckets.size(); }

    static uint32_t Hash(const ShaderKeywordSet& key);

private:
    struct Bucket
    {
        ShaderKeywordSet key;
        SubProgram* value;
    };

    void Rebuild(size_t bucketCount);
    size_t FindBucket(const ShaderKeywordSet& key) const;

    dynamic_array<Bucket> m_Buckets;
    size_t m_Count = 0;
    // The entry found last: draws mostly ask for the same set again.
    mutable Bucket m_Last{};
    mutable bool m_HasLast = false;
};
} // namespace Shaderform
