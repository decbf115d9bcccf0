/*
 * Keeps a game object's component list, properties and messages, and the two global lists of
 * active objects. InitializeClass must run before objects can be listed, and CleanupClass frees
 * the lists again. Each change to the component list invalidates the lookup built over it, and
 * adding or removing a component also recomputes the mask of supported messages. Messages are
 * dispatched through the shared handler by the class id stored in each pair, and Transfer moves
 * the same state to and from storage.
 */
#include "Runtime/BaseClasses/GameObject.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/BaseClasses/ConstantStringTransfer.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

namespace
{
ActiveGameObjectLists* s_ActiveGameObjectLists = nullptr;

bool IsTransformClass(int32_t classID)
{
    return classID == ClassID::Transform || classID == ClassID::RectTransform;
}
} // namespace

void GameObjectListNode::Unlink()
{
    if (!IsLinked())
        return;
    // The neighbours are joined while this node still holds its links. In a list of one, both
    // neighbours are the sentinel, which ends up pointing at itself again. Clearing the links
    // afterwards makes a second call do nothing.
    previous->next = next;
    next->previous = previous;
    previous = nullptr;
    next = nullptr;
}

GameObjectList::GameObjectList()
{
    // An empty list is a sentinel linked to itself, so inserting and unlinking need no null checks
    // for the ends.
    m_Root.previous = &m_Root;
    m_Root.next = &m_Root;
}

GameObjectList::~GameObjectList()
{
    // Members still listed forget the list rather than point into freed memory.
    while (!empty())
        m_Root.next->Unlink();
}

void GameObjectList::PushBack(GameObjectListNode& node)
{
    // A node has one pair of links and can be in one list at a time. Unlinking first moves it from
    // the other list, or to the end if it was already in this one.
    node.Unlink();
    node.previous = m_Root.previous;
    node.next = &m_Root;
    m_Root.previous->next = &node;
    m_Root.previous = &node;
}

size_t GameObjectList::size() const
{
    // No count is stored, so the cost grows with the length of the list.
    size_t count = 0;
    for (const GameObjectListNode* node = m_Root.next; node != &m_Root; node = node->next)
        ++count;
    return count;
}

ActiveGameObjectLists* GetActiveGameObjectListsPtr()
{
    return s_ActiveGameObjectLists;
}

void GameObject::InitializeClass()
{
    if (s_ActiveGameObjectLists != nullptr)
        return;
    // The lists are built in labelled memory by placement new, so CleanupClass has to run the
    // destructor itself and then free with the same label.
    void* memory = NewWithLabel(sizeof(ActiveGameObjectLists), kMemBaseObject, 16, "", __LINE__);
    s_ActiveGameObjectLists = new (memory) ActiveGameObjectLists();
}

void GameObject::CleanupClass()
{
    if (s_ActiveGameObjectLists != nullptr)
    {
        // The destructor unlinks whatever is still listed, so a game object that outlives the
        // lists finds its node already free when it is destroyed.
        s_ActiveGameObjectLists->~ActiveGameObjectLists();
        FreeWithLabel(s_ActiveGameObjectLists, kMemBaseObject);
        s_ActiveGameObjectLists = nullptr;
    }
    CleanupMessageHandlers();
}

GameObject::GameObject(MemLabelId label, ObjectCreationMode mode)
    : EditorExtension(label, mode), m_Component(label), m_ComponentLookup(label)
{
    // List walks get from a node back to its game object through this pointer.
    m_ActiveListNode.owner = this;
}

GameObject::~GameObject()
{
    // Destruction normally deactivates first; a game object deleted without
    // that must still not leave a dangling member in an active list.
    m_ActiveListNode.Unlink();
}

void GameObject::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Data may name a component that is not there; everything that walks
    // the components expects each place to hold one.
    if (mode == kDidLoadFromDisk)
        RemoveUnloadableComponents(true);
    // This follows the removal above, so the mask is built from the components that remain.
    UpdateSupportedMessages();
    UpdateActiveListMembership();
}

void GameObject::Reset()
{
    Super::Reset();
    m_Layer = 0;
    m_Tag = 0;
}

void GameObject::SetName(const char* name)
{
    // A null name is stored as an empty one.
    if (name == nullptr)
        name = "";
    if (m_Name == name)
        return;
    m_Name.Create(name, GetMemoryLabel());
}

void GameObject::SetHideFlags(uint32_t flags)
{
    Super::SetHideFlags(flags);
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        if (m_Component[i].component != nullptr)
            m_Component[i].component->SetHideFlags(flags);
    }
}

Component* GameObject::QueryComponentByExactClassID(int32_t classID) const
{
    for (const ComponentPair& pair : m_Component)
    {
        // The stored id must be equal; a component of a derived class does not match.
        if (pair.classID == classID)
            return pair.component;
    }
    return nullptr;
}

Component* GameObject::QueryComponentDerivedFrom(int32_t classID) const
{
    for (const ComponentPair& pair : m_Component)
    {
        if (IsClassDerivedFrom(pair.classID, classID))
            return pair.component;
    }
    return nullptr;
}

Transform* GameObject::QueryTransform() const
{
    for (const ComponentPair& pair : m_Component)
    {
        if (IsTransformClass(pair.classID))
            return static_cast<Transform*>(pair.component);
    }
    return nullptr;
}

int GameObject::CountComponentsDerivedFrom(int32_t classID) const
{
    int count = 0;
    for (const ComponentPair& pair : m_Component)
    {
        if (IsClassDerivedFrom(pair.classID, classID))
            ++count;
    }
    return count;
}

Component* GameObject::FindConflictingComponent(const dynamic_array<int32_t>& conflictingClassIDs) const
{
    if (conflictingClassIDs.empty())
        return nullptr;
    // Components form the outer loop, so list order on the object decides. With components A, B
    // and conflicts listed as B, A, the result is A.
    for (const ComponentPair& pair : m_Component)
    {
        for (int32_t conflicting : conflictingClassIDs)
        {
            if (IsClassDerivedFrom(pair.classID, conflicting))
                return pair.component;
        }
    }
    return nullptr;
}

int GameObject::GetComponentIndex(const Component* component) const
{
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        if (m_Component[i].component == component)
            return static_cast<int>(i);
    }
    return -1;
}

void GameObject::AppendComponentPair(Component* component)
{
    // The class id is captured here, and later queries read it from the pair without touching the
    // component.
    m_Component.push_back(ComponentPair{component->GetCachedClassID(), component});
    ComponentsChanged();
    component->SetGameObjectInternal(this);
}

void GameObject::AddComponentInternal(Component* component)
{
    // The component is attached before it awakes, so it can already reach its game object then.
    // The mask is updated last, once the component has awoken.
    AppendComponentPair(component);
    component->SetHideFlags(GetHideFlags());
    component->AwakeFromLoad(IsActiveInHierarchy() ? kActivateAwakeFromLoad : kAwakeFromLoadInactive);
    UpdateSupportedMessages();
}

void GameObject::RemoveComponentAtIndex(int index)
{
    // The pointer is kept because the erase drops the pair. By the time the message goes out the
    // component is detached and off the list, so it is passed as data but does not receive the
    // message. It is not deleted here.
    Component* component = m_Component[static_cast<size_t>(index)].component;
    m_Component.erase(m_Component.begin() + index);
    ComponentsChanged();
    if (component != nullptr)
        component->SetGameObjectInternal(nullptr);
    MessageData data = MessageData::FromObject(component, ClassID::Component);
    SendMessage(kOnDidRemoveComponent, data);
    UpdateSupportedMessages();
}

void GameObject::MoveComponentPairToFront(int index)
{
    ComponentPair* first = m_Component.begin();
    // The rotation keeps the order of the others: index 2 in A, B, T, C gives T, A, B, C.
    std::rotate(first, first + index, first + index + 1);
    ComponentsChanged();
}

void GameObject::UpdateSupportedMessages()
{
    const uint32_t previous = m_SupportedMessages;
    // The mask is rebuilt from nothing, since a bit may have come from a component that is now
    // gone. An object being destroyed stays at none, and its components are not told.
    m_SupportedMessages = kSupportedMessagesNone;
    if (IsDestroying())
        return;
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        if (m_Component[i].component != nullptr)
            m_SupportedMessages |= m_Component[i].component->GetSupportedMessages();
    }
    // Components hear of the mask only when it differs from the previous one.
    if (m_SupportedMessages == previous)
        return;
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        if (m_Component[i].component != nullptr)
            m_Component[i].component->SupportedMessagesDidChange(m_SupportedMessages);
    }
}

void GameObject::SendMessage(const MessageIdentifier& message, MessageData& data)
{
    const MessageHandler* handler = GetMessageHandlerPtr();
    if (handler == nullptr)
        return;
    // The count is read on every pass: components added by a handler are
    // reached too. A pair whose stored class the component does not have
    // (stale data read from a file, not yet repaired) is passed over rather
    // than handed to another class's handler. A handler may destroy this game
    // object: nothing of it is read after that.
    const int32_t instanceID = GetInstanceID();
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        // The pair is copied because a handler that adds components can make the array move its
        // storage, which would leave a reference dangling.
        const ComponentPair pair = m_Component[i];
        if (pair.component == nullptr || !handler->HasMessageCallback(pair.classID, message.messageID) ||
            !pair.component->IsDerivedFrom(pair.classID))
            continue;
        handler->HandleMessage(pair.component, pair.classID, message.messageID, data);
        // Looking up the id shows whether this object still exists without reading its members. An
        // object with id 0 skips the check.
        if (instanceID != 0 && FindLiveObject(instanceID) != this)
            return;
    }
}

void GameObject::SendMessage(const MessageIdentifier& message)
{
    MessageData empty;
    SendMessage(message, empty);
}

bool GameObject::WillHandleMessage(const MessageIdentifier& message)
{
    const MessageHandler* handler = GetMessageHandlerPtr();
    if (handler == nullptr)
        return false;
    // Applies the same tests as SendMessage, then asks the handler about the component itself. The
    // first yes ends the search, and nothing is sent.
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        const ComponentPair pair = m_Component[i];
        if (pair.component != nullptr && handler->HasMessageCallback(pair.classID, message.messageID) &&
            pair.component->IsDerivedFrom(pair.classID) &&
            handler->WillHandleMessage(pair.component, pair.classID, message.messageID))
            return true;
    }
    return false;
}

void GameObject::SetLayer(uint32_t layer)
{
    // Layer 31 is the last one accepted. A refused layer leaves the old one in place and sends no
    // message.
    if (layer >= kLayerCount)
    {
        ReportLogMessage(
            "A game object can only be in one layer. The layer needs to be in the range [0...31]", 0, "", 0,
            kLogModeError, GetInstanceID());
        return;
    }
    m_Layer = layer;
    SendMessage(kOnLayersChanged);
}

void GameObject::SetTag(uint16_t tag)
{
    m_Tag = tag;
    // Changing between tag 0 and another tag changes which list the object belongs to. Membership
    // is updated before the message, so handlers run after that step.
    UpdateActiveListMembership();
    SendMessage(kOnLayersChanged);
}

void GameObject::WillDestroyGameObject()
{
    // The flag is set before the components are told, so a mask update they trigger already sees
    // it and leaves the mask empty.
    m_IsDestroying = 1;
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        if (m_Component[i].component != nullptr)
            m_Component[i].component->WillDestroyComponent();
    }
}

void GameObject::CopyPropertiesForClone(GameObject& target) const
{
    target.m_Layer = m_Layer;
    target.m_Tag = m_Tag;
    target.m_IsActive = m_IsActive;
    target.m_Name = m_Name;
    // The cached activity is not copied: it depends on the ancestors, and the clone may have
    // different ones.
    target.m_IsActiveCached = kActiveNotComputed;
}

// A pair is stored as its class id and a reference to the component.
template <>
struct SerializeTraits<GameObject::ComponentPair>
{
    static const char* GetTypeString() { return "pair"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;

    template <class TransferFunction>
    static void Transfer(GameObject::ComponentPair& pair, TransferFunction& transfer)
    {
        transfer.Transfer(pair.classID, "first");
        TransferObjectPointer(transfer, pair.component, "second", kNoTransferMetaFlags);
    }
};

template <class TransferFunction>
void GameObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kVersion);
    // An in-memory copy keeps the receiver's own components.
    if (!transfer.IsInMemoryCopy())
    {
        transfer.Transfer(m_Component, "m_Component",
                          kMetaOwnedReference | kMetaStrongReference | kMetaInternalNode);
        // Reads fill the list and remaps rewrite its pointers.
        ComponentsChanged();
    }
    // The values below hold no object pointers, so a remap pass has nothing to do there.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    // A stored layer outside 0..31 is refused as the setter refuses it: the
    // layer stays, and the layer mask never shifts by 32 or more.
    uint32_t layer = m_Layer;
    // The transfer goes through a local. A write stores the current layer, while a read of 40
    // changes only the local and the object keeps its layer.
    transfer.Transfer(layer, "m_Layer");
    if (layer < kLayerCount)
        m_Layer = layer;
    TransferConstantString(transfer, m_Name, "m_Name", kNoTransferMetaFlags, kMemString);
    transfer.Transfer(m_Tag, "m_Tag");
    bool isActive = m_IsActive != 0;
    transfer.Transfer(isActive, "m_IsActive");
    m_IsActive = isActive ? 1 : 0;
    // Objects stored before version 4 kept prefab contents inactive by a rule
    // that no longer exists: a stored prefab object counts as active.
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        // This has to follow the read of the flag, which would otherwise overwrite it. A
        // persistent object stored inactive at version 3 becomes active; one stored at version 4
        // keeps its flag.
        if (transfer.IsStoredVersionAtMost(3) && IsPersistent())
            m_IsActive = 1;
    }
}

ORVEX_IMPLEMENT_SERIALIZE(GameObject)
