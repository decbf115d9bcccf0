/*
 * Steps through the registered renderables one queue value at a time, keeping the value rather
 * than an iterator between steps, because a call may change the registry.
 */
#include "Runtime/Camera/RenderLoops/QueuedRenderableWalk.h"

#include "Runtime/Camera/QueuedRenderable.h"
#include "Runtime/Camera/RenderManager.h"

#include <vector>

void QueuedRenderableWalk::CallUpTo(int32_t firstQueue, int32_t endQueue, const CullResults& results,
                                    GlobalShaderState& context, const bool& stop)
{
    RenderManager& manager = GetRenderManager();
    const auto& renderables = manager.GetQueuedRenderables();
    std::vector<QueuedRenderable*> atQueue;
    while (!stop)
    {
        // Looked up afresh each round: after queue 2000 this finds the first entry above 2000,
        // whatever was added or removed meanwhile.
        const auto next = m_Started ? renderables.upper_bound(m_Queue) : renderables.begin();
        if (next == renderables.end() || next->first >= endQueue)
            return;
        m_Queue = next->first;
        m_Started = true;
        if (m_Queue < firstQueue)
            continue;
        atQueue.clear();
        // Copied before the first call, so that changes to the map cannot invalidate this loop.
        for (auto entry = next; entry != renderables.end() && entry->first == m_Queue; ++entry)
            atQueue.push_back(entry->second);
        for (QueuedRenderable* renderable : atQueue)
        {
            if (manager.IsQueuedRenderableAt(renderable, m_Queue))
                renderable->RenderQueued(results, context);
            // `stop` is a reference, so a change made during the call is seen here.
            if (stop)
                return;
        }
    }
}
