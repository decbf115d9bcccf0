/*
 * Draws the registered GUI elements for a camera and finds the one under a screen point.
 * InitializeClass makes the registry and installs the render hook. Render then applies the posted
 * joins and leaves, resolves the ids to live elements, sorts them by local z and draws them.
 * HitTest walks the same id set as the last Render left it, so an element enabled since then
 * cannot be hit yet.
 */
#include "Runtime/GUI/GUILayer.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/GUILayerHooks.h"
#include "Runtime/GUI/GUIElement.h"
#include "Runtime/GUI/GUIElementRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The layer scripts' raycasts ignore; its elements are drawn but never hit.
constexpr uint32_t kIgnoreRaycastLayerBit = 1u << 2;

float LocalZ(const GUIElement& element)
{
    return element.GetGameObject().GetTransform().GetLocalPosition().z;
}

// The order of local z, with a not-a-number z below every number: the plain
// comparison is no ordering once a NaN is among the values, so the sort could
// leave the other elements out of order and the hit test could keep a NaN
// element over every later one.
bool IsBelow(float z, float other)
{
    // IsBelow(NaN, 1) is true and IsBelow(1, NaN) false, while two NaNs rank as equal, which keeps
    // this a valid strict ordering for std::sort.
    return z < other || (std::isnan(z) && !std::isnan(other));
}

// The registry holds ids, not pointers, so an id can stay in the set after its object is gone.
// Requiring a game object here lets the callers use GetGameObject and LocalZ without checks of
// their own.
GUIElement* LiveElement(int32_t instanceID)
{
    Object* object = FindLiveObject(instanceID);
    if (object == nullptr || !object->IsDerivedFrom(ClassID::GUIElement))
        return nullptr;
    auto* element = static_cast<GUIElement*>(object);
    return element->GetGameObjectPtr() != nullptr ? element : nullptr;
}

void RenderLayer(Behaviour& layer, Camera& camera)
{
    static_cast<GUILayer&>(layer).Render(camera);
}
} // namespace

void GUILayer::InitializeClass()
{
    // The registry is made before the hook is installed, and CleanupClass undoes the two in
    // reverse, so the hook is never set without a registry.
    CreateGUIElementRegistry();
    SetGUILayerRenderFunction(&RenderLayer);
}

void GUILayer::CleanupClass()
{
    SetGUILayerRenderFunction(nullptr);
    DestroyGUIElementRegistry();
}

void GUILayer::Render(Camera& camera)
{
    GUIElementRegistry* registry = GetGUIElementRegistry();
    if (registry == nullptr)
        return;
    // This has to come before the empty check: with an empty set the first posted element would
    // otherwise never get in.
    registry->ApplyPendingChanges();
    if (registry->GetElementIDs().empty())
        return;

    std::vector<GUIElement*> elements;
    elements.reserve(registry->GetElementIDs().size());
    for (int32_t id : registry->GetElementIDs())
    {
        if (GUIElement* element = LiveElement(id))
            elements.push_back(element);
    }
    std::sort(elements.begin(), elements.end(),
              [](const GUIElement* a, const GUIElement* b) { return IsBelow(LocalZ(*a), LocalZ(*b)); });

    const uint32_t cullingMask = camera.GetCullingMask();
    const Rectf pixelRect = camera.GetPixelRect();
    GfxDevice& device = GetGfxDevice();
    // The write mode is device state shared with other drawing, so the old value is put back after
    // the loop; the early returns all lie before the change.
    const bool sRGBWrite = device.GetSRGBWrite();
    device.SetSRGBWrite(false);
    for (GUIElement* element : elements)
    {
        if ((element->GetGameObject().GetLayerMask() & cullingMask) != 0)
            element->Draw(pixelRect);
    }
    device.SetSRGBWrite(sRGBWrite);
}

GUIElement* GUILayer::HitTest(const Vector2f& screenPosition)
{
    GUIElementRegistry* registry = GetGUIElementRegistry();
    GameObject* gameObject = GetGameObjectPtr();
    Camera* camera = gameObject != nullptr ? gameObject->QueryComponent<Camera>() : nullptr;
    ScreenManager* screen = GetScreenManager();
    if (registry == nullptr || camera == nullptr || screen == nullptr)
        return nullptr;

    const Vector3f viewport =
        camera->ScreenToViewportPoint(Vector3f(screenPosition.x, screenPosition.y, camera->GetNear()));
    // Written so that a NaN coordinate falls outside too.
    if (!(viewport.x >= 0.0f && viewport.x < 1.0f && viewport.y >= 0.0f && viewport.y < 1.0f))
        return nullptr;
    const Vector2f pixel(viewport.x * static_cast<float>(screen->GetWidth()),
                         viewport.y * static_cast<float>(screen->GetHeight()));
    const Rectf pixelRect = camera->GetPixelRect();
    // Bit 2 has the value 4, so a culling mask of 5 becomes 1 here.
    const uint32_t mask = camera->GetCullingMask() & ~kIgnoreRaycastLayerBit;

    GUIElement* hit = nullptr;
    float hitZ = 0.0f;
    for (int32_t id : registry->GetElementIDs())
    {
        GUIElement* element = LiveElement(id);
        if (element == nullptr || (element->GetGameObject().GetLayerMask() & mask) == 0 ||
            !element->HitTest(pixelRect, pixel))
            continue;
        const float z = LocalZ(*element);
        // Ids come in ascending order and the test is strict, so among z values 1, 3, 3 the first
        // 3 stays. The starting hitZ is not compared, because hit is still null then.
        if (hit == nullptr || IsBelow(hitZ, z))
        {
            hit = element;
            hitZ = z;
        }
    }
    return hit;
}
