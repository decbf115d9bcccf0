/*
 * Keeps each renderer's node and bounds at the same index of two arrays that grow and shrink
 * together.
 */
#include "Runtime/Camera/IntermediateRenderers.h"

#include "Runtime/Camera/BaseRenderer.h"

void IntermediateRenderers::Add(BaseRenderer* renderer, int32_t layer, const AABB& bounds)
{
    SceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    m_Nodes.push_back(node);
    m_Bounds.push_back(bounds);
}

void IntermediateRenderers::Truncate(size_t first)
{
    // Deletes while the nodes still hold the pointers; a first at or past the count changes
    // nothing.
    for (size_t i = first; i < m_Nodes.size(); ++i)
    {
        delete m_Nodes[i].renderer;
        m_Nodes[i].renderer = nullptr;
    }
    if (first < m_Nodes.size())
    {
        m_Nodes.resize_with_value(first);
        m_Bounds.resize_with_value(first);
    }
}
