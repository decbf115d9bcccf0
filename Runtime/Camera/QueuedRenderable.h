#pragma once

struct CullResults;
struct GlobalShaderState;

// Something the render loops draw when their walk over the render queues
// reaches the queue it was registered with (projectors, halos).
class QueuedRenderable
{
public:
    virtual ~QueuedRenderable() = default;
    virtual void RenderQueued(const CullResults& results, GlobalShaderState& context) = 0;
};
