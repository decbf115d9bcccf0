/*
 * Delivers a message by method name to the script components of one game object, and builds the
 * upward and subtree deliveries on that single step. Script calls can destroy or move anything, so
 * all three functions carry instance ids across the calls and look objects up again afterwards.
 */
#include "Runtime/Mono/SendMessageToScripts.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Transform/Transform.h"

#include <vector>

namespace
{
// Gives null both when the id has no object and when its object is not a game object, so callers
// need one check.
GameObject* ResolveGameObject(int32_t instanceID)
{
    Object* object = PPtrDereference(instanceID);
    return object != nullptr && object->IsDerivedFrom(ClassID::GameObject) ? static_cast<GameObject*>(object)
                                                                           : nullptr;
}
} // namespace

bool SendMessageToScripts(GameObject& gameObject, const char* methodName, brisol::Object* argument)
{
    if (!gameObject.IsActiveInHierarchy() || gameObject.GetComponentCount() == 0)
        return false;
    // Read before the first call, because the reference may dangle once a script has run.
    const int32_t instanceID = gameObject.GetInstanceID();
    bool called = false;
    // The count is read again before each step: a call may add or remove
    // components.
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        if (gameObject.GetComponentClassIDAtIndex(index) != ClassID::MonoBehaviour)
            continue;
        auto& behaviour = static_cast<MonoBehaviour&>(gameObject.GetComponentAtIndex(index));
        if (behaviour.GetInstance() == nullptr)
            continue;
        ScriptingMethodPtr method = behaviour.FindMethodByName(methodName);
        if (method == nullptr)
            continue;
        behaviour.CallMethodAllowingCoroutine(method, argument);
        called = true;
        // Returns before the loop condition can touch the destroyed game object; a method has been
        // called by then, hence true.
        if (PPtrDereference(instanceID) == nullptr)
            return true;
    }
    return called;
}

bool SendMessageUpwardsToScripts(GameObject& gameObject, const char* methodName, brisol::Object* argument)
{
    bool called = false;
    for (GameObject* current = &gameObject; current != nullptr;)
    {
        const int32_t instanceID = current->GetInstanceID();
        // An inactive game object receives nothing, but the climb still goes on to its parent.
        called |= SendMessageToScripts(*current, methodName, argument);
        // If the call destroyed this game object its parent can't be read any more, so the climb
        // ends here.
        current = ResolveGameObject(instanceID);
        Transform* transform = current != nullptr ? current->QueryTransform() : nullptr;
        Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
        current = parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
    }
    return called;
}

bool BroadcastMessageToScripts(GameObject& gameObject, const char* methodName, brisol::Object* argument)
{
    bool called = false;
    // Instance ids, not pointers: a call may destroy or move what is still to
    // come.
    std::vector<int32_t> pending{gameObject.GetInstanceID()};
    // The list works as a stack. For a root with children B and C, C is pushed before B, so B and
    // its whole subtree are handled before C.
    while (!pending.empty())
    {
        const int32_t instanceID = pending.back();
        pending.pop_back();
        GameObject* current = ResolveGameObject(instanceID);
        if (current == nullptr)
            continue;
        called |= SendMessageToScripts(*current, methodName, argument);
        // Looked up again after the calls, so the children queued below are those the scripts left
        // in place.
        current = ResolveGameObject(instanceID);
        Transform* transform = current != nullptr ? current->QueryTransform() : nullptr;
        if (transform == nullptr)
            continue;
        // Children go on the list last first, so the first child comes next.
        for (size_t child = transform->GetChildrenCount(); child-- > 0;)
            pending.push_back(transform->GetChild(child).GetGameObject().GetInstanceID());
    }
    return called;
}
