#pragma once

// Result codes of the audio kit. The numbers are the ones the engine's audio
// layer tests for; 0 is success.

namespace audiokit
{
enum Result : int
{
    kOk = 0,
    kErrChannelAlloc = 10,
    kErrFileBad = 19,
    kErrFileEndOfFile = 22,
    kErrFileNotFound = 23,
    kErrFormat = 25,
    kErrInvalidFileHandle = 33,
    kErrInvalidHandle = 36,
    kErrInvalidParam = 37,
    kErrMemory = 43,
    kErrNotReady = 54,
    kErrOutputInit = 60,
    kErrUnsupported = 80,
    kErrBankCorrupt = 90,
    kErrOutputWrite = 91,
};

// The kit's text for a result; "Unknown error." beyond the kit's table (0 to 95).
const char* ResultText(int result);
} // namespace audiokit
