#include "Runtime/Mono/Serialization/ScriptFieldStreamSteps.h"

const ScriptFieldStepTable& GetStreamReadStepTable()
{
    static const ScriptFieldStepTable table = ScriptStreamSteps<StreamReadTransfer>::MakeTable();
    return table;
}

const ScriptFieldStepTable& GetSwappedReadStepTable()
{
    static const ScriptFieldStepTable table = ScriptStreamSteps<SwappedStreamReadTransfer>::MakeTable();
    return table;
}
