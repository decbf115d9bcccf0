/*
 * Sends a formatted line to the installed sink, or to syslog when there is none. The sink and its
 * mutex live in one function-local static, built at first use, so code that runs during static
 * initialisation can log too.
 */
#include "platform/foundation/SystemLog.h"

#include "platform/foundation/Bundle.h"

#include <cstdio>
#include <mutex>
#include <syslog.h>

namespace foundation
{
namespace
{
struct SinkState
{
    std::mutex mutex;
    std::function<void(const std::string&)> sink;
};

SinkState& Sink()
{
    static SinkState state;
    return state;
}

// The first pass measures with a copy, because vsnprintf uses up its va_list; the second writes.
// "%d items" with 12 measures 8, and the extra byte allowed is the string's own terminator. An
// empty result or a format error gives an empty line.
std::string FormatLine(const char* format, va_list arguments)
{
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0)
        return {};
    std::string line(static_cast<size_t>(length), '\0');
    std::vsnprintf(line.data(), line.size() + 1, format, arguments);
    return line;
}
} // namespace

void SystemLogV(const char* format, va_list arguments)
{
    {
        SinkState& state = Sink();
        // Held while the sink runs, so lines arrive one at a time. The mutex is not recursive: a
        // sink must not log or set a sink itself.
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.sink)
        {
            state.sink(FormatLine(format, arguments));
            return;
        }
    }
    static std::once_flag opened;
    // openlog keeps the pointer: the identifier text lives for the process.
    std::call_once(opened, [] { openlog(GetMainBundleIdentifier(), LOG_PID, LOG_USER); });
    vsyslog(LOG_NOTICE, format, arguments);
}

void SystemLog(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    SystemLogV(format, arguments);
    va_end(arguments);
}

void SetSystemLogSink(std::function<void(const std::string& line)> sink)
{
    SinkState& state = Sink();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.sink = std::move(sink);
}
} // namespace foundation
