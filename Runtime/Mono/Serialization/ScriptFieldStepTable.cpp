/*
 * Maps the transfer code of a plan key to the step table of that transfer kind. The caller gets a
 * pointer it does not own, and null for a code not listed.
 */
#include "Runtime/Mono/Serialization/ScriptFieldStepTable.h"

const ScriptFieldStepTable* GetScriptFieldStepTable(uint8_t code)
{
    switch (code)
    {
    case kScriptFieldStreamRead:
        return &GetStreamReadStepTable();
    case kScriptFieldSwappedRead:
        return &GetSwappedReadStepTable();
    case kScriptFieldStreamWrite:
        return &GetStreamWriteStepTable();
    case kScriptFieldSafeRead:
        return &GetSafeReadStepTable();
    case kScriptFieldTypeTree:
        return &GetTypeTreeStepTable();
    case kScriptFieldRemap:
        return &GetRemapStepTable();
    default:
        return nullptr;
    }
}
