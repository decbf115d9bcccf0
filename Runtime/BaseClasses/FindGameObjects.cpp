/*
 * Searches for transforms, game objects and components, and broadcasts a message to active game
 * objects. Path and tag searches walk the active-object lists, so what they find depends on which
 * objects are listed at that moment. Component searches start from a given game object and read
 * its component pairs. The broadcast works from instance ids instead of the lists.
 */
#include "Runtime/BaseClasses/FindGameObjects.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ScriptComponentRules.h"
#include "Runtime/Transform/Transform.h"

namespace
{

Transform* MatchPathFromGameObject(std::string_view path, GameObject& gameObject, bool absolute)
{
    const size_t separator = path.find('/');
    // Without a separator, substr takes the whole path, so a single name is compared as it stands.
    if (path.substr(0, separator) != gameObject.GetName())
        return nullptr;
    Transform* transform = gameObject.QueryTransform();
    if (transform == nullptr || (absolute && transform->GetParent() != nullptr))
        return nullptr;
    // For "Root/Arm/Hand" the separator is 4 and "Arm/Hand" goes on to the transform search. For
    // "Root/" separator + 1 equals the size 5, so the trailing slash is ignored and the object
    // itself is the answer.
    if (separator == std::string_view::npos || separator + 1 == path.size())
        return transform;
    return transform->FindRelativeTransformWithPath(path.substr(separator + 1), true);
}

GameObject* ParentGameObject(const GameObject& gameObject)
{
    // A root, or an object without a transform, gives null, which ends the upward walk in
    // FindComponentInParents.
    const Transform* transform = gameObject.QueryTransform();
    if (transform == nullptr || transform->GetParent() == nullptr)
        return nullptr;
    return transform->GetParent()->GetGameObjectPtr();
}
} // namespace

Transform* FindGameObjectByPath(std::string_view path)
{
    const bool absolute = !path.empty() && path.front() == '/';
    // The slash goes before the emptiness test, so "/" alone finds nothing.
    if (absolute)
        path.remove_prefix(1);
    ActiveGameObjectLists* lists = GetActiveGameObjectListsPtr();
    if (path.empty() || lists == nullptr)
        return nullptr;
    for (const GameObjectList* list : {&lists->tagged, &lists->untagged})
    {
        for (GameObjectListNode* node = list->First(); node != list->End(); node = node->next)
        {
            if (Transform* found = MatchPathFromGameObject(path, *node->owner, absolute))
                return found;
        }
    }
    return nullptr;
}

void FindGameObjectsWithTag(uint16_t tag, dynamic_array<GameObject*>& output)
{
    ActiveGameObjectLists* lists = GetActiveGameObjectListsPtr();
    if (lists == nullptr)
        return;
    const GameObjectList& tagged = lists->tagged;
    for (GameObjectListNode* node = tagged.First(); node != tagged.End(); node = node->next)
    {
        if (node->owner->GetTag() == tag)
            output.push_back(node->owner);
    }
}

Component* FindComponentInParents(GameObject& gameObject, int32_t classID)
{
    for (GameObject* current = &gameObject; current != nullptr; current = ParentGameObject(*current))
    {
        if (Component* component = current->QueryComponentByExactClassID(classID))
            return component;
    }
    return nullptr;
}

Component* FindComponentOfType(GameObject& gameObject, int32_t classID, Object* script)
{
    // Many scripts share the one MonoBehaviour class id, so the id alone cannot tell them apart
    // and the script rules decide.
    if (classID != ClassID::MonoBehaviour)
        return gameObject.QueryComponentDerivedFrom(classID);
    ScriptComponentRules* rules = GetScriptComponentRules();
    if (script == nullptr || rules == nullptr)
        return nullptr;
    for (const GameObject::ComponentPair& pair : gameObject.GetComponentContainer())
    {
        if (pair.classID == ClassID::MonoBehaviour && rules->ComponentRunsScript(*pair.component, *script))
            return pair.component;
    }
    return nullptr;
}

void SendMessageToAllActiveGameObjects(const MessageIdentifier& message, MessageData& data)
{
    // Ids are collected first because a handler may destroy objects further down the list. Each id
    // is looked up again at its turn, and one that no longer leads to a live game object is
    // skipped.
    dynamic_array<int32_t> instanceIDs(kMemTempAlloc);
    FindInstanceIDsOfClassID(ClassID::GameObject, instanceIDs, false);
    for (int32_t instanceID : instanceIDs)
    {
        Object* object = FindLiveObject(instanceID);
        if (object == nullptr || !object->IsDerivedFrom(ClassID::GameObject))
            continue;
        GameObject& gameObject = *static_cast<GameObject*>(object);
        if (gameObject.IsActiveInHierarchy())
            gameObject.SendMessage(message, data);
    }
}
