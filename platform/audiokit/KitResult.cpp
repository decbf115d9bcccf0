/*
 * Maps a result code to a fixed English text through one switch, with two fallbacks for codes that
 * have no case. The texts are string literals, so a returned pointer stays valid for the whole run
 * and the caller must not free it.
 */
#include "platform/audiokit/KitResult.h"

namespace audiokit
{
const char* ResultText(int result)
{
    switch (result)
    {
    case kOk: return "No errors.";
    case kErrChannelAlloc: return "Error trying to allocate a channel.";
    case kErrFileBad: return "Error loading file.";
    case kErrFileEndOfFile: return "End of file unexpectedly reached while trying to read essential data (truncated data?).";
    case kErrFileNotFound: return "File not found.";
    case kErrFormat: return "Unsupported file or audio format.";
    case kErrInvalidFileHandle: return "The file hooks were given no file handle.";
    case kErrInvalidHandle: return "An invalid object handle was used.";
    case kErrInvalidParam: return "An invalid parameter was passed to this function.";
    case kErrMemory: return "Not enough memory or resources.";
    case kErrNotReady: return "Operation could not be performed because specified sound/DSP connection is not ready.";
    case kErrOutputInit: return "Error initializing output device.";
    case kErrUnsupported: return "The operation is not supported by this DSP or sound.";
    case kErrBankCorrupt: return "The sound bank is damaged or not a sound bank.";
    case kErrOutputWrite: return "The output could not write the mixed samples.";
    default: break;
    }
    // Splits the codes without a case by range: 11 lies within 0 to 95 and gets this text, while
    // 96 and -1 drop to the last line.
    if (result >= 0 && result <= 95)
        return "The audio kit reported an error it has no text for.";
    return "Unknown error.";
}
} // namespace audiokit
