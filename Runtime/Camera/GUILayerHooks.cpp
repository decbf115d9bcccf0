/*
 * Keeps one drawing function for the whole process and calls it for a camera whose game object
 * carries an enabled GUI layer.
 */
#include "Runtime/Camera/GUILayerHooks.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GameCode/Behaviour.h"

namespace
{
GUILayerRenderFunction g_RenderGUILayer = nullptr;
}

void SetGUILayerRenderFunction(GUILayerRenderFunction function)
{
    g_RenderGUILayer = function;
}

void RenderGUILayer(Camera& camera)
{
    GameObject* gameObject = camera.GetGameObjectPtr();
    if (g_RenderGUILayer == nullptr || gameObject == nullptr)
        return;
    // The lookup takes the exact class only, which the static_cast relies on.
    auto* layer = static_cast<Behaviour*>(gameObject->QueryComponentByExactClassID(ClassID::GUILayer));
    if (layer != nullptr && layer->GetEnabled())
        g_RenderGUILayer(*layer, camera);
}
