/*
 * Keeps the copied text in one process-wide string, copied in and out under a mutex so no caller
 * holds a reference to it.
 */
#include "Runtime/Files/CopyBuffer.h"

#include <mutex>

namespace
{
std::mutex g_CopyBufferMutex;
std::string g_CopyBuffer;
} // namespace

std::string GetSystemCopyBuffer()
{
    std::lock_guard<std::mutex> lock(g_CopyBufferMutex);
    return g_CopyBuffer;
}

void SetSystemCopyBuffer(const std::string& text)
{
    std::lock_guard<std::mutex> lock(g_CopyBufferMutex);
    g_CopyBuffer = text;
}
