/*
 * Holds the hierarchy side of a transform: its parent and child links, their repair, and the
 * messages that report changes. A change of parent tells handlers beforehand, alters the links and
 * scene lists, drops cached values and then tells handlers again. Change bits travel down to the
 * descendants, and each one adds what it had pending. Handlers may destroy or move the objects
 * involved, so instance ids are noted before sending and checked afterwards.
 */
#include "Runtime/Transform/Transform.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Transform/HierarchyWalk.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/Transform/RuntimeSceneManager.h"

#include <cmath>
#include <unordered_map>

namespace
{
void ReportError(const char* message, int32_t instanceID)
{
    ReportLogMessage(message, 0, "", 0, kLogModeError, instanceID);
}

// Whether the object registered under the id before a message handler ran is
// still that object; an object never registered cannot be checked and counts
// as alive.
bool IsStillAlive(const Object* object, int32_t instanceID)
{
    // Compares the pointer without reading through it, since the object may already be freed. The
    // id must therefore be taken before the handler runs.
    return instanceID == 0 || FindLiveObject(instanceID) == object;
}

// Exponent bits all ones: infinite or NaN.
float FiniteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}
} // namespace

Transform::Transform(MemLabelId label, ObjectCreationMode mode) : Component(label, mode), m_Children(label) {}

Transform::~Transform() = default;

void Transform::Cleanup()
{
    Super::Cleanup();
    if (m_Father == nullptr)
        Scene::RemoveRootTransform(*this);
}

void Transform::Reset()
{
    Super::Reset();
    m_LocalRotation = Quaternionf::identity;
    m_LocalPosition = Vector3f::zero;
    m_LocalScale = Vector3f::one;
    UpdateScaleType();
    m_CacheValid = 0;
    if (GetGameObjectPtr() != nullptr)
        SendTransformChanged(kTRSChanged);
}

void Transform::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (mode == kAwakeFromLoadInactive)
    {
        InvalidateCacheRecursive();
        UpdateScaleType();
        SendTransformChanged(kTRSChanged | kRectLayoutOrReawakeChanged);
    }
    if (m_RootListNode.IsLinked() || m_Father != nullptr || IsPersistent())
        return;
    // A root waking during a scene's activation belongs to that scene.
    RuntimeSceneManager& sceneManager = GetRuntimeSceneManager();
    // The scene being activated has to be asked for first: when another scene is still active
    // during an additive load, GetActiveScene would return that one.
    Scene* scene = sceneManager.GetIntegratingScene();
    if (scene == nullptr)
        scene = sceneManager.GetActiveScene();
    if (scene != nullptr)
        scene->AddRootTransform(*this);
}

void Transform::CheckConsistency()
{
    Super::CheckConsistency();

    float* const values[] = {&m_LocalRotation.x, &m_LocalRotation.y, &m_LocalRotation.z, &m_LocalRotation.w,
                             &m_LocalPosition.x, &m_LocalPosition.y, &m_LocalPosition.z, &m_LocalScale.x,
                             &m_LocalScale.y,    &m_LocalScale.z};
    // Runs before the rotation is normalized, since one NaN component would make the length NaN. A
    // rotation of (NaN, 0, 0, 0) becomes all zeros, has length 0 and ends as identity instead of
    // being divided by zero.
    for (float* value : values)
        *value = FiniteOrZero(*value);
    // A scale repaired to zero must not keep the classification of the value
    // it replaced.
    UpdateScaleType();
    const float length = Magnitude(m_LocalRotation);
    m_LocalRotation = length < kVectorEpsilon ? Quaternionf::identity : m_LocalRotation / length;

    if (m_Father != nullptr && m_Father->FindChildSlot(this) == m_Father->m_Children.size())
        m_Father->m_Children.push_back(this);

    // Each child's entries are counted first, so one pass can keep the first
    // entry of every child, report its repeats there, and drop the rest: a
    // file repeating one child a million times is repaired in linear time.
    std::unordered_map<const Transform*, size_t> entriesLeft;
    for (const Transform* child : m_Children)
    {
        if (child != nullptr && child->m_Father == this)
            ++entriesLeft[child];
    }
    // Compacts the list in place; kept never runs ahead of the entry being read. Take A, A, null,
    // B, with A and B parented here: the counts are A 2 and B 1, the first A is kept and its
    // repeat reported, the second A and the null are dropped, and A, B remain.
    size_t kept = 0;
    for (Transform* child : m_Children)
    {
        if (child == nullptr)
        {
            ReportError("CheckConsistency: Transform child can't be loaded", GetInstanceID());
            continue;
        }
        if (child->m_Father != this)
        {
            ReportError("CheckConsistency: Transform child has another parent", child->GetInstanceID());
            continue;
        }
        size_t& left = entriesLeft[child];
        if (left == 0)
            continue;
        if (left > 1)
            ReportError(
                "CheckConsistency: Transform child is linked multiple times to parent; removed extraneous "
                "links from parent",
                child->GetInstanceID());
        left = 0;
        m_Children[kept++] = child;
    }
    m_Children.erase(m_Children.begin() + kept, m_Children.end());
}

uint32_t Transform::GetSupportedMessages()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->WillHandleMessage(kOnTransformChanged))
        return kSupportsTransformChanged;
    return 0;
}

void Transform::SupportedMessagesDidChange(uint32_t mask)
{
    m_SendTransformChanged = (mask & kSupportsTransformChanged) != 0 ? 1 : 0;
}

size_t Transform::FindChildSlot(const Transform* child) const
{
    for (size_t index = 0; index < m_Children.size(); ++index)
    {
        if (m_Children[index] == child)
            return index;
    }
    return m_Children.size();
}

void Transform::EraseChild(Transform* child)
{
    const size_t slot = FindChildSlot(child);
    if (slot != m_Children.size())
        m_Children.erase(m_Children.begin() + slot);
}

bool Transform::IsChildOf(const Transform& candidate) const
{
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // a transform as its own parent.
    for (const Transform* transform = this; transform != nullptr; transform = transform->m_Father)
    {
        if (transform == &candidate)
            return true;
    }
    return false;
}

int Transform::GetDepth() const
{
    int depth = 0;
    for (const Transform* parent = m_Father; parent != nullptr; parent = parent->m_Father)
        ++depth;
    return depth;
}

namespace
{
// Indexed: a receiver may change the children while a walk runs.
Transform* NextChildTransform(Transform& transform, size_t& index)
{
    return index < transform.GetChildrenCount() ? &transform.GetChild(index++) : nullptr;
}

// What a message walk keeps of a transform on its path: message handlers may
// destroy it, and its children are only read while it is still alive.
struct MessagedTransform
{
    int32_t instanceID;
    uint32_t childMask;
    // The activation of this transform's subtree was already brought up to
    // date by this walk: once is enough, and once per level would make a
    // walk down a deep chain quadratic.
    bool activationRefreshed;
};

Transform* NextChildOfLiveTransform(Transform& transform, MessagedTransform& memo, size_t& index)
{
    // The child list belongs to the transform, so the liveness check comes before it is read. Null
    // ends the children of a destroyed one.
    return IsStillAlive(&transform, memo.instanceID) ? NextChildTransform(transform, index) : nullptr;
}
} // namespace

void Transform::SendMessageToHierarchy(const MessageIdentifier& message, MessageData& data)
{
    WalkHierarchy<Transform, MessagedTransform>(
        *this,
        [&](Transform& transform, const MessagedTransform*, MessagedTransform& memo)
        {
            memo.instanceID = transform.GetInstanceID();
            if (GameObject* gameObject = transform.GetGameObjectPtr())
                gameObject->SendMessage(message, data);
            return true;
        },
        NextChildOfLiveTransform, [](Transform&, MessagedTransform) {});
}

void Transform::SendMessageToHierarchy(const MessageIdentifier& message)
{
    MessageData data;
    SendMessageToHierarchy(message, data);
}

void Transform::SendBeforeParentChanged()
{
    SendMessageToHierarchy(kOnBeforeTransformParentChanged);
}

void Transform::SendTransformChanged(uint32_t mask)
{
    WalkHierarchy<Transform, MessagedTransform>(
        *this,
        [mask](Transform& transform, const MessagedTransform* parent, MessagedTransform& memo)
        {
            memo.instanceID = transform.GetInstanceID();
            memo.activationRefreshed = parent != nullptr && parent->activationRefreshed;
            // The start of the walk uses the caller's mask, and each descendant the child mask its
            // parent returned. The refreshed flag passes down the same way, so RefreshActivation
            // is not repeated below a transform that has run it.
            memo.childMask = transform.SendOwnTransformChanged(parent != nullptr ? parent->childMask : mask,
                                                               memo.activationRefreshed);
            return true;
        },
        NextChildOfLiveTransform, [](Transform&, MessagedTransform) {});
}

uint32_t Transform::SendOwnTransformChanged(uint32_t mask, bool& activationRefreshed)
{
    // Pending bits are taken and cleared before any message goes out, so bits a handler adds
    // meanwhile stay pending for a later send.
    const uint32_t pending = m_PendingChanges;
    m_PendingChanges = 0;
    m_CacheValid = 0;

    // With nothing pending, this transform reports exactly the mask. With something pending, the
    // kInheritedChanged bits are removed from its own report, but childMask is built from pending
    // and mask again, so the children still receive them.
    uint32_t ownMask = pending | mask;
    if (pending != 0)
        ownMask &= ~static_cast<uint32_t>(kInheritedChanged);
    const uint32_t childMask = pending | mask | kChildChangeBits;

    if (GameObject* gameObject = GetGameObjectPtr())
    {
        if (m_SendTransformChanged != 0)
        {
            MessageData data = MessageData::FromInt(static_cast<int32_t>(ownMask));
            gameObject->SendMessage(kOnTransformChanged, data);
        }
        if ((ownMask & kParentChanged) != 0)
        {
            // Activation is brought up to date before the parent-changed message, so its handlers
            // run with the refreshed state. The flag refers into the walk's memo, where the
            // children read it.
            if (!activationRefreshed)
                activationRefreshed = gameObject->RefreshActivation();
            gameObject->SendMessage(kOnTransformParentChanged);
        }
    }
    return childMask;
}

void Transform::SendPendingChanges()
{
    WalkHierarchy<Transform, MessagedTransform>(
        *this,
        [](Transform& transform, const MessagedTransform*, MessagedTransform& memo)
        {
            memo.instanceID = transform.GetInstanceID();
            if (transform.m_PendingChanges == 0)
                return true;
            // SendTransformChanged walks the whole subtree itself and picks up anything pending
            // further down, hence false: this walk need not go there again. The topmost transform
            // with pending bits thus starts the send for everything below it.
            transform.SendTransformChanged(transform.m_PendingChanges);
            return false;
        },
        NextChildOfLiveTransform, [](Transform&, MessagedTransform) {});
}

void Transform::InvalidateCacheRecursive()
{
    // No message goes out here, so no handler can destroy a transform during the walk, and the
    // plain child step without a liveness check is enough.
    WalkHierarchyPreOrder(
        *this,
        [](Transform& transform)
        {
            transform.m_CacheValid = 0;
            return true;
        },
        NextChildTransform);
}

void Transform::CopyLocalTRS(const Transform& source)
{
    m_LocalRotation = source.m_LocalRotation;
    m_LocalPosition = source.m_LocalPosition;
    m_LocalScale = source.m_LocalScale;
    // The scale type describes the scale, so the two are copied together. The cache is not dropped
    // and no message is sent here.
    m_ScaleType = source.m_ScaleType;
}

bool Transform::SetParent(Transform* newParent, uint32_t options)
{
    Transform* const oldParent = m_Father;
    if (newParent == oldParent)
        return true;

    GameObject* const gameObject = GetGameObjectPtr();
    GameObject* const newParentObject = newParent != nullptr ? newParent->GetGameObjectPtr() : nullptr;
    GameObject* const oldParentObject = oldParent != nullptr ? oldParent->GetGameObjectPtr() : nullptr;
    if ((gameObject != nullptr && gameObject->IsDestroying()) ||
        (newParentObject != nullptr && newParentObject->IsDestroying()))
        return false;
    if ((oldParentObject != nullptr && oldParentObject->IsActivating()) ||
        (newParentObject != nullptr && newParentObject->IsActivating()))
    {
        ReportError("Cannot change GameObject hierarchy while activating or deactivating the parent.",
                    GetInstanceID());
        return false;
    }
    // Prevents a cycle, which would make a walk up the parents endless. In a chain A, B, C from
    // the root down, A cannot go under C: the walk from C reaches B and then A.
    if (newParent != nullptr && newParent->IsChildOf(*this))
        return false;

    const bool sendMessages = (options & kDisableTransformMessage) == 0;
    // The world pose is kept only with messages enabled; under kDisableTransformMessage the local
    // values stay as they are and kWorldPositionStays has no effect.
    const bool keepWorldPose = sendMessages && (options & kWorldPositionStays) != 0;
    const int32_t oldParentObjectID = oldParentObject != nullptr ? oldParentObject->GetInstanceID() : 0;
    const int32_t newParentObjectID = newParentObject != nullptr ? newParentObject->GetInstanceID() : 0;
    if (sendMessages)
    {
        // A handler may destroy this transform or the new parent, or move this
        // transform itself: what it did stands, and this change is dropped.
        const int32_t instanceID = GetInstanceID();
        const int32_t newParentID = newParent != nullptr ? newParent->GetInstanceID() : 0;
        SendBeforeParentChanged();
        if (!IsStillAlive(this, instanceID) ||
            (newParent != nullptr && !IsStillAlive(newParent, newParentID)) || m_Father != oldParent)
            return false;
        // A handler may also have moved the new parent under this transform.
        if (newParent != nullptr && newParent->IsChildOf(*this))
            return false;
    }

    Vector3f worldPosition;
    Quaternionf worldRotation;
    Matrix3x3f worldRotationAndScale;
    RectTransform* const rectTransform =
        GetClassID() == ClassID::RectTransform ? static_cast<RectTransform*>(this) : nullptr;
    // The pose must be read while the old parent is still linked, since a world pose depends on
    // the chain of parents.
    if (keepWorldPose)
    {
        GetPositionAndRotation(worldPosition, worldRotation);
        worldRotationAndScale = GetWorldRotationAndScale();
        if (rectTransform != nullptr)
            rectTransform->SaveWorldRect();
    }

    if (oldParent != nullptr)
        oldParent->EraseChild(this);
    if (newParent != nullptr)
        newParent->m_Children.push_back(this);
    // Set before the scene lists change, because JoinActiveSceneIfRoot returns early for a
    // transform that still has a parent.
    m_Father = newParent;
    // The hierarchy is whole before any handler below sees it, and this
    // transform is not touched after them: they may destroy it.
    if (oldParent == nullptr)
        Scene::RemoveRootTransform(*this);
    else if (newParent == nullptr)
        JoinActiveSceneIfRoot();
    if (keepWorldPose)
    {
        // With the new parent in place, writing the saved world pose back gives local values that
        // fit it. The setter does not notify, as the send below reports the whole move.
        SetPositionAndRotationNoNotify(worldPosition, worldRotation);
        SetWorldRotationAndScale(worldRotationAndScale);
        if (rectTransform != nullptr)
            rectTransform->RestoreWorldRect();
    }
    // The whole subtree is cleared in advance, because SendTransformChanged clears each transform
    // only on reaching it: a handler here could otherwise read an outdated world pose from a
    // child. With messages disabled, nothing else clears the descendants.
    InvalidateCacheRecursive();

    if (sendMessages)
    {
        // When the pose is kept, only the new parent is reported; otherwise the world pose may
        // have moved with it, so the local-transform bits are reported too.
        SendTransformChanged(keepWorldPose ? kParentChanged : kTRSAndParentChanged);
        if (oldParentObject != nullptr && IsStillAlive(oldParentObject, oldParentObjectID))
            oldParentObject->SendMessage(kOnTransformChildrenChanged);
        if (newParentObject != nullptr && IsStillAlive(newParentObject, newParentObjectID))
            newParentObject->SendMessage(kOnTransformChildrenChanged);
    }
    return true;
}

void Transform::JoinActiveSceneIfRoot()
{
    if (m_Father != nullptr || IsPersistent())
        return;
    if (Scene* scene = GetRuntimeSceneManager().GetActiveScene())
        scene->AddRootTransform(*this);
}

void Transform::RemoveFromParent(RemoveFromParentMode mode)
{
    Transform* const parent = m_Father;
    if (parent == nullptr)
        return;
    const bool sendMessages = mode == kRemoveWithMessages && GetGameObjectPtr() != nullptr;
    GameObject* const parentObject = parent->GetGameObjectPtr();
    const int32_t parentObjectID = parentObject != nullptr ? parentObject->GetInstanceID() : 0;
    if (sendMessages)
    {
        const int32_t instanceID = GetInstanceID();
        const int32_t parentID = parent->GetInstanceID();
        SendBeforeParentChanged();
        // As in SetParent, if a handler destroyed either side or moved this transform, its result
        // stands and the removal is dropped.
        if (!IsStillAlive(this, instanceID) || !IsStillAlive(parent, parentID) || m_Father != parent)
            return;
    }

    TransformChildren& siblings = parent->m_Children;
    // Taking the last child needs no search, so removing children from last to first costs one
    // step each. EraseChild scans from the front: for the last of 1000 children that would be 1000
    // comparisons.
    if (!siblings.empty() && siblings.back() == this)
        siblings.pop_back();
    else
        parent->EraseChild(this);

    if (sendMessages)
    {
        SendTransformChanged(kParentChanged);
        if (parentObject != nullptr && IsStillAlive(parentObject, parentObjectID))
            parentObject->SendMessage(kOnTransformChildrenChanged);
    }
}
