/*
 * Builds the step tables of the two stream readers, each once on its first call.
 */
#include "Runtime/Mono/Serialization/ScriptFieldStreamSteps.h"

const ScriptFieldStepTable& GetStreamReadStepTable()
{
    static const ScriptFieldStepTable table = []
    {
        ScriptFieldStepTable steps = ScriptStreamSteps<StreamReadTransfer>::MakeTable();
        // Replaces the block entry after MakeTable; the swapped reader's table keeps the one it
        // was given.
        steps.block = &ScriptStreamSteps<StreamReadTransfer>::Block;
        return steps;
    }();
    return table;
}

const ScriptFieldStepTable& GetSwappedReadStepTable()
{
    static const ScriptFieldStepTable table = ScriptStreamSteps<SwappedStreamReadTransfer>::MakeTable();
    return table;
}
