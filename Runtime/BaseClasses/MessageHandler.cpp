/*
 * Gives engine messages numeric ids and decides, per class, which function receives a message.
 * Start-up has a fixed order: InitializeMessageHandlers numbers the message names, classes then
 * register handlers into a temporary array of forwarders, and BuildMessageHandlerTable adds
 * inherited handlers, fills the final table and drops the temporary array. Registration outside
 * that window is reported and ignored. Afterwards a class id picks a forwarder and a message id
 * picks the handler in it, with an optional general handler for the rest.
 */
#include "Runtime/BaseClasses/MessageHandler.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Logging/LogAssert.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace
{
using ForwarderArray = dynamic_array<MessageForwarder>;

// Owned here: InitializeMessageHandlers replaces it and CleanupMessageHandlers destroys it, so a
// pointer from GetMessageHandlerPtr() must not be kept across either.
MessageHandler* s_MessageHandler = nullptr;
// Filled by the classes' init callbacks, consumed by BuildMessageHandlerTable.
ForwarderArray* s_TemporaryForwarders = nullptr;

template <class T, class... Args>
T* NewUnderBaseObjectLabel(Args&&... arguments)
{
    // Alignment is at least 16. An object made here must go back through
    // DeleteUnderBaseObjectLabel, which frees under the same label and clears the caller's
    // pointer.
    void* memory = NewWithLabel(sizeof(T), kMemBaseObject, alignof(T) > 16 ? alignof(T) : 16, "", __LINE__);
    return new (memory) T(std::forward<Args>(arguments)...);
}

template <class T>
void DeleteUnderBaseObjectLabel(T*& object)
{
    if (object == nullptr)
        return;
    object->~T();
    FreeWithLabel(object, kMemBaseObject);
    object = nullptr;
}

void ReportError(const std::string& message)
{
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError, 0);
}

bool SameText(const char* a, const char* b)
{
    // strcmp may not be given null; two nulls count as the same text, while null and an empty text
    // differ.
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

// The largest class id among the classes that can sit on a game object.
int32_t LargestComponentClassID()
{
    dynamic_array<int32_t> componentClasses(kMemTempAlloc);
    CollectDerivedClassIDs(ClassID::Component, componentClasses, false);
    // The last id is the largest only as long as the ids are collected in ascending order.
    return componentClasses.empty() ? 0 : componentClasses.back();
}

MessageForwarder& TemporaryForwarderFor(int32_t classID)
{
    ForwarderArray& forwarders = *s_TemporaryForwarders;
    // Sizing for the largest component class at once spares a resize for each later component
    // class. A resize can move the forwarders, so the returned reference is for immediate use.
    const size_t needed = static_cast<size_t>(std::max(classID, LargestComponentClassID())) + 1;
    if (forwarders.size() < needed)
        forwarders.resize_with_value(needed);
    return forwarders[static_cast<size_t>(classID)];
}
} // namespace

MessageForwarder::MessageForwarder() : m_Handlers(kMemBaseObject), m_ParameterTypes(kMemBaseObject) {}

void MessageForwarder::Grow(size_t count)
{
    // Both arrays keep the same length, which lets AddBaseMessages use one index for both.
    if (m_Handlers.size() < count)
        m_Handlers.resize_with_value(count, nullptr);
    if (m_ParameterTypes.size() < count)
        m_ParameterTypes.resize_with_value(count, 0);
}

MessagePtr MessageForwarder::GetHandler(int messageID) const
{
    // A negative id such as -1 turns into a huge index and fails the range test, giving null.
    const size_t index = static_cast<size_t>(messageID);
    return index < m_Handlers.size() ? m_Handlers[index] : nullptr;
}

int32_t MessageForwarder::GetExpectedParameterType(int messageID) const
{
    const size_t index = static_cast<size_t>(messageID);
    return index < m_ParameterTypes.size() ? m_ParameterTypes[index] : 0;
}

bool MessageForwarder::HasHandler(int messageID) const
{
    return GetHandler(messageID) != nullptr;
}

void MessageForwarder::HandleMessage(Object* receiver, int messageID, MessageData& data) const
{
    MessagePtr handler = GetHandler(messageID);
    // A specific handler takes precedence; the general one gets what is left, and a message with
    // neither is dropped.
    if (handler == nullptr)
        handler = m_GeneralHandler;
    if (handler != nullptr)
        handler(receiver, messageID, data);
}

bool MessageForwarder::WillHandleMessage(Object* receiver, int messageID, bool sendsToScripts) const
{
    if (HasHandler(messageID))
        return true;
    // The general handler counts only for messages that go to scripts, and then m_CanHandle gives
    // the answer for this receiver; without that callback the answer is no.
    if (m_GeneralHandler == nullptr || !sendsToScripts || m_CanHandle == nullptr)
        return false;
    MessageData empty;
    return m_CanHandle(receiver, messageID, empty);
}

void MessageForwarder::RegisterMessageCallback(int messageID, MessagePtr handler, int32_t parameterType)
{
    // Needs a message id of 0 or more, which RegisterMessageHandler checks. A second registration
    // for the same id replaces the first.
    Grow(static_cast<size_t>(messageID) + 1);
    m_Handlers[static_cast<size_t>(messageID)] = handler;
    m_ParameterTypes[static_cast<size_t>(messageID)] = parameterType;
}

void MessageForwarder::RegisterAllMessagesCallback(MessagePtr handler, CanHandleMessagePtr canHandle)
{
    m_GeneralHandler = handler;
    m_CanHandle = canHandle;
}

void MessageForwarder::AddBaseMessages(const MessageForwarder& base)
{
    Grow(std::max(m_Handlers.size(), base.m_Handlers.size()));
    for (size_t i = 0; i < base.m_Handlers.size(); ++i)
    {
        // Only gaps are filled, so a class's own handler overrides the base's. The parameter type
        // moves together with its handler.
        if (m_Handlers[i] == nullptr)
        {
            m_Handlers[i] = base.m_Handlers[i];
            m_ParameterTypes[i] = base.m_ParameterTypes[i];
        }
    }
    // The two callbacks are taken over as a pair, since m_CanHandle answers for the general
    // handler it was registered with.
    if (m_GeneralHandler == nullptr)
    {
        m_GeneralHandler = base.m_GeneralHandler;
        m_CanHandle = base.m_CanHandle;
    }
}

MessageHandler::MessageHandler()
    : m_SupportedMessages(kMemBaseObject), m_Forwarders(kMemBaseObject), m_Identifiers(kMemBaseObject)
{
}

bool MessageHandler::WillHandleMessage(Object* receiver, int32_t classID, int messageID) const
{
    // As unsigned values negative ids are huge, so one comparison covers both ends of the range.
    if (static_cast<uint32_t>(classID) >= m_ClassCount || static_cast<uint32_t>(messageID) >= m_MessageCount)
        return false;
    return m_Forwarders[static_cast<size_t>(classID)].WillHandleMessage(
        receiver, messageID, m_Identifiers[static_cast<size_t>(messageID)].SendsToScripts());
}

const char* MessageHandler::GetMessageName(int messageID) const
{
    // There is no range check: the id must be one handed out here, not the -1 that MessageNameToID
    // gives for an unknown name.
    return m_Identifiers[static_cast<size_t>(messageID)].messageName;
}

int32_t MessageHandler::GetMessageParameterType(int messageID) const
{
    return m_Identifiers[static_cast<size_t>(messageID)].parameterType;
}

MessageIdentifier MessageHandler::GetMessageIdentifier(int messageID) const
{
    return m_Identifiers[static_cast<size_t>(messageID)];
}

int MessageHandler::MessageNameToID(const char* name) const
{
    const MessageIdentifier* first = m_Identifiers.begin();
    const MessageIdentifier* last = m_Identifiers.end();
    // The binary search works because ids are positions in strcmp order, the order
    // InitializeMessageIdentifiers builds.
    const MessageIdentifier* found =
        std::lower_bound(first, last, name,
                         [](const MessageIdentifier& identifier, const char* text)
                         { return std::strcmp(identifier.messageName, text) < 0; });
    if (found == last || std::strcmp(found->messageName, name) != 0)
        return -1;
    return static_cast<int>(found - first);
}

void MessageHandler::InitializeMessageIdentifiers()
{
    // The first definition of each name, in byte-wise name order.
    dynamic_array<MessageIdentifier> collected(kMemTempAlloc);
    auto byName = [](const MessageIdentifier& identifier, const char* name)
    { return std::strcmp(identifier.messageName, name) < 0; };
    const int registeredCount = GetRegisteredMessageIdentifierCount();
    for (int i = 0; i < registeredCount; ++i)
    {
        const MessageIdentifier& record = *GetRegisteredMessageIdentifier(i);
        if ((record.options & MessageIdentifier::kNoMessageID) != 0)
            continue;
        MessageIdentifier* slot =
            std::lower_bound(collected.begin(), collected.end(), record.messageName, byName);
        if (slot != collected.end() && std::strcmp(slot->messageName, record.messageName) == 0)
        {
            const std::string conflict = std::string("There are conflicting definitions of the message: ") +
                                         record.messageName +
                                         ". The parameter of one message has to be the same across all "
                                         "definitions of that message.";
            // A repeated name is not added again; differences from the first definition are
            // reported and the first one stands.
            if (slot->parameterType != record.parameterType)
                ReportError(conflict);
            if (!SameText(slot->scriptParameterTypeName, record.scriptParameterTypeName))
                ReportError(conflict);
            if (slot->options != record.options)
                ReportError(std::string("There are conflicting options of the message: ") +
                            record.messageName);
            continue;
        }
        // dynamic_array has no insert: append, then rotate into place.
        const size_t position = static_cast<size_t>(slot - collected.begin());
        // The position was taken as a number because push_back may move the storage and invalidate
        // slot. Records B, A, B give B, then B A rotated to A B, and the second B is skipped as a
        // repeat: A gets id 0 and B id 1.
        collected.push_back(record);
        std::rotate(collected.begin() + position, collected.end() - 1, collected.end());
    }

    m_Identifiers.clear();
    m_Identifiers.reserve(collected.size());
    for (size_t id = 0; id < collected.size(); ++id)
    {
        MessageIdentifier& identifier = m_Identifiers.emplace_back(collected[id]);
        identifier.messageID = static_cast<int32_t>(id);
    }
    m_MessageCount = static_cast<uint32_t>(m_Identifiers.size());

    for (int i = 0; i < registeredCount; ++i)
    {
        // Ids are written back into the registered records, repeats included, because
        // RegisterMessageHandler reads messageID from the record it is given. The -1 of a
        // kNoMessageID record makes it refuse that message.
        MessageIdentifier& record = *GetRegisteredMessageIdentifier(i);
        record.messageID = (record.options & MessageIdentifier::kNoMessageID) != 0
                               ? -1
                               : MessageNameToID(record.messageName);
    }
}

void MessageHandler::Initialize(const dynamic_array<MessageForwarder>& forwarders)
{
    m_Forwarders = forwarders;
    m_ClassCount = static_cast<uint32_t>(m_Forwarders.size());
    m_MessageCount = static_cast<uint32_t>(m_Identifiers.size());

    const size_t bitCount = static_cast<size_t>(m_ClassCount) * m_MessageCount;
    m_SupportedMessages.clear();
    // One bit per class and message, rounded up to whole words: 5 classes and 10 messages need 50
    // bits, so (50 + 31) / 32 = 2 words.
    m_SupportedMessages.resize_with_value((bitCount + 31) / 32, 0u);

    for (uint32_t classID = 0; classID < m_ClassCount; ++classID)
    {
        const MessageForwarder& forwarder = m_Forwarders[classID];
        for (uint32_t messageID = 0; messageID < m_MessageCount; ++messageID)
        {
            const MessageIdentifier& message = m_Identifiers[messageID];
            const bool handled = forwarder.HasHandler(static_cast<int>(messageID)) ||
                                 (forwarder.GetGeneralHandler() != nullptr && message.SendsToScripts());
            if (!handled)
                continue;
            const int32_t expected = forwarder.GetExpectedParameterType(static_cast<int>(messageID));
            // An expected type of 0 is not compared; it is also what a message gets that only the
            // general handler takes. On a mismatch the bit stays clear.
            if (expected != 0 && expected != message.parameterType)
            {
                char text[4096];
                std::snprintf(text, sizeof(text),
                              "The message: %s in the class with classID: %d uses a parameter type that is "
                              "different from the message's parameter type: %d != %d.",
                              message.messageName, static_cast<int>(classID), expected,
                              message.parameterType);
                ReportError(text);
                continue;
            }
            // With 5 classes, class 3 and message 7 give bit 3 + 7 * 5 = 38, which is bit 6 of
            // word 1.
            const uint32_t bit = classID + messageID * m_ClassCount;
            m_SupportedMessages[bit >> 5] |= 1u << (bit & 31);
        }
    }
}

void InitializeMessageHandlers()
{
    // Identifiers must be registered before they can be numbered, and numbered before a class
    // registers a handler by message id. What an earlier start left behind is discarded, so
    // calling this again begins afresh.
    RegisterMessageIdentifiers();
    DeleteUnderBaseObjectLabel(s_TemporaryForwarders);
    DeleteUnderBaseObjectLabel(s_MessageHandler);
    s_MessageHandler = NewUnderBaseObjectLabel<MessageHandler>();
    s_TemporaryForwarders = NewUnderBaseObjectLabel<ForwarderArray>(kMemBaseObject);
    s_MessageHandler->InitializeMessageIdentifiers();
}

void RegisterMessageHandler(int32_t classID, const MessageIdentifier& message, MessagePtr handler,
                            int32_t parameterType)
{
    if (s_TemporaryForwarders == nullptr || message.messageID < 0 || classID < 0)
    {
        ReportError(std::string("The message handler of ") +
                    (message.messageName ? message.messageName : "") +
                    " was registered outside the registry's start-up and is ignored.");
        return;
    }
    TemporaryForwarderFor(classID).RegisterMessageCallback(message.messageID, handler, parameterType);
}

void RegisterAllMessagesHandler(int32_t classID, MessagePtr handler, CanHandleMessagePtr canHandle)
{
    if (s_TemporaryForwarders == nullptr || classID < 0)
    {
        ReportError(
            "A general message handler was registered outside the registry's start-up and is ignored.");
        return;
    }
    TemporaryForwarderFor(classID).RegisterAllMessagesCallback(handler, canHandle);
}

void BuildMessageHandlerTable()
{
    if (s_MessageHandler == nullptr || s_TemporaryForwarders == nullptr)
        return;
    ForwarderArray& forwarders = *s_TemporaryForwarders;

    dynamic_array<int32_t> classes(kMemTempAlloc);
    CollectDerivedClassIDs(ClassID::Object, classes, false);
    const size_t classCount = classes.empty() ? 0 : static_cast<size_t>(classes.back()) + 1;
    // Classes without handlers of their own need an entry too, since the loop below and the final
    // table index by class id.
    if (forwarders.size() < classCount)
        forwarders.resize_with_value(classCount);

    for (int32_t classID : classes)
    {
        MessageForwarder& forwarder = forwarders[static_cast<size_t>(classID)];
        // Nearest base first: as only gaps are filled, the closest handler wins whether or not
        // that base has been completed itself yet. The walk stops before Object, whose entry is
        // not merged.
        for (int32_t base = GetBaseClassID(classID); base != ClassID::Object; base = GetBaseClassID(base))
            forwarder.AddBaseMessages(forwarders[static_cast<size_t>(base)]);
    }

    s_MessageHandler->Initialize(forwarders);
    // The message handler holds its own forwarders by now, and clearing this pointer is what
    // closes registration.
    DeleteUnderBaseObjectLabel(s_TemporaryForwarders);
}

void CleanupMessageHandlers()
{
    DeleteUnderBaseObjectLabel(s_TemporaryForwarders);
    DeleteUnderBaseObjectLabel(s_MessageHandler);
}

MessageHandler* GetMessageHandlerPtr()
{
    return s_MessageHandler;
}
