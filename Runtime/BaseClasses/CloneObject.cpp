/*
 * Copies a live object, or the whole hierarchy around a game object, in stages that share one
 * table of (source id, clone id) pairs. The first stage produces the clones under the object mutex
 * and fills the table. The second sorts the table, copies data through memory and points
 * references between copied objects at the clones. Game objects and plain transforms are already
 * filled during the hierarchy walk, so the memory copy passes them over. Renaming and placing
 * follow, and waking comes last, so code run on waking meets finished clones.
 */
#include "Runtime/BaseClasses/CloneObject.h"

#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr size_t kReservedPairs = 64;

// The caller holds the object mutex.
Object* ProduceClone(const Object& source)
{
    // The no-lock mode relies on the mutex that CloneObjectImpl holds around the whole production
    // stage.
    return Object::Produce(source.GetClassID(), 0, kMemBaseObject, kCreateObjectDefaultNoLock);
}

// One game object of the hierarchy and the clone transform its clone goes
// under (null for the root).
struct PendingGameObject
{
    GameObject* source;
    Transform* sourceTransform;
    Transform* cloneParent;
};

GameObject* ProduceGameObjectClone(GameObject& source, TempRemapTable& table)
{
    GameObject& clone =
        *static_cast<GameObject*>(Object::Produce(ClassID::GameObject, 0, kMemBaseObject, kCreateObjectDefaultNoLock));
    table.push_back({source.GetInstanceID(), clone.GetInstanceID()});
    // Copied here because the memory copy in CloneObjectImpl skips game objects.
    source.CopyPropertiesForClone(clone);
    for (int index = 0; index < source.GetComponentCount(); ++index)
    {
        Component& component = source.GetComponentAtIndex(index);
        Component* componentClone = static_cast<Component*>(ProduceClone(component));
        // A component that cannot be produced gets no pair in the table, so references to it are
        // not redirected.
        if (componentClone == nullptr)
            continue;
        clone.AppendComponentPair(componentClone);
        table.push_back({component.GetInstanceID(), componentClone->GetInstanceID()});
    }
    return &clone;
}

// Game objects are rebuilt structurally, parents before children; a work
// list instead of recursion keeps deep hierarchies off the stack. Returns the
// root's clone transform, or null when the root has none.
Transform* CollectAndProduceGameObjectHierarchy(GameObject& root, Transform* rootTransform, TempRemapTable& table)
{
    Transform* rootClone = nullptr;
    std::vector<PendingGameObject> pending{{&root, rootTransform, nullptr}};
    while (!pending.empty())
    {
        // Taken by value: pop_back ends the entry's life, and the pushes below may move the list's
        // storage.
        const PendingGameObject item = pending.back();
        pending.pop_back();
        GameObject* clone = ProduceGameObjectClone(*item.source, table);
        // Only the root can arrive without a transform, since each child is pushed with its own.
        // The root is then cloned alone and the result is null.
        if (item.sourceTransform == nullptr)
            continue;
        Transform* cloneTransform = clone->QueryTransform();
        if (cloneTransform == nullptr)
            continue;
        cloneTransform->CopyLocalTRS(*item.sourceTransform);
        if (item.cloneParent != nullptr)
            item.cloneParent->AppendClonedChild(*cloneTransform);
        else
            rootClone = cloneTransform;
        // Reversed, so the children come off the list, and join their new
        // parent, in their order.
        for (size_t index = item.sourceTransform->GetChildrenCount(); index-- > 0;)
        {
            // With children A, B and C the list receives C, B, A and gives back A first;
            // everything below A is finished before B is taken.
            Transform& child = item.sourceTransform->GetChild(index);
            // A child transform without a game object is left out together with everything below
            // it.
            if (child.GetGameObjectPtr() != nullptr)
                pending.push_back({child.GetGameObjectPtr(), &child, cloneTransform});
        }
    }
    return rootClone;
}

// After the read the clone's references still name the source's objects; the remap pass then
// exchanges the ids found in the table. The in-memory flag also makes Component::Transfer leave
// out m_GameObject, so the clone's link to its own game object is not overwritten. The buffer is
// handed in so that one allocation can serve many objects.
void CopyThroughMemory(Object& source, Object& clone, const TempRemapTable& table, dynamic_array<uint8_t>& buffer)
{
    WriteObjectToVector(source, buffer, kTransferInMemoryCopy);
    ReadObjectFromVector(clone, buffer, kTransferCloneRead | kTransferInMemoryCopy);
    RemapFunctorTempRemapTable functor(table);
    PPtrRemapTransfer remap(kTransferInMemoryCopy, true);
    remap.SetGenerateIDFunctor(&functor);
    clone.Transfer(remap);
}

// Needs the table sorted by source id. With pairs (10, -4) and (12, -6), id 12 gives -6, while id
// 11 lands on the entry for 12, fails the equality test and gives 0.
int32_t CloneIDOf(const TempRemapTable& table, int32_t sourceID)
{
    const auto found = std::lower_bound(table.begin(), table.end(), sourceID,
                                        [](const std::pair<int32_t, int32_t>& entry, int32_t id)
                                        { return entry.first < id; });
    return found != table.end() && found->first == sourceID ? found->second : 0;
}

// For a component clone both name calls reach its game object, so that is what gets renamed.
// "Lamp" becomes "Lamp(Clone)", and cloning that copy gives "Lamp(Clone)(Clone)".
void AppendCloneToName(Object& clone)
{
    std::string name = clone.GetName();
    name += "(Clone)";
    clone.SetName(name.c_str());
}

// For any attached component this is the transform of its game object; objects that are neither
// game objects nor components have no place in the world and give null.
Transform* TransformOfClone(Object& clone)
{
    if (clone.IsDerivedFrom(ClassID::GameObject))
        return static_cast<GameObject&>(clone).QueryTransform();
    if (clone.IsDerivedFrom(ClassID::Component))
    {
        GameObject* gameObject = static_cast<Component&>(clone).GetGameObjectPtr();
        return gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    }
    return nullptr;
}
} // namespace

Object* InstanceIDToObjectForClone(int32_t instanceID)
{
    return PPtrDereference(instanceID);
}

Object* CloneObjectImpl(Object& source, TempRemapTable& table)
{
    table.reserve(kReservedPairs);
    // Stays null for a detached component or an object that is no component, which is then cloned
    // by itself.
    GameObject* root = nullptr;
    if (source.IsDerivedFrom(ClassID::GameObject))
        root = static_cast<GameObject*>(&source);
    else if (source.IsDerivedFrom(ClassID::Component))
        root = static_cast<Component&>(source).GetGameObjectPtr();

    // Held only while objects are produced; the copy stage below runs after the release.
    LockObjectMutex();
    if (root != nullptr)
    {
        CollectAndProduceGameObjectHierarchy(*root, root->QueryTransform(), table);
    }
    else if (Object* clone = ProduceClone(source))
    {
        table.push_back({source.GetInstanceID(), clone->GetInstanceID()});
    }
    UnlockObjectMutex();

    // Has to come after the last push and before the first lookup: CloneIDOf searches by halves
    // and would miss entries in an unsorted table.
    std::sort(table.begin(), table.end());
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    for (const auto& [sourceID, cloneID] : table)
    {
        Object* sourceObject = InstanceIDToObjectForClone(sourceID);
        if (sourceObject == nullptr)
            continue;
        // Compares exact class ids, so a RectTransform still goes through the memory copy and
        // receives the data that CopyLocalTRS does not cover.
        const int32_t classID = sourceObject->GetClassID();
        if (classID == ClassID::GameObject || classID == ClassID::Transform)
            continue;
        if (Object* clone = InstanceIDToObjectForClone(cloneID))
            CopyThroughMemory(*sourceObject, *clone, table, buffer);
    }
    // Looked up through the table because the source may be a component, whose clone is not the
    // first object produced.
    return InstanceIDToObjectForClone(CloneIDOf(table, source.GetInstanceID()));
}

void AwakeAndActivateClonedObjects(const TempRemapTable& table)
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Reserve(table.size());
    // Every clone is queued before the first one wakes, and ids that no longer name an object are
    // passed over.
    for (const auto& pair : table)
    {
        if (Object* clone = InstanceIDToObjectForClone(pair.second))
        {
            clone->SetHideFlags(0);
            queue.Add(*clone);
        }
    }
    queue.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad, false);
}

namespace
{
// A handler run while the clones wake may destroy the clone itself: the
// clone is found again by its id afterwards, and null if it is gone.
Object* AwakeClonesAndFindClone(const TempRemapTable& table, const Object* clone)
{
    const int32_t cloneID = clone != nullptr ? clone->GetInstanceID() : 0;
    AwakeAndActivateClonedObjects(table);
    return cloneID != 0 ? InstanceIDToObjectForClone(cloneID) : nullptr;
}
} // namespace

Object* CloneObject(Object& source)
{
    TempRemapTable table(kMemTempAlloc);
    Object* clone = CloneObjectImpl(source, table);
    if (clone != nullptr)
        AppendCloneToName(*clone);
    // Runs even when the clone is null: a component that could not be produced may still have left
    // a cloned hierarchy in the table.
    return AwakeClonesAndFindClone(table, clone);
}

Object* CloneObjectAndPlace(Object& source, const Vector3f& position, const Quaternionf& rotation,
                            TempRemapTable& table)
{
    Object* clone = CloneObjectImpl(source, table);
    if (clone == nullptr)
        return nullptr;
    Transform* transform = TransformOfClone(*clone);
    AppendCloneToName(*clone);
    if (transform != nullptr)
    {
        // A RectTransform goes through this step before it is placed; it stays in the table and is
        // queued with the other clones later.
        if (transform->IsDerivedFrom(ClassID::RectTransform))
            static_cast<RectTransform*>(transform)->AwakeFromLoad(kAwakeFromLoadInactive);
        transform->SetPosition(position);
        transform->SetRotationSafe(rotation);
    }
    return clone;
}

Object* CloneObjectAt(Object& source, const Vector3f& position, const Quaternionf& rotation)
{
    TempRemapTable table(kMemTempAlloc);
    Object* clone = CloneObjectAndPlace(source, position, rotation, table);
    return AwakeClonesAndFindClone(table, clone);
}
