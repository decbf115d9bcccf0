/*
 * Formats printf-style messages and sends them to the central log as errors or warnings through
 * one shared helper.
 */
#include "Runtime/Textures/Procedural/ProceduralLog.h"

#include "Runtime/Logging/LogAssert.h"

#include <cstdarg>
#include <cstdio>

namespace
{
void Report(int32_t mode, int32_t instanceID, const char* format, va_list arguments)
{
    char message[1024];
    // A longer message is cut to 1023 characters and still ends in a null.
    std::vsnprintf(message, sizeof(message), format, arguments);
    ReportLogMessage(message, 0, "", 0, mode, instanceID);
}
} // namespace

void ReportProceduralError(int32_t instanceID, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Report(kLogModeError, instanceID, format, arguments);
    va_end(arguments);
}

void ReportProceduralWarning(int32_t instanceID, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Report(kLogModeWarning, instanceID, format, arguments);
    va_end(arguments);
}
