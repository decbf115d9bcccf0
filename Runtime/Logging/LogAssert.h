#pragma once

#include <cstdint>

// The central log: every part of the engine reports errors, warnings,
// assertions, exceptions and plain lines through ReportLogMessage. Engine code
// never throws for ordinary failures; it reports here and returns a failure value.

// Numbering shared with the scripting API.
enum LogType : int32_t
{
    kLogTypeError = 0,
    kLogTypeAssert = 1,
    kLogTypeWarning = 2,
    kLogTypeLog = 3,
    kLogTypeException = 4,
};

// Mode values the engine's callers pass (the type and console channel are
// derived from the bits).
enum LogMode : int32_t
{
    kLogModeError = 1,
    kLogModeLog = 4,
    kLogModeRegistryError = 17, // fixed-size registries, allocators, the safe file move
    kLogModeWarning = 512,
    kLogModeErrorOnLogChannel = 0x804,
    kLogModeOutOfMemory = 0x8011,
    kLogModeErrorNoStackTrace = 0x40001,
    kLogModeScriptException = 0x20104,
};

// message: UTF-8, already formatted. errorCode: 0 for none (a non-zero code
// switches the console format). file: engine callers pass "". instanceID: the
// engine object the message concerns, 0 for none. The two trailing values are
// passed through unchanged.
void ReportLogMessage(const char* message, int32_t errorCode, const char* file, int32_t line, int32_t mode,
                      int32_t instanceID = 0, int32_t reserved1 = 0, int32_t reserved2 = 0);
