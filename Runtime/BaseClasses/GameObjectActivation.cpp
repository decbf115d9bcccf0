/*
 * Works out whether a game object is active, which depends on its own flag and on its ancestors,
 * and carries changes through to the components. The answer is cached per object; a switch writes
 * m_IsActive first, then walks the subtree, recomputes the caches and compares them with the old
 * values. Components are touched only where the answer changed or had not been computed.
 * Deactivation happens during the walk, while components to be woken are queued until it is over.
 */
#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Transform/HierarchyWalk.h"
#include "Runtime/Transform/Transform.h"

namespace
{
GameObject* ParentGameObject(const Transform& transform)
{
    const Transform* parent = transform.GetParent();
    return parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
}

template <class Memo>
GameObject* ChildToWalk(GameObject& gameObject, Memo&, size_t& index)
{
    return gameObject.NextChildGameObject(index);
}

struct NoMemo
{
};
} // namespace

// The index is the caller's cursor, starting at 0 and moved past the child handed back. Child
// transforms without a game object are skipped.
GameObject* GameObject::NextChildGameObject(size_t& index) const
{
    const Transform* transform = QueryTransform();
    while (transform != nullptr && index < transform->GetChildrenCount())
    {
        if (GameObject* child = transform->GetChild(index++).GetGameObjectPtr())
            return child;
    }
    return nullptr;
}

bool GameObject::IsActiveInHierarchy() const
{
    // Up the parents to the first game object whose answer is known or
    // settles it, then down again caching that answer: the objects in
    // between are active themselves, so they share it.
    const GameObject* decided = this;
    bool result = false;
    for (;;)
    {
        if (decided->m_IsActiveCached != kActiveNotComputed)
        {
            result = decided->m_IsActiveCached != 0;
            break;
        }
        // A game object that belongs to a file (a prefab's) is never active.
        const bool self = decided->m_IsActive != 0 && !decided->IsPersistent();
        const Transform* transform = decided->QueryTransform();
        const GameObject* parent = transform != nullptr ? ParentGameObject(*transform) : nullptr;
        // An object that is off itself settles the answer whatever its parents say. With Root on,
        // Arm off, Hand on and nothing cached, a query on Hand stops at Arm with false and then
        // stores 0 in Hand; Root is not looked at.
        if (!self || parent == nullptr)
        {
            result = self;
            decided->m_IsActiveCached = result ? 1 : 0;
            break;
        }
        decided = parent;
    }
    for (const GameObject* object = this; object != decided;)
    {
        object->m_IsActiveCached = result ? 1 : 0;
        // QueryTransform() cannot be null here: the first loop went past this object only because
        // it found a parent through its transform.
        object = ParentGameObject(*object->QueryTransform());
    }
    return result;
}

void GameObject::Activate()
{
    if (IsActiveInHierarchy())
        return;
    // An object held inactive by an ancestor gets here too: the flag is set, but the walk finds
    // its answer still false and leaves its components alone.
    m_IsActive = 1;
    ActivateAwakeRecursively(kNormalDeactivate);
}

void GameObject::Deactivate(DeactivateOperation operation)
{
    if (!IsActiveInHierarchy())
    {
        m_IsActive = 0;
        return;
    }
    m_IsActive = 0;
    ActivateAwakeRecursively(operation);
}

void GameObject::SetActive(bool active)
{
    if (active)
        Activate();
    else
        Deactivate(kNormalDeactivate);
}

void GameObject::SetActiveRecursively(bool active)
{
    // Children before their parent.
    WalkHierarchy<GameObject, NoMemo>(
        *this, [](GameObject&, const NoMemo*, NoMemo&) { return true; }, ChildToWalk<NoMemo>,
        [active](GameObject& gameObject, NoMemo) { gameObject.m_IsActive = active ? 1 : 0; });
    // The caches still hold the old answers, so this single walk sees the differences once the
    // flags of the whole subtree are written.
    ActivateAwakeRecursively(kNormalDeactivate);
}

bool GameObject::RefreshActivation()
{
    if (m_IsActiveCached == kActiveNotComputed)
        return false;
    ActivateAwakeRecursively(kNormalDeactivate);
    return true;
}

void GameObject::ActivateAwakeRecursively(DeactivateOperation operation)
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    ActivateAwakeRecursivelyInternal(operation, queue);
    // Runs after the walk has cleared the guards it set, so code run from here may switch these
    // objects again without meeting the error below.
    queue.AwakeFromLoad(kActivateAwakeFromLoad, false);
}

void GameObject::ActivateAwakeRecursivelyInternal(DeactivateOperation operation, AwakeFromLoadQueue& queue)
{
    struct Change
    {
        bool changed;
        bool nowActive;
    };
    // The children's components are reached before this object's own.
    WalkHierarchy<GameObject, Change>(
        *this,
        [](GameObject& gameObject, const Change*, Change& change)
        {
            // The guard is held from this first step until the object's second one, so finding it
            // set means a call came back in, for instance out of a component's Deactivate.
            if (gameObject.m_ActivationGuard != 0)
            {
                ReportLogMessage("GameObject is already being activated or deactivated.", 0, "", 0,
                                 kLogModeError, gameObject.GetInstanceID());
                return false;
            }
            gameObject.m_ActivationGuard = 1;
            const uint8_t previous = gameObject.m_IsActiveCached;
            // The old answer is read before this reset, and without the reset
            // IsActiveInHierarchy() would just return it. The parent's cache must be fresh by now,
            // as it feeds the child's. A cached 1 with the flag now 0 gives false, so changed is
            // true; a cached 0 that stays false is no change.
            gameObject.m_IsActiveCached = kActiveNotComputed;
            change.nowActive = gameObject.IsActiveInHierarchy();
            change.changed = previous == kActiveNotComputed || (previous != 0) != change.nowActive;
            return true;
        },
        ChildToWalk<Change>,
        [operation, &queue](GameObject& gameObject, Change change)
        {
            if (change.changed)
                gameObject.ApplyActivationToComponents(change.nowActive, operation, queue);
            gameObject.m_ActivationGuard = 0;
        });
}

void GameObject::ApplyActivationToComponents(bool nowActive, DeactivateOperation operation,
                                             AwakeFromLoadQueue& queue)
{
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        Component* component = m_Component[i].component;
        if (component == nullptr)
            continue;
        if (nowActive)
        {
            component->SetGameObjectInternal(this);
            queue.Add(*component);
        }
        else
        {
            component->Deactivate(operation);
        }
    }
    if (nowActive)
        UpdateActiveListMembership();
    else
        m_ActiveListNode.Unlink();
}

void GameObject::UpdateActiveListMembership()
{
    // Unlinking first lets this run again for an object already listed, which then joins the list
    // its present tag calls for; an inactive one stays out of both.
    m_ActiveListNode.Unlink();
    ActiveGameObjectLists* lists = GetActiveGameObjectListsPtr();
    if (lists == nullptr || !IsActiveInHierarchy())
        return;
    (m_Tag != 0 ? lists->tagged : lists->untagged).PushBack(m_ActiveListNode);
}
