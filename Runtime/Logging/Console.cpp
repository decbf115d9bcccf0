/*
 * Formats console output and offers each print to a replaceable sink before standard output.
 * PrintConsoleLines cuts long text into pieces for PrintConsole, which packs its arguments for
 * VPrintConsole, where the sink decides whether the stream is written too. The sink is one atomic
 * pointer shared by all threads.
 */
#include "Runtime/Logging/Console.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace
{
// Set by one thread while others may be printing.
std::atomic<ConsoleCallback> s_ConsoleCallback{nullptr};

constexpr int kDefaultMaximumLineLength = 1023;

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}
} // namespace

void SetConsoleCallback(ConsoleCallback callback)
{
    s_ConsoleCallback.store(callback);
}

int VPrintConsole(int channel, const char* format, va_list args)
{
    // Loaded once, so the pointer tested is the one called even if another thread replaces the
    // sink meanwhile.
    if (const ConsoleCallback callback = s_ConsoleCallback.load())
    {
        // The sink may consume the arguments; the stream needs them afresh.
        va_list sinkArgs;
        va_copy(sinkArgs, args);
        const int result = callback(channel, format, sinkArgs);
        va_end(sinkArgs);
        if (result != 1)
            return result;
    }
    FILE* stream = stdout;
    if (stream == nullptr)
        return 0;

    const int written = vfprintf(stream, format, args);
    fflush(stream);
    return written;
}

int PrintConsole(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = VPrintConsole(kConsoleChannelPrint, format, args);
    va_end(args);
    return result;
}

void PrintConsoleLines(const char* text, int maximumLineLength)
{
    if (text == nullptr)
        return;
    // A maximum below 1 could never make progress through the text.
    const size_t maximum = maximumLineLength < 1 ? kDefaultMaximumLineLength : size_t(maximumLineLength);

    const char* cursor = text;
    while (IsLineBreak(*cursor))
        ++cursor;

    std::string line;
    while (*cursor != '\0')
    {
        const char* end = cursor;
        // The cursor stands on an ordinary character here, so each pass takes at least one. With a
        // maximum of 4, "abcdef\n\nxy" prints as abcd, ef and xy.
        while (*end != '\0' && !IsLineBreak(*end) && size_t(end - cursor) < maximum)
            ++end;
        line.assign(cursor, end);
        // Passed as an argument so that percent signs in the text are not read as format
        // directives.
        PrintConsole("%s\n", line.c_str());

        cursor = end;
        while (IsLineBreak(*cursor))
            ++cursor;
    }
}
