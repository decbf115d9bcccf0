#pragma once

#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/Shaders/Shaderform/SubProgramCache.h"
#include "Runtime/Utilities/ThreadSharedObject.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

namespace Shaderform
{
class SubProgram;

// Advances whenever any stage program's variants, its choices or a variant's
// GPU program change, so a choice remembered across draws knows to be made
// again. Main thread only.
inline uint64_t g_VariantGeneration = 1;
inline uint64_t GetVariantGeneration()
{
    return g_VariantGeneration;
}
inline void AdvanceVariantGeneration()
{
    ++g_VariantGeneration;
}

// The variants of one stage of a pass, one per keyword set built. Shared by
// the passes that use it; allocated under the "Shader" label.
class Program : public ThreadSharedObject
{
public:
    enum Status
    {
        kStatusFine = 0,
        kStatusVariantFailed = 2,
    };

    Program(int expectedSubPrograms, int stageSlot);

    // The best variant for the requested set: each requested keyword it has
    // counts one, each keyword it has that was not requested costs 16; ties
    // go to the earlier one; failed sets never win. -1 when none is left.
    static int SelectSubProgramIndex(const ShaderKeywordSet& requested,
                                     const dynamic_array<ShaderKeywordSet>& keywordSets,
                                     const dynamic_array<ShaderKeywordSet>& failedSets);

    // The variant for the requested set, its GPU program made; `chosen` is
    // the set of the variant returned. Status kStatusVariantFailed when the
    // variant could not be made on the device: both sets are then failed.
    SubProgram* GetSubProgram(const ShaderKeywordSet& requested, ShaderKeywordSet& chosen, int& status);
    // Takes ownership. A variant already known to be unsupported is
    // destroyed and its set listed as failed.
    void AddSubProgram(SubProgram* subProgram);
    void AddFailedKeywordSet(const ShaderKeywordSet& keywords);
    // Destroys every variant built for one of the sets; clears the cache.
    void RemoveVariants(const dynamic_array<ShaderKeywordSet>& sets);
    bool HasSubPrograms() const { return populated && !subPrograms.empty(); }
    void UpdateShadowVariantFlag();

    dynamic_array<SubProgram*> subPrograms;
    dynamic_array<ShaderKeywordSet> keywordSets;
    SubProgramCache cache;
    int gpuProgramId = -1;
    int stage;
    dynamic_array<ShaderKeywordSet> failedKeywordSets;
    bool populated = false;
    bool hasShadowVariants = false;

protected:
    ~Program() override;
};
} // namespace Shaderform
