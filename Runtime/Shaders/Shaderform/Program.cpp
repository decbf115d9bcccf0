#include "Runtime/Shaders/Shaderform/Program.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace Shaderform
{
namespace
{
// Indices of SHADOWS_DEPTH, SHADOWS_SCREEN and SHADOWS_CUBE in the keyword table.
constexpr int kShadowKeywords[] = {6, 7, 8};

bool Contains(const dynamic_array<ShaderKeywordSet>& sets, const ShaderKeywordSet& keywords)
{
    return std::find(sets.begin(), sets.end(), keywords) != sets.end();
}

// Without a real renderer nothing can fail: programs are never made there.
bool CanMarkFailures()
{
    return GetGfxDevice().GetRenderer() != kGfxRendererNoneSelected;
}
} // namespace

Program::Program(int expectedSubPrograms, int stageSlot) : stage(stageSlot)
{
    if (expectedSubPrograms > 0)
    {
        subPrograms.reserve(static_cast<size_t>(expectedSubPrograms));
        keywordSets.reserve(static_cast<size_t>(expectedSubPrograms));
    }
}

Program::~Program()
{
    AdvanceVariantGeneration();
    GfxDevice& device = GetGfxDevice();
    for (SubProgram* subProgram : subPrograms)
        if (subProgram != nullptr)
            device.DestroySubProgram(subProgram);
}

int Program::SelectSubProgramIndex(const ShaderKeywordSet& requested,
                                   const dynamic_array<ShaderKeywordSet>& keywordSets,
                                   const dynamic_array<ShaderKeywordSet>& failedSets)
{
    int best = -1;
    int bestScore = INT_MIN;
    for (size_t i = 0; i < keywordSets.size(); ++i)
    {
        const ShaderKeywordSet& keywords = keywordSets[i];
        int score = 0;
        for (int word = 0; word < ShaderKeywordSet::kMaxKeywords / 32; ++word)
            score += std::popcount(keywords.words[word] & requested.words[word]) -
                     16 * std::popcount(keywords.words[word] & ~requested.words[word]);
        if (Contains(failedSets, keywords))
            continue;
        if (score > bestScore)
        {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

SubProgram* Program::GetSubProgram(const ShaderKeywordSet& requested, ShaderKeywordSet& chosen, int& status)
{
    status = kStatusFine;
    chosen = requested;
    if (gpuProgramId == -1 && subPrograms.empty())
        return nullptr;

    SubProgram* result = nullptr;
    if (cache.Find(requested, result))
    {
        if (result != nullptr)
            chosen = result->keywords;
        return result;
    }

    const int index = SelectSubProgramIndex(requested, keywordSets, failedKeywordSets);
    if (index >= 0 && subPrograms[index] != nullptr)
    {
        result = subPrograms[index];
        chosen = result->keywords;
        result->CreateGpuProgram();
        const bool failed = result->gpuProgram == nullptr || !result->gpuProgram->IsSupported();
        if (failed && CanMarkFailures())
        {
            AddFailedKeywordSet(requested);
            AddFailedKeywordSet(chosen);
            populated = true;
            status = kStatusVariantFailed;
        }
    }
    if (status != kStatusVariantFailed)
        cache.Insert(requested, result);
    return result;
}

void Program::AddSubProgram(SubProgram* subProgram)
{
    AdvanceVariantGeneration();
    populated = true;
    const bool knownUnsupported = subProgram->gpuProgram != nullptr && !subProgram->gpuProgram->IsSupported();
    if (knownUnsupported && CanMarkFailures())
    {
        AddFailedKeywordSet(subProgram->keywords);
        GetGfxDevice().DestroySubProgram(subProgram);
        return;
    }
    subPrograms.push_back(subProgram);
    keywordSets.push_back(subProgram->keywords);
}

void Program::AddFailedKeywordSet(const ShaderKeywordSet& keywords)
{
    if (!Contains(failedKeywordSets, keywords))
        failedKeywordSets.push_back(keywords);
}

void Program::RemoveVariants(const dynamic_array<ShaderKeywordSet>& sets)
{
    AdvanceVariantGeneration();
    cache.Clear();
    GfxDevice& device = GetGfxDevice();
    for (const ShaderKeywordSet& removed : sets)
    {
        size_t i = 0;
        while (i < keywordSets.size())
        {
            if (!(keywordSets[i] == removed))
            {
                ++i;
                continue;
            }
            if (subPrograms[i] != nullptr)
                device.DestroySubProgram(subPrograms[i]);
            subPrograms[i] = subPrograms.back();
            keywordSets[i] = keywordSets.back();
            subPrograms.pop_back();
            keywordSets.pop_back();
        }
    }
}

void Program::UpdateShadowVariantFlag()
{
    hasShadowVariants = false;
    for (const ShaderKeywordSet& keywords : keywordSets)
        for (int keyword : kShadowKeywords)
            hasShadowVariants = hasShadowVariants || keywords.IsEnabled(keyword);
}
} // namespace Shaderform
