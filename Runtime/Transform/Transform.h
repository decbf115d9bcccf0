#pragma once

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/ObjectPointerTransfer.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Transform/Scene.h"
#include "Runtime/Transform/TransformTypes.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// A game object's place in the scene: local rotation, position and scale
// relative to the parent, the ordered children and a cached world matrix.
// Every setter that notifies ends in SendTransformChanged; the setters without
// notification only mark the pending byte until SendPendingChanges.
class Transform : public Component
{
    ORVEX_DECLARE_CLASS(Transform, Component, ClassID::Transform, false)
    ORVEX_DECLARE_SERIALIZE(Transform)
public:
    using TransformChildren = dynamic_array<Transform*>;

    enum SetParentOption : uint32_t
    {
        kWorldPositionStays = 1,
        kDisableTransformMessage = 8,
    };
    enum RemoveFromParentMode : int32_t
    {
        kRemoveWithoutMessages = 0,
        kRemoveWithMessages = 1,
    };
    // The message category a transform reports while some component listens
    // for "OnTransformChanged".
    static constexpr uint32_t kSupportsTransformChanged = 8;
    // Chains deeper than this fall back to the uncached walk above them.
    static constexpr int kMaxCachedChainLength = 31;

    Transform(MemLabelId label, ObjectCreationMode mode);
    ~Transform() override;

    void Cleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    // Data read from a file may make fathers into a cycle, which every walk
    // up a hierarchy would follow for ever: in one pass over the transforms
    // and all above them, the father link that closes a cycle is cut, with
    // an error, and the cut transform leaves that father's children.
    static void CutFatherCycles(const dynamic_array<Transform*>& transforms);
    void Reset() override;
    uint32_t GetSupportedMessages() override;
    void SupportedMessagesDidChange(uint32_t mask) override;

    // Hierarchy.
    bool SetParent(Transform* newParent, uint32_t options = kWorldPositionStays);
    Transform* GetParent() const { return m_Father; }
    void RemoveFromParent(RemoveFromParentMode mode);
    size_t GetChildrenCount() const { return m_Children.size(); }
    Transform& GetChild(size_t index) const { return *m_Children[index]; }
    // The child's index, or the child count when absent.
    size_t FindChildSlot(const Transform* child) const;
    // Removes the first occurrence, without messages.
    void EraseChild(Transform* child);
    // Links a freshly produced clone last under this one, without messages:
    // nothing of a clone is awake while its hierarchy is built.
    void AppendClonedChild(Transform& child)
    {
        child.m_Father = this;
        m_Children.push_back(&child);
    }
    // True for the candidate itself and for every transform above this one.
    bool IsChildOf(const Transform& candidate) const;
    int GetDepth() const;
    // Names separated by "/", ".." for the parent, a leading "/" for a search
    // from the active roots. With activeOnly the first name matches only
    // children whose game object is active in the hierarchy. Null when
    // nothing matches or the search nests too deep.
    Transform* FindRelativeTransformWithPath(std::string_view path, bool activeOnly);
    // To the game object, then to each descendant's in pre-order.
    void SendMessageToHierarchy(const MessageIdentifier& message, MessageData& data);
    void SendMessageToHierarchy(const MessageIdentifier& message);

    // Change notification.
    void SendTransformChanged(uint32_t mask);
    void SendPendingChanges();
    uint32_t GetPendingChanges() const { return m_PendingChanges; }
    bool SendsTransformChanged() const { return m_SendTransformChanged != 0; }
    void InvalidateCacheRecursive();
    bool IsWorldMatrixCacheValid() const { return m_CacheValid != 0; }

    // Local values.
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    ScaleType GetScaleType() const { return static_cast<ScaleType>(m_ScaleType); }
    void UpdateScaleType();
    // Rotation, position, scale and scale type only; no messages.
    void CopyLocalTRS(const Transform& source);

    // World values; they walk the parent chain and never build matrices.
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    TransformTypeBits GetPositionAndRotationWithType(Vector3f& position, Quaternionf& rotation) const;
    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;
    Matrix3x3f GetWorldRotationAndScale() const;
    Matrix3x3f GetWorldScale() const;
    Vector3f GetLossyScale() const;
    // Degrees in [0, 360).
    Vector3f GetLocalEulerAngles(RotationOrder order = kOrderZXY) const;

    // Matrices. The local-to-world matrix is cached; see CalculateLocalToWorldMatrixUncached.
    TransformTypeBits GetLocalToWorldMatrix(Matrix4x4f& output);
    void GetWorldToLocalMatrix(Matrix4x4f& output) const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    TransformTypeBits GetWorldScaleMatrix(Matrix4x4f& output);
    TransformTypeBits CalculateLocalToWorldMatrixUncached(Matrix4x4f& output);
    ScaleType CalculateLocalMatrix(Matrix4x4f& output) const;
    // The chain's bits from this transform up to the root, resolved.
    TransformTypeBits CombineTransformType() const;

    // Setters that notify.
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalRotationSafe(const Quaternionf& rotation);
    void SetLocalScale(const Vector3f& scale);
    void SetLocalEulerAngles(const Vector3f& degrees, RotationOrder order = kOrderZXY);
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetRotationSafe(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    void SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    // Radians; the axis is used as given.
    void RotateAroundLocal(const Vector3f& localAxis, float angle);
    void RotateAround(const Vector3f& worldAxis, float angle);

    // Setters without notification: they store and mark the pending byte.
    void SetLocalPositionNoNotify(const Vector3f& position);
    void SetLocalRotationNoNotify(const Quaternionf& rotation);
    void SetLocalScaleNoNotify(const Vector3f& scale);
    void SetPositionAndRotationNoNotify(const Vector3f& position, const Quaternionf& rotation);
    // Chooses the local scale that brings the world rotation-and-scale as
    // close to the target as a diagonal allows. The caller sends the change.
    void SetWorldRotationAndScale(const Matrix3x3f& target);

    // Scene root lists.
    RootTransformNode& GetRootListNode() { return m_RootListNode; }
    const RootTransformNode& GetRootListNode() const { return m_RootListNode; }
    Scene* GetOwningScene() const { return m_OwningScene; }
    void SetOwningScene(Scene* scene) { m_OwningScene = scene; }

protected:
    TransformChildren m_Children;

    void SetSendTransformChangedFlag(uint8_t value) { m_SendTransformChanged = value; }
    void AddPendingChanges(uint32_t mask) { m_PendingChanges |= static_cast<uint8_t>(mask); }
    // Stores a position the caller computed; the change walk is the caller's.
    void StoreLocalPosition(const Vector3f& position) { m_LocalPosition = position; }

private:
    // The part of SendTransformChanged for this transform alone; answers the
    // mask its children get. Refreshes the activation of the game object's
    // subtree unless `activationRefreshed` says a parent's refresh covered
    // it, and sets it when it does.
    uint32_t SendOwnTransformChanged(uint32_t mask, bool& activationRefreshed);
    template <class TransferFunction>
    void TransferHierarchyLinks(TransferFunction& transfer);
    // The transform a stored reference names, or null when it names nothing
    // loadable or something that is not a transform.
    static Transform* ResolveTransformReference(int32_t instanceID, TransferInstructionFlags flags);

    friend void MergeTransformInto(Transform& from, Transform& into, bool copyLocalValues);

    void SendBeforeParentChanged();
    void JoinActiveSceneIfRoot();
    void CacheWorldMatrix(const Matrix4x4f& matrix, TransformTypeBits type);

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    uint8_t m_SendTransformChanged = 0;
    Matrix4x4f m_CachedLocalToWorld;
    uint8_t m_CachedTransformType = 0;
    uint8_t m_CacheValid = 0;
    uint8_t m_PendingChanges = kTRSChanged;
    uint8_t m_ScaleType = kNoScale;
    Transform* m_Father = nullptr;
    RootTransformNode m_RootListNode;
    Scene* m_OwningScene = nullptr;
};

// Moves one transform of a game object into another before the first is
// destroyed: the parent link (or the slot among the parent's children), the
// children and, when asked, the local values; the target takes the source's
// send-changed flag. Sends nothing.
void MergeTransformInto(Transform& from, Transform& into, bool copyLocalValues);

template <class TransferFunction>
void Transform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    constexpr TransferMetaFlags kLocalValueFlags = 0x800 | 0x200000;
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", kLocalValueFlags);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", kLocalValueFlags);
    transfer.Transfer(m_LocalScale, "m_LocalScale", kLocalValueFlags);
    if constexpr (TransferFunction::IsReading())
        UpdateScaleType();
    // A copy through memory keeps the copy's own place in the hierarchy.
    if (!transfer.IsInMemoryCopy())
        TransferHierarchyLinks(transfer);
}

template <class TransferFunction>
void Transform::TransferHierarchyLinks(TransferFunction& transfer)
{
    bool resolvePointers = TransferFunction::IsReading();
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        resolvePointers = transfer.IsWritingBack();

    dynamic_array<PPtr<Transform>> children(kMemTempAlloc);
    if (!TransferFunction::IsReading())
    {
        children.reserve(m_Children.size());
        for (Transform* child : m_Children)
            children.push_back(PPtr<Transform>(child));
    }
    transfer.Transfer(children, "m_Children", kMetaOwnedReference | kMetaStrongReference | kMetaInternalNode);
    if (resolvePointers)
    {
        // A child that cannot be resolved stays as a null entry for CheckConsistency.
        m_Children.clear();
        for (const PPtr<Transform>& child : children)
            m_Children.push_back(ResolveTransformReference(child.GetInstanceID(), transfer.GetFlags()));
    }
    TransferObjectPointer(transfer, m_Father, "m_Father", kMetaOwnedReference | kMetaInternalNode);
}
