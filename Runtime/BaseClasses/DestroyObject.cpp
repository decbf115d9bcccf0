/*
 * Destroys engine objects at once or after a delay. Control splits by kind: a component is taken
 * out of its game object and deleted alone, a game object goes on as a whole hierarchy, and other
 * kinds reach single deletion once their own checks pass. The hierarchy path deactivates, marks
 * and detaches first and only then collects into a batch, so that handlers have run before the
 * collecting starts. Because such handlers can delete the very object being handled, the code
 * keeps instance ids and looks them up again before it uses a pointer.
 */
#include "Runtime/BaseClasses/DestroyObject.h"

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ComponentRequirements.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Transform/HierarchyWalk.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>

namespace
{
constexpr const char kDestroyedTwice[] = "Destroying object multiple times. Don't use DestroyImmediate on "
                                         "the same object in OnDisable or OnDestroy.";
constexpr const char kGameObjectBeingActivated[] = "Cannot destroy GameObject while it is being activated or "
                                                   "deactivated.";

void ReportError(const std::string& message, int32_t instanceID)
{
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError, instanceID);
}

// Goes by instance id because a pointer to a deleted object cannot be tested. A caller must copy
// the id before it runs anything that may delete the object.
bool StillExists(int32_t instanceID)
{
    return FindLiveObject(instanceID) != nullptr;
}

// Looks one level up only: a more distant ancestor being activated does not count. A root, or an
// object without a transform, has no parent to ask and gives false.
bool IsParentBeingActivated(GameObject& gameObject)
{
    Transform* transform = gameObject.QueryTransform();
    if (transform == nullptr || transform->GetParent() == nullptr)
        return false;
    GameObject* parentObject = transform->GetParent()->GetGameObjectPtr();
    return parentObject != nullptr && parentObject->IsActivating();
}

void DestroyComponent(Component& component, bool skipDependencyCheck)
{
    // Read up front, since after a callback the component may no longer be there to ask.
    const int32_t instanceID = component.GetInstanceID();
    GameObject* gameObject = component.GetGameObjectPtr();
    // Without a game object there is no component list to leave and no dependent to look for, so
    // this path skips the refusals further down.
    if (gameObject == nullptr)
    {
        component.WillDestroyComponent();
        if (StillExists(instanceID))
            DeleteSingleObject(&component);
        return;
    }
    if (IsImmediateDestroyForbidden())
    {
        ReportError(
            "Destroying components immediately is not permitted during physics trigger/contact, animation "
            "event callbacks or OnValidate. You must use Destroy instead.",
            instanceID);
        return;
    }
    if (gameObject->IsDestroying())
    {
        ReportError(kDestroyedTwice, 0);
        return;
    }
    if (gameObject->IsActivating())
    {
        ReportError("Cannot destroy Component while GameObject is being activated or deactivated.",
                    gameObject->GetInstanceID());
        return;
    }
    std::string error;
    if (!skipDependencyCheck && !CanRemoveComponent(component, &error))
    {
        // The text is still empty when CanRemoveComponent refuses a component that its game object
        // does not list, and that refusal stays silent.
        if (!error.empty())
            ReportError(error, instanceID);
        return;
    }
    // RectTransform has a class id of its own, so the comparison with Transform in
    // CanRemoveComponent does not catch it. This test holds even when skipDependencyCheck is true.
    if (component.GetClassID() == ClassID::RectTransform)
    {
        ReportError(
            FormatString("Can't destroy RectTransform component of '%s'. If you want to destroy the game "
                         "object, please call 'Destroy' on the game object instead. Destroying the "
                         "RectTransform component is not allowed.",
                         gameObject->GetName()),
            instanceID);
        return;
    }
    // Callbacks below may destroy the component themselves; then there is
    // nothing left to do.
    if (gameObject->IsActiveInHierarchy())
    {
        component.Deactivate(kRemoveComponentDeactivate);
        if (!StillExists(instanceID))
            return;
    }
    component.WillDestroyComponent();
    if (!StillExists(instanceID))
        return;
    // Looked up only now: callbacks above may have added or removed components and shifted the
    // positions. A missing entry is reported, but the component is deleted all the same.
    const int index = gameObject->GetComponentIndex(&component);
    if (index < 0)
        ReportError("Component Removing internal failure", 0);
    else
        gameObject->RemoveComponentAtIndex(index);
    DeleteSingleObject(&component);
}

void DestroyGameObject(GameObject& gameObject)
{
    if (IsImmediateDestroyForbidden())
    {
        ReportError(
            "Destroying GameObjects immediately is not permitted during physics trigger/contact, animation "
            "event callbacks or OnValidate. You must use Destroy instead.",
            gameObject.GetInstanceID());
        return;
    }
    if (gameObject.IsDestroying())
    {
        ReportError(kDestroyedTwice, 0);
        return;
    }
    // The parent is asked as well, because destroying a child detaches it and so changes the child
    // list of a parent that is in the middle of activation.
    if (gameObject.IsActivating() || IsParentBeingActivated(gameObject))
    {
        ReportError(kGameObjectBeingActivated, gameObject.GetInstanceID());
        return;
    }
    DestroyGameObjectHierarchy(gameObject);
}

const char* DisplayName(const Component& component)
{
    return component.GetClassName();
}
} // namespace

void DestroyObjectWithChecks(Object* object, bool skipDependencyCheck)
{
    if (object == nullptr)
        return;
    // Held until the function returns, whichever branch is taken, so it spans the callbacks and
    // deletions started below.
    BatchDeleteHold hold;
    if (object->IsDerivedFrom(ClassID::Component))
    {
        DestroyComponent(*static_cast<Component*>(object), skipDependencyCheck);
        return;
    }
    if (object->IsDerivedFrom(ClassID::GameObject))
    {
        DestroyGameObject(*static_cast<GameObject*>(object));
        return;
    }
    if (object->IsDerivedFrom(ClassID::AssetBundle))
    {
        ReportError(
            "Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an "
            "AssetBundle.",
            object->GetInstanceID());
        return;
    }
    // The cast is reached only when the class test on its left succeeds. A manager that is not
    // running falls through to plain deletion.
    if (object->IsDerivedFrom(ClassID::GameManager) && static_cast<GameManager*>(object)->IsRunning())
    {
        ReportError(FormatString("Cannot destroy %s while it is running.", object->GetClassName()),
                    object->GetInstanceID());
        return;
    }
    DeleteSingleObject(object);
}

// Scans all components of the game object, the given one included, and collects those whose
// requirements name its class. The error text is left untouched when the component is not listed,
// filled on the other refusals and cleared on success.
bool CanRemoveComponent(Component& component, std::string* error)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->GetComponentIndex(&component) < 0)
        return false;
    if (component.GetClassID() == ClassID::Transform)
    {
        if (error != nullptr)
            *error = FormatString(
                "Can't destroy Transform component of '%s'. If you want to destroy the game object, "
                "please call 'Destroy' on the game object instead. Destroying the transform "
                "component is not allowed.",
                gameObject->GetName());
        return false;
    }
    const int32_t classID = component.GetClassID();
    std::string dependents;
    int sameKind = 0;
    for (int index = 0; index < gameObject->GetComponentCount(); ++index)
    {
        const int32_t otherClassID = gameObject->GetComponentClassIDAtIndex(index);
        const dynamic_array<int32_t>& required = GetRequiredComponents(otherClassID);
        // Compares exact class ids. Two dependents of the same class are both added, so a name can
        // appear twice in the message.
        if (std::find(required.begin(), required.end(), classID) != required.end())
        {
            if (!dependents.empty())
                dependents += ", ";
            dependents += ClassIDToName(otherClassID);
        }
        if (otherClassID == classID)
            ++sameKind;
    }
    // Suppose another component requires this class. With two components of the class sameKind is
    // 2 and one may go, as the other still meets the requirement; with a single one sameKind is 1
    // and the removal is refused.
    if (sameKind == 1 && !dependents.empty())
    {
        if (error != nullptr)
            *error = FormatString("Can't remove %s because %s depends on it", DisplayName(component),
                                  dependents.c_str());
        return false;
    }
    if (error != nullptr)
        error->clear();
    return true;
}

void MarkHierarchyForDestruction(GameObject& gameObject, uint32_t& objectCount)
{
    WalkHierarchyPreOrder(
        gameObject,
        [&objectCount](GameObject& object)
        {
            if (object.IsActivating())
            {
                ReportError(kGameObjectBeingActivated, object.GetInstanceID());
                return false;
            }
            object.WillDestroyGameObject();
            // One for the object and one for each component: an object with three components adds
            // 4. An object refused above adds nothing.
            objectCount += static_cast<uint32_t>(object.GetComponentCount()) + 1;
            return true;
        },
        [](GameObject& object, size_t& index) { return object.NextChildGameObject(index); });
}

// Walks depth first with its own stack instead of recursion, so a deep hierarchy does not use up
// the call stack. An object is added only after its whole subtree, which puts children ahead of
// their parents in the batch.
void CollectHierarchyForBatchDelete(GameObject& gameObject, BatchDelete& batch)
{
    // Each game object's children are listed when it is reached: detaching a
    // child (below) changes the live list. The lists of the objects on the
    // current path share one array, each frame owning the tail it appended.
    struct Frame
    {
        GameObject* object;
        size_t firstChild;
        size_t next;
        size_t end;
    };
    dynamic_array<Transform*> listed(kMemTempAlloc);
    dynamic_array<Frame> path(kMemTempAlloc);
    auto enter = [&](GameObject& object)
    {
        Transform* transform = object.QueryTransform();
        if (object.IsActivating())
        {
            // It survives its parent: it must not keep a link to the parent that
            // is about to be freed, so it becomes a root of the active scene.
            if (transform != nullptr)
                transform->SetParent(nullptr, Transform::kWorldPositionStays);
            ReportError(kGameObjectBeingActivated, object.GetInstanceID());
            return;
        }
        const size_t first = listed.size();
        for (size_t index = 0; transform != nullptr && index < transform->GetChildrenCount(); ++index)
            listed.push_back(&transform->GetChild(index));
        path.push_back(Frame{&object, first, first, listed.size()});
    };

    enter(gameObject);
    // Say the root has two children and the first has one child. listed holds 2 entries after the
    // root is entered and 3 after the first child is; finishing that child cuts it back to 2. The
    // batch gets the grandchild, the first child, the second child, then the root, each right
    // after its own components.
    while (!path.empty())
    {
        Frame& top = path.back();
        if (top.next < top.end)
        {
            // The position advances before enter is called, because enter may push onto path and
            // move its storage, leaving top dangling. Nothing may use top after that call.
            Transform* child = listed[top.next++];
            if (GameObject* childObject = child->GetGameObjectPtr())
                enter(*childObject);
            continue;
        }
        // The object is taken out of the frame first, since pop_back ends the frame that top
        // refers to.
        GameObject& done = *top.object;
        listed.resize_with_value(top.firstChild);
        path.pop_back();
        for (int index = 0; index < done.GetComponentCount(); ++index)
            AddToBatchDelete(done.GetComponentAtIndex(index), batch);
        AddToBatchDelete(done, batch);
    }
}

void AddToBatchDelete(Object& object, BatchDelete& batch)
{
    if (object.IsPersistent())
    {
        if (PersistentManagerInterface* manager = GetPersistentManagerInterface())
            manager->MakeObjectUnpersistent(object.GetInstanceID(), 1);
    }
    // A full batch is committed and started again with the largest reservation, as the number
    // still to come is not known here. A big hierarchy therefore goes out in several commits,
    // still children first.
    if (batch.IsFull())
    {
        batch.Commit();
        batch.Reserve(BatchDelete::kMaxObjectsPerBatch);
    }
    batch.Add(&object);
}

void DestroyGameObjectHierarchy(GameObject& gameObject)
{
    // Kept for the check after detaching, when the reference may already dangle. An id of 0 cannot
    // be looked up, so such an object is taken to be still there.
    const int32_t instanceID = gameObject.GetInstanceID();
    gameObject.Deactivate(kDestroyGameObjectDeactivate);
    uint32_t objectCount = 0;
    MarkHierarchyForDestruction(gameObject, objectCount);
    if (Transform* transform = gameObject.QueryTransform())
        transform->RemoveFromParent(Transform::kRemoveWithMessages);
    // A handler of the leaving may have destroyed the parent, and this
    // hierarchy with it.
    if (objectCount == 0 || (instanceID != 0 && !StillExists(instanceID)))
        return;
    BatchDelete batch;
    // The count only sizes the batch. Handlers that ran since the marking can have changed the
    // hierarchy, and AddToBatchDelete copes when the batch fills early.
    batch.Reserve(objectCount);
    CollectHierarchyForBatchDelete(gameObject, batch);
    batch.Commit();
}

namespace
{
// Returns to the ordinary entry, so refusals are judged when the call fires, not when it was
// scheduled.
void DestroyDelayedObject(Object* object, void*)
{
    DestroyObjectWithChecks(object, false);
}
} // namespace

void DestroyObjectDelayed(Object* object, float delay)
{
    // Registers the id, not the pointer, so an object destroyed in the meantime is not reached
    // through a stale address. There is no user data and hence no cleanup. The modes add up to 1 +
    // 2 + 64 = 67: passes on either clock may run it, and so does ClearAll.
    CallDelayed(&DestroyDelayedObject, object != nullptr ? object->GetInstanceID() : 0, delay, nullptr, 0.0f, nullptr,
                kRunFixedFrameRate | kRunDynamicFrameRate | kRunOnClearAll);
}
