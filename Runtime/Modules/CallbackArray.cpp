/*
 * Logs an error when a callback list already holds its 64 entries.
 */
#include "Runtime/Modules/CallbackArray.h"

#include "Runtime/Logging/LogAssert.h"

void ReportCallbackArrayFull()
{
    ReportLogMessage("Callback registration failed. Increase kMaxCallback.", 0, "", __LINE__,
                     kLogModeRegistryError);
}
