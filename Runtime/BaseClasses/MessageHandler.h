#pragma once

#include "Runtime/BaseClasses/MessageData.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class Object;

// A native handler, or the general handler that script components register.
using MessagePtr = void (*)(Object* receiver, int messageID, MessageData& data);
// Whether a receiver with a general handler will act on the message; it is
// always given an all-zero MessageData.
using CanHandleMessagePtr = bool (*)(Object* receiver, int messageID, MessageData& data);

// The handlers of one class, indexed by message id.
class MessageForwarder
{
public:
    MessageForwarder();

    void HandleMessage(Object* receiver, int messageID, MessageData& data) const;
    bool HasHandler(int messageID) const;
    // A registered handler answers true; else the can-handle test, for a
    // message meant for scripts.
    bool WillHandleMessage(Object* receiver, int messageID, bool sendsToScripts) const;

    void RegisterMessageCallback(int messageID, MessagePtr handler, int32_t parameterType);
    void RegisterAllMessagesCallback(MessagePtr handler, CanHandleMessagePtr canHandle);
    // Messages this forwarder does not handle itself take the base's handler;
    // without a general handler of its own it takes the base's.
    void AddBaseMessages(const MessageForwarder& base);

    MessagePtr GetHandler(int messageID) const;
    int32_t GetExpectedParameterType(int messageID) const;
    MessagePtr GetGeneralHandler() const { return m_GeneralHandler; }
    CanHandleMessagePtr GetCanHandleTest() const { return m_CanHandle; }

private:
    void Grow(size_t count);

    dynamic_array<MessagePtr> m_Handlers;
    dynamic_array<int32_t> m_ParameterTypes;
    MessagePtr m_GeneralHandler = nullptr;
    CanHandleMessagePtr m_CanHandle = nullptr;
};

// The registry: message ids, each class's forwarder, and one bit per (class,
// message) saying whether sending to a component of that class does anything.
// Built once at start-up, then only read, on the main thread.
class MessageHandler
{
public:
    MessageHandler();

    // One bit test: bit class id + message id * class count.
    bool HasMessageCallback(int32_t classID, int messageID) const
    {
        if (static_cast<uint32_t>(classID) >= m_ClassCount ||
            static_cast<uint32_t>(messageID) >= m_MessageCount)
            return false;
        const uint32_t bit = static_cast<uint32_t>(classID) + static_cast<uint32_t>(messageID) * m_ClassCount;
        return ((m_SupportedMessages[bit >> 5] >> (bit & 31)) & 1u) != 0;
    }
    void HandleMessage(Object* receiver, int32_t classID, int messageID, MessageData& data) const
    {
        m_Forwarders[classID].HandleMessage(receiver, messageID, data);
    }
    bool WillHandleMessage(Object* receiver, int32_t classID, int messageID) const;

    int GetMessageCount() const { return static_cast<int>(m_MessageCount); }
    int GetClassCount() const { return static_cast<int>(m_ClassCount); }
    const char* GetMessageName(int messageID) const;
    int32_t GetMessageParameterType(int messageID) const;
    MessageIdentifier GetMessageIdentifier(int messageID) const;
    // -1 for a name without an id.
    int MessageNameToID(const char* name) const;

    // The start-up steps, in this order.
    void InitializeMessageIdentifiers();
    void Initialize(const dynamic_array<MessageForwarder>& forwarders);

private:
    dynamic_array<uint32_t> m_SupportedMessages;
    dynamic_array<MessageForwarder> m_Forwarders;
    dynamic_array<MessageIdentifier> m_Identifiers; // sorted by name, so indexed by id
    uint32_t m_ClassCount = 0;
    uint32_t m_MessageCount = 0;
};

// Start-up, in this order (the class registry exists before the first step):
// InitializeMessageHandlers assigns the ids; the classes' init callbacks
// register their handlers; BuildMessageHandlerTable inherits handlers from
// base classes and builds the bit matrix. Messages are sent only after it.
void InitializeMessageHandlers();
void RegisterMessageHandler(int32_t classID, const MessageIdentifier& message, MessagePtr handler,
                            int32_t parameterType);
void RegisterAllMessagesHandler(int32_t classID, MessagePtr handler, CanHandleMessagePtr canHandle);
void BuildMessageHandlerTable();
// Frees the registry (and the registration table if the build never ran).
void CleanupMessageHandlers();

// Null before InitializeMessageHandlers and after the clean-up.
MessageHandler* GetMessageHandlerPtr();
inline MessageHandler& GetMessageHandler()
{
    return *GetMessageHandlerPtr();
}

// A handler that calls a member function of the receiver's class:
//   RegisterMessageHandler(ClassID::Camera, kOnTransformChanged,
//                          &ForwardMessage<Camera, &Camera::TransformChanged>, 0);
template <class T, void (T::*Method)(MessageData&)>
void ForwardMessage(Object* receiver, int, MessageData& data)
{
    (static_cast<T*>(receiver)->*Method)(data);
}
template <class T, void (T::*Method)()>
void ForwardMessageWithoutData(Object* receiver, int, MessageData&)
{
    (static_cast<T*>(receiver)->*Method)();
}
