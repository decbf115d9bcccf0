#pragma once

// Where the kit's messages go: one handler the host installs (the engine routes
// them to its log); without one they go to standard error.

namespace gikit
{
enum class Severity
{
    kWarning,
    kError,
};

using MessageHandler = void (*)(Severity severity, const char* message);

void SetMessageHandler(MessageHandler handler);
void ReportMessage(Severity severity, const char* format, ...) __attribute__((format(printf, 2, 3)));
} // namespace gikit
