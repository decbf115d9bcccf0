#pragma once

#include <cstdint>

struct CullResults;
struct GlobalShaderState;

// One loop run's walk over the render manager's queued renderables, in
// queue order: each call goes on from the last queue reached. A queue's
// renderables are those registered when the walk reaches it, each called
// only while it is still registered, so renderables that leave or join
// from a call never break the walk.
class QueuedRenderableWalk
{
public:
    // Calls the renderables of the queues from the walk position on that are
    // below `endQueue`, skipping those below `firstQueue`. Stops after the
    // call that sets `stop`.
    void CallUpTo(int32_t firstQueue, int32_t endQueue, const CullResults& results,
                  GlobalShaderState& context, const bool& stop);

private:
    int32_t m_Queue = 0; // the last queue reached
    bool m_Started = false;
};
