#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Transform/Transform.h"

namespace
{
GameObject* ParentGameObject(const Transform& transform)
{
    const Transform* parent = transform.GetParent();
    return parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
}

// Children before their parent.
void SetSelfActiveInSubtree(GameObject& gameObject, bool active, void (*store)(GameObject&, bool))
{
    if (Transform* transform = gameObject.QueryTransform())
    {
        for (size_t i = 0; i < transform->GetChildrenCount(); ++i)
        {
            if (GameObject* child = transform->GetChild(i).GetGameObjectPtr())
                SetSelfActiveInSubtree(*child, active, store);
        }
    }
    store(gameObject, active);
}
} // namespace

bool GameObject::IsActiveInHierarchy() const
{
    if (m_IsActiveCached != kActiveNotComputed)
        return m_IsActiveCached != 0;
    // A game object that belongs to a file (a prefab's) is never active.
    bool result = m_IsActive != 0 && !IsPersistent();
    m_IsActiveCached = result ? 1 : 0;

    const Transform* transform = QueryTransform();
    if (transform == nullptr)
        return result;
    GameObject* parent = ParentGameObject(*transform);
    if (parent == nullptr)
        return result;
    if (!result)
    {
        m_IsActiveCached = 0;
        return false;
    }
    result = parent->IsActiveInHierarchy();
    m_IsActiveCached = result ? 1 : 0;
    return result;
}

void GameObject::Activate()
{
    if (IsActiveInHierarchy())
        return;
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
    SetSelfActiveInSubtree(*this, active,
                           [](GameObject& gameObject, bool value) { gameObject.m_IsActive = value ? 1 : 0; });
    ActivateAwakeRecursively(kNormalDeactivate);
}

void GameObject::RefreshActivation()
{
    if (m_IsActiveCached != kActiveNotComputed)
        ActivateAwakeRecursively(kNormalDeactivate);
}

void GameObject::ActivateAwakeRecursively(DeactivateOperation operation)
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    ActivateAwakeRecursivelyInternal(operation, queue);
    queue.AwakeFromLoad(kActivateAwakeFromLoad, false);
}

void GameObject::ActivateAwakeRecursivelyInternal(DeactivateOperation operation, AwakeFromLoadQueue& queue)
{
    if (m_ActivationGuard != 0)
    {
        ReportLogMessage("GameObject is already being activated or deactivated.", 0, "", 0, kLogModeError,
                         GetInstanceID());
        return;
    }
    m_ActivationGuard = 1;

    const uint8_t previous = m_IsActiveCached;
    m_IsActiveCached = kActiveNotComputed;
    const bool nowActive = IsActiveInHierarchy();
    const bool changed = previous == kActiveNotComputed || (previous != 0) != nowActive;

    // The children's components are reached before this object's own.
    if (Transform* transform = QueryTransform())
    {
        for (size_t i = 0; i < transform->GetChildrenCount(); ++i)
        {
            if (GameObject* child = transform->GetChild(i).GetGameObjectPtr())
                child->ActivateAwakeRecursivelyInternal(operation, queue);
        }
    }

    if (changed)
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

    m_ActivationGuard = 0;
}

void GameObject::UpdateActiveListMembership()
{
    m_ActiveListNode.Unlink();
    ActiveGameObjectLists* lists = GetActiveGameObjectListsPtr();
    if (lists == nullptr || !IsActiveInHierarchy())
        return;
    (m_Tag != 0 ? lists->tagged : lists->untagged).PushBack(m_ActiveListNode);
}
