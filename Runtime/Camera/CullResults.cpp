#include "Runtime/Camera/CullResults.h"

#include "Runtime/Camera/CullingHooks.h"
#include "Runtime/Jobs/JobQueue.h"

#include <algorithm>
#include <atomic>

namespace
{
// The watching results, newest first. Renderers leave them on the main
// thread, which culls and renders (renderer components while destruction
// cleans them up, before the batch-delete thread frees them); the count lets
// a destruction with no render in progress return at once.
CullResults* g_NewestWatched = nullptr;
std::atomic<int> g_WatchedCount{0};
} // namespace

CullResults::CullResults() = default;

CullResults::~CullResults()
{
    UnwatchVisibleRenderers();
    WaitForJobs();
    if (lighting != nullptr && GetCullingHooks().destroyLighting != nullptr)
        GetCullingHooks().destroyLighting(lighting);
    if (m_KeptLighting != nullptr && m_DestroyKeptLighting != nullptr)
        m_DestroyKeptLighting(m_KeptLighting);
}

void CullResults::WaitForJobs()
{
    sceneCullJobs.Complete();
    CompleteJobFence(visibleNodeFence);
    if (lighting != nullptr && GetCullingHooks().waitForLighting != nullptr)
        GetCullingHooks().waitForLighting(*lighting);
}

void CullResults::AllocateVisibleLists()
{
    for (int list = 0; list < kRendererListCount; ++list)
    {
        visibleIndexStorage[list].resize(inputs[list].count);
        visible[list].indices = visibleIndexStorage[list].data();
        visible[list].visibleCount = 0;
    }
}

void CullResults::ReleaseTemporaryArrays()
{
    // Nothing draws from the nodes after the render: the camera's one-render
    // renderers, deleted next, need not be looked for in them.
    UnwatchVisibleRenderers();
    for (int list = 0; list < kRendererListCount; ++list)
    {
        visibleIndexStorage[list].clear();
        visible[list] = CullingOutput();
    }
    willRenderList.clear();
    for (std::vector<BaseRenderer*>& callbackList : callbackLists)
        callbackList.clear();
}

void CullResults::Reset()
{
    WaitForJobs();
    ReleaseTemporaryArrays();
    for (RendererCullList& input : inputs)
        input = RendererCullList();
    lodData.clear();
    parameters = CameraCullingParameters();
    visibleNodes.clear();
    renderingPath = 1;
    isForward = true;
    cullLights = false;
    useOcclusionCulling = false;
    replacementShader = nullptr;
    replacementTag = -1;
    isValid = false;
    m_NodesByRenderer.clear();
    m_NodesByRendererBuilt = false;
    sceneCullScratch.blockCount = 0;
    sceneCullScratch.lodManagers.clear();
    if (lighting == nullptr)
        return;
    const CullingHooks& hooks = GetCullingHooks();
    if (m_KeptLighting == nullptr && hooks.resetLighting != nullptr && hooks.destroyLighting != nullptr)
    {
        hooks.resetLighting(*lighting);
        m_KeptLighting = lighting;
        m_DestroyKeptLighting = hooks.destroyLighting;
    }
    else if (hooks.destroyLighting != nullptr)
        hooks.destroyLighting(lighting);
    lighting = nullptr;
}

namespace
{
// Small arrays are kept whatever they held: only storage many times what is
// used is worth giving back.
bool FarMoreThanUsed(size_t capacity, size_t used)
{
    constexpr size_t kAlwaysKept = 1024;
    return capacity > kAlwaysKept && capacity / 4 > used;
}

// Loans in a row that used far less than the results held before the pool
// lets them go: about a second of frames, so a passing small frame costs
// nothing and a scene left behind is not held for long.
constexpr uint32_t kOversizedLoansBeforeRelease = 60;
} // namespace

bool CullResults::HoldsFarMoreThanItUsed() const
{
    // The index lists are sized to the scene, the visible nodes (and the
    // lighting's per-node lists with them) to what was in view.
    size_t indexCapacity = 0;
    size_t indexUsed = 0;
    for (int list = 0; list < kRendererListCount; ++list)
    {
        indexCapacity += visibleIndexStorage[list].capacity();
        indexUsed += inputs[list].count;
    }
    return FarMoreThanUsed(indexCapacity, indexUsed) ||
           FarMoreThanUsed(visibleNodes.capacity(), visibleNodes.size());
}

CullResultsLighting* CullResults::TakeKeptLighting()
{
    CullResultsLighting* kept = m_KeptLighting;
    m_KeptLighting = nullptr;
    return kept;
}

void CullResults::WatchVisibleRenderers()
{
    m_NodesByRenderer.clear();
    m_NodesByRendererBuilt = false;
    if (m_Watched)
        return;
    m_Watched = true;
    m_NextWatched = g_NewestWatched;
    if (g_NewestWatched != nullptr)
        g_NewestWatched->m_PreviousWatched = this;
    g_NewestWatched = this;
    g_WatchedCount.fetch_add(1, std::memory_order_relaxed);
}

void CullResults::UnwatchVisibleRenderers()
{
    if (!m_Watched)
        return;
    (m_PreviousWatched != nullptr ? m_PreviousWatched->m_NextWatched : g_NewestWatched) = m_NextWatched;
    if (m_NextWatched != nullptr)
        m_NextWatched->m_PreviousWatched = m_PreviousWatched;
    m_PreviousWatched = m_NextWatched = nullptr;
    m_Watched = false;
    g_WatchedCount.fetch_sub(1, std::memory_order_relaxed);
}

// Sorted once, at the first renderer destroyed, so destroying many renderers
// in one render stays n log n.
void CullResults::ForgetRenderer(const BaseRenderer& renderer)
{
    if (!m_NodesByRendererBuilt)
    {
        m_NodesByRenderer.reserve(visibleNodes.size());
        for (uint32_t index = 0; index < visibleNodes.size(); ++index)
            if (visibleNodes[index].renderer != nullptr)
                m_NodesByRenderer.emplace_back(visibleNodes[index].renderer, index);
        std::sort(m_NodesByRenderer.begin(), m_NodesByRenderer.end());
        m_NodesByRendererBuilt = true;
    }
    auto entry = std::lower_bound(m_NodesByRenderer.begin(), m_NodesByRenderer.end(),
                                  std::pair<const BaseRenderer*, uint32_t>(&renderer, 0));
    for (; entry != m_NodesByRenderer.end() && entry->first == &renderer; ++entry)
        if (entry->second < visibleNodes.size() && visibleNodes[entry->second].renderer == &renderer)
            visibleNodes[entry->second].renderer = nullptr;
}

void ForgetDestroyedRenderer(const BaseRenderer& renderer)
{
    if (g_WatchedCount.load(std::memory_order_relaxed) == 0)
        return;
    for (CullResults* results = g_NewestWatched; results != nullptr; results = results->m_NextWatched)
        results->ForgetRenderer(renderer);
}

CullResultsPool::Loan::Loan(CullResultsPool& pool) : m_Pool(pool)
{
    if (pool.m_Kept.empty())
        m_Results = std::make_unique<CullResults>();
    else
    {
        m_Results = std::move(pool.m_Kept.back().results);
        m_OversizedLoans = pool.m_Kept.back().oversizedLoans;
        pool.m_Kept.pop_back();
    }
}

CullResultsPool::Loan::~Loan()
{
    m_OversizedLoans = m_Results->HoldsFarMoreThanItUsed() ? m_OversizedLoans + 1 : 0;
    if (m_OversizedLoans >= kOversizedLoansBeforeRelease)
    {
        // The next loan starts from fresh results.
        m_Results.reset();
        return;
    }
    m_Results->Reset();
    m_Pool.m_Kept.push_back(Kept{std::move(m_Results), m_OversizedLoans});
}
