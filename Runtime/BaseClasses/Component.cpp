/*
 * Gives components their shared behaviour, most of it forwarded to the owning game object: name,
 * messages and active state. While detached, a component reports its class name, sends nothing and
 * counts as inactive.
 */
#include "Runtime/BaseClasses/Component.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectPointerTransfer.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Utilities/FormatString.h"

int32_t Component::GetGameObjectInstanceID() const
{
    return m_GameObject != nullptr ? m_GameObject->GetInstanceID() : 0;
}

void Component::CheckConsistency()
{
    Super::CheckConsistency();
    // The component's own pointer is taken as the truth here, and the game object's list is
    // repaired to match it.
    if (m_GameObject == nullptr || m_GameObject->ListsComponent(this))
        return;
    const std::string message =
        FormatString("CheckConsistency: GameObject does not reference component %s. Fixing.", GetClassName());
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError, m_GameObject->GetInstanceID());
    m_GameObject->AddComponentInternal(this);
}

const char* Component::GetName() const
{
    return m_GameObject != nullptr ? m_GameObject->GetName() : GetClassName();
}

// Renames the game object, and so changes the name that its other components report too.
void Component::SetName(const char* name)
{
    if (m_GameObject != nullptr)
        m_GameObject->SetName(name);
}

void Component::SendMessage(const MessageIdentifier& message, MessageData& data)
{
    if (m_GameObject != nullptr)
        m_GameObject->SendMessage(message, data);
}

void Component::SendMessage(const MessageIdentifier& message)
{
    MessageData empty;
    SendMessage(message, empty);
}

bool Component::IsActiveInHierarchy() const
{
    return m_GameObject != nullptr && m_GameObject->IsActiveInHierarchy();
}

void SendMessageToObject(Object& object, const MessageIdentifier& message, MessageData& data)
{
    // There may be no handler at all, in which case the message is dropped silently.
    const MessageHandler* handler = GetMessageHandlerPtr();
    const int32_t classID = object.GetCachedClassID();
    if (handler != nullptr && handler->HasMessageCallback(classID, message.messageID))
        handler->HandleMessage(&object, classID, message.messageID, data);
}

template <class TransferFunction>
void Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // An in-memory copy skips the field, so a clone does not take over the source's game object.
    // Elsewhere the strong flag lets CollectReferencedObjects get from a component to its game
    // object, and from there onwards.
    if (!transfer.IsInMemoryCopy())
        TransferObjectPointer(transfer, m_GameObject, "m_GameObject",
                              kMetaOwnedReference | kMetaStrongReference | kMetaInternalNode);
}

ORVEX_IMPLEMENT_SERIALIZE(Component)
