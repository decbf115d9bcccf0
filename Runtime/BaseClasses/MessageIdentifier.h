#pragma once

#include <cstdint>

// One engine message. Records are static; their ids are assigned once at
// start-up (InitializeMessageHandlers) as the rank of the name in byte-wise
// order, so ids do not depend on the order in which records are registered.
struct MessageIdentifier
{
    enum Options : int32_t
    {
        kSendToScripts = 1, // also for the general handler of script components
        kNoMessageID = 2,   // takes no id and stays out of the registry
        kDontSendToDisabledScripts = 4,
    };

    const char* messageName = nullptr;
    const char* scriptParameterTypeName = nullptr; // script-side type of an int parameter, or null
    int32_t messageID = -1;
    int32_t parameterType = 0; // a class id, 0 for none, or a MessageDataType
    int32_t options = 0;

    constexpr MessageIdentifier(const char* name, int32_t parameter, int32_t messageOptions,
                                const char* scriptParameterType = nullptr)
        : messageName(name), scriptParameterTypeName(scriptParameterType), parameterType(parameter),
          options(messageOptions)
    {
    }
    MessageIdentifier() = default;

    bool SendsToScripts() const { return (options & kSendToScripts) != 0; }
};

// The list of registered records. The engine's own messages join it in the
// run-time start-up (RegisterMessageIdentifiers); code with messages of its
// own adds them before the ids are assigned. Records must outlive the list.
void RegisterMessageIdentifiers();
void RegisterMessageIdentifier(MessageIdentifier& identifier);
void CleanupMessageIdentifiers();
int GetRegisteredMessageIdentifierCount();
MessageIdentifier* GetRegisteredMessageIdentifier(int index);
