/*
 * Builds the stream writer's step table once, on the first call.
 */
#include "Runtime/Mono/Serialization/ScriptFieldStreamSteps.h"

const ScriptFieldStepTable& GetStreamWriteStepTable()
{
    static const ScriptFieldStepTable table = ScriptStreamSteps<StreamWriteTransfer>::MakeTable();
    return table;
}
