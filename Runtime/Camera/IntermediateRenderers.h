#pragma once

#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Utilities/dynamic_array.h"

// Renderers that live for one frame: created while a frame is prepared,
// culled and drawn like scene renderers, deleted when the list is truncated.
// The list owns the renderers of its nodes.
class IntermediateRenderers
{
public:
    explicit IntermediateRenderers(MemLabelId label) : m_Nodes(label), m_Bounds(label) {}
    ~IntermediateRenderers() { Truncate(0); }
    IntermediateRenderers(const IntermediateRenderers&) = delete;
    IntermediateRenderers& operator=(const IntermediateRenderers&) = delete;

    // Takes the renderer (allocated with new) and its world bounds.
    void Add(BaseRenderer* renderer, int32_t layer, const AABB& bounds);
    // Deletes the renderers of nodes first and later and drops those nodes.
    void Truncate(size_t first);

    size_t GetCount() const { return m_Nodes.size(); }
    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }

private:
    dynamic_array<SceneNode> m_Nodes;
    dynamic_array<AABB> m_Bounds;
};
