/*
 * Registers the game object's camera with the flare manager and remembers it for removal; without
 * a camera nothing is registered.
 */
#include "Runtime/Camera/FlareLayer.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/FlareManager.h"

void FlareLayer::AddToManager()
{
    GameObject* gameObject = GetGameObjectPtr();
    Camera* camera = gameObject != nullptr ? gameObject->QueryComponent<Camera>() : nullptr;
    if (camera == nullptr)
        return;
    GetFlareManager().AddCamera(*camera);
    m_RegisteredCamera = camera;
}

void FlareLayer::RemoveFromManager()
{
    if (m_RegisteredCamera == nullptr)
        return;
    // The pointer form does not create a manager just to remove from it.
    if (FlareManager* flares = GetFlareManagerPtr())
        flares->RemoveCamera(*m_RegisteredCamera);
    m_RegisteredCamera = nullptr;
}
