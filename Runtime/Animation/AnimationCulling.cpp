// Visibility culling: a component of culling type 1 updates only while one
// of the renderers of its hierarchy is visible.

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClock.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <vector>

namespace
{
// These must match the event ids renderers send; OnRendererEvent ignores an id it does not know.
constexpr int32_t kRendererBecameVisible = 0;
constexpr int32_t kRendererBecameInvisible = 1;

// Walks with its own stack: hierarchies can be deeper than the call stack.
void CollectHierarchyRenderers(Transform& root, std::vector<Renderer*>& renderers)
{
    std::vector<Transform*> pending{&root};
    while (!pending.empty())
    {
        Transform& transform = *pending.back();
        pending.pop_back();
        // One query per object, so a game object adds at most one renderer to the list.
        if (GameObject* gameObject = transform.GetGameObjectPtr())
            if (Component* renderer = gameObject->QueryComponentDerivedFrom(ClassID::Renderer))
                renderers.push_back(static_cast<Renderer*>(renderer));
        // Pushed last to first, so the first child is popped first and the walk goes parent before
        // child in sibling order.
        for (size_t child = transform.GetChildrenCount(); child > 0; --child)
            pending.push_back(&transform.GetChild(child - 1));
    }
}
} // namespace

void Animation::ReleaseRenderers()
{
    // The list is the only record of which renderers hold a callback with this pointer, so the
    // events are removed before it is cleared.
    for (Renderer* renderer : m_Renderers)
        Object::RemoveEvent(renderer, &Animation::OnRendererEvent, this);
    m_Renderers.clear();
}

void Animation::CollectRenderers()
{
    ReleaseRenderers();
    if (GameObject* gameObject = GetGameObjectPtr())
        if (Transform* transform = gameObject->QueryTransform())
            CollectHierarchyRenderers(*transform, m_Renderers);
    for (Renderer* renderer : m_Renderers)
        Object::AddEvent(renderer, &Animation::OnRendererEvent, this);
    // With no renderer found this yields invisible, so a culling type 1 component without
    // renderers is not updated in play.
    RecomputeVisibility();
}

void Animation::RecomputeVisibility()
{
    SetVisible(std::any_of(m_Renderers.begin(), m_Renderers.end(),
                           [](const Renderer* renderer) { return renderer->IsVisible(); }));
}

void Animation::SetVisible(bool visible)
{
    m_Visible = visible;
    if (!IsWorldPlaying())
        return;
    // Read before AddToManager, which always unlinks. Only a change from unlinked to linked
    // triggers the update below, so a second renderer becoming visible does not sample the
    // component again.
    const bool wasUpdated = m_ManagerLink.IsLinked();
    AddToManager();
    // Brought up to date before it is drawn.
    if (!wasUpdated && m_ManagerLink.IsLinked())
        UpdateAnimation(ReadAnimationClock().currentTime);
}

void Animation::OnRendererEvent(void* userData, Object* sender, int32_t eventID)
{
    Animation& animation = *static_cast<Animation*>(userData);
    switch (eventID)
    {
    case kRendererBecameVisible:
        // One visible renderer is enough, so the others need not be asked; when one turns
        // invisible they must be.
        animation.SetVisible(true);
        break;
    case kRendererBecameInvisible:
        animation.RecomputeVisibility();
        break;
    case kWillDestroyEvent:
    {
        // The dying renderer leaves the list before visibility is recomputed, so it is not asked
        // whether it is visible. Order in the list has no meaning, so the last entry fills the
        // gap.
        std::vector<Renderer*>& renderers = animation.m_Renderers;
        const auto found = std::find(renderers.begin(), renderers.end(),
                                     static_cast<Renderer*>(static_cast<Component*>(sender)));
        if (found != renderers.end())
        {
            *found = renderers.back();
            renderers.pop_back();
        }
        animation.RecomputeVisibility();
        break;
    }
    default:
        break;
    }
}
