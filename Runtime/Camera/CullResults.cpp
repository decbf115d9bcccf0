#include "Runtime/Camera/CullResults.h"

#include "Runtime/Camera/CullingHooks.h"
#include "Runtime/Jobs/JobQueue.h"

CullResults::CullResults() = default;

CullResults::~CullResults()
{
    WaitForJobs();
    if (lighting != nullptr && GetCullingHooks().destroyLighting != nullptr)
        GetCullingHooks().destroyLighting(lighting);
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
    for (int list = 0; list < kRendererListCount; ++list)
    {
        std::vector<int32_t>().swap(visibleIndexStorage[list]);
        visible[list] = CullingOutput();
    }
    std::vector<int32_t>().swap(willRenderList);
    for (std::vector<BaseRenderer*>& callbackList : callbackLists)
        std::vector<BaseRenderer*>().swap(callbackList);
}
