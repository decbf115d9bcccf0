#pragma once

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/ComponentLookup.h"
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/MessageData.h"
#include "Runtime/BaseClasses/ObjectPointerTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Strings/ConstantString.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class Transform;
class GameObject;
class AwakeFromLoadQueue;
struct MessageIdentifier;

// A game object's membership in one of the two active-object lists. Both
// links are null while it is in neither.
struct GameObjectListNode
{
    GameObjectListNode* previous = nullptr;
    GameObjectListNode* next = nullptr;
    GameObject* owner = nullptr;

    bool IsLinked() const { return next != nullptr; }
    void Unlink();
};

// A circular list around a sentinel node; members are appended at the end.
class GameObjectList
{
public:
    GameObjectList();
    ~GameObjectList();
    GameObjectList(const GameObjectList&) = delete;
    GameObjectList& operator=(const GameObjectList&) = delete;

    void PushBack(GameObjectListNode& node);
    bool empty() const { return m_Root.next == &m_Root; }
    size_t size() const;

    // Walk: for (node = list.First(); node != list.End(); node = node->next).
    GameObjectListNode* First() const { return m_Root.next; }
    const GameObjectListNode* End() const { return &m_Root; }

private:
    GameObjectListNode m_Root;
};

// The game objects that are active in the hierarchy, in activation order:
// those with a tag other than 0, and the untagged ones.
struct ActiveGameObjectLists
{
    GameObjectList tagged;   // list 0
    GameObjectList untagged; // list 1
};

// Null outside the life of GameObject's class callbacks.
ActiveGameObjectLists* GetActiveGameObjectListsPtr();
inline ActiveGameObjectLists& GetActiveGameObjectLists()
{
    return *GetActiveGameObjectListsPtr();
}

// A named node of the scene: its components (the transform first once it is
// consistent), layer, tag and active flag. The hierarchy lives in the
// transforms.
//
// What this class asks of Transform (Runtime/Transform): GetParent(),
// GetChildrenCount(), GetChild(index), and the merge of one transform into
// another, MergeTransformInto(from, into, copyLocalValues), which moves the
// parent link, the children and (when asked) the local values.
class GameObject : public EditorExtension
{
    ORVEX_DECLARE_CLASS(GameObject, EditorExtension, ClassID::GameObject, false)
    ORVEX_DECLARE_SERIALIZE(GameObject)
public:
    struct ComponentPair
    {
        int32_t classID = 0; // the component's class when it was added
        Component* component = nullptr;
    };
    using Container = dynamic_array<ComponentPair>;

    static constexpr int kVersion = 4;
    static constexpr uint32_t kLayerCount = 32;
    static constexpr uint32_t kSupportedMessagesNone = 0;

    GameObject(MemLabelId label, ObjectCreationMode mode);
    ~GameObject() override;

    // Creates the active-object lists; the clean-up frees them and the message
    // registry.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;
    // Also hands the flags to every component.
    void SetHideFlags(uint32_t flags) override;

    // Components. Queries read the class id stored in each pair.
    int GetComponentCount() const { return static_cast<int>(m_Component.size()); }
    Component& GetComponentAtIndex(int index) const { return *m_Component[index].component; }
    int32_t GetComponentClassIDAtIndex(int index) const { return m_Component[index].classID; }
    const Container& GetComponentContainer() const { return m_Component; }
    Component* QueryComponentByExactClassID(int32_t classID) const;
    Component* QueryComponentDerivedFrom(int32_t classID) const;
    template <class T>
    T* QueryComponent() const
    {
        return static_cast<T*>(QueryComponentDerivedFrom(T::kClassID));
    }
    // The component of the first Transform or RectTransform pair.
    Transform* QueryTransform() const;
    Transform& GetTransform() const { return *QueryTransform(); }
    int CountComponentsDerivedFrom(int32_t classID) const;
    // The first component derived from any class of the list (the conflict
    // list of the class being added, kept by the component rules); null at
    // once for an empty list.
    Component* FindConflictingComponent(const dynamic_array<int32_t>& conflictingClassIDs) const;
    int GetComponentIndex(const Component* component) const;
    // Whether the list holds the component, in about logarithmic time: the
    // consistency pass asks it for every component of the object.
    bool ListsComponent(const Component* component) const
    {
        return m_ComponentLookup.Contains(m_Component, component);
    }

    // Appends and attaches the component, hands it the hide flags, awakes it
    // (active or inactive) and updates the supported messages. Sends nothing.
    void AddComponentInternal(Component* component);
    // Appends and attaches without any notification.
    void AppendComponentPair(Component* component);
    // Detaches the component, then sends "OnDidRemoveComponent" to the rest.
    void RemoveComponentAtIndex(int index);
    // Keeps one transform, first in the list; returns how many it counted.
    int EnsureUniqueTransform(bool preferPlainTransform, bool allowPersistentChanges);

    // Activation.
    bool IsSelfActive() const { return m_IsActive != 0; }
    bool IsActiveInHierarchy() const;
    void Activate();
    void Deactivate(DeactivateOperation operation);
    void SetActive(bool active);
    void SetActiveRecursively(bool active);
    void ActivateAwakeRecursively(DeactivateOperation operation);
    // Re-runs activation of the subtree when the cached answer may be stale
    // (after a parent change); true when it ran.
    bool RefreshActivation();
    // The game object of the first child transform at or after `index` that
    // has one, with `index` moved past it; null when none is left.
    GameObject* NextChildGameObject(size_t& index) const;
    bool IsActivating() const { return m_ActivationGuard != 0; }
    bool IsDestroying() const { return m_IsDestroying != 0; }
    void UpdateActiveListMembership();
    const GameObjectListNode& GetActiveListNode() const { return m_ActiveListNode; }

    // Layer, tag.
    uint32_t GetLayer() const { return m_Layer; }
    // Refuses layers of 32 and above with an error.
    void SetLayer(uint32_t layer);
    uint32_t GetLayerMask() const { return m_Layer < kLayerCount ? 1u << m_Layer : 0u; }
    uint16_t GetTag() const { return m_Tag; }
    void SetTag(uint16_t tag);

    // Marks the object as being destroyed and tells every component.
    void WillDestroyGameObject();
    void CopyPropertiesForClone(GameObject& target) const;

    // Messages go to every component whose class handles them, in list order;
    // components added during the send are reached too.
    void SendMessage(const MessageIdentifier& message, MessageData& data);
    void SendMessage(const MessageIdentifier& message);
    bool WillHandleMessage(const MessageIdentifier& message);

    uint32_t GetSupportedMessages() const { return m_SupportedMessages; }
    void UpdateSupportedMessages();

private:
    void ActivateAwakeRecursivelyInternal(DeactivateOperation operation, AwakeFromLoadQueue& queue);
    // Wakes (queues) or deactivates the components after the activation changed.
    void ApplyActivationToComponents(bool nowActive, DeactivateOperation operation,
                                     AwakeFromLoadQueue& queue);
    void MoveComponentPairToFront(int index);
    void RemoveDuplicateComponents();
    // Drops the places of components that are missing, and with
    // `onlyMissing` off also of those that cannot be loaded, with an error for
    // each (silently for the silently dropped class).
    void RemoveUnloadableComponents(bool onlyMissing = false);
    void FixComponentClassIDs();
    void FixComponentBackReferences();

    // Every change of m_Component drops it.
    void ComponentsChanged() { m_ComponentLookup.Invalidate(); }

    Container m_Component;
    mutable ComponentLookup m_ComponentLookup;
    uint32_t m_Layer = 0;
    uint16_t m_Tag = 0;
    uint8_t m_IsActive = 0;
    mutable uint8_t m_IsActiveCached = kActiveNotComputed;
    uint8_t m_IsDestroying = 0;
    uint8_t m_ActivationGuard = 0;
    uint32_t m_SupportedMessages = 0;
    ConstantString m_Name;
    GameObjectListNode m_ActiveListNode;

    static constexpr uint8_t kActiveNotComputed = 255;
};
