/*
 * Defines the engine's message records and keeps a list of pointers to them, which other code
 * reads by index. The list is created on first registration and torn down by the cleanup callback,
 * while the records themselves are static and stay. The header's macro list is expanded twice
 * here, once to define the records and once to list them, so both follow the same order.
 */
#include "Runtime/BaseClasses/EngineMessages.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Modules/InitCleanup.h"

#include <new>

#define ORVEX_DEFINE_ENGINE_MESSAGE(name, parameterType, options, scriptType)                                \
    MessageIdentifier k##name(#name, parameterType, options, scriptType);
ORVEX_ENGINE_MESSAGES(ORVEX_DEFINE_ENGINE_MESSAGE)
#undef ORVEX_DEFINE_ENGINE_MESSAGE

namespace
{
using IdentifierList = dynamic_array<MessageIdentifier*>;

IdentifierList* s_RegisteredIdentifiers = nullptr;

void RegisterMessageIdentifiersCallback(void*)
{
    RegisterMessageIdentifiers();
}

void CleanupMessageIdentifiersCallback(void*)
{
    CleanupMessageIdentifiers();
}

// The comma expression exists for its side effect: initializing this constant hooks both callbacks
// into start-up and shutdown.
const bool s_MessageIdentifiersRegistered =
    (RegisterInitCleanupCallbacks(&RegisterMessageIdentifiersCallback, &CleanupMessageIdentifiersCallback, 0,
                                  nullptr),
     true);
} // namespace

void RegisterMessageIdentifiers()
{
    // A second call leaves the list as it is, so no record is entered twice.
    if (s_RegisteredIdentifiers != nullptr)
        return;
    void* memory =
        NewWithLabel(sizeof(IdentifierList), kMemBaseObject, alignof(IdentifierList), "", __LINE__);
    s_RegisteredIdentifiers = new (memory) IdentifierList(kMemBaseObject);
    s_RegisteredIdentifiers->reserve(kEngineMessageRecordCount);
#define ORVEX_LIST_ENGINE_MESSAGE(name, parameterType, options, scriptType)                                  \
    s_RegisteredIdentifiers->push_back(&k##name);
    ORVEX_ENGINE_MESSAGES(ORVEX_LIST_ENGINE_MESSAGE)
#undef ORVEX_LIST_ENGINE_MESSAGE
}

void RegisterMessageIdentifier(MessageIdentifier& identifier)
{
    // Puts the engine's own records in first, so they keep indices 0 to 70 and the first one added
    // here gets 71.
    RegisterMessageIdentifiers();
    s_RegisteredIdentifiers->push_back(&identifier);
}

void CleanupMessageIdentifiers()
{
    if (s_RegisteredIdentifiers == nullptr)
        return;
    // The records are static and outlive the list: a later start-up assigns
    // their ids afresh.
    for (MessageIdentifier* identifier : *s_RegisteredIdentifiers)
        identifier->messageID = -1;
    // Memory and object were made in separate steps by placement new, so the destructor is called
    // by hand before the memory is freed.
    s_RegisteredIdentifiers->~IdentifierList();
    FreeWithLabel(s_RegisteredIdentifiers, kMemBaseObject);
    s_RegisteredIdentifiers = nullptr;
}

int GetRegisteredMessageIdentifierCount()
{
    return s_RegisteredIdentifiers != nullptr ? static_cast<int>(s_RegisteredIdentifiers->size()) : 0;
}

MessageIdentifier* GetRegisteredMessageIdentifier(int index)
{
    // The list must exist and the index must lie between 0 and the registered count minus 1;
    // neither is checked here.
    return (*s_RegisteredIdentifiers)[static_cast<size_t>(index)];
}
