/*
 * Connects script behaviours to rendering through function pointers. Installing fills the
 * behaviour hook table, whose entries put a behaviour on the render manager's list or make it a
 * filter of its camera, and registers the function that later calls back into the script. Removal
 * resets both, so neither keeps a pointer into this code.
 */
#include "Runtime/Camera/ScriptRenderHooks.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoBehaviourRenderHooks.h"
#include "Runtime/Textures/RenderTexture.h"

namespace
{
void CallOnRenderImage(Component* component, RenderTexture* source, RenderTexture* destination)
{
    static_cast<MonoBehaviour*>(component)->CallOnRenderImage(source, destination);
}

void CallOnRenderObject(Behaviour& behaviour)
{
    static_cast<MonoBehaviour&>(behaviour).CallBehaviourMethod(kSlotOnRenderObject);
}

void JoinRenderObjectList(BehaviourListNode& node)
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->AddOnRenderObjectBehaviour(node);
}

// Looks for the exact class, so a component derived from Camera is not found. Null also when the
// behaviour has no game object.
Camera* CameraOf(const MonoBehaviour& behaviour)
{
    const GameObject* gameObject = behaviour.GetGameObjectPtr();
    return gameObject != nullptr
               ? static_cast<Camera*>(gameObject->QueryComponentByExactClassID(ClassID::Camera))
               : nullptr;
}

bool HasAttribute(ScriptingMethodPtr method, ScriptingClassPtr attribute)
{
    return attribute != nullptr && ScriptingMethodHasAttribute(method, attribute);
}

// The method's attributes are read here and kept in the filter as flags; without the scripting
// classes both are false.
void AddImageFilter(MonoBehaviour& behaviour)
{
    Camera* camera = CameraOf(behaviour);
    if (camera == nullptr)
        return;
    ScriptingMethodPtr method = behaviour.GetMethod(kSlotOnRenderImage);
    // The reader is kept in a local because the classes pointer is taken from it.
    const CoreScriptingClassesReader core = GetCoreScriptingClasses();
    const CoreScriptingClasses* classes = core.operator->();
    const bool toLDR = classes != nullptr && HasAttribute(method, classes->imageEffectTransformsToLDR);
    const bool opaque = classes != nullptr && HasAttribute(method, classes->imageEffectOpaque);
    camera->GetImageFilters().AddImageFilter(ImageFilter{&behaviour, &CallOnRenderImage, toLDR, opaque});
}

// Passes the same behaviour and callback pair that AddImageFilter registered.
void RemoveImageFilter(MonoBehaviour& behaviour)
{
    if (Camera* camera = CameraOf(behaviour))
        camera->GetImageFilters().RemoveImageFilter(&behaviour, &CallOnRenderImage);
}
} // namespace

void InstallScriptRenderHooks()
{
    MonoBehaviourRenderHooks& hooks = GetMonoBehaviourRenderHooks();
    hooks.joinRenderObjectList = &JoinRenderObjectList;
    hooks.addImageFilter = &AddImageFilter;
    hooks.removeImageFilter = &RemoveImageFilter;
    SetRenderObjectCallFunction(&CallOnRenderObject);
}

void RemoveScriptRenderHooks()
{
    GetMonoBehaviourRenderHooks() = MonoBehaviourRenderHooks();
    SetRenderObjectCallFunction(nullptr);
}
