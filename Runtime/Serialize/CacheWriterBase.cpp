/*
 * Supplies the fallback for sinks without contiguous memory, so callers must check for null.
 */
#include "Runtime/Serialize/CacheWriterBase.h"

#include "Runtime/Logging/LogAssert.h"

uint8_t* CacheWriterBase::GetAddressOfMemory()
{
    ReportLogMessage("GetAddressOfMemory called on CacheWriterBase which does not support it", 0, "", 0,
                     kLogModeError);
    return nullptr;
}
