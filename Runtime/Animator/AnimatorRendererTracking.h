#pragma once

// Which renderers under an animator's game object it watches for culling,
// and what they tell it. Each renderer reports becoming visible, becoming
// invisible and going away on its event list; the owner hears the first two
// as the visibility it now has.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class GameObject;
class Object;

class AnimatorRendererTracking
{
public:
    using VisibilityChanged = void (*)(void* owner, bool visible);

    AnimatorRendererTracking(VisibilityChanged changed, void* owner) : m_Changed(changed), m_Owner(owner) {}
    ~AnimatorRendererTracking() { Stop(); }
    AnimatorRendererTracking(const AnimatorRendererTracking&) = delete;
    AnimatorRendererTracking& operator=(const AnimatorRendererTracking&) = delete;

    // Stops watching, then: without culling the owner counts as visible;
    // otherwise every renderer of the hierarchy is watched (depth first,
    // children in order) and, when there is none, the owner counts as
    // hidden. Empty: the owner keeps what its renderers last told it.
    std::optional<bool> Refresh(GameObject& gameObject, bool culling);
    void Stop();

    // Instance ids, in the order they were found.
    std::span<const int32_t> GetRenderers() const { return m_Renderers; }
    bool AnyVisible() const;

private:
    static void OnRendererEvent(void* userData, Object* sender, int32_t eventID);

    VisibilityChanged m_Changed;
    void* m_Owner;
    std::vector<int32_t> m_Renderers;
};
