/*
 * Finds the renderers under a game object, listens to their events and turns these into one
 * visibility for the owner. Refresh drops the old registrations, gathers the ids and registers
 * again; after that the events drive the owner's callback, and Stop undoes the registrations. The
 * id list is the shared state: it says what to unregister and whose visibility counts.
 */
#include "Runtime/Animator/AnimatorRendererTracking.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>

namespace
{
constexpr int32_t kRendererBecameVisible = 0;
constexpr int32_t kRendererBecameInvisible = 1;

// Ids are resolved at each use instead of keeping pointers; Stop and AnyVisible skip those that
// yield null.
Renderer* RendererOf(int32_t instanceID)
{
    return static_cast<Renderer*>(PPtr<Renderer>(instanceID).Dereference());
}

// Walks with its own stack: hierarchies can be deeper than the call stack.
void CollectHierarchyRenderers(Transform& root, std::vector<int32_t>& renderers)
{
    std::vector<Transform*> pending{&root};
    while (!pending.empty())
    {
        Transform& transform = *pending.back();
        pending.pop_back();
        if (GameObject* gameObject = transform.GetGameObjectPtr())
        {
            for (int index = 0; index < gameObject->GetComponentCount(); ++index)
            {
                Component& component = gameObject->GetComponentAtIndex(index);
                if (component.IsDerivedFrom(ClassID::Renderer))
                    renderers.push_back(component.GetInstanceID());
            }
        }
        // Pushed last to first, so that the first child is popped next: children A, B, C go on as
        // C, B, A and come off in order, each with its whole subtree before the next.
        for (size_t child = transform.GetChildrenCount(); child > 0; --child)
            pending.push_back(&transform.GetChild(child - 1));
    }
}
} // namespace

std::optional<bool> AnimatorRendererTracking::Refresh(GameObject& gameObject, bool culling)
{
    // Has to come first: it needs the old ids to unregister, and the search below appends to the
    // list.
    Stop();
    if (!culling)
        return true;
    if (Transform* transform = gameObject.QueryTransform())
        CollectHierarchyRenderers(*transform, m_Renderers);
    for (const int32_t id : m_Renderers)
        Object::AddEvent(RendererOf(id), &AnimatorRendererTracking::OnRendererEvent, this);
    if (m_Renderers.empty())
        return false;
    return std::nullopt;
}

void AnimatorRendererTracking::Stop()
{
    for (const int32_t id : m_Renderers)
    {
        if (Renderer* renderer = RendererOf(id))
            Object::RemoveEvent(renderer, &AnimatorRendererTracking::OnRendererEvent, this);
    }
    m_Renderers.clear();
}

bool AnimatorRendererTracking::AnyVisible() const
{
    return std::any_of(m_Renderers.begin(), m_Renderers.end(), [](int32_t id) {
        const Renderer* renderer = RendererOf(id);
        return renderer != nullptr && renderer->IsVisible();
    });
}

void AnimatorRendererTracking::OnRendererEvent(void* userData, Object* sender, int32_t eventID)
{
    AnimatorRendererTracking& tracking = *static_cast<AnimatorRendererTracking*>(userData);
    switch (eventID)
    {
    case kRendererBecameVisible:
        // One visible renderer is enough, so the others need not be asked.
        tracking.m_Changed(tracking.m_Owner, true);
        break;
    case kRendererBecameInvisible:
        // Another renderer may still be in view, in which case the owner hears true again.
        tracking.m_Changed(tracking.m_Owner, tracking.AnyVisible());
        break;
    case kWillDestroyEvent:
    {
        std::vector<int32_t>& renderers = tracking.m_Renderers;
        const auto found = std::find(renderers.begin(), renderers.end(), sender->GetInstanceID());
        if (found != renderers.end())
        {
            *found = renderers.back();
            // The last id fills the gap, so ids 5, 7, 9 become 9, 7 when 5 goes.
            renderers.pop_back();
        }
        break;
    }
    default:
        break;
    }
}
