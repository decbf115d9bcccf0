/*
 * Formats each message into a fixed buffer and passes it to the handler held in an atomic pointer,
 * or to standard error while that is null.
 */
#include "platform/gikit/KitMessages.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace gikit
{
namespace
{
std::atomic<MessageHandler> g_Handler{nullptr};
}

void SetMessageHandler(MessageHandler handler)
{
    g_Handler.store(handler);
}

void ReportMessage(Severity severity, const char* format, ...)
{
    // Longer messages are cut to 511 characters plus the terminator.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (MessageHandler handler = g_Handler.load())
        handler(severity, text);
    else
        std::fputs(text, stderr);
}
} // namespace gikit
